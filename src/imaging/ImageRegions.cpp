/*
 * Holds the region editor's mouse handling and region operations, plus the paste that writes every
 * piece onto the page. A left press either picks up the region's content as a floating piece or
 * starts a marking. Moves carry the piece or extend a free-hand path. Release either turns the
 * marking into shape_ or drops the piece as a new rectangular region. Before each drop or
 * operation the page under the new region is copied to background_. A pick-up or the next
 * operation pastes that copy back first, so only the latest result stays on the page.
 */
#include "ImageRegions.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace orv {

namespace {

// Palette formats, which QPainter cannot paint on, so PastePiece sets their pixels by index.
bool indexed(const QImage& i) {
    return i.format() == QImage::Format_Mono || i.format() == QImage::Format_MonoLSB ||
           i.format() == QImage::Format_Indexed8;
}

// A transformed piece with the uncovered area black.
QImage onBlack(const QImage& piece, const QTransform& t, Qt::TransformationMode mode) {
    // Premultiplied ARGB leaves the corners the transform uncovers transparent. Painting onto
    // black fills them, and the result has no alpha. The output grows to the transformed bounds.
    const QImage turned = piece.convertToFormat(QImage::Format_ARGB32_Premultiplied).transformed(t, mode);
    QImage out(turned.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(0, 0, turned);
    return out;
}

}  // namespace

void PastePiece(QImage& page, const QImage& source, QPoint at, QSize size) {
    // Clipped to the requested size, the page and the source's extent. Example: a 50×50 source at
    // (-10,5) on a 100×100 page pastes into x 0–39, y 5–54.
    const QRect area = QRect(at, size).intersected(page.rect()).intersected(QRect(at, source.size()));
    if (area.isEmpty()) return;
    if (indexed(page)) {
        // The source is converted to the page's format and colour table (threshold dither) unless
        // both already match, so that its indexes mean the page's colours.
        const QImage src = source.format() == page.format() && source.colorTable() == page.colorTable()
                               ? source
                               : source.convertToFormat(page.format(), page.colorTable(), Qt::ThresholdDither);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) page.setPixel(x, y, uint(src.pixelIndex(x - at.x(), y - at.y())));
        return;
    }
    QPainter p(&page);
    // Source mode replaces the page's pixels, alpha included, instead of blending. The source
    // rectangle is the area moved into the source's own coordinates.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(area.topLeft(), source.convertToFormat(page.format()), area.translated(-at));
}

void RegionEditor::mouseDown(QImage& page, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPointF at) {
    if (button != Qt::LeftButton) return;
    // Shift or Ctrl forces a new marking even inside the region.
    const bool plain = !(mods & (Qt::ShiftModifier | Qt::ControlModifier));
    // The hit test uses the outline itself, but the piece taken is the whole bounding rectangle,
    // so an ellipse carries its corners along.
    if (hasRgn() && plain && shape_.contains(at)) {
        // Pick up the region's content; a saved background first takes away
        // what the last drop pasted there.
        marking_ = false;
        frame_ = 0;
        last_ = at;
        const QRect b = bounds();
        piece_ = page.copy(b);
        pieceAt_ = b.topLeft();
        // Done after the copy, so the vacated area shows what lay there before the last drop, not
        // the dragged content.
        if (hasBackground()) PastePiece(page, background_, b.topLeft(), piece_.size());
        dragging_ = true;
    } else if (tool >= 1 && tool <= 4) {
        marking_ = true;
        markingShape_ = tool;
        markStart_ = last_ = at;
        freeHand_ = QPolygonF{at};
    }
    // What the last drop pasted stays from now on.
    background_ = QImage();
}

void RegionEditor::mouseMove(QPointF at) {
    // The piece follows the mouse's offset since the last event. last_ also serves as the far
    // corner of the box shapes.
    if (dragging_) pieceAt_ += at - last_;
    if (marking_ && markingShape_ == int(RegionTool::FreeHand)) freeHand_ << at;
    last_ = at;
}

void RegionEditor::finishMarking() {
    marking_ = false;
    // Normalized so that dragging up or left works. Rounded corners use an eighth of each side as
    // radius.
    const QRectF r = QRectF(markStart_, last_).normalized();
    QPainterPath path;
    switch (RegionTool(markingShape_)) {
    case RegionTool::Rectangle: path.addRect(r); break;
    case RegionTool::Ellipse: path.addEllipse(r); break;
    case RegionTool::RoundedRectangle: path.addRoundedRect(r, r.width() / 8, r.height() / 8); break;
    case RegionTool::FreeHand: path.addPolygon(freeHand_); path.closeSubpath(); break;
    default: break;
    }
    // A press without a drag, or a flat free-hand line, has zero width or height and leaves no
    // region.
    shape_ = path.boundingRect().width() > 0 && path.boundingRect().height() > 0 ? path : QPainterPath();
}

void RegionEditor::mouseUp(QImage& page, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    if (marking_) {
        finishMarking();
        // saveBackground does nothing when the marking made no region, and then the background
        // stays cleared from the press.
        frame_ = hasRgn() ? 2 : 0;
        saveBackground(page);
        return;
    }
    if (!dragging_) return;
    dragging_ = false;
    frame_ = 0;
    // The drop snaps to whole pixels, and the region becomes the piece's rectangle there, whatever
    // shape it had before.
    const QPoint at(int(std::nearbyint(pieceAt_.x())), int(std::nearbyint(pieceAt_.y())));
    shape_ = QPainterPath();
    shape_.addRect(QRectF(at, QSizeF(piece_.size())));
    // Saved before the paste, so it holds the page under the drop; the next pick-up or operation
    // restores it.
    saveBackground(page);
    PastePiece(page, piece_, at, piece_.size());
    piece_ = QImage();
    frame_ = 2;
}

void RegionEditor::saveBackground(const QImage& page) {
    const QRect b = bounds();
    // Without a region or with empty bounds, background_ keeps whatever it held.
    if (!hasRgn() || b.width() <= 0 || b.height() <= 0) return;
    background_ = page.copy(b);
}

void RegionEditor::restoreBackground(QImage& page) {
    if (!hasBackground()) return;
    const QRect b = bounds();
    // Pasted at the current bounds, which has to be where it was saved; each save is followed by
    // no change of shape_ before its restore.
    PastePiece(page, background_, b.topLeft(), b.size());
}

void RegionEditor::cancelRegion(QImage& page) {
    restoreBackground(page);
    background_ = QImage();
    shape_ = QPainterPath();
    frame_ = 0;
    dragging_ = marking_ = false;
}

template <class F> void RegionEditor::operate(QImage& page, F transform) {
    if (!hasRgn()) return;
    const QRect old = bounds();
    // The region's content is taken before restoreBackground takes it off the page, so the page
    // under it comes back and the transformed copy replaces it.
    QImage work = page.copy(old);
    restoreBackground(page);
    work = transform(work);
    frame_ = 0;
    // The piece keeps the old region's centre.
    const float left = float(old.left()) + float(old.width()) / 2 - float(work.width()) / 2;
    const float top = float(old.top()) + float(old.height()) / 2 - float(work.height()) / 2;
    const QPoint at(int(std::nearbyint(left)), int(std::nearbyint(top)));
    shape_ = QPainterPath();
    shape_.addRect(QRectF(at, QSizeF(work.size())));
    saveBackground(page);
    PastePiece(page, work, at, work.size());
    frame_ = 2;
}

void RegionEditor::rotateRegion(QImage& page, int angle) {
    operate(page, [angle](const QImage& w) { return onBlack(w, QTransform().rotate(angle / 100.0), Qt::FastTransformation); });
}

void RegionEditor::shearRegion(QImage& page, int angle, bool horizontal) {
    // The angle in hundredths becomes a shear factor: 4500 is 45°, giving 1.0, so a horizontal
    // shear shifts each row by its y.
    const double f = std::tan(angle / 100.0 * M_PI / 180.0);
    operate(page, [f, horizontal](const QImage& w) {
        return onBlack(w, horizontal ? QTransform().shear(f, 0) : QTransform().shear(0, f), Qt::FastTransformation);
    });
}

void RegionEditor::flipRegion(QImage& page) {
    // mirrored(false, true) turns top to bottom; reverseRegion at 668 mirrors left to right.
    operate(page, [](const QImage& w) { return w.mirrored(false, true); });
}

void RegionEditor::reverseRegion(QImage& page) {
    operate(page, [](const QImage& w) { return w.mirrored(true, false); });
}

void RegionEditor::resizeRegion(QImage& page, int width, int height, int flag) {
    // Sizes under 1 leave the region and page as they are.
    if (width < 1 || height < 1) return;
    operate(page, [=](const QImage& w) {
        return w.scaled(width, height, Qt::IgnoreAspectRatio, flag == 2 ? Qt::SmoothTransformation : Qt::FastTransformation);
    });
}

}  // namespace orv
