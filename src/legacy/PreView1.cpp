/*
 * Shows one report page in a Print Preview window and lets the user step through pages. The page
 * list is held by the window, and the inner picture widget draws the first entry of that list in
 * twip coordinates. Two scroll bars slide that picture inside a grey frame. The page buttons
 * change the host's wanted page number, then call one of the host's report routines, chosen by the
 * label's caption. A wait frame with an animated progress bar and a wait cursor is shown for the
 * duration of that call.
 */
#include "legacy/PreView1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include "core/Helpers.h"
#include "legacy/DirectPrintFrame.h"
#include "legacy/DirectPrintReports.h"

namespace orv::legacy {

namespace {

constexpr double kTwipsPerPixel = 15;

QRect tw(int x, int y, int w, int h) {
    // Twips become pixels by truncating division by 15, so tw(60, 345, 4680, 3195) gives the
    // rectangle (4, 23, 312, 213).
    return QRect(int(x / kTwipsPerPixel), int(y / kTwipsPerPixel), int(w / kTwipsPerPixel), int(h / kTwipsPerPixel));
}

// The white page picture: what the report drew, at twips to the pixel.
class PagePicture : public QWidget {
public:
    // page_ refers to the owning window's list, so whatever showPage assigns is what the next
    // paint draws.
    PagePicture(const report::PageList& page, QWidget* parent) : QWidget(parent), page_(page) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Returning early keeps an empty list from reaching at(0); the white palette fill is all
        // that shows.
        if (page_.isEmpty()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // After scaling, each painter unit is one twip, 15 to the pixel.
        painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
        // Only the first entry of the list is drawn.
        report::paintPage(painter, page_.at(0));
    }

private:
    const report::PageList& page_;
};

// A caption drawn smaller (down to 6 points) where it is wider than its label.
void fitCaption(QLabel* label) {
    QFont f = label->font();
    // The font shrinks in half-point steps while the text is wider than the label less 2 pixels
    // and the size is still above 6. From 8.25 it tries 7.75, then 7.25, and so on, stopping at
    // the first size that fits.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > label->width() - 2)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
}

}  // namespace

// Qt::Window makes the preview its own top-level window even when it has a parent.
PreView1::PreView1(PreviewHost* host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
    setObjectName(QStringLiteral("PreView1"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setGeometry(tw(60, 345, 4680, 3195));

    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(tw(240, 480, 11295, 7935));
    Picture2->setAutoFillBackground(true);
    QPalette grey = Picture2->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Picture2->setPalette(grey);

    // As a child of Picture2 the picture is clipped by the frame: 1343 by 833 pixels inside 753 by
    // 529.
    Picture1 = new PagePicture(page_, Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(tw(0, 0, 20145, 12500));

    // The scroll bars stand in front of the picture, which is larger than its frame.
    VScroll1 = new QScrollBar(Qt::Vertical, Picture2);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(tw(10980, 240, 255, 7215));
    HScroll1 = new QScrollBar(Qt::Horizontal, Picture2);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(tw(120, 7560, 10815, 255));
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        // Scroll values are in twips, so the full range of 6000 moves the picture 400 pixels.
        bar->setRange(0, 6000);
        bar->setSingleStep(50);
        bar->setValue(1);
        bar->raise();
    }
    const auto place = [this] {
        // Scrolling moves the picture left or up by the value in pixels, so a value of 1500 places
        // it at -100.
        Picture1->move(-int(HScroll1->value() / kTwipsPerPixel), -int(VScroll1->value() / kTwipsPerPixel));
    };
    connect(HScroll1, &QScrollBar::valueChanged, this, place);
    connect(VScroll1, &QScrollBar::valueChanged, this, place);
    // The initial values were set before the connections existed, so the first placement is done
    // by hand.
    place();

    LastPg = new QPushButton(QStringLiteral("<<<"), this);
    LastPg->setObjectName(QStringLiteral("LastPg"));
    LastPg->setGeometry(tw(1560, 120, 495, 255));
    Nextpg = new QPushButton(QStringLiteral(">>>"), this);
    Nextpg->setObjectName(QStringLiteral("Nextpg"));
    Nextpg->setGeometry(tw(2640, 120, 495, 255));
    for (QPushButton* b : {LastPg, Nextpg}) FitCaption(b, b->width() - 6);
    connect(LastPg, &QPushButton::clicked, this, [this] { LastPg_Click(); });
    connect(Nextpg, &QPushButton::clicked, this, [this] { Nextpg_Click(); });

    auto* pageCaption = new QLabel(QStringLiteral("Page"), this);
    pageCaption->setAlignment(Qt::AlignCenter);
    pageCaption->setGeometry(tw(2160, 120, 375, 255));
    fitCaption(pageCaption);
    lblRpt = new QLabel(QStringLiteral(" Report"), this);
    lblRpt->setObjectName(QStringLiteral("lblRpt"));
    lblRpt->setAlignment(Qt::AlignCenter);
    lblRpt->setGeometry(tw(4440, 120, 2895, 255));

    frmWait = new QFrame(this);
    frmWait->setObjectName(QStringLiteral("frmWait"));
    frmWait->setFrameShape(QFrame::Box);
    frmWait->setGeometry(tw(4080, 360, 3975, 2175));
    frmWait->setAutoFillBackground(true);
    progBar = new QProgressBar(frmWait);
    progBar->setObjectName(QStringLiteral("progBar"));
    progBar->setGeometry(tw(1560, 600, 735, 615));
    progBar->setTextVisible(false);
    auto* wait = new QLabel(QStringLiteral("Preparing Your Report - Please Wait!"), frmWait);
    wait->setGeometry(tw(360, 1680, 3375, 375));
    wait->setAutoFillBackground(true);
    QPalette waitColours = wait->palette();
    waitColours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    waitColours.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    wait->setPalette(waitColours);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    wait->setFont(bold);
    fitCaption(wait);
    // The wait frame stays hidden until turnPage shows it.
    frmWait->hide();
}

void PreView1::setReportLabel(const QString& caption) { lblRpt->setText(caption); }

QString PreView1::reportLabel() const { return lblRpt->text(); }

void PreView1::showPage(const report::PageList& page) {
    // The picture holds a reference to page_, so asking it to update is enough to repaint the new
    // page.
    page_ = page;
    Picture1->update();
}

bool PreView1::busyShown() const { return frmWait->isVisible(); }

void PreView1::turnPage(int step) {
    frmWait->show();
    frmWait->raise();
    progBar->setRange(0, 0);   // a busy indicator while the report runs
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // repaint paints at once rather than through the event loop, so the wait frame is on screen
    // before the report call below.
    frmWait->repaint();
    if (whileBusy) whileBusy();

    // The wanted page: one less (not below 1) or one more.
    const int page = std::max(1, int(NumberOf(host_->pgPreview())) + step);
    host_->setPgPreview(QString::number(page));
    // The report the label names, by its exact caption. "Index Report" and
    // "Customer Charge Report" name reports this window cannot run again.
    const QString caption = lblRpt->text();
    // A caption matching none of the three still changes the page number, but no report runs.
    if (caption == kEditLabel) {
        host_->pvreport1new();
    } else if (caption == kJournalLabel) {
        host_->pvReport3();
    } else if (caption == kDailyLabel) {
        host_->pvreportday();
    }

    // Each override cursor must be restored once, or the wait cursor stays. Setting the range back
    // to 0..100 stops the busy animation.
    QApplication::restoreOverrideCursor();
    progBar->setRange(0, 100);
    frmWait->hide();
}

}  // namespace orv::legacy
