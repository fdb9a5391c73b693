// Return labels on a real printer: the CUPS queue "LABEL" takes a 3-up
// sheet on letter paper and a single label on its 5 x 1 1/12 inch paper.
// Skips, saying why, where no cupsd runs.
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <cmath>

#include "ReturnFixture.h"
#include "core/Settings.h"
#include "platform/PrinterCatalog.h"
#include "reports/FormRtn.h"

namespace orv {
namespace {

// Reads the page-1 size in points from the PDF's info text. If that line is missing, it returns an
// empty size, which samePaper never accepts.
QSizeF firstPagePoints(const QString& pdf) {
    const auto m = QRegularExpression("Page +1 size: +([0-9.]+) x ([0-9.]+) pts").match(test::pdfInfo(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Sizes match within 2 points in either orientation. 612 x 792 is letter. 360 x 78 is 5 x 1 1/12
// inches at 72 points per inch (5 * 72 = 360 and 13/12 * 72 = 78).
bool samePaper(QSizeF got, QSizeF want) {
    auto near = [](double a, double b) { return std::abs(a - b) < 2; };
    return (near(got.width(), want.width()) && near(got.height(), want.height())) ||
           (near(got.width(), want.height()) && near(got.height(), want.width()));
}

class ReturnCups : public test::ReturnFixture {};

TEST_F(ReturnCups, ASheetAndASingleLabelReachTheLabelQueue) {
    // The test skips, giving the reason, when the LABEL queue is missing. Otherwise it uses the
    // real system printer list and routes return labels to LABEL.
    if (const QString why = test::CupsQueueMissing("LABEL"); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.dialogs().setLenient(true);
    SetOption("PRINTERRTN", "LABEL", QString());
    seed();
    ShowReturnPosting(nullptr);
    FormRtn* form = run().forms.find<FormRtn>();
    form->findChild<QLineEdit*>("Text1")->setText("000101");
    form->findChild<QLineEdit*>("Text2")->setText("000101");
    // Starting one second early lets files written in the click's own second count.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);

    form->findChild<QPushButton*>("command1")->click();
    QStringList files = test::WaitForCupsPdfs("Return_Labels", start, 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(samePaper(firstPagePoints(files.first()), {612, 792})) << firstPagePoints(files.first()).width();
    QFile::remove(files.first());

    form->findChild<QPushButton*>("Command3")->click();
    files = test::WaitForCupsPdfs("Return_Label", start, 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(samePaper(firstPagePoints(files.first()), {360, 78})) << firstPagePoints(files.first()).width();
    QFile::remove(files.first());
    // Each click shows the count message once for the one document 000101.
    EXPECT_EQ(t.dialogs().texts(), QStringList(2, "There are  1 labels to print!"));
}

}  // namespace
}  // namespace orv
