// The search engine on a small county: which hits each search type finds,
// in which order, with which cells; the read-only user's restricted types;
// dates that are no dates; paging by page size.
#include <functional>

#include "LocateFixture.h"

using namespace orv;
using namespace orv::locate;
using namespace orv::test;

namespace {

class LocateEngine : public LocateFixture {
protected:
    LocateEngine() { seedCounty(); }

    void seedCounty() {
        Transaction tx(t.db());
        doc("000001", "WD", "2005-03-01", "12", "0001");
        grantor("000001", "SMITH");
        grantee("000001", "JONES ANN");
        location("000001", {"ALPHA", "OAKS", "001", "00003", "101N", "20W", "05", "NW4NW4", "12-345", "first"});
        doc("000002", "MTG", "2005-04-01", "120", "0010");
        grantor("000002", "SMITH JOHN");
        grantee("000002", "BANK");
        location("000002", {"ALPHA", "OAKS", "001", "ALL", "101N", "20W", "05", "N2", "12-345", ""});
        doc("000003", "WD", "2005-05-01", "12A", "0005");
        grantor("000003", "SMITHSON");
        grantee("000003", "JONES BOB", 2);
        grantee("000003", "SMITH", 1);
        location("000003", {"ALPHA", "PINES", "002", "00008", "101N", "20W", "06", "SE4SE4", "99-1", ""});
        doc("000004", "WD", "2006-01-01");
        grantor("000004", "SMYTH");
        doc("000005");
        grantor("000005", "SMITHZZ");
        doc("000006");
        grantor("000006", "O'BRIEN");
        grantee("000006", "O'NEIL");
        doc("000007", "DD214", "2005-03-15");
        grantor("000007", "SMITH ANN");
        grantee("000007", "SMITH ANN");
        location("000007", {"ALPHA", "OAKS", "001", "00004", "101N", "20W", "05", "NW4NW4", "", ""});
        doc("000008", "QCD");
        grantor("000008", "ADAMS ANN", 1);
        grantor("000008", "ADAMS BOB", 2);
        grantee("000008", "COUNTY");
        location("000008", {"GAMMA", "", "", "", "102N", "21W", "10", "NE4NE4", "", ""}, 1);
        location("000008", {"GAMMA", "", "", "", "102N", "21W", "10", "SE4SE4", "", ""}, 2);
        location("000008", {"GAMMA", "", "", "", "102N", "21W", "10", "", "", ""}, 3);
        doc("000009", "AFF");
        location("000009", {"BETA", "", "", "", "101N", "20W", "07", "ALL", "55", ""});
        // A document being typed at a workstation: its rows wait under the entry key.
        const QString key = QStringLiteral("~HOST-1-ABCD");
        grantor(key, "SMITH KEYED");
        grantee(key, "SMITH KEYED");
        location(key, {"ALPHA", "OAKS", "001", "00003", "101N", "20W", "05", "NW4NW4", "12-345", ""});
        tx.commit();
    }
};

using Setter = std::function<void(Criteria&)>;

}  // namespace

TEST_F(LocateEngine, EachSearchTypeFindsItsHitsInOrder) {
    struct Case {
        const char* name;
        const char* type;
        Setter set;
        QStringList hits;   // "DOC# column-2"
    };
    const Case cases[] = {
        {"grantor name range", "Grantor", [](Criteria& c) { c.startName = "SMITH"; },
         {"000001 SMITH", "000007 SMITH ANN", "000002 SMITH JOHN", "000003 SMITHSON"}},
        {"apostrophe", "Grantor", [](Criteria& c) { c.startName = "O'BRIEN"; }, {"000006 O'BRIEN"}},
        {"same range by number", "Document Number", [](Criteria& c) { c.startName = "SMITH"; },
         {"000001 SMITH", "000002 SMITH JOHN", "000003 SMITHSON", "000007 SMITH ANN"}},
        {"number range", "Document Number",
         [](Criteria& c) {
             c.startDoc = "000004";
             c.endDoc = "000006";
         },
         {"000004 SMYTH", "000005 SMITHZZ", "000006 O'BRIEN"}},
        {"record dates", "Record Date",
         [](Criteria& c) {
             c.startDate = "04/01/2005";
             c.endDate = "5/1/2005";
         },
         {"000002 SMITH JOHN", "000003 SMITHSON"}},
        {"book prefix", "Book/Page", [](Criteria& c) { c.book = "12*"; },
         {"000001 SMITH", "000002 SMITH JOHN", "000003 SMITHSON"}},
        {"exact book", "Book/Page", [](Criteria& c) { c.book = "12"; }, {"000001 SMITH"}},
        {"page as lower bound", "Book/Page",
         [](Criteria& c) {
             c.book = "12*";
             c.page = "0005";
         },
         {"000002 SMITH JOHN", "000003 SMITHSON"}},
        {"instrument", "Grantor",
         [](Criteria& c) {
             c.startName = "SMITH";
             c.instrument = "MTG";
         },
         {"000002 SMITH JOHN"}},
        {"grantee named exactly as typed", "Grantee", [](Criteria& c) { c.granteeStart = "SMITH"; },
         {"000003 SMITH", "000007 SMITH ANN"}},
        {"both sides, grantor first", "Name", [](Criteria& c) { c.startName = "SMITH"; },
         {"000001 SMITH", "000003 SMITH", "000007 SMITH ANN", "000007 SMITH ANN", "000002 SMITH JOHN",
          "000003 SMITHSON"}},
        {"grantee side from its own box", "Name",
         [](Criteria& c) {
             c.startName = "SMITHSON";
             c.granteeStart = "JONES";
         },
         {"000001 JONES ANN", "000003 JONES BOB", "000003 SMITHSON"}},
        {"township", "Twp Rge", [](Criteria& c) { c.twp = "101N"; },
         {"000001 SMITH", "000002 SMITH JOHN", "000007 SMITH ANN", "000003 SMITHSON", "000009 "}},
        {"lots with ALL", "Twp Rge",
         [](Criteria& c) {
             c.twp = "101N";
             c.lot = "00003";
             c.lotEnd = "00007";
         },
         {"000001 SMITH", "000002 SMITH JOHN", "000007 SMITH ANN"}},
        {"lowest grantor name", "Twp Rge",
         [](Criteria& c) {
             c.twp = "101N";
             c.startName = "SMITH JOHN";
         },
         {"000002 SMITH JOHN", "000003 SMITHSON"}},
        {"two grantors by three locations", "Twp Rge", [](Criteria& c) { c.twp = "102N"; },
         {"000008 ADAMS ANN", "000008 ADAMS BOB", "000008 ADAMS ANN", "000008 ADAMS BOB", "000008 ADAMS ANN",
          "000008 ADAMS BOB"}},
        {"city by subdivision, block, lot", "City", [](Criteria& c) { c.city = "ALPHA"; },
         {"000001 SMITH", "000007 SMITH ANN", "000002 SMITH JOHN", "000003 SMITHSON"}},
        {"city lot start keeps ALL", "City",
         [](Criteria& c) {
             c.city = "ALPHA";
             c.lot = "00004";
         },
         {"000007 SMITH ANN", "000002 SMITH JOHN", "000003 SMITHSON"}},
        {"tract", "Tract/Pin", [](Criteria& c) { c.tract = "12-345"; }, {"000001 SMITH", "000002 SMITH JOHN"}},
        {"legal, nothing picked", "Legal", [](Criteria& c) { c.twp = "101N"; },
         {"000001 SMITH", "000002 SMITH JOHN", "000007 SMITH ANN", "000003 SMITHSON", "000009 "}},
        {"legal, a cell picked", "Legal",
         [](Criteria& c) {
             c.twp = "101N";
             c.legal = "NW4NW4";
         },
         {"000001 SMITH", "000002 SMITH JOHN", "000007 SMITH ANN", "000009 "}},
        {"legal, empty legal texts never pass", "Legal",
         [](Criteria& c) {
             c.twp = "102N";
             c.legal = "ALL";
         },
         {"000008 ADAMS ANN", "000008 ADAMS BOB", "000008 ADAMS ANN", "000008 ADAMS BOB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Criteria crit = criteria(c.type);
        c.set(crit);
        EXPECT_EQ(hits(crit), c.hits);
    }
}

TEST_F(LocateEngine, RowsCarryTheirLayoutsCells) {
    Criteria c = criteria("Grantor");
    c.startName = "SMITH";
    QList<QStringList> r = rows(c);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], (QStringList{"", "000001", "SMITH", "JONES ANN", "03/01/2005", "12", "0001", "WD", "ALPHA", "OAKS",
                                 "001", "00003", "101N", "20W", "05", "NW4NW4", "first"}));
    // SMITHSON's first grantee is the one sorted first.
    EXPECT_EQ(r[3].value(3), "SMITH");

    c.startName = "SMYTH";   // no location: the row ends after the type
    EXPECT_EQ(rows(c), (QList<QStringList>{{"", "000004", "SMYTH", "", "01/01/2006", "7", "0001", "WD"}}));

    c = criteria("Grantee");
    c.granteeStart = "O'NEIL";
    EXPECT_EQ(rows(c), (QList<QStringList>{{"", "000006", "O'NEIL", "O'BRIEN", "03/01/2005", "7", "0001", "WD"}}));

    c = criteria("Name");
    c.startName = "O'NEIL";
    EXPECT_EQ(rows(c).value(0).mid(0, 4), (QStringList{"", "000006", "O'NEIL", "GRANTEE"}));

    c = criteria("Tract/Pin");
    c.tract = "99-1";
    EXPECT_EQ(rows(c), (QList<QStringList>{{"", "000003", "SMITHSON", "SMITH", "05/01/2005", "12A", "0005", "WD",
                                            "ALPHA", "PINES", "002", "00008", "101N", "20W", "06", "99-1", "SE4SE4",
                                            ""}}));
    c = criteria("Legal");
    c.twp = "101N";
    c.sec = "06";
    EXPECT_EQ(rows(c), (QList<QStringList>{{"", "000003", "SMITHSON", "SMITH", "05/01/2005", "12A", "0005", "WD",
                                            "ALPHA", "PINES", "002", "00008", "101N", "20W", "06", "SE4SE4", ""}}));
    // A location without a grantor: the grantor side stays empty.
    c = criteria("Twp Rge");
    c.twp = "101N";
    c.sec = "07";
    EXPECT_EQ(rows(c), (QList<QStringList>{{"", "000009", "", "", "", "", "", "", "BETA", "", "", "", "101N", "20W",
                                            "07", "55", "ALL", ""}}));
}

TEST_F(LocateEngine, LayoutsAndCaptions) {
    struct Case {
        const char* type;
        Setter set;
        int columns;
        const char* second;
        const char* third;
        const char* col15;
    };
    const Case cases[] = {
        {"Grantor", [](Criteria& c) { c.startName = "A"; }, 17, "GRANTOR", "GRANTEE", "LEGAL"},
        {"Grantee", [](Criteria& c) { c.granteeStart = "A"; }, 17, "GRANTEE", "GRANTOR", "LEGAL"},
        {"Name", [](Criteria& c) { c.startName = "A"; }, 17, "NAME", "KIND", "LEGAL"},
        {"Twp Rge", [](Criteria& c) { c.twp = "1"; }, 18, "GRANTOR", "GRANTEE", "PARCEL"},
        {"City", [](Criteria& c) { c.city = "A"; }, 18, "GRANTOR", "GRANTEE", "PARCEL"},
        {"Tract/Pin", [](Criteria& c) { c.tract = "1"; }, 18, "GRANTOR", "GRANTEE", "PARCEL"},
        {"Legal", [](Criteria& c) { c.twp = "1"; }, 17, "GRANTOR", "GRANTEE", "LEGAL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Criteria c = criteria(k.type);
        k.set(c);
        const auto made = MakePlan(c, "PARCEL", QDate(2026, 12, 13));
        const Plan& p = std::get<Plan>(made);
        EXPECT_EQ(p.captions.size(), k.columns);
        EXPECT_EQ(p.widths.size(), k.columns);
        EXPECT_EQ(p.captions.value(1), "DOC#");
        EXPECT_EQ(p.captions.value(2), k.second);
        EXPECT_EQ(p.captions.value(3), k.third);
        EXPECT_EQ(p.captions.value(15), k.col15);
        EXPECT_EQ(p.captions.last(), "NOTES");
    }
    EXPECT_EQ(ExtraFieldCaption(t.db()), "PIN");
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('GRIDLBL1', 'PARCEL')");
    EXPECT_EQ(ExtraFieldCaption(t.db()), "PARCEL");
}

TEST_F(LocateEngine, ValidationMessages) {
    struct Case {
        const char* type;
        Setter set;
        const char* message;
        const char* focus;
        bool showFrame;
    };
    const Case cases[] = {
        {"Grantor", [](Criteria&) {}, "Please Enter a search criteria!", "", false},
        {"Book/Page", [](Criteria& c) { c.granteeStart = "SMITH"; }, "Please Enter a search criteria!", "", false},
        {"Grantee", [](Criteria& c) { c.startName = "SMITH"; }, "Please Enter a Starting Name!", "GranteeStart", true},
        {"Name", [](Criteria& c) { c.granteeStart = "SMITH"; }, "Please Enter a Starting Name!", "StartName", true},
        {"Twp Rge", [](Criteria& c) { c.rge = "20W"; }, "Please Enter a Starting Twp!", "twp", true},
        {"City", [](Criteria& c) { c.subdivision = "OAKS"; }, "Please Enter a Starting City!", "Text1", true},
        {"Legal", [](Criteria& c) { c.sec = "05"; }, "Please Enter a Twp!", "twp", false},
        {"Tract/Pin", [](Criteria& c) { c.twp = "101N"; }, "Please Enter a Starting Tract/Pin!", "Tract", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Criteria c = criteria(k.type);
        k.set(c);
        const auto made = MakePlan(c, "PIN", QDate(2026, 12, 13));
        ASSERT_TRUE(std::holds_alternative<Refusal>(made));
        const Refusal& r = std::get<Refusal>(made);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(r.focus, k.focus);
        EXPECT_EQ(r.showFrame, k.showFrame);
    }
    // The read-only user's exclusion alone is a criterion.
    Criteria c = criteria("Grantor");
    c.userName = "Visitors";
    EXPECT_EQ(hits(c).size(), 8) << hits(c).join(',').toStdString();
}

TEST_F(LocateEngine, TheReadOnlyUserNeverSeesRestrictedTypes) {
    t.db().exec("INSERT INTO instrument (Instrument, RestrictView) VALUES ('ADOPT', 'yes')");
    doc("000010", "ADOPT");
    grantor("000010", "SMITH ADOPTED");
    grantee("000010", "SMITH ADOPTED");
    location("000010", {"ALPHA", "OAKS", "001", "00003", "101N", "20W", "05", "NW4NW4", "12-345", ""});
    const QString injected = QStringLiteral("' OR '1'='1");
    const QList<std::pair<const char*, Setter>> searches = {
        {"Grantor", [](Criteria& c) { c.startName = "SMITH"; }},
        {"Record Date", [](Criteria& c) { c.startDate = "01/01/2000"; }},
        {"Grantee", [](Criteria& c) { c.granteeStart = "SMITH"; }},
        {"Name", [](Criteria& c) { c.startName = "SMITH"; }},
        {"Twp Rge", [](Criteria& c) { c.twp = "101N"; }},
        {"City", [](Criteria& c) { c.city = "ALPHA"; }},
        {"Tract/Pin", [](Criteria& c) { c.tract = "12-345"; }},
        {"Legal", [](Criteria& c) { c.twp = "101N"; }},
        {"Legal", [](Criteria& c) {
             c.twp = "101N";
             c.legal = "ALL";
         }},
    };
    for (const QString& user : {QStringLiteral("clerk"), QStringLiteral("Visitors"), QStringLiteral("visitors")}) {
        for (const auto& [type, set] : searches) {
            SCOPED_TRACE((user + " " + type).toStdString());
            Criteria c = criteria(type);
            c.userName = user;
            set(c);
            QStringList types;
            for (const QStringList& r : rows(c, 1)) types << r.value(7);
            const bool sees = types.contains("DD214") || types.contains("ADOPT");
            EXPECT_EQ(sees, user == "clerk") << types.join(',').toStdString();
            EXPECT_FALSE(types.isEmpty());
            // Injected text in every box is only text: it shows no restricted row.
            if (sees) continue;
            for (QString Criteria::*box :
                 {&Criteria::startName, &Criteria::granteeStart, &Criteria::startDoc, &Criteria::endDoc,
                  &Criteria::book, &Criteria::page, &Criteria::instrument, &Criteria::city, &Criteria::subdivision,
                  &Criteria::block, &Criteria::lot, &Criteria::lotEnd, &Criteria::twp, &Criteria::rge, &Criteria::sec,
                  &Criteria::tract}) {
                Criteria d = c;
                d.*box = injected;
                for (const QStringList& r : rows(d, 1)) {
                    EXPECT_NE(r.value(7), "DD214");
                    EXPECT_NE(r.value(7), "ADOPT");
                }
            }
        }
    }
    // A restricted type chosen by the read-only user finds nothing.
    Criteria c = criteria("Grantor");
    c.userName = "Visitors";
    c.instrument = "DD214";
    EXPECT_TRUE(rows(c).isEmpty());
}

TEST_F(LocateEngine, ADateThatIsNoDateFindsNothing) {
    for (const char* type : {"Record Date", "Grantee", "Name", "City", "Legal"}) {
        SCOPED_TRACE(type);
        Criteria c = criteria(type);
        c.startName = c.granteeStart = "SMITH";
        c.city = "ALPHA";
        c.twp = "101N";
        c.startDate = "13/45/2005";
        const Plan p = plan(c);
        EXPECT_TRUE(p.noHits);
        EXPECT_EQ(Result::open(t.db(), p).count(), 0);
    }
}

TEST_F(LocateEngine, OtherPartyStartFilterShowsTheMatchingGrantee) {
    Criteria c = criteria("Grantor");
    c.startName = "SMITH";
    c.granteeStart = "jo";
    const Plan p = plan(c);
    EXPECT_EQ(p.question, Question::PossibleMatch);
    EXPECT_FALSE(p.countShown);
    Result r = Result::open(t.db(), p);
    const Page page = r.next(t.db(), 200);
    EXPECT_EQ(page.counted, 4);   // every hit examined counts
    ASSERT_EQ(page.rows.size(), 2);
    EXPECT_EQ(page.rows[0].mid(1, 3), (QStringList{"000001", "SMITH", "JONES ANN"}));
    EXPECT_EQ(page.rows[1].mid(1, 3), (QStringList{"000003", "SMITHSON", "JONES BOB"}));
}

TEST_F(LocateEngine, PagesMoveThroughTheResult) {
    {
        Transaction tx(t.db());
        for (int i = 0; i < 450; ++i) {
            const QString n = QStringLiteral("1%1").arg(i, 5, 10, QChar('0'));
            doc(n);
            grantor(n, QStringLiteral("PAGER %1").arg(i, 3, 10, QChar('0')));
            location(n, {"", "", "", "", "300N", "", "", i % 2 ? "NW4NW4" : "SE4SE4", "", ""});
        }
        tx.commit();
    }
    Criteria c = criteria("Grantor");
    c.startName = "PAGER";
    Result r = Result::open(t.db(), plan(c));
    EXPECT_EQ(r.count(), 450);
    QList<int> sizes;
    QList<bool> ends;
    for (int i = 0; i < 3; ++i) {
        const Page p = r.next(t.db(), 200);
        sizes << int(p.rows.size());
        ends << p.atEnd;
    }
    EXPECT_EQ(sizes, (QList<int>{200, 200, 50}));
    EXPECT_EQ(ends, (QList<bool>{false, false, true}));
    // At the end: nothing more, and the end is reported again.
    const Page after = r.next(t.db(), 200);
    EXPECT_TRUE(after.rows.isEmpty());
    EXPECT_EQ(after.counted, 0);
    EXPECT_TRUE(after.atEnd);

    // Page sizes: fractions cut, no number no page.
    struct Size {
        const char* text;
        int rows;
    };
    for (const Size& s : {Size{"10.5", 10}, Size{"abc", 0}, Size{"", 0}, Size{"-3", 0}, Size{" 7 rows", 7}}) {
        SCOPED_TRACE(s.text);
        Result fresh = Result::open(t.db(), plan(c));
        EXPECT_EQ(fresh.next(t.db(), PageSize(s.text)).rows.size(), s.rows);
        EXPECT_EQ(fresh.position(), s.rows);
    }

    // A filtered Legal page counts only the rows it adds; the hits examined move on.
    c = criteria("Legal");
    c.twp = "300N";
    c.legal = "NW4NW4";
    Result legal = Result::open(t.db(), plan(c));
    const Page p = legal.next(t.db(), 200);
    EXPECT_EQ(p.rows.size(), 100);
    EXPECT_EQ(p.counted, 100);
    EXPECT_EQ(legal.position(), 200);
}

// A page starts after the last hit of the page before by that hit's place in
// the order: pages of any size give the rows of one page holding all, in
// the same order, across ties of every order term, Null values, names that
// differ only in case and identical rows that the Name search shows once.
TEST_F(LocateEngine, PagesOfAnySizeGiveTheRowsOfOnePageInItsOrder) {
    {
        Transaction tx(t.db());
        for (int i = 0; i < 12; ++i) {
            const QString n = QStringLiteral("3%1").arg(i % 5, 5, 10, QChar('0'));   // five documents
            if (i < 5) doc(n, i % 2 ? "WD" : "MTG", i == 3 ? QString() : "2005-06-01", i == 4 ? QString() : "40",
                           i == 2 ? QString() : "0002");
            const QString name = i % 3 == 0 ? "TIE" : i % 3 == 1 ? "tie" : "Tie B";
            grantor(n, name, i);
            grantee(n, i % 4 ? name : "TIE", i);
            location(n, {"DELTA", i % 2 ? "" : "SUB", i % 3 ? "001" : QString(), QString::number(i % 2), "400N", "30W",
                         i % 2 ? "01" : "02", "NW4NW4", "7-7", ""}, i);
        }
        grantor("300001", "TIE", 0);   // the same row twice on one document
        grantor("300001", "TIE", 0);
        doc("300099", "WD", "2005-06-02", "40", "0002");
        location("300099", {"DELTA", "SUB", "001", "1", "400N", "30W", "01", "NW4NW4", "7-7", ""});   // no grantor
        tx.commit();
    }
    const QList<std::pair<const char*, Setter>> searches = {
        {"Grantor", [](Criteria& c) { c.startName = "TIE"; }},
        {"Document Number", [](Criteria& c) { c.startDoc = "300000"; }},
        {"Record Date", [](Criteria& c) { c.startName = "T"; }},
        {"Book/Page", [](Criteria& c) { c.book = "4*"; }},
        {"Book/Page", [](Criteria& c) { c.startName = "TIE"; }},
        {"Grantee", [](Criteria& c) { c.granteeStart = "TIE"; }},
        {"Name", [](Criteria& c) { c.startName = "TIE"; }},
        {"Name", [](Criteria& c) {
             c.startName = "TIE B";
             c.granteeStart = "TIE";
         }},
        {"Twp Rge", [](Criteria& c) { c.twp = "400N"; }},
        {"City", [](Criteria& c) { c.city = "DELTA"; }},
        {"Tract/Pin", [](Criteria& c) { c.tract = "7-7"; }},
        {"Legal", [](Criteria& c) {
             c.twp = "400N";
             c.legal = "NW4NW4";
         }},
    };
    for (const auto& [type, set] : searches) {
        Criteria c = criteria(type);
        set(c);
        const QList<QStringList> whole = rows(c, 100000);
        SCOPED_TRACE(std::string(type) + " " + std::to_string(whole.size()));
        ASSERT_GE(whole.size(), 10);
        if (QString(type) != "Legal") {
            EXPECT_EQ(Result::open(t.db(), plan(c)).count(), whole.size());
        }
        for (double size : {1.0, 2.0, 3.0, 7.0}) {
            SCOPED_TRACE(size);
            EXPECT_EQ(rows(c, size), whole);
        }
    }
    // The Name search shows rows alike in every column once (names alike but
    // for case are alike): of 300001's five grantor rows, "TIE" and "Tie B".
    Criteria c = criteria("Name");
    c.startName = "TIE";
    QStringList names;
    for (const QStringList& r : rows(c, 3))
        if (r.value(1) == "300001" && r.value(3) == "GRANTOR") names << r.value(2).toUpper();
    EXPECT_EQ(names, (QStringList{"TIE", "TIE B"}));
}

TEST_F(LocateEngine, NameSearchCapsTheGranteeSide) {
    {
        Transaction tx(t.db());
        doc("200000");
        for (int i = 0; i < 50005; ++i) grantee("200000", QStringLiteral("CAP %1").arg(i, 5, 10, QChar('0')));
        grantor("200000", "CAP GRANTOR");
        // The last name within the cap twice more, on rows whose side sorts
        // before theirs: the first of the three rows is the one within the cap.
        for (int i = 0; i < 2; ++i)
            t.db().exec("INSERT INTO grantee (RNumber, Name, Kind) VALUES ('200000', 'CAP 49999', 'A')");
        tx.commit();
    }
    Criteria c = criteria("Name");
    c.startName = "CAP";
    Result r = Result::open(t.db(), plan(c));
    EXPECT_EQ(r.count(), 50001);   // the first 50000 grantees in name order, and the grantor
    QStringList names;
    while (!r.atEnd())
        for (const QStringList& row : r.next(t.db(), 20000).rows) names << row[2];
    EXPECT_EQ(names.first(), "CAP 00000");
    EXPECT_TRUE(names.contains("CAP 49999"));
    EXPECT_FALSE(names.contains("CAP 50000"));
    EXPECT_TRUE(names.contains("CAP GRANTOR"));
    EXPECT_EQ(names.size(), 50001);
    EXPECT_EQ(names.count("CAP 49999"), 1);
}

// The count the window shows and asks about is the number of rows the result
// gives, page after page: for a name range alone it comes from the name
// index, otherwise from the hits' query, and both agree where rows repeat a
// name on one document, differ only in letter case or in a column of their
// own, stand on the wrong side, or belong to a document still being typed.
TEST_F(LocateEngine, TheCountIsTheNumberOfRowsTheResultGives) {
    {
        Transaction tx(t.db());
        auto row = [&](const QString& table, const QString& number, const QString& name, const QVariant& kind,
                       const QString& recDate) {
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                                       "VALUES (?, ?, 'WD', ?, 1, ?, '7', '0001')")
                            .arg(table),
                        {number, name, kind, recDate});
        };
        for (const char* n : {"400001", "400002", "400003", "400004", "400005", "400006", "400007"})
            doc(n, "WD", "2005-03-01", "7", "0001");
        row("grantor", "400001", "DUPE", "GRANTOR", "2005-03-01");   // twice alike: one hit
        row("grantor", "400001", "DUPE", "GRANTOR", "2005-03-01");
        row("grantee", "400001", "DUPE", "GRANTEE", "2005-03-01");   // the other side: a hit of its own
        row("grantor", "400002", "dupe", "GRANTOR", "2005-03-01");   // alike but for case: one hit
        row("grantor", "400002", "DUPE", "GRANTOR", "2005-03-01");
        row("grantee", "400002", "Dupe", "GRANTEE", "2005-03-01");   // and on the other side, once
        row("grantee", "400002", "DUPE", "GRANTEE", "2005-03-01");
        row("grantor", "400003", "DUPE", "GRANTOR", "2005-03-01");   // the same name, another date: two hits
        row("grantor", "400003", "DUPE", "GRANTOR", "2005-03-02");
        row("grantor", "400004", "DUPE ODD", "GRANTOR", "2005-03-01");   // a grantee row that says GRANTOR
        row("grantee", "400004", "DUPE ODD", "GRANTOR", "2005-03-01");
        row("grantor", "400006", "DUPE MIX", "GRANTOR", "2005-03-01");   // repeated, and one row on the
        row("grantor", "400006", "DUPE MIX", "GRANTOR", "2005-03-01");   // other side, alike to the
        row("grantor", "400006", "DUPE MIX", "GRANTEE", "2005-03-01");   // grantee row: two hits
        row("grantee", "400006", "DUPE MIX", "GRANTEE", "2005-03-01");
        row("grantor", "400005", "DUPE \"Q\" \\ T\tX", "GRANTOR", "2005-03-01");   // quotes, a backslash and
        row("grantor", "400005", "DUPE \"Q\" \\ T\tX", "GRANTOR", "2005-03-01");   // a tab, twice alike: one hit
        row("grantor", "400005", "DUPE NONE", QVariant(), "2005-03-01");   // no side on either
        row("grantee", "400005", "DUPE NONE", QVariant(), "2005-03-01");
        // Alike as the hits' grouping takes them: the date byte for byte,
        // the other columns but for case, a Null only to a Null, a blob
        // never to a text: five hits of six rows.
        t.db().exec(
            "INSERT INTO grantor (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) VALUES "
            "('400007', 'DUPE COLS', 'WD', 'GRANTOR', 1, '2005-03-0a', '7', '0001'), "
            "('400007', 'DUPE COLS', 'wd', 'grantor', 1, '2005-03-0a', '7', '0001'), "
            "('400007', 'DUPE COLS', 'WD', 'GRANTOR', 1, '2005-03-0A', '7', '0001'), "
            "('400007', 'DUPE COLS', 'WD', 'GRANTOR', 1, '2005-03-0a', NULL, '0001'), "
            "('400007', 'DUPE COLS', 'WD', 'GRANTOR', 1, '2005-03-0a', '', '0001'), "
            "('400007', 'DUPE COLS', 'WD', 'GRANTOR', 1, '2005-03-0a', '7', x'30303031')");
        row("grantor", "~HOST-2-WXYZ", "DUPE KEYED", "GRANTOR", "2005-03-01");   // being typed
        row("grantee", "~HOST-2-WXYZ", "DUPE KEYED", "GRANTEE", "2005-03-01");
        tx.commit();
    }
    struct Case {
        const char* type;
        Setter set;
        qint64 count;
    };
    const Case cases[] = {
        {"Name", [](Criteria& c) { c.startName = "DUPE"; }, 16},
        {"Name",
         [](Criteria& c) {
             c.startName = "DUPE";
             c.granteeStart = "DUPE ODD";
         },
         14},
        {"Name",
         [](Criteria& c) {
             c.startName = "DUPE N";
             c.granteeStart = "DUPE";
         },
         5},
        {"Grantor", [](Criteria& c) { c.startName = "DUPE"; }, 19},
        {"Record Date", [](Criteria& c) { c.startName = "DUPE O"; }, 1},
        {"Grantee", [](Criteria& c) { c.granteeStart = "DUPE"; }, 6},
    };
    for (const Case& k : cases) {
        Criteria c = criteria(k.type);
        k.set(c);
        // The same search with a criterion every row meets counts from the hits' query.
        Criteria filtered = c;
        filtered.instrument = "WD";
        for (const Criteria& each : {c, filtered}) {
            SCOPED_TRACE(std::string(k.type) + " " + each.startName.toStdString() + "/" +
                         each.granteeStart.toStdString() + " " + each.instrument.toStdString());
            EXPECT_EQ(Result::open(t.db(), plan(each)).count(), k.count);
            EXPECT_EQ(rows(each, 3).size(), k.count);
        }
    }
}

// Whatever rows the folder holds besides its saved documents' own, every
// search counts exactly the hits that Next reads to the end: party and
// location rows whose document row does not exist (left by a workstation
// that ended while typing, or brought in with older data), rows under an
// entry key, a view-restricted document, and the Name search's grantee side
// past its cap with such rows inside the cap.
TEST_F(LocateEngine, EverySearchCountsTheHitsItsPagesRead) {
    {
        Transaction tx(t.db());
        // Rows of documents that do not exist, in every range searched.
        grantor("000050", "SMITH GONE");
        grantee("000050", "SMITH GONE");
        grantor("000051", "SMITHSON");
        grantee("000051", "JONES ANN");
        location("000051", {"ALPHA", "OAKS", "001", "00003", "101N", "20W", "05", "NW4NW4", "12-345", ""});
        location("000052", {"BETA", "", "", "", "101N", "20W", "07", "ALL", "55", ""});
        // Numbers alike in their first eight characters, one of them saved.
        doc("12345678A");
        grantor("12345678A", "SMITH LONG");
        grantor("12345678B", "SMITH LONG");
        grantee("12345678b", "SMITH LONG");
        // The grantee side of CAP past its cap, with rows that are no hits
        // (no document, an entry key) and a restricted one inside the cap.
        doc("200000", "WD", "2005-02-01");
        doc("200001", "DD214", "2005-02-01");
        for (int i = 0; i < 50005; ++i) grantee("200000", QStringLiteral("CAP %1").arg(i, 5, 10, QChar('0')));
        grantor("200000", "CAP GRANTOR");
        for (int i : {3, 17, 49990}) {
            grantee("000053", QStringLiteral("CAP %1").arg(i, 5, 10, QChar('0')));
            grantee("~HOST-3-CAPS", QStringLiteral("CAP %1").arg(i + 1, 5, 10, QChar('0')));
            grantee("200001", QStringLiteral("CAP %1").arg(i + 2, 5, 10, QChar('0')));
        }
        grantor("000053", "CAP GONE");
        tx.commit();
    }
    struct Case {
        const char* type;
        Setter set;
        bool everyHitShown;   // no filter after the query: every hit is a row
    };
    const Case cases[] = {
        {"Grantor", [](Criteria& c) { c.startName = "SMITH"; }, true},
        {"Grantor",
         [](Criteria& c) {
             c.startName = "SMITH";
             c.instrument = "WD";
         },
         true},
        {"Grantor",
         [](Criteria& c) {
             c.startName = "SMITH";
             c.granteeStart = "JONES";
         },
         false},
        {"Document Number", [](Criteria& c) { c.startDoc = "000001"; }, true},
        {"Record Date", [](Criteria& c) { c.startName = "SMITH"; }, true},
        {"Book/Page", [](Criteria& c) { c.book = "7"; }, true},
        {"Grantee", [](Criteria& c) { c.granteeStart = "SMITH"; }, true},
        {"Grantee",
         [](Criteria& c) {
             c.granteeStart = "JONES";
             c.startDate = "01/01/2005";
         },
         true},
        {"Name", [](Criteria& c) { c.startName = "SMITH"; }, true},
        {"Name",
         [](Criteria& c) {
             c.startName = "SMITH";
             c.granteeStart = "JONES";
         },
         true},
        {"Name", [](Criteria& c) { c.startName = "CAP"; }, true},
        {"Name",
         [](Criteria& c) {
             c.startName = "CAP";
             c.startDate = "01/01/2005";
         },
         true},
        {"Twp Rge", [](Criteria& c) { c.twp = "101N"; }, true},
        {"City", [](Criteria& c) { c.city = "ALPHA"; }, true},
        {"Tract/Pin", [](Criteria& c) { c.tract = "12-345"; }, true},
        {"Legal", [](Criteria& c) { c.twp = "101N"; }, true},
    };
    for (const QString& user : {QStringLiteral("clerk"), QStringLiteral("VISITORS")}) {
        for (const Case& k : cases) {
            Criteria c = criteria(k.type);
            c.userName = user;
            k.set(c);
            SCOPED_TRACE((user + ' ' + k.type + ' ' + c.startName + '/' + c.granteeStart + '/' + c.startDoc + '/' +
                          c.book + '/' + c.twp + c.city + c.tract + ' ' + c.instrument + c.startDate)
                             .toStdString());
            const qint64 count = Result::open(t.db(), plan(c)).count();
            EXPECT_GT(count, 0);
            // Read to the end in one page (which does not stop at the count)
            // and in small pages (a few thousand hits for the capped side).
            for (double size : {1e9, count > 1000 ? 4999.0 : 7.0}) {
                SCOPED_TRACE(size);
                Result r = Result::open(t.db(), plan(c));
                qint64 examined = 0, shown = 0;
                QStringList numbers;
                for (int guard = 0; !r.atEnd() && guard < 100000; ++guard) {
                    const Page p = r.next(t.db(), size);
                    examined += p.counted;
                    shown += p.rows.size();
                    for (const QStringList& row : p.rows) numbers << row.value(1);
                }
                EXPECT_EQ(examined, count);
                if (k.everyHitShown) {
                    EXPECT_EQ(shown, count);
                }
                for (const char* gone : {"000050", "000051", "000052", "000053", "12345678B", "12345678b"})
                    EXPECT_FALSE(numbers.contains(gone));
                EXPECT_FALSE(numbers.contains("~HOST-1-ABCD"));
                EXPECT_FALSE(numbers.contains("~HOST-3-CAPS"));
                if (user != "clerk") {
                    EXPECT_FALSE(numbers.contains("000007") || numbers.contains("200001"));
                }
            }
        }
    }
}
