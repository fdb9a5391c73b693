// The preview window offscreen: paging, the same key replacing the open
// preview, an owner taking its preview with it, and Print through the
// print dialog.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::report {
namespace {

// Builds three landscape Letter pages, each holding one item with the text "<word> <n>". The first
// page's text then shows which preview call a window belongs to.
PageList threePages(const QString& word) {
    PageList pages;
    for (int i = 1; i <= 3; ++i) {
        Page p{pageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape), {}};
        Item it;
        it.rect = QRectF(720, 720, 4000, 240);
        it.text = QStringLiteral("%1 %2").arg(word).arg(i);
        it.font = QFont(QStringLiteral("Arial"), 10);
        p.items << it;
        pages.append(p);
    }
    return pages;
}

TEST(Preview, PagesThroughAndTheSameKeyReplacesTheOpenPreview) {
    test::TestRun t(test::TestRun::Data::None);
    ReportOutput& out = ReportOut();
    out.preview(threePages("FIRST"), "journal", "Fee & Reception Edit Report");
    // QPointer becomes null when the window is destroyed. This is what lets the test see a preview
    // being replaced or taken away with its owner.
    QPointer<PreviewWindow> first = out.openPreview("journal");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Fee & Reception Edit Report");
    auto pageText = [&](PreviewWindow* w) { return w->findChild<QLabel*>("lblPage")->text(); };
    EXPECT_EQ(pageText(first), "1 of 3");
    // From page 2, Last goes to page 3, and the Next that follows is expected to leave it on "3 of
    // 3".
    first->findChild<QPushButton*>("cmdNext")->click();
    EXPECT_EQ(pageText(first), "2 of 3");
    first->findChild<QPushButton*>("cmdLast")->click();
    first->findChild<QPushButton*>("cmdNext")->click();
    EXPECT_EQ(pageText(first), "3 of 3");

    out.preview(threePages("SECOND"), "other", "Index Report");
    // Previewing again under "journal" destroys the first window, while the "other" preview stays
    // open. The new window's first page must read "THIRD 1".
    out.preview(threePages("THIRD"), "journal", "Fee & Reception Edit Report");
    EXPECT_FALSE(first);   // replaced
    ASSERT_TRUE(out.openPreview("journal"));
    EXPECT_EQ(test::pageLines(out.openPreview("journal")->pages().at(0)), QStringList{"THIRD 1"});
    EXPECT_TRUE(out.openPreview("other"));   // another key stays

    auto* owner = new QWidget;
    // The preview is tied to the owner widget, which has no parent. Deleting the owner here must
    // also delete the preview, so the QPointer goes null.
    out.preview(threePages("OWNED"), "pt55", "PT 55", owner);
    QPointer<PreviewWindow> owned = out.openPreview("pt55");
    ASSERT_TRUE(owned);
    delete owner;
    EXPECT_FALSE(owned);
}

// "Fit Width" fits the page into the window's width as the preview opens,
// and again whenever the window is resized.
TEST(Preview, FitWidthFitsThePageAtOnceAndAtEveryResize) {
    test::TestRun t(test::TestRun::Data::None);
    ReportOutput& out = ReportOut();
    out.preview(threePages("WIDE"), "fit", "Index Report");
    PreviewWindow* w = out.openPreview("fit");
    ASSERT_TRUE(w);
    auto* scroll = w->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    auto* zoom = w->findChild<QComboBox*>("cboZoom");
    ASSERT_EQ(zoom->currentText(), "Fit Width");
    // The sizes grow, shrink and come back to the first one, so fitting is checked in both
    // directions.
    for (const QSize size : {QSize(900, 700), QSize(1400, 900), QSize(600, 800), QSize(900, 700)}) {
        SCOPED_TRACE(size.width());
        if (w->size() != size) w->resize(size);
        // Processing events lets the resize reach the window's layout before the widths are read.
        QApplication::processEvents();
        const int room = scroll->viewport()->width();
        const int page = scroll->widget()->width();
        // The viewport must lose less than 60 pixels to the window's frame and controls. The page
        // must fit inside the viewport and be no more than 40 pixels narrower.
        EXPECT_GT(room, size.width() - 60);
        EXPECT_LE(page, room);
        EXPECT_GE(page, room - 40);
        // The page keeps its proportions (landscape Letter).
        EXPECT_NEAR(double(scroll->widget()->height()) / page, 8.5 / 11, 0.01);
    }
    // At 100 % the page stands at its size on the screen, whatever the window's.
    zoom->setCurrentText("100%");
    const int actual = scroll->widget()->width();
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(scroll->widget()->width(), actual);
    // At 100%, a landscape Letter page is 11 inches wide, so its width should be about 11 times
    // the logical DPI.
    EXPECT_NEAR(actual, 11 * w->logicalDpiX(), 2);
}

TEST(Preview, PrintUsesThePrintDialog) {
    test::TestRun t(test::TestRun::Data::None);
    ReportOutput& out = ReportOut();
    out.preview(threePages("WORD"), "k", "Certificates");
    PreviewWindow* w = out.openPreview("k");
    ASSERT_TRUE(w);

    // After a cancelled print dialog, either no output was recorded or the last recorded file does
    // not exist.
    t.dialogs().answerPrint(false);   // Cancel prints nothing
    w->findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_TRUE(t.printers().outputs().isEmpty() || !QFileInfo::exists(t.printers().outputs().last()));

    t.dialogs().answerPrint(true);
    w->findChild<QPushButton*>("cmdPrint")->click();
    ASSERT_FALSE(t.printers().outputs().isEmpty());
    const QString file = t.printers().outputs().last();
    const QString text = test::pdfText(file);
    EXPECT_TRUE(text.contains("WORD 1"));
    EXPECT_TRUE(text.contains("WORD 3"));
    // Both queued answers were used, so each Print click opened the print dialog once.
    EXPECT_TRUE(t.dialogs().allAnswersUsed());
}

}  // namespace
}  // namespace orv::report
