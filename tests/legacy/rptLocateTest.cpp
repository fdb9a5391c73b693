// The older Locate printout on its pages: the names and legal line looked
// up for every row (nothing of a row before stays), the heading swap of a
// grantee search, the range from the Print Reports window, groups and page
// numbers; on a test printer's PDF file. The layout of one location row.
#include <QFontDatabase>

#include "LocatePrintFixture.h"
#include "core/ReportRun.h"
#include "legacy/rptLocate.h"
#include "platform/report/TwipMetrics.h"

namespace orv::legacy {
namespace {

class LocatePrintout : public LocatePrintFixture {
protected:
    LocatePrintout() {
        Transaction tx(t.db());
        doc("000100", "WD", "2005-01-10", "12", "0005");
        t.db().exec("UPDATE document SET Notes = 'first notes' WHERE RNumber = '000100'");
        grantor("000100", "SMITH JOHN");
        grantee("000100", "O'NEIL MARY");
        location("000100", {"ORR", "BAY", "001", "00001", "T040N", "R03W", "07", "NW4NW4", "", ""});
        // No grantee of sort 1 (its first was deleted), no location row.
        doc("000101", "MTG", "2005-02-15", "12", "0006");
        grantor("000101", "SMYTH");
        grantee("000101", "SECOND ONLY", 2);
        // A location row without its legal text.
        doc("000102", "WD", "2005-03-20", "13", "0010");
        t.db().exec("INSERT INTO location (RNumber, City, Block, Lot, Twp, Sort) VALUES ('000102', 'ELM', '002', "
                    "'00003', 'T041N', 1)");
        tx.commit();
    }
    LocateHeading heading(const QString& type, const QString& count = "3") {
        return {"Marlow County", QDateTime(QDate(2026, 12, 13), QTime(14, 5)), params, type, count};
    }
    report::PageList pages(const QString& type, const QString& sql) {
        rptLocate r(t.db(), heading(type));
        r.setSource(report::RowSource::query(sql));
        return r.run(ReportServices());
    }
    ReportParams params;
};

TEST_F(LocatePrintout, EachRowGetsItsOwnNamesAndLegalLine) {
    const report::PageList p = pages("Document Number", "SELECT * FROM document ORDER BY RNumber");
    ASSERT_EQ(p.count(), 1);
    EXPECT_EQ(numbers(p), (QStringList{"000100", "000101", "000102"}));
    EXPECT_EQ(texts(p, "name1"), (QStringList{"SMITH JOHN", "SMYTH", ""}));
    // No first grantee: an empty name, not the document's number.
    EXPECT_EQ(texts(p, "name2"), (QStringList{"O'NEIL MARY", "", ""}));
    EXPECT_EQ(texts(p, "txtNotes"), (QStringList{"first notes", "", ""}));
    EXPECT_EQ(texts(p, "txtRecDATE"), (QStringList{"01/10/2005", "02/15/2005", "03/20/2005"}));
    // The legal line: none for the document without one, none of the row before.
    EXPECT_EQ(texts(p, "city"), (QStringList{"ORR", "ELM"}));
    EXPECT_EQ(texts(p, "legal"), (QStringList{"NW4NW4", ""}));
    EXPECT_EQ(texts(p, "subdivision"), (QStringList{"BAY", ""}));
    int rules = 0;
    for (const report::Item& i : p.at(0).items) rules += i.source == "Line5";
    EXPECT_EQ(rules, 3);   // one after each document's rows

    // Headings as laid out: Grantor over the first names.
    EXPECT_EQ(texts(p, "Label6"), QStringList{"Grantor"});
    EXPECT_EQ(texts(p, "Label7"), QStringList{"Grantee"});
    EXPECT_EQ(texts(p, "rcnt"), QStringList{"3"});
    EXPECT_EQ(texts(p, "lblCounty"), QStringList{"Marlow County"});
    EXPECT_EQ(texts(p, "lblTime"), QStringList{"Time 02:05 PM"});
    EXPECT_EQ(texts(p, "txtPageCount"), QStringList{"1"});
    EXPECT_EQ(texts(p, "Label18"), QStringList{});   // the dash between the range labels never shows
    EXPECT_EQ(p.at(0).layout.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(orv::test::overprints(p.at(0)).isEmpty()) << orv::test::overprints(p.at(0)).join('\n').toStdString();
}

TEST_F(LocatePrintout, AGranteeSearchHeadsTheFirstColumnGrantee) {
    pick("Grantee");
    set("GranteeStart", "O'NEIL");
    const LocatePrintRun r = print();
    ASSERT_EQ(r.outcome, LocatePrintRun::Outcome::Previewed);
    EXPECT_EQ(texts(r.pages, "Label6"), QStringList{"Grantee"});
    EXPECT_EQ(texts(r.pages, "Label7"), QStringList{"Grantor"});
    EXPECT_EQ(texts(r.pages, "name1"), QStringList{"O'NEIL MARY"});   // the row's own name
    EXPECT_EQ(texts(r.pages, "name2"), QStringList{"SMITH JOHN"});    // the first grantor

    // A grantor search: the row's grantor, then the first grantee.
    pick("Grantor");
    set("StartName", "SM");
    const LocatePrintRun g = print();
    EXPECT_EQ(texts(g.pages, "name1"), (QStringList{"SMITH JOHN", "SMYTH"}));
    EXPECT_EQ(texts(g.pages, "name2"), (QStringList{"O'NEIL MARY", ""}));
}

TEST_F(LocatePrintout, TheRangeComesFromDatesOrNumbers) {
    struct Case {
        QString from, to, first, last;
        QString rg1, rg2;
    };
    const Case cases[] = {
        {"01/01/2005", "01/31/2005", "", "", "01/01/2005", "01/31/2005"},
        {"01/01/2005", "01/31/2005", "000100", "000200", "000100", "000200"},   // a start number wins
        {"", "", "000100", "", "000100", ""},
        {"", "", "", "000200", "", ""},
    };
    for (const Case& c : cases) {
        params.Text1 = c.from;
        params.Text2 = c.to;
        params.NumberStart = c.first;
        params.NumberEnd = c.last;
        const report::PageList p = pages("Record Date", "SELECT * FROM document WHERE RNumber = '000100'");
        EXPECT_EQ(texts(p, "lblRg1"), QStringList{c.rg1}) << c.from.toStdString() << c.first.toStdString();
        EXPECT_EQ(texts(p, "lblRg2"), QStringList{c.rg2});
    }
}

// Each column caption of the heading shows whole on its label's one line, in
// every face that may stand in for Franklin Gothic Medium here (the faces are
// wider than the layout's own: "Rec Date " once printed as "Rec").
TEST_F(LocatePrintout, EveryColumnCaptionFitsItsLabelInEachStandInFace) {
    QStringList faces;
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"Franklin Gothic Medium", "Liberation Sans", "Arial", "DejaVu Sans"})
        if (installed.contains(QLatin1String(face), Qt::CaseInsensitive)) faces << QLatin1String(face);
    ASSERT_FALSE(faces.isEmpty());
    report::TwipMetrics metrics;
    for (const QString& type : {QStringLiteral("Grantor"), QStringLiteral("Grantee")}) {
        rptLocate r(t.db(), heading(type));
        for (const char* name : {"Label3", "Label6", "Label7", "Label4", "Label22", "Label23", "Label5", "Label31",
                                 "Label14", "Label24", "Label25", "Label26", "Label27", "Label28", "Label29",
                                 "Label30"}) {
            const report::Label& label = r.pageHeader().get<report::Label>(QLatin1String(name));
            for (const QString& face : faces) {
                QFont f = label.font;
                f.setFamily(face);
                EXPECT_LE(metrics.width(label.caption, f), label.rect.width())
                    << name << " \"" << label.caption.toStdString() << "\" in " << face.toStdString();
            }
        }
    }
    // As printed: the whole caption.
    const report::PageList p = pages("Document Number", "SELECT * FROM document ORDER BY RNumber");
    EXPECT_EQ(texts(p, "Label4"), QStringList{"Rec Date "});
}

// The printout on a test printer's PDF file, as the clerk prints it from the preview.
TEST_F(LocatePrintout, PrintsToAPrintersPdf) {
    pick("Document Number");
    set("StartDoc", "000100");
    const LocatePrintRun r = print();
    ASSERT_EQ(r.outcome, LocatePrintRun::Outcome::Previewed);
    ASSERT_TRUE(ReportOut().print(r.pages, report::PrintTarget::printer("Office Laser", "Locate")).ok);
    ASSERT_EQ(t.printers().outputs().size(), 1);
    const QString pdf = t.printers().outputs().first();
    const QString text = orv::test::pdfText(pdf);
    for (const char* expected : {"Marlow County", "Locate", "Records Found", "SMITH JOHN", "O'NEIL MARY", "NW4NW4",
                                 "first notes", "Doc #", "Rec Date", "SubDiv", "ELM"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(orv::test::pdfInfo(pdf).contains("792 x 612 pts")) << orv::test::pdfInfo(pdf).toStdString();
}

TEST_F(LocatePrintout, TheLegalLayoutPrintsALocationRowsFields) {
    t.db().exec("UPDATE location SET Pin = 'P-1', Geo = 'G-7', CoS = 'C-2', LegalLong = 'the north lot' "
                "WHERE RNumber = '000100'");
    rptLocateLegal r;
    r.setSource(report::RowSource::query("SELECT * FROM location WHERE RNumber = '000100'"));
    const report::PageList p = r.run(ReportServices());
    const QStringList line = orv::test::pageLines(p.at(0));
    ASSERT_EQ(line.size(), 1);
    EXPECT_EQ(line.first(), "P-1 G-7 C-2 ORR BAY 001 00001 T040N R03W 07 NW4NW4 the north lot");
    // The line fits across the page, a five-digit lot clear of the township.
    EXPECT_EQ(p.at(0).layout.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(orv::test::overprints(p.at(0)).isEmpty()) << orv::test::overprints(p.at(0)).join('\n').toStdString();
}

}  // namespace
}  // namespace orv::legacy
