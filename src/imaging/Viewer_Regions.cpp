// Regions of an image window: the mouse on the display control marks and
// drags them; the image screen's Edit and Image commands call the region
// procedures on the active window.
#include <QMouseEvent>

#include "imaging/Viewer.h"

namespace orv {

// While a piece is being dragged, the control draws only the piece's bounding rectangle with frame
// type 2. Otherwise it draws the region shape with the editor's own frame type. The viewport is
// then asked to repaint.
void Viewer::regionsChanged() {
    QPainterPath shown = regions.shape();
    if (regions.dragging()) {
        shown = QPainterPath();
        shown.addRect(regions.pieceRect());
    }
    LEAD1->setRegion(shown, regions.dragging() ? 2 : regions.frameType());
    LEAD1->viewport()->update();
}

// Acts only when a bitmap is loaded. Mouse positions are converted to image coordinates, and
// presses and releases work on the editable page itself.
bool Viewer::regionMouse(QEvent* e) {
    if (!LEAD1->hasBitmap()) return false;
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const QPointF at = LEAD1->toImage(m->position());
    QImage& page = LEAD1->editableBitmap();
    if (type == QEvent::MouseButtonPress) {
        regions.mouseDown(page, m->button(), m->modifiers(), at);
    } else if (type == QEvent::MouseMove) {
        // Moves without the left button held go back to the control untouched.
        if (!(m->buttons() & Qt::LeftButton)) return false;
        regions.mouseMove(at);
    } else {
        regions.mouseUp(page, m->button());
    }
    regionsChanged();
    // Left-button presses and releases, and every drag move that got this far, are consumed. Other
    // buttons reach the editor but are still passed on to the control.
    return m->button() == Qt::LeftButton || type == QEvent::MouseMove;
}

// Each region procedure edits the page through the editor, then redraws the outline with
// regionsChanged.
void Viewer::CancelRegion() {
    regions.cancelRegion(LEAD1->editableBitmap());
    regionsChanged();
}

void Viewer::RotateRegion(int Angle, bool) {
    regions.rotateRegion(LEAD1->editableBitmap(), Angle);
    regionsChanged();
}

void Viewer::ShearRegion(int Angle, bool bHorizontal) {
    regions.shearRegion(LEAD1->editableBitmap(), Angle, bHorizontal);
    regionsChanged();
}

void Viewer::FlipRegion() {
    regions.flipRegion(LEAD1->editableBitmap());
    regionsChanged();
}

void Viewer::ReverseRegion() {
    regions.reverseRegion(LEAD1->editableBitmap());
    regionsChanged();
}

void Viewer::ResizeRegion(int nNewWidth, int nNewHeight, int nResizeFlag) {
    regions.resizeRegion(LEAD1->editableBitmap(), nNewWidth, nNewHeight, nResizeFlag);
    regionsChanged();
}

}  // namespace orv
