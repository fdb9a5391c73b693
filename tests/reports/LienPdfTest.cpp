// The lien report, the UCC abstract and the credit bureau report as PDF
// files read back with the PDF tools, and the abstract through the CUPS
// queue "FEE" chosen in the print dialog (skipped, saying why, without one).
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QListWidget>
#include <QPushButton>

#include "LienFixture.h"
#include "core/ReportRun.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/TwipMetrics.h"
#include "reports/CreditBureau.h"
#include "reports/LienSearch.h"
#include "reports/PrintLien.h"
#include "reports/UccAbstract.h"
#include "reports/rptLien.h"

namespace orv {
namespace {

using test::kNow;

class LienPdf : public test::LienFixture {
protected:
    void seed() {
        add({"000101", "2005-03-01", "UCC", {"SMITH JOHN"}, {"FIRST BANK"}, QString(), {"000050"},
             {{"FileNo", "123"}, {"Consider", 12345000}, {"UCCDesc", "TRACTOR"}, {"ReturnTo", "FIRST BANK"}}});
    }
    QString pdf(const report::PageList& pages, const QString& name) {
        const QString path = t.path(name);
        const report::Result r = ReportOut().exportPdf(pages, path);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return test::pdfText(path);
    }
};

TEST_F(LienPdf, EachPrintoutReadsBackFromItsPdf) {
    seed();
    LienReportParams p{"Marlow County", "SMITH", "03/01/2005", "03/31/2005", {"UCC"}, {}, false, 1, "Footer line", kNow};
    rptLien report(t.db(), p);
    const SqlStatement q = LienQuery({"SMITH", "2005-03-01", "2005-03-31", LienCriteria::Side::Both, false, {"UCC"}});
    report.setSource(report::RowSource::query(q.sql, q.params));
    const QString lien = pdf(report.run(ReportServices()), "lien.pdf");
    for (const char* s : {"LIEN REPORT", "Marlow County", "000101", "SMITH JOHN", "FIRST BANK", "$1,234.50", "TRACTOR",
                          "Footer line"})
        EXPECT_TRUE(lien.contains(s)) << s << "\n" << lien.toStdString();

    report::TwipMetrics metrics;
    print::RecordingTarget target;
    {
        print::DirectPrinter d(target, metrics);
        ASSERT_TRUE(PrintUccAbstract(d, t.db(), {{"123"}, "SMITH JOHN", "01/01/2000", "Marlow County", kNow}));
    }
    {
        print::DirectPrinter d(target, metrics);
        // Legal paper across, as a clerk chooses it in the print dialog: the listing reaches column 205.
        d.setPaperSize(QPageSize::Legal);
        d.setOrientation(QPageLayout::Landscape);
        ASSERT_TRUE(PrintCreditBureau(d, t.db(), CreditBureauDocuments(t.db(), "2005-03-01", "2005-03-31"),
                                      {"03/01/2005", "03/31/2005", "Marlow County", kNow.date(), 1}));
    }
    ASSERT_EQ(target.jobs.size(), 2);
    const QString ucc = pdf(target.jobs[0], "ucc.pdf");
    for (const char* s : {"UCC LIEN SEARCH for:", "SMITH JOHN", "Secured:", "FIRST BANK", "$1,234.50", "STATE OF WYOMING)",
                          "Deputy Marlow County Clerk"})
        EXPECT_TRUE(ucc.contains(s)) << s << "\n" << ucc.toStdString();
    const QString bureau = pdf(target.jobs[1], "bureau.pdf");
    for (const char* s : {"CREDIT BUREAU REPORT", "From 03/01/2005 - 03/31/2005", "SMITH JOHN", "TRACTOR", "SA&FS #"})
        EXPECT_TRUE(bureau.contains(s)) << s << "\n" << bureau.toStdString();
}

TEST_F(LienPdf, TheAbstractReachesTheQueueChosenInTheDialog) {
    if (const QString why = test::CupsQueueMissing("FEE"); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    seed();
    const QString current = t.ctx().printers->currentPrinter();
    ShowLienReport(nullptr);
    PrintLien* w = t.ctx().forms.find<PrintLien>();
    ASSERT_TRUE(w);
    w->findChild<QLineEdit*>("Text1")->setText("SMITH JOHN");
    w->Command5_Click();
    ASSERT_EQ(w->fileNumbers(), QStringList{"123"});
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    t.dialogs().answerPrintOn("FEE");
    w->Command2_Click();
    const QStringList files = test::WaitForCupsPdfs("UCC_Lien_Search", start, 1);
    ASSERT_EQ(files.size(), 1);
    // cups-pdf writes its own font encoding: the pages are counted, the text
    // was read back from our own PDF above.
    EXPECT_TRUE(test::pdfInfo(files.first()).contains("Pages:")) << test::pdfInfo(files.first()).toStdString();
    QFile::remove(files.first());
    EXPECT_EQ(t.ctx().printers->currentPrinter(), current);
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

// "Print to File (PDF)" picked in the print dialog: each printout is in the
// file named there, never on a printer of the catalog or the current one.
TEST_F(LienPdf, BothPrintoutsPrintIntoTheFilePickedInTheDialog) {
    seed();
    ShowLienReport(nullptr);
    PrintLien* w = t.ctx().forms.find<PrintLien>();
    ASSERT_TRUE(w);
    w->findChild<QLineEdit*>("Text1")->setText("SMITH JOHN");
    w->Command5_Click();
    const QString abstract = t.path("abstract.pdf"), bureau = t.path("bureau.pdf");
    t.dialogs().answerPrintToFile(abstract);
    w->Command2_Click();
    w->findChild<QLineEdit*>("SDate")->setText("03/01/2005");
    w->findChild<QLineEdit*>("EDate")->setText("03/31/2005");
    t.dialogs().onPrintDialog = [](QPrinter* p) { p->setCopyCount(2); };
    t.dialogs().answerPrintToFile(bureau);
    w->Command3_Click();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('\n').toStdString();
    const QString ucc = test::pdfText(abstract);
    EXPECT_TRUE(ucc.contains("UCC LIEN SEARCH for:")) << ucc.toStdString();
    EXPECT_TRUE(ucc.contains("SMITH JOHN")) << ucc.toStdString();
    const QString credit = test::pdfText(bureau);
    EXPECT_EQ(credit.count("CREDIT BUREAU REPORT"), 2) << credit.toStdString();   // the two copies
    for (const QString& f : t.printers().outputs()) EXPECT_FALSE(QFileInfo(f).size() > 0) << f.toStdString();
    EXPECT_EQ(t.printers().currentPrinter(), "Office Laser");
}

}  // namespace
}  // namespace orv
