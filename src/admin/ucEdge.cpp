/*
 * Paints a flat 3D edge of up to two rings over an optional filled background, and emits Click and
 * DblClick from the mouse. The rings to draw are chosen by bit flags in frameType_, and the
 * colours fall back to the palette when unset. WriteProperties stores only what differs from the
 * defaults, and ReadProperties applies those same defaults to missing keys, so a write followed by
 * a read restores the state. setTwipsGeometry converts its numbers through Screen::rect.
 */
#include "ucEdge.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/Screen.h"

namespace orv {

namespace {
// Within each pair, sunken wins over raised. For example, flags 2|4 = 6 give a sunken outer ring
// at inset 0 and a raised inner ring at inset 1.
constexpr int kOuterRaised = 1, kOuterSunken = 2, kInnerRaised = 4, kInnerSunken = 8;

// One ring of the edge: top and left lines in `topLeft`, bottom and right
// in `bottomRight`, `inset` pixels inside the rectangle.
void drawRing(QPainter& p, const QRect& r, int inset, const QColor& topLeft, const QColor& bottomRight) {
    const QRect x = r.adjusted(inset, inset, -inset, -inset);
    // A ring whose inset leaves no area is skipped.
    if (x.width() <= 0 || x.height() <= 0) return;
    p.setPen(bottomRight);
    p.drawLine(x.left(), x.bottom(), x.right(), x.bottom());
    p.drawLine(x.right(), x.top(), x.right(), x.bottom());
    p.setPen(topLeft);
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners keep
    // the bottom-right colour drawn before them.
    p.drawLine(x.left(), x.top(), x.right() - (x.width() > 1 ? 1 : 0), x.top());
    p.drawLine(x.left(), x.top(), x.left(), x.bottom() - (x.height() > 1 ? 1 : 0));
}
}  // namespace

ucEdge::ucEdge(QWidget* parent) : QWidget(parent) {
    // The parent's font is copied and remembered as the default, which WriteProperties compares
    // against.
    if (parent) setFont(parent->font());
    defaultFont_ = font();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ucEdge::setFrameType(int kind) {
    frameType_ = kind;
    // repaint draws at once, while the other setters only schedule an update.
    repaint();
}

// An invalid, meaning unset, colour falls back to the palette's button colour.
QColor ucEdge::BackColor() const { return back_.isValid() ? back_ : palette().color(QPalette::Button); }
void ucEdge::setBackColor(const QColor& c) {
    back_ = c;
    update();
}
QColor ucEdge::ForeColor() const { return fore_.isValid() ? fore_ : palette().color(QPalette::ButtonText); }
void ucEdge::setForeColor(const QColor& c) {
    fore_ = c;
    update();
}
void ucEdge::setEnabledState(bool on) { setEnabled(on); }
void ucEdge::setBackStyle(int style) {
    backStyle_ = style;
    update();
}

void ucEdge::setTwipsGeometry(int left, int top, int width, int height) {
    setGeometry(Screen::rect(left, top, width, height));
}

QVariantMap ucEdge::WriteProperties() const {
    QVariantMap m;
    if (back_.isValid()) m.insert(QStringLiteral("BackColor"), back_);
    if (fore_.isValid()) m.insert(QStringLiteral("ForeColor"), fore_);
    if (!isEnabled()) m.insert(QStringLiteral("Enabled"), false);
    if (font() != defaultFont_) m.insert(QStringLiteral("Font"), font());
    if (backStyle_ != 1) m.insert(QStringLiteral("BackStyle"), backStyle_);
    if (frameType_ != kDefaultFrameType) m.insert(QStringLiteral("FrameType"), frameType_);
    return m;
}

void ucEdge::ReadProperties(const QVariantMap& stored) {
    // A missing key yields an invalid colour, which resets the widget to the palette colour.
    back_ = stored.value(QStringLiteral("BackColor")).value<QColor>();
    fore_ = stored.value(QStringLiteral("ForeColor")).value<QColor>();
    setEnabled(stored.value(QStringLiteral("Enabled"), true).toBool());
    setFont(stored.contains(QStringLiteral("Font")) ? stored.value(QStringLiteral("Font")).value<QFont>()
                                                    : defaultFont_);
    // A style of 1 is the one that paintEvent fills.
    backStyle_ = stored.value(QStringLiteral("BackStyle"), 1).toInt();
    setFrameType(stored.value(QStringLiteral("FrameType"), kDefaultFrameType).toInt());
}

void ucEdge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backStyle_ == 1) p.fillRect(rect(), BackColor());
    const QPalette& pal = palette();
    const QColor light = pal.color(QPalette::Light), mid = pal.color(QPalette::Midlight);
    const QColor dark = pal.color(QPalette::Dark), shadow = pal.color(QPalette::Shadow);
    const QRect r(0, 0, width(), height());
    // The outer ring, then the inner one inside it.
    if (frameType_ & kOuterSunken) drawRing(p, r, 0, dark, light);
    else if (frameType_ & kOuterRaised) drawRing(p, r, 0, mid, shadow);
    // The inner ring moves in by one pixel only when an outer ring was drawn.
    const int inner = (frameType_ & (kOuterSunken | kOuterRaised)) ? 1 : 0;
    if (frameType_ & kInnerSunken) drawRing(p, r, inner, shadow, mid);
    else if (frameType_ & kInnerRaised) drawRing(p, r, inner, light, dark);
}

void ucEdge::mouseReleaseEvent(QMouseEvent* e) {
    // Fires only for a left-button release inside the widget, so dragging off before releasing
    // cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

// Fires for a double-click of any button.
void ucEdge::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

}  // namespace orv
