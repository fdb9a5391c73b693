// The older index book, made by the tests with a row source of their own:
// its headings from the Print Reports window's values, file numbers and the
// release mark, the other names of both sides, the relates-to and
// relates-from lines, and the page break by first letter.
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "legacy/IndexSubReports.h"
#include "legacy/rptIndex6.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::legacy {
namespace {

const QString kGrantorRows = QStringLiteral(
    "SELECT n.Name AS NAME, n.Sort AS Sort, d.RNumber AS RNumber, d.RecDate AS RecDATE, d.Type AS TYPE, "
    "d.Consider AS Consider, d.FileNo AS FileNo, d.RBook AS RBook, d.RPage AS RPage, d.Date AS DATE, d.Time AS Time, "
    "d.ReleasedBy AS ReleasedBy, d.UCCDesc AS UCCDesc, d.Notes AS Notes FROM %1 n JOIN document d "
    "ON d.RNumber = n.RNumber ORDER BY n.Name, d.RNumber");

class IndexBook6 : public ::testing::Test {
protected:
    orv::test::TestRun t{orv::test::TestRun::Data::Empty};
    ReportParams params;

    IndexBook6() {
        Database& db = t.db();
        Transaction tx(db);
        auto doc = [&](const QString& number, const QVariant& fileNo, const QVariant& releasedBy, const QString& book,
                       const QString& page) {
            db.exec("INSERT INTO document (RNumber, Type, RecDate, FileNo, ReleasedBy, RBook, RPage) "
                    "VALUES (?, 'DEED', '2005-01-10', ?, ?, ?, ?)",
                    {number, fileNo, releasedBy, book, page});
        };
        auto party = [&](const char* table, const QString& number, const QString& name, int sort) {
            db.exec(QString("INSERT INTO %1 (RNumber, Name, Sort) VALUES (?, ?, ?)").arg(table), {number, name, sort});
        };
        doc("000301", "0", "000399", "B1", "0001");
        db.exec("UPDATE document SET Consider = 12345000, Notes = 'note one', Date = '2005-01-02', Time = '14:30:00', "
                "UCCDesc = 'FARM' WHERE RNumber = '000301'");
        party("grantor", "000301", "ADAMS A", 1);
        party("grantor", "000301", "ALLEN B", 2);
        party("grantee", "000301", "BROWN D", 2);
        party("grantee", "000301", "BAKER C", 1);
        doc("000302", "", "", "B2", "0002");
        party("grantor", "000302", "BELL E", 1);
        doc("000303", " ", QVariant(), "B3", "0003");
        party("grantor", "000303", "BOYD F", 1);
        doc("000304", "A-12", " ", "B4", "0004");
        party("grantor", "000304", "BURR G", 1);
        doc("000305", "12", QVariant(), "B5", "0005");
        party("grantor", "000305", "CARR H", 1);
        doc("000306", QVariant(), QVariant(), "B6", "0006");
        party("grantor", "000306", "CODY I", 1);
        // 000301 relates to two documents; two documents relate to it, and a
        // document still being typed (its entry key) does too.
        db.exec("INSERT INTO relateto (RNumber, RelateToNumber, RelateToBook, RelateToPage) VALUES "
                "('000301', '000290', 'OB1', 'P1'), ('000301', '000291', 'OB2', 'P2'), "
                "('000305', '000301', NULL, NULL), ('000306', '000301', NULL, NULL), "
                "('~PC1-3j-ab12', '000301', NULL, NULL), (NULL, '000302', NULL, NULL)");
        tx.commit();
    }

    report::PageList pages(const QString& side = "grantor", const QString& where = {}) {
        Index6Heading h{params, "Marlow County", QDateTime(QDate(2026, 12, 13), QTime(14, 5)), {}};
        rptIndex6 r(t.db(), h);
        QString sql = kGrantorRows.arg(side);
        if (!where.isEmpty()) sql.replace(" ORDER BY", " WHERE " + where + " ORDER BY");
        r.setSource(report::RowSource::query(sql));
        return r.run(ReportServices());
    }
    static QStringList texts(const report::PageList& p, const QString& source) {
        QStringList all;
        for (const report::Page& page : p.pages()) all << orv::test::items(page, source);
        return all;
    }
};

TEST_F(IndexBook6, HeadingsFromThePrintReportsValues) {
    params.Department = "Land";
    params.Text1 = "01/01/2005";
    params.Text2 = "01/31/2005";
    report::PageList p = pages();
    EXPECT_EQ(texts(p, "Label1").first(), "INDEX TO ALL TYPES");
    EXPECT_EQ(texts(p, "lblDept"), QStringList{"Land Dept"});
    EXPECT_EQ(texts(p, "lblCounty"), QStringList{"Marlow County"});
    EXPECT_EQ(texts(p, "lblRg1"), QStringList{"01/01/2005"});
    EXPECT_EQ(texts(p, "lblRg2"), QStringList{"01/31/2005"});
    EXPECT_EQ(texts(p, "lblTime"), QStringList{"Time 02:05 PM"});
    EXPECT_EQ(texts(p, "Label6"), QStringList{"Grantor"});
    EXPECT_EQ(texts(p, "Label7"), QStringList{"Grantee"});
    EXPECT_EQ(p.at(0).layout.orientation(), QPageLayout::Landscape);

    params.Department.clear();
    params.TextType = "MORTGAGES";
    params.NumberStart = "000301";
    params.indexOption = 5;   // by date and grantee: the name columns swap
    p = pages("grantee");
    EXPECT_EQ(texts(p, "Label1").first(), "INDEX TO MORTGAGES");
    EXPECT_EQ(texts(p, "lblDept"), QStringList{""});
    EXPECT_EQ(texts(p, "lblRg1"), QStringList{"000301"});
    EXPECT_EQ(texts(p, "lblRg2"), QStringList{""});
    EXPECT_EQ(texts(p, "Label6"), QStringList{"Grantee"});
    EXPECT_EQ(texts(p, "Label7"), QStringList{"Grantor"});
}

TEST_F(IndexBook6, FileNumbersAndTheReleaseMark) {
    const std::pair<QVariant, bool> cases[] = {
        {"0", false}, {"00", false}, {"", false}, {" ", false}, {"A-12", false},
        {"12", true}, {" 12 ", true}, {QVariant(QMetaType::fromType<QString>()), true},
    };
    for (const auto& [fileNo, shown] : cases) EXPECT_EQ(Index6ShowsFileNumber(fileNo), shown) << fileNo.toString().toStdString();

    params.chkIndexNotes = true;
    const report::PageList p = pages();
    // Rows: ADAMS, ALLEN (000301), BELL, BOYD, BURR, CARR, CODY.
    EXPECT_EQ(texts(p, "txtFileNo"), (QStringList{"12", ""}));   // 000305, and 000306's Null
    EXPECT_EQ(texts(p, "lblRel"), (QStringList{"R", "R", "R"}));   // 000301 twice, 000304's single blank
    EXPECT_EQ(texts(p, "txtConsider").first(), "$1,234.50");
    EXPECT_EQ(texts(p, "txtTime").first(), "2:30 PM");
    EXPECT_EQ(texts(p, "Notes").first(), "note one");
    EXPECT_TRUE(orv::test::overprints(p.at(0)).isEmpty()) << orv::test::overprints(p.at(0)).join('\n').toStdString();
    params.chkIndexNotes = false;
    EXPECT_TRUE(texts(pages(), "Notes").isEmpty());
}

TEST_F(IndexBook6, OtherNamesAndRelations) {
    const report::PageList p = pages("grantor", "d.RNumber IN ('000301', '000302')");
    const QStringList lines = orv::test::allLines(p);
    // ADAMS A: the other grantor beneath, both grantees beside by their
    // order; ALLEN B the same with ADAMS A beneath; BELL E alone.
    EXPECT_EQ(texts(p, "Field1"), (QStringList{"ALLEN B", "BAKER C", "BROWN D", "ADAMS A", "BAKER C", "BROWN D"}));
    // Two "T" lines and two "F" lines for each row of 000301; the relating
    // document's book and page; no row of the document being typed.
    EXPECT_EQ(texts(p, "txtRelateToNumber"), (QStringList{"000290", "000291", "000290", "000291"}));
    EXPECT_EQ(texts(p, "txtRNumber"), (QStringList{"000305", "000306", "000305", "000306", ""}));
    QStringList marks = texts(p, "Label1");
    EXPECT_EQ(marks.count("T"), 4);
    EXPECT_EQ(marks.count("F"), 5);   // 000302's relating row without a number too
    EXPECT_TRUE(lines.filter("000305 B5 0005 F").size() == 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("000290 OB1 P1 T").size() == 2) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains("~PC1"));

    // A grantee sort: the grantors beside, the other grantees beneath.
    params.indexOption = 2;
    const report::PageList g = pages("grantee", "d.RNumber = '000301'");
    EXPECT_EQ(texts(g, "Field1"), (QStringList{"BROWN D", "ADAMS A", "ALLEN B", "BAKER C", "ADAMS A", "ALLEN B"}));
}

TEST_F(IndexBook6, APageForEachNewFirstLetter) {
    params.chkLetter = true;
    const report::PageList p = pages("grantor", "d.RNumber IN ('000301', '000302', '000305')");
    ASSERT_EQ(p.count(), 3);   // A, A | B | C
    EXPECT_EQ(orv::test::items(p.at(0), "txtNAME"), (QStringList{"ADAMS A", "ALLEN B"}));
    EXPECT_EQ(orv::test::items(p.at(1), "txtNAME"), QStringList{"BELL E"});
    EXPECT_EQ(orv::test::items(p.at(2), "txtNAME"), QStringList{"CARR H"});
    EXPECT_EQ(texts(p, "lblLetter"), (QStringList{"A", "B", "C"}));

    params.chkLetter = false;
    const report::PageList one = pages("grantor", "d.RNumber IN ('000301', '000302', '000305')");
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(texts(one, "lblLetter"), QStringList{""});
}

TEST_F(IndexBook6, TheBookListOnItsOwn) {
    subBookIndex r;
    const report::PageList p = r.run(ReportServices());
    EXPECT_EQ(texts(p, "txtRPage"), (QStringList{"0001", "0002", "0003", "0004", "0005", "0006"}));
}

}  // namespace
}  // namespace orv::legacy
