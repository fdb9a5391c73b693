/*
 * Shows a page list one page at a time in a scroll area, with a bar of first, previous, next and
 * last buttons, an "n of m" label, a zoom choice, Print and Close. showPage clamps the index and
 * sets the label, then updateView points the view at that page, works out the pixels per twip for
 * the zoom, and has the view resize itself to the scaled page. An event filter on the scroll area
 * redoes Fit Width whenever the room changes. Print passes the whole list to the ReportOutput, if
 * one was given.
 */
#include "PreviewWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/report/ReportOutput.h"

namespace orv::report {

// Paints one page at the window's chosen scale; `page` points into the window's own page list.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}
    const Page* page = nullptr;
    // At 0.05 a page 12240 twips wide comes out at 612 pixels.
    double scale = 0.05;   // pixels per twip
    void fit() {
        if (!page) return;
        const QSizeF s = page->sizeTwips();
        // At least 1 by 1 pixel, so a page of zero size still gives the widget a size.
        setFixedSize(qMax(1, qRound(s.width() * scale)), qMax(1, qRound(s.height() * scale)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!page) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Scaled first, so that paintPage works in twips throughout.
        p.scale(scale, scale);
        paintPage(p, *page);
    }
};

PreviewWindow::PreviewWindow(PageList pages, const QString& title, ReportOutput* output, QWidget* owner)
    : QWidget(owner, Qt::Window), pages_(std::move(pages)), output_(output) {
    // Closing only hides the window; the object and its pages stay.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(title);
    resize(900, 700);
    auto* bar = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    QPushButton* first = button(QStringLiteral("cmdFirst"), QStringLiteral("|<"));
    QPushButton* prev = button(QStringLiteral("cmdPrevious"), QStringLiteral("<"));
    pageText_ = new QLabel(this);
    pageText_->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(pageText_);
    QPushButton* next = button(QStringLiteral("cmdNext"), QStringLiteral(">"));
    QPushButton* last = button(QStringLiteral("cmdLast"), QStringLiteral(">|"));
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("cboZoom"));
    zoom_->addItems({QStringLiteral("Fit Width"), QStringLiteral("100%")});
    zoom_->setAccessibleName(QStringLiteral("Zoom"));
    bar->addWidget(zoom_);
    QPushButton* print = button(QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    QPushButton* close = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    bar->addStretch();
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    // Fit Width follows the room the page has, which is known once the
    // scroll area takes its size (after the window's own, when it first shows).
    scroll_->installEventFilter(this);
    auto* v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addWidget(scroll_, 1);

    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    // Previous and next may go past either end; showPage clamps the index.
    connect(prev, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pages_.count() - 1); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { updateView(); });
    connect(print, &QPushButton::clicked, this, [this] {
        if (output_) output_->printWithDialog(pages_, this);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    showPage(0);
}

void PreviewWindow::showPage(int index) {
    if (pages_.isEmpty()) {
        pageText_->setText(QStringLiteral("0 of 0"));
        return;
    }
    // With 5 pages, next from index 4 asks for 5 and stays at 4, and previous from 0 stays at 0.
    page_ = std::clamp(index, 0, pages_.count() - 1);
    pageText_->setText(QStringLiteral("%1 of %2").arg(page_ + 1).arg(pages_.count()));
    updateView();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* e) {
    // Only Fit Width (index 0) depends on the scroll area's size, so at 100% a resize changes
    // nothing.
    if (watched == scroll_ && e->type() == QEvent::Resize && zoom_->currentIndex() == 0) updateView();
    return QWidget::eventFilter(watched, e);
}

void PreviewWindow::updateView() {
    if (pages_.isEmpty()) return;
    view_->page = &pages_.at(page_);
    const QSizeF s = view_->page->sizeTwips();
    if (zoom_->currentIndex() == 0) {
        // The room without scroll bars; a page taller than it leaves room
        // for the vertical one, so that its showing changes nothing here.
        const QSize room = scroll_->maximumViewportSize();
        // A viewport 820 pixels wide and a page 12240 twips wide give (820 - 20) / 12240, about
        // 0.065; the floor of 200 pixels keeps the page legible in a very narrow window.
        view_->scale = std::max(200, room.width() - 20) / s.width();
        if (s.height() * view_->scale > room.height())
            view_->scale = std::max(200, room.width() - 20 - scroll_->verticalScrollBar()->sizeHint().width()) / s.width();
    } else {
        // 1440 twips make an inch, so at 96 logical dpi this is about 0.067 and the page shows at
        // its printed size.
        view_->scale = logicalDpiX() / 1440.0;
    }
    view_->fit();
}

}  // namespace orv::report
