#pragma once
// Regions of an image window's page: marking a rectangle, ellipse, rounded
// rectangle or free-hand shape with the left button, dragging the region's
// content as a floating piece, and flipping, mirroring, rotating, shearing
// or resizing it in place about its centre. The background under the last
// drop or transformation is kept, so that the next pick-up or operation
// takes the previous result away again. Works on the page in image
// coordinates; the window converts mouse positions first.
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>

namespace orv {

enum class RegionTool { None = 0, Rectangle = 1, Ellipse = 2, RoundedRectangle = 3, FreeHand = 4 };

class RegionEditor {
public:
    // The region tool, 0 to 4 (other values mark nothing).
    int tool = 0;

    bool hasRgn() const { return !shape_.isEmpty(); }
    QRect bounds() const { return shape_.boundingRect().toAlignedRect(); }
    const QPainterPath& shape() const { return shape_; }
    // The outline shown: 0 none, 2 a finished region.
    int frameType() const { return frame_; }
    bool marking() const { return marking_; }
    bool dragging() const { return dragging_; }
    bool hasBackground() const { return !background_.isNull(); }
    // The floating piece while dragged: its place on the page.
    QRectF pieceRect() const { return QRectF(pieceAt_, QSizeF(piece_.size())); }

    // The left button only; Shift or Ctrl inside the region starts a new marking.
    void mouseDown(QImage& page, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPointF at);
    void mouseMove(QPointF at);
    void mouseUp(QImage& page, Qt::MouseButton button);

    // Pastes back the saved background and removes the region.
    void cancelRegion(QImage& page);
    void saveBackground(const QImage& page);
    void restoreBackground(QImage& page);

    // Region operations; angles in hundredths of a degree, clockwise.
    void rotateRegion(QImage& page, int angle);
    void shearRegion(QImage& page, int angle, bool horizontal);
    void flipRegion(QImage& page);
    void reverseRegion(QImage& page);
    // Flag 2 resamples smoothly; others take the nearest pixel.
    void resizeRegion(QImage& page, int width, int height, int flag);

private:
    template <class F> void operate(QImage& page, F transform);
    void finishMarking();
    QPainterPath shape_;
    int frame_ = 0;
    bool marking_ = false;
    int markingShape_ = 0;
    QPointF markStart_;
    QPolygonF freeHand_;
    bool dragging_ = false;
    QPointF last_;
    QImage piece_;
    QPointF pieceAt_;
    QImage background_;   // the page under the region before the last paste
};

// Copies `size` of `source` (from its top left) into `page` at `at`,
// source pixels replacing the page's; any depth, clipped to the page.
void PastePiece(QImage& page, const QImage& source, QPoint at, QSize size);

}  // namespace orv
