// Each older direct-print report written to a PDF file and read back with
// the PDF tools: its title, a document, its totals and its paper.
#include <QTemporaryDir>

#include "legacy/DirectPrintFixture.h"

namespace orv::legacy {
namespace {

using Procedure = DirectPrintRun (*)(Database&, const DirectPrintInput&, const DirectPrintServices&);

// Adds nothing to the fixture: county(), db(), input(), services and the recording target come
// from it unchanged.
class DirectPrintPdfTest : public test::DirectPrintFixture {};

TEST_F(DirectPrintPdfTest, EachLayoutPrintsToAPdfFile) {
    county();
    struct Case {
        const char* file;
        Procedure procedure;
        int feeOpt;
        QString title, document, total, size;
    };
    // The sizes are as the PDF tools print them, in points: 1008 x 612 is legal landscape (14 x
    // 8.5 inches at 72 points), and 792 x 612 is letter landscape.
    const Case cases[] = {
        {"text-journal", pvReport2, 1, "FEE AND RECEPTION REPORT", "000104", "Grand Total", "1008 x 612 pts"},
        {"expanded-journal", pvReport3, 1, "FEE AND RECEPTION REPORT", "000104", "Grand Total", "792 x 612 pts"},
        {"daily-journal", pvreportday, 2, "FEE AND RECEPTION REPORT", "06/15/2005", "Grand Total", "792 x 612 pts"},
        {"text-edit-list", pvReport1, 1, "FEE AND RECEPTION EDIT LIST", "000104", "Grand Total", "1008 x 612 pts"},
        {"drawn-edit-list", pvreport1new, 1, "FEE AND RECEPTION EDIT LIST", "000104", "Grand Total", "792 x 612 pts"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        target.jobs.clear();
        DirectPrintInput in = input();
        in.block.feeOpt = c.feeOpt;
        in.block.Relate = true;
        // A failed ASSERT leaves the whole test, so once one layout stops printing the later cases
        // are not run.
        ASSERT_EQ(c.procedure(db(), in, services).outcome, DirectPrintRun::Outcome::Printed);
        const QString pdf = dir.filePath(QString::fromLatin1(c.file) + ".pdf");
        // When no job was recorded, value(0) gives an empty page list rather than an out-of-range
        // read.
        ASSERT_TRUE(report::ReportOutput().exportPdf(target.jobs.value(0), pdf).ok);
        const QString text = orv::test::pdfText(pdf);
        EXPECT_TRUE(text.contains(c.title));
        EXPECT_TRUE(text.contains("Marlow County"));
        EXPECT_TRUE(text.contains(c.document));
        EXPECT_TRUE(text.contains("CASH RECEIPTS"));
        QString grand;
        // The last line holding the total label is kept. simplified() folds the column spacing of
        // the extracted text, so a line ending "Grand Total    67.25" compares as "Grand Total
        // 67.25".
        for (const QString& line : text.split('\n'))
            if (line.contains(c.total)) grand = line.simplified();
        EXPECT_TRUE(grand.endsWith("Grand Total 67.25")) << grand.toStdString();
        EXPECT_TRUE(orv::test::pdfInfo(pdf).contains(c.size)) << orv::test::pdfInfo(pdf).toStdString();
    }
}

}  // namespace
}  // namespace orv::legacy
