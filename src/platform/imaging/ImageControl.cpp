/*
 * Keeps an ImageDoc and paints its current frame on the viewport of a scroll area, in one of four
 * display modes, optionally through a window-level ramp cached in levelled_. Each change of the
 * picture or of the way it is shown goes through changed(), which ends a running paint-effect
 * transition and then relays out and repaints through showAll(); a new picture goes through
 * newPicture(), which also starts the transition. The transition is driven by effectTimer_ calling
 * effectStep(), which grows effectShown_, the clip region that paintEvent() applies. Playback of
 * several frames uses a second timer that calls nextFrame(). An optional pan window repaints along
 * with the control.
 */
#include "ImageControl.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

#include "ImageFiles.h"
#include "ImageOps.h"
#include "ImageOpsPixels.h"
#include "ImagingErrors.h"

namespace orv::imaging {

namespace {

// The pan window: the whole page, reduced, with the visible part framed red.
class PanWindow : public QWidget {
public:
    // The window is a tool window owned by the control's top-level window, not by the control, so
    // it floats beside it; this is why the control's destructor deletes it itself.
    explicit PanWindow(ImageControl* control)
        : QWidget(control->window(), Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          control_(control) {
        setObjectName(QStringLiteral("PanWindow"));
        // Closing deletes the window and clears the control's QPointer to it, so showPanWin
        // creates a fresh one the next time it is shown.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!control_ || !control_->hasBitmap()) return;
        const QImage& img = control_->bitmap();
        // The page is scaled to fit while keeping its proportions and drawn from the top-left
        // corner, and the rest of the window stays white.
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
    // A QPointer, so that a paint arriving after the control is gone finds null and draws only the
    // white background.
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

// A null pan_ makes data() return null, and deleting null does nothing.
ImageControl::~ImageControl() { delete pan_.data(); }

void ImageControl::setBitmap(const QImage& image) { setBitmap(Bitmap::from(image)); }

void ImageControl::setBitmap(const Bitmap& b) {
    // A null bitmap leaves no frames, which empties the control.
    doc_.frames.clear();
    doc_.index = 0;
    if (!b.isNull()) doc_.frames << b;
    newPicture();
}

void ImageControl::replaceCurrent(const Bitmap& b) {
    // The page is replaced only when there is one to replace and the new picture is not null;
    // anything else is ignored without a repaint.
    if (doc_.isEmpty() || b.isNull()) return;
    doc_.frames[doc_.index] = b;
    changed();
}

void ImageControl::clear() { setBitmap(Bitmap()); }

void ImageControl::setBitmapListIndex(int i) { showPage(i, true); }

void ImageControl::showPage(int i, bool withEffect) {
    // An index out of range, or the page already shown, does nothing and emits no pageChanged.
    if (i < 0 || i >= doc_.frames.size() || i == doc_.index) return;
    doc_.index = i;
    if (withEffect) newPicture();
    else changed();
    Q_EMIT pageChanged();
}

int ImageControl::load(const QString& path, int bits, int page, int count) {
    QList<QImage> pages;
    // A count of 0 asks for one page. The callback returns progressOn_ after emitting, so a slot
    // that switches reports off abandons the load, and the nonzero code is returned before doc_ is
    // touched.
    const int rc = LoadPages(path, page, count == 0 ? 1 : count, pages, [this](int percent) {
        if (!progressOn_) return true;
        Q_EMIT progress(percent);
        return progressOn_;
    });
    if (rc) return rc;
    QList<Bitmap> frames;
    // With bits 8 each page is converted to grey first; any other value keeps the page's own
    // format, which Bitmap::from then maps to a depth.
    for (const QImage& p : pages) frames << Bitmap::from(bits == 8 ? ToGray8(p) : p);
    doc_.frames = frames;
    doc_.index = 0;
    newPicture();
    return kOk;
}

int ImageControl::grayscale(int bits) {
    if (!hasBitmap()) return kGeneralFailure;
    Bitmap b = doc_.bitmap();
    // The conversion works on a copy, so a failure leaves the shown page as it was.
    if (const int rc = Grayscale(b, bits)) return rc;
    replaceCurrent(b);
    return kOk;
}

int ImageControl::size(qint64 width, qint64 height, int flags) {
    if (!hasBitmap()) return kGeneralFailure;
    // The bounds are checked on the 64-bit values before they are narrowed to int.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return kInvalidSize;
    Bitmap b = doc_.bitmap();
    if (const int rc = Size(b, int(width), int(height), flags)) return rc;
    replaceCurrent(b);
    return kOk;
}

int ImageControl::copy() {
    if (!hasBitmap()) return kGeneralFailure;
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return kGeneralFailure;
    clip->setImage(bitmap());
    return kOk;
}

bool ImageControl::canPaste() {
    const QClipboard* clip = QGuiApplication::clipboard();
    const QMimeData* data = clip ? clip->mimeData() : nullptr;
    return data && data->hasImage();
}

int ImageControl::paste() {
    if (!canPaste()) return kInvalidFormat;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return kInvalidFormat;
    setBitmap(image);
    return kOk;
}

void ImageControl::setAnimationEnable(bool on) {
    doc_.animation.enable = on;
    if (!animTimer_) {
        animTimer_ = new QTimer(this);
        connect(animTimer_, &QTimer::timeout, this, &ImageControl::nextFrame);
    }
    // The delay is read only here, so a new frameDelayMs takes effect the next time animation is
    // switched on; a single frame, or none, never plays.
    if (on && doc_.frames.size() > 1) animTimer_->start(std::max(1, frameDelayMs));
    else animTimer_->stop();
}

void ImageControl::nextFrame() {
    const int count = int(doc_.frames.size());
    // Fewer than two frames switch playback off and stop the timer.
    if (count < 2) return setAnimationEnable(false);
    // The frames follow one another at their own pace, without the paint effect.
    if (doc_.index + 1 < count) {
        showPage(doc_.index + 1, false);
    } else if (doc_.animation.loop) {
        showPage(0, false);
    } else {
        setAnimationEnable(false);
    }
}

void ImageControl::setWindowLevel(int low, int high, QRgb from, QRgb to) {
    level_ = {true, low, high, from, to};
    levelled_ = QImage();
    changed();
}

void ImageControl::clearWindowLevel() {
    level_ = Level();
    levelled_ = QImage();
    changed();
}

void ImageControl::forceRepaint() {
    endEffect();
    levelled_ = QImage();
    layoutScrollBars();
    viewport()->repaint();
}

const QImage& ImageControl::shown() const {
    const Bitmap& b = doc_.bitmap();
    // Colour pictures are drawn as they are; so are 8- and 16-bit grey without a window level.
    // Only 12-bit grey, or grey under a window level, goes through the cache.
    if (!b.grey || (!level_.on && b.bits != 12)) return b.image;
    // The cache is dropped on every change, and the size check guards against a page swapped in
    // without a call that clears it.
    if (!levelled_.isNull() && levelled_.size() == b.image.size()) return levelled_;
    if (!level_.on) {
        // Twelve bits of grey shown over the whole range of the screen.
        levelled_ = px::Grey8(b);
        return levelled_;
    }
    // The ramp from one colour to the other across the window.
    px::Channels ch;
    if (!px::Split(b, ch)) return b.image;
    std::vector<QRgb> lut(size_t(ch.max) + 1);
    // At least 1, so a window with high not above low divides by 1 instead of 0. With low 100 and
    // high 300, the value 200 gives f 0.5, and a ramp from black to white gives grey 127.
    const int span = std::max(1, level_.high - level_.low);
    for (int v = 0; v <= ch.max; ++v) {
        const double f = std::clamp(double(v - level_.low) / span, 0.0, 1.0);
        lut[size_t(v)] = qRgb(int(qRed(level_.from) + (qRed(level_.to) - qRed(level_.from)) * f),
                              int(qGreen(level_.from) + (qGreen(level_.to) - qGreen(level_.from)) * f),
                              int(qBlue(level_.from) + (qBlue(level_.to) - qBlue(level_.from)) * f));
    }
    levelled_ = QImage(b.image.size(), QImage::Format_RGB32);
    for (int y = 0; y < ch.height; ++y) {
        const quint16* in = ch.row(0, y);
        auto* o = reinterpret_cast<QRgb*>(levelled_.scanLine(y));
        for (int x = 0; x < ch.width; ++x) o[x] = lut[in[x]];
    }
    return levelled_;
}

void ImageControl::setDisplayMode(int mode) {
    mode_ = mode;
    changed();
}

void ImageControl::setZoomPercent(double percent) {
    // Zero or negative percentages are ignored, leaving the mode and the zoom unchanged.
    if (percent <= 0) return;
    zoom_ = percent;
    mode_ = Zoomed;
    changed();
}

void ImageControl::setAutoRepaint(bool on) {
    autoRepaint_ = on;
    if (!on) {
        // Painting waits, and a transition under way waits with it.
        if (effectTimer_) effectTimer_->stop();
        return;
    }
    // Read before anything else, to tell a transition paused mid-way from none at all.
    const bool paused = effectRunning();
    showAll();
    // A picture that came while painting was off is revealed now.
    if (effectPending_) startEffect();
    else if (paused) effectTimer_->start(std::max(0, effectDelay));
}

void ImageControl::setAutoScroll(bool on) {
    autoScroll_ = on;
    layoutScrollBars();
}

void ImageControl::setPaintEffect(int code) {
    effect_ = code;
    pattern_ = EffectPattern::ofCode(code);
    // The picture shown is revealed anew with the effect, at once (or when
    // painting resumes).
    endEffect();
    // Does nothing when no pattern is set, the control is empty or it is hidden.
    startEffect();
}

void ImageControl::newPicture() {
    changed();
    startEffect();
}

void ImageControl::startEffect() {
    // Cleared first, so every early return leaves nothing pending.
    effectPending_ = false;
    if (!pattern_ || !hasBitmap() || !isVisible()) return;
    if (!autoRepaint_) {
        effectPending_ = true;
        return;
    }
    if (!effectTimer_) {
        effectTimer_ = new QTimer(this);
        connect(effectTimer_, &QTimer::timeout, this, &ImageControl::effectStep);
    }
    effectStep_ = 0;
    effectSteps_ = PaintEffectSteps(effectDelay);
    effectShown_ = QRegion();
    // Remembered so that a resize can tell whether the picture has moved under the transition.
    effectTarget_ = targetRect();
    effectTimer_->start(std::max(0, effectDelay));
    viewport()->update();
}

void ImageControl::effectStep() {
    if (!effectRunning()) return;
    const int steps = effectSteps_;
    // The last step ends the transition (the full picture is drawn) before it is reported, so a
    // listener of the final signal sees it finished.
    if (++effectStep_ >= steps) {
        endEffect();
        Q_EMIT effectStepped(steps, steps);
        return;
    }
    // Worked out on the viewport, at the size the picture is shown: anything
    // that moves or scales the picture ends the transition.
    effectTarget_ = targetRect();
    effectShown_ = pattern_->revealed(effectTarget_.size(), effectStep_, steps).translated(effectTarget_.topLeft());
    viewport()->update();
    Q_EMIT effectStepped(effectStep_, steps);
}

void ImageControl::endEffect() {
    if (!effectRunning()) return;
    effectTimer_->stop();
    effectStep_ = effectSteps_ = 0;
    effectShown_ = QRegion();
    viewport()->update();
}

QSize ImageControl::shownSize() const {
    const QImage& b = bitmap();
    if (b.isNull()) return {};
    switch (mode_) {
    case Normal: return b.size();
    case Stretch: return viewport()->size();
    case Fit: return b.size().scaled(viewport()->size(), Qt::KeepAspectRatio);
    default:
        // Zoomed mode, and any other mode value, scale by the percentage, never below one pixel:
        // 1000 pixels at 33.3 % give 333.
        return QSize(std::max(1, int(std::lround(b.width() * zoom_ / 100.0))),
                     std::max(1, int(std::lround(b.height() * zoom_ / 100.0))));
    }
}

QRect ImageControl::targetRect() const {
    const QSize s = shownSize();
    // Stretched and fitted pictures always sit at the origin, since they never scroll.
    if (mode_ == Stretch || mode_ == Fit) return QRect(QPoint(0, 0), s);
    return QRect(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), s);
}

void ImageControl::layoutScrollBars() {
    const QSize s = shownSize();
    const QSize vp = viewport()->size();
    const bool scrolls = autoScroll_ && (mode_ == Normal || mode_ == Zoomed);
    // The range is the overflow: a 1200-pixel-wide picture in an 800-pixel viewport scrolls from 0
    // to 400. Stretch, Fit or scrolling switched off give a range of 0, so the picture stays at
    // the top-left.
    horizontalScrollBar()->setRange(0, scrolls ? std::max(0, s.width() - vp.width()) : 0);
    verticalScrollBar()->setRange(0, scrolls ? std::max(0, s.height() - vp.height()) : 0);
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setPageStep(vp.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void ImageControl::changed() {
    endEffect();
    showAll();
}

void ImageControl::showAll() {
    levelled_ = QImage();
    // While painting is off only the cache is dropped; the layout and the repaint wait for
    // setAutoRepaint(true).
    if (!autoRepaint_) return;
    layoutScrollBars();
    viewport()->update();
    if (pan_) pan_->update();
}

void ImageControl::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    layoutScrollBars();
    // A picture fitted or stretched to the window is shown anew, whole; a
    // scroll bar coming or going beside a picture shown as it is changes nothing.
    if (effectRunning() && targetRect() != effectTarget_) endEffect();
}

// The offsets are ignored: targetRect() reads the scroll bars, so the whole viewport is repainted
// at the new position.
void ImageControl::scrollContentsBy(int, int) {
    endEffect();
    viewport()->update();
    if (pan_) pan_->update();
}

void ImageControl::hideEvent(QHideEvent* e) {
    endEffect();
    // A picture that was waiting to be revealed is shown whole when the control appears again.
    effectPending_ = false;
    QAbstractScrollArea::hideEvent(e);
}

void ImageControl::paintEvent(QPaintEvent* e) {
    if (!autoRepaint_ || !hasBitmap()) return;
    QPainter p(viewport());
    const QImage& b = shown();
    const QRect target = targetRect();
    // During a transition only the part revealed so far; the rest keeps the background.
    if (effectRunning()) p.setClipRegion(effectShown_);
    // Compared with the picture painted, so a 1:1 picture copies only the damaged area without
    // scaling.
    if (target.size() == b.size()) {
        // One page pixel per screen pixel: only the part being painted.
        const QRect area = e->rect().intersected(target);
        p.drawImage(area.topLeft(), b, area.translated(-target.topLeft()));
    } else {
        // Pictures of one bit are smoothed only when bitonalScaling is 2.
        if (bitonalScaling == 2 || b.depth() > 1) p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, b);
    }
    if (regionFrame_ == 2 && !doc_.region.isEmpty()) {
        p.save();
        p.translate(target.topLeft());
        // The path is in image coordinates, so the painter maps image pixels onto the target; pen
        // width 0 is cosmetic and stays one screen pixel wide at any scale.
        p.scale(double(target.width()) / b.width(), double(target.height()) / b.height());
        QPen pen(Qt::red, 0, Qt::DashLine);
        p.setPen(pen);
        p.drawPath(doc_.region);
        p.restore();
    }
}

void ImageControl::setRegion(const QPainterPath& shape, int frameType) {
    // The outline is drawn over as much of the picture as a transition has revealed.
    doc_.region = shape;
    regionFrame_ = frameType;
    viewport()->update();
}

QImage& ImageControl::editableBitmap() {
    // Reset on each empty call, since a caller may have written into the image it returned before.
    static QImage none;
    if (doc_.isEmpty()) {
        none = QImage();
        return none;
    }
    // The caller edits the page in place, so the transition and the cached ramp, both drawn from
    // the old pixels, are dropped first.
    endEffect();
    levelled_ = QImage();
    return doc_.frames[doc_.index].image;
}

QPointF ImageControl::toImage(QPointF display) const {
    const QRect t = targetRect();
    if (!hasBitmap() || t.width() <= 0 || t.height() <= 0) return display;
    // Scales by image size over displayed size: a 1000-pixel-wide page shown 500 wide at x 0 maps
    // display x 100 to image x 200.
    return {(display.x() - t.left()) * bitmapWidth() / t.width(), (display.y() - t.top()) * bitmapHeight() / t.height()};
}

QRectF ImageControl::toDisplay(const QRectF& image) const {
    const QRect t = targetRect();
    if (!hasBitmap()) return image;
    // The reverse of toImage; an empty control returns the rectangle unchanged.
    const double sx = double(t.width()) / bitmapWidth(), sy = double(t.height()) / bitmapHeight();
    return {t.left() + image.left() * sx, t.top() + image.top() * sy, image.width() * sx, image.height() * sy};
}

int ImageControl::showPanWin(bool show, const QPoint& at, const QSize& size, const QString& title) {
    if (!show) {
        if (pan_) pan_->close();
        return kOk;
    }
    if (!hasBitmap()) return kGeneralFailure;
    // A window that was closed has been deleted, so a new one is made here.
    if (!pan_) pan_ = new PanWindow(this);
    pan_->setWindowTitle(title);
    pan_->resize(size);
    pan_->move(at);
    pan_->show();
    return kOk;
}

bool ImageControl::panWinVisible() const { return pan_ && pan_->isVisible(); }

}  // namespace orv::imaging
