// Labels on paper: a test printer's PDF of a stamp, and one label through
// the CUPS queue "LABEL" on its custom paper.
#include <cmath>
#include <QDateTime>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "labelprint/LabelFrame.h"
#include "platform/PrinterCatalog.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

// Drives PrintRecordingLabel with one fixed set of label boxes and checks what comes out, first on
// the test run's own printers and then through a real CUPS queue named LABEL. On the test
// printers, the single output PDF is checked for its page size, its texts and the positions of its
// words. The CUPS test is skipped when that queue is missing. Both tests call setOptions before
// printing, so the label printer, label code and clerk are in place when PrintRecordingLabel runs.
// stampBoxes fills every box except the number, which each test chooses.
LabelRecord stampBoxes(const QString& number) {
    LabelRecord r;
    r.docid = number;
    r.book = "12";
    r.page = "0034";
    r.pagecount = "3";
    r.fees = "13.00";
    r.recdate = "01/03/2005";
    r.rectime = "2:05 PM";
    return r;
}

// The printer goes in as the second argument with an empty third, while the label code and the
// clerk name go in as the third argument with an empty second.
void setOptions(const QString& printer, const QString& code) {
    SetOption("PRINTERLABEL", printer, QString());
    SetOption("DOCLABEL", QString(), code);
    SetOption("CLERK", QString(), "ANN LEE");
}

TEST(LabelOutput, TheStampOnATestPrintersPdf) {
    test::TestRun t;
    t.ctx().sCountyName = "Marlow County";
    setOptions("LABEL", "1");
    PrintRecordingLabel("1", stampBoxes("000120"));
    // The one label must produce exactly one PDF, because first() below depends on that.
    ASSERT_EQ(t.printers().outputs().size(), 1);
    const QString pdf = t.printers().outputs().first();
    // 360 x 96 points is the label's 5 by 1 1/3 inches at 72 points to the inch.
    EXPECT_TRUE(test::pdfInfo(pdf).contains(QRegularExpression("Page +1 size: +360 x 96 pts")));
    const QString text = test::pdfText(pdf);
    // stampBoxes gives the time as 2:05 PM, and the label is expected to show it with a leading
    // zero, as 02:05 PM.
    for (const char* line : {"000120", "Fee $ 13.00", "Marlow County", "Recorded 01/03/2005 At 02:05 PM",
                             "Clerk and Recorder", "Deputy"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(text.contains(QLatin1String(line))) << text.toStdString();
    }
    // Lines 240 twips (12 pt) apart, all starting at the same column.
    QMap<QString, test::PdfWord> first;
    // Only the first occurrence of each word is kept, so a repeated word lower on the label cannot
    // shift the positions compared below.
    for (const test::PdfWord& w : test::pdfWords(pdf))
        if (!first.contains(w.text)) first.insert(w.text, w);
    ASSERT_TRUE(first.contains("000120") && first.contains("Marlow") && first.contains("Recorded") &&
                first.contains("By"));
    EXPECT_NEAR(first["Marlow"].yMin - first["000120"].yMin, 12, 2);
    // By is three 12-point steps, or 36 points, below the county line.
    EXPECT_NEAR(first["By"].yMin - first["Marlow"].yMin, 36, 2);
    EXPECT_NEAR(first["Marlow"].xMin, first["000120"].xMin, 1);
    EXPECT_NEAR(first["Recorded"].xMin, first["000120"].xMin, 1);
}

TEST(LabelOutput, ALabelReachesTheCupsQueueOnItsPaper) {
    // A non-empty reason means this machine has no LABEL queue, so the test skips rather than
    // fails.
    if (const QString why = test::CupsQueueMissing("LABEL"); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    test::TestRun t;
    // The test run's printers are replaced with the system catalog so the job really reaches CUPS.
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.ctx().sCountyName = "Marlow County";
    setOptions("LABEL", "1");
    // The number is 8 followed by the process id modulo 100000, zero-padded to five digits. For
    // example, pid 1234567 gives 834567. The queue's PDF is named after this number.
    const QString number = QStringLiteral("8%1").arg(QCoreApplication::applicationPid() % 100000, 5, 10, QLatin1Char('0'));
    const QDateTime start = QDateTime::currentDateTime();
    PrintRecordingLabel("1", stampBoxes(number));
    // The label number and the moment before printing are both handed to the wait, which must find
    // exactly one PDF.
    const QStringList files = test::WaitForCupsPdfs("Label_" + number, start, 1);
    ASSERT_EQ(files.size(), 1);
    // The label's paper, 5 x 1 1/3 inches; the queue may hand it over turned.
    const auto m = QRegularExpression("Page +1 size: +([0-9.]+) x ([0-9.]+) pts").match(test::pdfInfo(files.first()));
    ASSERT_TRUE(m.hasMatch());
    const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
    // Either orientation passes, within 2 points on each side.
    EXPECT_TRUE((std::abs(w - 360) < 2 && std::abs(h - 96) < 2) || (std::abs(w - 96) < 2 && std::abs(h - 360) < 2))
        << w << " x " << h;
    // The PDF is deleted so repeated runs do not pile files up in the queue's output folder.
    QFile::remove(files.first());
}

}  // namespace
}  // namespace orv
