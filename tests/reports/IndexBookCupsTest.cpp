// The index book on a real report printer: the CUPS queue "FEE" named by
// PRINTERFEE takes the job (cups-pdf writes it); its text is checked on Qt's
// own PDF of the same pages, since cups-pdf's file carries no text. Skips,
// saying why, where no cupsd runs.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/ReportOutput.h"
#include "reports/IndexBook.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

TEST(IndexBookCups, AnIndexBookByLetterPrintsOnTheFeeQueue) {
    if (const QString why = test::CupsQueueMissing(QStringLiteral("FEE")); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    test::TestRun t{test::TestRun::Data::Empty};
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.ctx().sCountyName = QStringLiteral("Marlow County");
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    test::DocBuilder(t.db(), "000101").recDate("2005-02-01").set("Type", "WD").grantor("ADAMS JOHN")
        .grantee("BAKER BANK").set("FileNo", "UCC-7").write();
    test::DocBuilder(t.db(), "000102").recDate("2005-02-02").set("Type", "MTG").grantor("CARTER ANN")
        .relatesTo("000101", "12", "0101").write();
    ReportParams p;
    p.indexOption = 1;
    p.Text1 = QStringLiteral("02/01/2005");
    p.Text2 = QStringLiteral("02/28/2005");
    p.chkLetter = true;
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    const int lastJob = test::LatestCupsJob(QStringLiteral("FEE"));
    EXPECT_EQ(pdfIndex3(p, nullptr), PeriodRefusal::None);
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    const QStringList files = test::WaitForCupsPdfs(kIndexBookTitle.left(5), since, 1);
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(test::WaitForCompletedCupsJob(QStringLiteral("FEE"), lastJob));
    EXPECT_TRUE(test::pdfInfo(files.first()).contains(QRegularExpression("Pages: +2\\b")))
        << test::pdfInfo(files.first()).toStdString();
    for (const QString& f : files) QFile::remove(f);

    // The same pages as Qt writes them: one page per letter, the letter at the foot.
    const IndexPages j = BuildIndexBook(p);
    QTemporaryDir dir;
    ASSERT_TRUE(report::ReportOutput().exportPdf(j.pages, dir.path() + "/index.pdf"));
    const QStringList pages = test::pdfText(dir.path() + "/index.pdf").split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("INDEX TO ALL TYPES"));
    EXPECT_TRUE(pages[0].contains("ADAMS JOHN"));
    EXPECT_TRUE(pages[0].contains("BAKER BANK"));
    EXPECT_TRUE(pages[0].contains("UCC-7"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("000102 +F")));
    EXPECT_TRUE(pages[1].contains("CARTER ANN"));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("000101 +12 +0101 +T")));
    EXPECT_TRUE(pages[1].trimmed().endsWith("C"));
}

}  // namespace
}  // namespace orv
