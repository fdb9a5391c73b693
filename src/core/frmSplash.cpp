/*
 * Builds the About box: it paints a picture of an open book on a gradient, fills in the warning,
 * licence notice, county name and version, and closes on a typed character or on a click away from
 * the labels. An event filter on every child sends keys and mouse presses through the window's
 * closing rules before the controls see them. ShowAbout reuses the box held by the run's form
 * registry, replacing one that was closed but not yet destroyed.
 */
#include "frmSplash.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "RunContext.h"
#include "ui_frmSplash.h"

namespace orv {

// The three numbers come from the build's ORV_VERSION_* macros and are written as plain integers
// with no padding.
QString ProgramVersionText() {
    return QStringLiteral("%1.%2.%3").arg(ORV_VERSION_MAJOR).arg(ORV_VERSION_MINOR).arg(ORV_VERSION_PATCH);
}

// Every size and position is a fraction of the pixmap's width or height, so the drawing keeps its
// proportions at any size. The pixmap is not cleared first, but the gradient covers its whole
// rectangle.
QPixmap ProgramPicture(const QSize& size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(46, 64, 92));
    sky.setColorAt(1, QColor(128, 128, 128));
    p.fillRect(pm.rect(), sky);
    // A bound record book standing open.
    const qreal w = size.width(), h = size.height();
    // The book fills the middle 64% of the width and 40% of the height; for a 200x100 picture the
    // rectangle is (36, 30, 128, 40).
    const QRectF book(w * 0.18, h * 0.30, w * 0.64, h * 0.40);
    // Pen widths grow with the width but never go below one pixel.
    p.setPen(QPen(QColor(240, 236, 224), qMax<qreal>(1, w / 60)));
    p.setBrush(QColor(250, 248, 240));
    QPainterPath left, right;
    // The left page starts just below the top at the spine, curves up to the outer top corner,
    // runs down the outer edge, and curves back to a point slightly below the bottom at the spine.
    left.moveTo(book.center().x(), book.top() + book.height() * 0.08);
    left.quadTo(book.left() + book.width() * 0.25, book.top() - book.height() * 0.05, book.left(), book.top());
    left.lineTo(book.left(), book.bottom());
    left.quadTo(book.left() + book.width() * 0.25, book.bottom() - book.height() * 0.05, book.center().x(),
                book.bottom() + book.height() * 0.05);
    left.closeSubpath();
    // The transform maps x to 2*cx - x, mirroring the left page about the spine; with the
    // rectangle above, the left edge 36 maps to 164, the right edge.
    right = QTransform().translate(book.center().x() * 2, 0).scale(-1, 1).map(left);
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 130, 150), qMax<qreal>(1, w / 120)));
    // Five ruled lines per page sit at 26%, 40%, 54%, 68% and 82% of the book's height, stopping
    // 6% of its width short of the spine and 7% short of the outer edge.
    for (int i = 1; i <= 5; ++i) {
        const qreal y = book.top() + book.height() * (0.12 + i * 0.14);
        p.drawLine(QPointF(book.left() + book.width() * 0.07, y), QPointF(book.center().x() - book.width() * 0.06, y));
        p.drawLine(QPointF(book.center().x() + book.width() * 0.06, y), QPointF(book.right() - book.width() * 0.07, y));
    }
    return pm;
}

namespace {

// The warning, built from its fixed pieces.
QString warningText() {
    // The trailing blank in each piece is the word break between pieces.
    return QStringLiteral("Warning: this computer program is protected by copyright law and international ") +
           QStringLiteral("treaties. Reproducing or distributing this program, or any part of it, without ") +
           QStringLiteral("permission may result in severe civil and criminal penalties, and will be ") +
           QStringLiteral("prosecuted to the maximum extent possible under the law.");
}

// Return, Enter, Escape, Backspace and Space close the box. Tab and Backtab do not, so the focus
// can still move. Any other key closes it only when its text starts with a printable character;
// arrows, function keys and modifiers carry empty text and leave it open.
bool typesCharacter(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Space: return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: return !k->text().isEmpty() && k->text().at(0).isPrint();
    }
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, kFixedDialogFlags),
      ui(new Ui::frmSplash) {
    ui->setupUi(this);
    // Every path that closes the box also destroys it, which is why ShowAbout checks for a box
    // that is hidden but still found.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());
    // The picture is drawn at the label's own size, so it is never scaled.
    ui->Image1->setPixmap(ProgramPicture(ui->Image1->size()));
    connect(ui->command1, &QPushButton::clicked, this, &QWidget::close);
    // The window sees every key before its controls; labels and the picture
    // keep their clicks, the separator passes them to the window.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    ui->lblWarning->setText(warningText());
    ui->lblNotice->setText(QStringLiteral("This copy of Orvandel is licensed to the office below."));
    // The county name is read once here, so a later change shows only in a new box.
    ui->Label3->setText(run().sCountyName);
    // repaint draws these labels at once instead of waiting for the event loop.
    ui->Label3->repaint();
    ui->lblVersionNo->setText(ProgramVersionText());
    ui->lblVersionNo->repaint();
}

frmSplash::~frmSplash() { delete ui; }

// Returning true keeps the event from the child. A key that types closes the box from any child; a
// press on Frame1 closes it; presses on labels are swallowed and do nothing. Everything else goes
// on as usual.
bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && typesCharacter(static_cast<QKeyEvent*>(event))) {
        close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui->Frame1) {
            close();
            return true;
        }
        if (qobject_cast<QLabel*>(watched)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// This handles keys that reach the window itself, with no child filtering them first.
void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (typesCharacter(event))
        close();
    else
        QWidget::keyPressEvent(event);
}

void frmSplash::mousePressEvent(QMouseEvent*) { close(); }

// The lookups go through the run's form registry, so repeated calls bring forward the same window
// until it is closed.
void ShowAbout(QWidget* owner) {
    frmSplash* about = run().forms.find<frmSplash>();
    // A box that is found but not visible has been closed, and its deletion is pending. It is
    // dropped from the registry, and a new one is built rather than showing a widget about to be
    // destroyed.
    if (about && !about->isVisible()) {
        run().forms.unload<frmSplash>();   // closed, waiting to be destroyed
        about = nullptr;
    }
    if (!about) {
        about = run().forms.get<frmSplash>();
        if (owner) {
            // setParent resets the window flags, so they are passed again to keep it a dialog. The
            // move centres it on the owner: an owner centre of (500,400) and a box centre of
            // (150,100) give a position of (350,300).
            about->setParent(owner, about->windowFlags());
            about->move(owner->geometry().center() - about->rect().center());
        }
    }
    // For a box that was already open, raise and activateWindow bring it to the front.
    about->show();
    about->raise();
    about->activateWindow();
}

}  // namespace orv
