#pragma once
// The imaging control of an image window: it holds the pages of one image
// (the bitmap list) and shows the current one in a display mode, reports the
// progress of a load and lets it be abandoned, converts, resamples and
// offers a pan window. Its operations answer with result codes
// (ImagingErrors.h) instead of throwing.
#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <optional>

#include "ImageDoc.h"
#include "PaintEffects.h"

class QTimer;

namespace orv::imaging {

class ImageControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum DisplayMode { Normal = 0, Stretch = 1, Zoomed = 2, Fit = 3 };

    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    // ---- the image ----
    bool hasBitmap() const { return !doc_.isEmpty(); }
    const QImage& bitmap() const { return doc_.bitmap().image; }
    // The shown page with its depth, and the whole image (frames, plane
    // slots, animation); after changing them, changed() shows the result.
    const Bitmap& current() const { return doc_.bitmap(); }
    ImageDoc& doc() { return doc_; }
    const ImageDoc& doc() const { return doc_; }
    void setBitmap(const QImage& image);   // one page; a null image empties the control
    void setBitmap(const Bitmap& b);
    // Puts a changed picture in place of the shown page.
    void replaceCurrent(const Bitmap& b);
    void clear();
    int bitmapWidth() const { return bitmap().width(); }
    int bitmapHeight() const { return bitmap().height(); }
    int bitmapBits() const { return doc_.bitmap().bits; }
    bool isGrayscale() const { return doc_.bitmap().grey; }
    // The pages of a multi-page image: the one shown (from 0) and how many.
    int bitmapListIndex() const { return doc_.index; }
    void setBitmapListIndex(int i);
    int bitmapListCount() const { return int(doc_.frames.size()); }
    // The region of the shown page (image coordinates), kept by its window;
    // its outline is drawn while the frame type is 2.
    bool hasRgn() const { return !doc_.region.isEmpty(); }
    void setRegion(const QPainterPath& shape, int frameType);
    // The shown page, for the window's edits in place (then repaint()).
    QImage& editableBitmap();
    // Where the page is drawn on the viewport, and the conversions.
    QRect displayRect() const { return targetRect(); }
    QPointF toImage(QPointF display) const;
    QRectF toDisplay(const QRectF& image) const;

    // Loads `count` pages from `page` (from 1; -1: all that follow) of a
    // file; bits 0 keeps each page's own depth. 0 or a result code; on
    // failure the control keeps what it held.
    int load(const QString& path, int bits, int page, int count);
    // Converts the shown page to 8, 12 or 16 bits of grey.
    int grayscale(int bits);
    // The shown page to width × height; flags 2 resamples smoothly.
    int size(qint64 width, qint64 height, int flags);

    // ---- clipboard ----
    // The shown page onto the clipboard; 0 or a result code.
    int copy();
    // The clipboard's picture as the only page; kInvalidFormat when it holds none.
    int paste();
    static bool canPaste();

    // ---- animation: the frames shown one after another ----
    bool animationEnable() const { return doc_.animation.enable; }
    void setAnimationEnable(bool on);
    bool animationLoop() const { return doc_.animation.loop; }
    void setAnimationLoop(bool on) { doc_.animation.loop = on; }
    // The time each frame is shown while playing.
    int frameDelayMs = 100;

    // ---- window level: grey values from low to high shown as a ramp from
    // one colour to another (below low the first, above high the second) ----
    void setWindowLevel(int low, int high, QRgb from, QRgb to);
    void clearWindowLevel();
    bool hasWindowLevel() const { return level_.on; }
    int windowLow() const { return level_.low; }
    int windowHigh() const { return level_.high; }
    // Repaints now (the display of a changed picture).
    void forceRepaint();
    // Shows what changed in the picture (after an edit through doc()).
    void changed();

    // ---- display ----
    int displayMode() const { return mode_; }
    void setDisplayMode(int mode);
    double zoomPercent() const { return zoom_; }
    void setZoomPercent(double percent);   // also puts the control into zoom mode
    bool autoRepaint() const { return autoRepaint_; }
    void setAutoRepaint(bool on);
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool on);
    bool autoSetRects() const { return autoSetRects_; }
    void setAutoSetRects(bool on) { autoSetRects_ = on; }
    void setDstRect(int x, int y, int w, int h) { dst_ = QRect(x, y, w, h); }
    void setDstClipRect(int x, int y, int w, int h) { clip_ = QRect(x, y, w, h); }
    // The display preferences.
    int paintDither = 0;      // 0 ordered, 1 error diffusion
    int bitonalScaling = 0;   // 0 normal, 1 favour black, 2 scale to grey
    int paintPalette = 0;
    // The paint effect (its code; 0 none) with which the control reveals a
    // picture step by step, a step every effectDelay milliseconds: the
    // picture shown when the effect is set, and then each new picture (a
    // load, another page, a new bitmap). Any other repaint (zoom, scroll,
    // display mode, an edit, a resize that moves the picture) or hiding the
    // control ends a running transition at once with the whole picture
    // shown. While AutoRepaint is off a transition waits, and a new picture
    // is revealed when it is on again.
    int paintEffect() const { return effect_; }
    void setPaintEffect(int code);
    int effectDelay = 0;
    bool effectRunning() const { return effectSteps_ > 0; }

    // Progress reports of a running load: emitted as `progress` while on;
    // switching them off during a report abandons the load.
    bool enableProgressEvent() const { return progressOn_; }
    void setEnableProgressEvent(bool on) { progressOn_ = on; }

    // The pan window: a small window with the whole page and the visible
    // part marked. 0 when shown or hidden as asked.
    int showPanWin(bool show, const QPoint& at = {}, const QSize& size = {150, 200}, const QString& title = {});
    bool panWinVisible() const;

Q_SIGNALS:
    void progress(int percent);
    void pageChanged();
    // A step of a transition has been made (the last: step == steps).
    void effectStepped(int step, int steps);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void hideEvent(QHideEvent* e) override;

private:
    QSize shownSize() const;
    QRect targetRect() const;
    void layoutScrollBars();
    void nextFrame();
    void showPage(int i, bool withEffect);
    // A new picture to show: with the paint effect when one is set.
    void newPicture();
    void startEffect();
    void effectStep();
    // Ends a running transition; the next paint shows the whole picture.
    void endEffect();
    // Lays out and repaints the whole picture (while painting is on).
    void showAll();
    // The picture painted: the page, or its window-level ramp.
    const QImage& shown() const;
    ImageDoc doc_;
    int regionFrame_ = 0;
    struct Level {
        bool on = false;
        int low = 0, high = 0;
        QRgb from = 0, to = 0;
    } level_;
    mutable QImage levelled_;
    QTimer* animTimer_ = nullptr;
    int mode_ = Normal;
    double zoom_ = 100.0;
    bool autoRepaint_ = true;
    bool autoScroll_ = true;
    bool autoSetRects_ = true;
    bool progressOn_ = false;
    int effect_ = 0;
    std::optional<EffectPattern> pattern_;
    QTimer* effectTimer_ = nullptr;
    int effectStep_ = 0, effectSteps_ = 0;
    bool effectPending_ = false;   // a picture to reveal once painting resumes
    QRegion effectShown_;   // what the step reveals, on the viewport
    QRect effectTarget_;    // where the picture was when it was worked out
    QRect dst_, clip_;
    QPointer<QWidget> pan_;
};

}  // namespace orv::imaging
