/*
 * Checks the certificate report built from two sample certificates at a fixed clock. The header
 * texts, the long date and the 12-hour times must appear. The title block and the column labels
 * must lie inside two grey bands that are drawn before them, and header items must stand at fixed
 * twip offsets from the first band. An exported PDF must carry each certificate's fields as text
 * in column order.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "reports/rptCert1.h"
#include "core/ReportRun.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// The first certificate has every date and time and a name with an apostrophe. The second has only
// number, type and name, so its date and time cells stay empty.
std::vector<Certificate> sample() {
    Certificate a;
    a.number = "000001";
    a.type = "BIRTH";
    a.name = "O'HARA";
    a.docDate = "2005-03-08";
    a.docTime = "14:05:00";
    a.recDate = "2005-03-09";
    a.recTime = "08:15:00";
    Certificate b;
    b.number = "000002";
    b.type = "DEATH";
    b.name = "SMITH";
    return {a, b};
}

// A fixed Tuesday, 8 March 2005 at 2:05:09 PM makes the header date and time predictable.
const QDateTime kNow(QDate(2005, 3, 8), QTime(14, 5, 9));

TEST(rptCert1, HeaderBandsAndLines) {
    TestRun t;
    rptCert1 rpt("MARLOW COUNTY", kNow, sample());
    const report::PageList pages = rpt.run(ReportServices());
    ASSERT_EQ(pages.count(), 1);
    const QStringList lines = pageLines(pages.at(0));
    SCOPED_TRACE(lines.join('\n').toStdString());
    for (const char* text : {"MARLOW COUNTY", "Certificate Report", "Page", "Tuesday, March 8, 2005", "2:05:09 PM",
                             "Number", "Cert Type", "Name", "Cert Date", "Cert Time", "RecDate", "RecTime"})
        EXPECT_TRUE(find(pages.at(0), text)) << text;
    // Row times drop their seconds: "14:05:00" shows as "2:05 PM", while the header time keeps
    // them.
    for (const char* text : {"O'HARA", "03/08/2005", "2:05 PM", "03/09/2005", "8:15 AM", "SMITH"})
        EXPECT_TRUE(find(pages.at(0), text)) << text;
    // The labels stand on the grey bands.
    const auto number = find(pages.at(0), "Number");
    const auto title = find(pages.at(0), "Certificate Report");
    ASSERT_TRUE(number && title);
    EXPECT_LT(title->bottom(), number->top());
    // Every column label lies inside the second grey band, drawn before it;
    // the title, date and time inside the first.
    const QList<report::Item>& items = pages.at(0).items;
    auto indexOf = [&](const QString& source) {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].source == source) return i;
        return -1;
    };
    // Shape1 holds the county, title and page items, and Shape2 the seven column labels. Each band
    // must come earlier in the item list than its labels, so the labels are drawn over it. The
    // one-twip margin allows for rounding.
    for (const auto& [band, labels] :
         {std::pair{QString("Shape1"), QStringList{"Label14", "Label12", "Label10", "Label8"}},
          std::pair{QString("Shape2"), QStringList{"Label1", "Label2", "Label5", "Label4", "Label3", "Label6", "Label7"}}}) {
        const int b = indexOf(band);
        ASSERT_GE(b, 0) << band.toStdString();
        EXPECT_EQ(items[b].kind, report::Item::Kind::Rect);
        // The grey may be set as either the back or the fore colour of the rectangle.
        EXPECT_EQ(items[b].back.isValid() ? items[b].back : items[b].fore, QColor(0xE0, 0xE0, 0xE0));
        for (const QString& l : labels) {
            SCOPED_TRACE(l.toStdString());
            const int i = indexOf(l);
            ASSERT_GE(i, 0);
            EXPECT_LT(b, i);
            EXPECT_TRUE(items[b].rect.adjusted(-1, -1, 1, 1).contains(items[i].rect.topLeft()));
        }
    }
    // Places of the header texts, relative to the band (twips).
    const QRectF band = items[indexOf("Shape1")].rect;
    // Offsets from the band's left edge: 5328 − 288 = 5040 twips for Label12 and 9936 − 288 = 9648
    // for Label9, the page number "1".
    EXPECT_NEAR(items[indexOf("Label12")].rect.left() - band.left(), 5328 - 288, 1);
    EXPECT_NEAR(items[indexOf("Label9")].rect.left() - band.left(), 9936 - 288, 1);
    EXPECT_EQ(items[indexOf("Label9")].text, "1");
    EXPECT_EQ(items[indexOf("Label14")].text, "MARLOW COUNTY");
    EXPECT_EQ(rptCert1::longDate(QDate(2005, 3, 8)), "Tuesday, March 8, 2005");
    // Hour 0 shows as 12 AM.
    EXPECT_EQ(rptCert1::longTime(QTime(0, 5, 9)), "12:05:09 AM");
}

TEST(rptCert1, APdfCarriesTheRows) {
    TestRun t;
    rptCert1 rpt("MARLOW COUNTY", kNow, sample());
    const QString pdf = t.path("cert.pdf");
    ASSERT_TRUE(ReportOut().exportPdf(rpt.run(ReportServices()), pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Certificate Report")) << text.toStdString();
    // \s+ allows any whitespace the PDF text extraction puts between cells.
    EXPECT_TRUE(QRegularExpression("000001\\s+BIRTH\\s+O'HARA\\s+03/08/2005\\s+2:05 PM\\s+03/09/2005\\s+8:15 AM")
                    .match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression("000002\\s+DEATH\\s+SMITH").match(text).hasMatch());
}

}  // namespace
