#include "ImageControl.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include "ImageFiles.h"
#include "ImagingErrors.h"

namespace orv::imaging {

namespace {

// The pan window: the whole page, reduced, with the visible part framed red.
class PanWindow : public QWidget {
public:
    explicit PanWindow(ImageControl* control)
        : QWidget(control->window(), Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          control_(control) {
        setObjectName(QStringLiteral("PanWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!control_ || !control_->hasBitmap()) return;
        const QImage& img = control_->bitmap();
        const QSize s = img.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect r(QPoint(0, 0), s);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, img);
        // The part the control shows, in page pixels, scaled down.
        const double k = double(s.width()) / std::max(1, img.width());
        const QScrollBar* h = control_->horizontalScrollBar();
        const QScrollBar* v = control_->verticalScrollBar();
        const QSize vp = control_->viewport()->size();
        p.setPen(QPen(Qt::red, 1));
        p.drawRect(QRectF(h->value() * k, v->value() * k, vp.width() * k, vp.height() * k));
    }

private:
    QPointer<ImageControl> control_;
};

}  // namespace

ImageControl::ImageControl(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("LEAD1"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
}

ImageControl::~ImageControl() { delete pan_.data(); }

const QImage& ImageControl::bitmap() const {
    static const QImage none;
    return pages_.isEmpty() ? none : pages_.at(index_);
}

int ImageControl::bitmapBits() const {
    const QImage& b = bitmap();
    if (b.isNull()) return 0;
    switch (b.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Grayscale8:
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_Grayscale16: return 16;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888: return 24;
    default: return b.depth();
    }
}

void ImageControl::setBitmap(const QImage& image) {
    pages_.clear();
    index_ = 0;
    if (!image.isNull()) pages_ << image;
    changed();
}

void ImageControl::clear() { setBitmap(QImage()); }

void ImageControl::setBitmapListIndex(int i) {
    if (i < 0 || i >= pages_.size() || i == index_) return;
    index_ = i;
    changed();
    Q_EMIT pageChanged();
}

int ImageControl::load(const QString& path, int bits, int page, int count) {
    QList<QImage> pages;
    const int rc = LoadPages(path, page, count == 0 ? 1 : count, pages, [this](int percent) {
        if (!progressOn_) return true;
        Q_EMIT progress(percent);
        return progressOn_;
    });
    if (rc) return rc;
    if (bits == 8)
        for (QImage& p : pages) p = ToGray8(p);
    pages_ = pages;
    index_ = 0;
    changed();
    return kOk;
}

int ImageControl::grayscale(int bits) {
    if (!hasBitmap()) return kGeneralFailure;
    if (bits != 8) return kInvalidBits;
    pages_[index_] = ToGray8(pages_[index_]);
    changed();
    return kOk;
}

int ImageControl::size(qint64 width, qint64 height, int flags) {
    if (!hasBitmap()) return kGeneralFailure;
    QImage out;
    if (const int rc = Resample(pages_[index_], width, height, out)) return rc;
    pages_[index_] = out;
    changed();
    return kOk;
}

void ImageControl::setDisplayMode(int mode) {
    mode_ = mode;
    changed();
}

void ImageControl::setZoomPercent(double percent) {
    if (percent <= 0) return;
    zoom_ = percent;
    mode_ = Zoomed;
    changed();
}

void ImageControl::setAutoRepaint(bool on) {
    autoRepaint_ = on;
    if (on) changed();
}

void ImageControl::setAutoScroll(bool on) {
    autoScroll_ = on;
    layoutScrollBars();
}

void ImageControl::setPaintEffect(int code) {
    effect_ = code;
    // The effect shows the page anew, at once.
    viewport()->repaint();
}

QSize ImageControl::shownSize() const {
    const QImage& b = bitmap();
    if (b.isNull()) return {};
    switch (mode_) {
    case Normal: return b.size();
    case Stretch: return viewport()->size();
    case Fit: return b.size().scaled(viewport()->size(), Qt::KeepAspectRatio);
    default:
        return QSize(std::max(1, int(std::lround(b.width() * zoom_ / 100.0))),
                     std::max(1, int(std::lround(b.height() * zoom_ / 100.0))));
    }
}

QRect ImageControl::targetRect() const {
    const QSize s = shownSize();
    if (mode_ == Stretch || mode_ == Fit) return QRect(QPoint(0, 0), s);
    return QRect(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), s);
}

void ImageControl::layoutScrollBars() {
    const QSize s = shownSize();
    const QSize vp = viewport()->size();
    const bool scrolls = autoScroll_ && (mode_ == Normal || mode_ == Zoomed);
    horizontalScrollBar()->setRange(0, scrolls ? std::max(0, s.width() - vp.width()) : 0);
    verticalScrollBar()->setRange(0, scrolls ? std::max(0, s.height() - vp.height()) : 0);
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setPageStep(vp.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void ImageControl::changed() {
    if (!autoRepaint_) return;
    layoutScrollBars();
    viewport()->update();
    if (pan_) pan_->update();
}

void ImageControl::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    layoutScrollBars();
}

void ImageControl::scrollContentsBy(int, int) {
    viewport()->update();
    if (pan_) pan_->update();
}

void ImageControl::paintEvent(QPaintEvent* e) {
    if (!autoRepaint_ || !hasBitmap()) return;
    QPainter p(viewport());
    const QImage& b = bitmap();
    const QRect target = targetRect();
    if (target.size() == b.size()) {
        // One page pixel per screen pixel: only the part being painted.
        const QRect area = e->rect().intersected(target);
        p.drawImage(area.topLeft(), b, area.translated(-target.topLeft()));
    } else {
        if (bitonalScaling == 2 || b.depth() > 1) p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, b);
    }
    if (regionFrame_ == 2 && !region_.isEmpty()) {
        p.save();
        p.translate(target.topLeft());
        p.scale(double(target.width()) / b.width(), double(target.height()) / b.height());
        QPen pen(Qt::red, 0, Qt::DashLine);
        p.setPen(pen);
        p.drawPath(region_);
        p.restore();
    }
}

void ImageControl::setRegion(const QPainterPath& shape, int frameType) {
    region_ = shape;
    regionFrame_ = frameType;
    viewport()->update();
}

QImage& ImageControl::editableBitmap() {
    static QImage none;
    return pages_.isEmpty() ? none : pages_[index_];
}

QPointF ImageControl::toImage(QPointF display) const {
    const QRect t = targetRect();
    if (!hasBitmap() || t.width() <= 0 || t.height() <= 0) return display;
    return {(display.x() - t.left()) * bitmapWidth() / t.width(), (display.y() - t.top()) * bitmapHeight() / t.height()};
}

QRectF ImageControl::toDisplay(const QRectF& image) const {
    const QRect t = targetRect();
    if (!hasBitmap()) return image;
    const double sx = double(t.width()) / bitmapWidth(), sy = double(t.height()) / bitmapHeight();
    return {t.left() + image.left() * sx, t.top() + image.top() * sy, image.width() * sx, image.height() * sy};
}

int ImageControl::showPanWin(bool show, const QPoint& at, const QSize& size, const QString& title) {
    if (!show) {
        if (pan_) pan_->close();
        return kOk;
    }
    if (!hasBitmap()) return kGeneralFailure;
    if (!pan_) pan_ = new PanWindow(this);
    pan_->setWindowTitle(title);
    pan_->resize(size);
    pan_->move(at);
    pan_->show();
    return kOk;
}

bool ImageControl::panWinVisible() const { return pan_ && pan_->isVisible(); }

}  // namespace orv::imaging
