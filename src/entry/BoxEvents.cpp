/*
 * Both behaviours are event filters parented to the box, so each filter is destroyed with its box.
 * The focus filter calls its handler after a qualifying focus-out and is not re-entered while the
 * handler runs. The amount filter replaces the box's own paint with the display text whenever the
 * box lacks the focus.
 */
#include "BoxEvents.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "entry/FeeLines.h"

namespace orv {

namespace {

class FocusLeaveFilter : public QObject {
public:
    FocusLeaveFilter(QWidget* box, std::function<void()> handler)
        : QObject(box), box_(box), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            // A box that the window disables or hides (locking a saved
            // document, another face of the window) is not left by the clerk.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason && box_->isEnabled() && box_->isVisible() && !running_) {
                running_ = true;
                // The flag is cleared when this scope ends, even if the handler throws, so the box
                // keeps reacting to later focus-outs.
                struct Reset {
                    bool& flag;
                    ~Reset() { flag = false; }
                } reset{running_};
                handler_();
            }
        }
        // The event always goes on, so the box still loses the focus in the normal way.
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* box_;
    std::function<void()> handler_;
    bool running_ = false;
};

class AmountPainter : public QObject {
public:
    explicit AmountPainter(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // With the focus, or for any event other than paint, the box draws itself as usual.
        if (e->type() != QEvent::Paint || box_->hasFocus()) return QObject::eventFilter(watched, e);
        const QString shown = FeeLines::DisplayText(box_->text());
        // When the display form matches the text, the box's own paint is already right.
        if (shown == box_->text()) return QObject::eventFilter(watched, e);
        // The frame and panel are drawn through the style as the line edit would draw them. The
        // text goes in the content area, less the text margins and 2 pixels on each side.
        // Returning true stops the box from drawing its raw text on top.
        QPainter p(box_);
        QStyleOptionFrame opt;
        opt.initFrom(box_);
        opt.rect = box_->rect();
        opt.lineWidth = box_->hasFrame() ? box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box_) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        if (box_->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
        box_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, box_);
        QRect r = box_->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box_);
        const QMargins m = box_->textMargins();
        r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
        // The text colour comes from the Active or Disabled group, following the box's enabled
        // state.
        p.setPen(box_->palette().color(box_->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        p.setFont(box_->font());
        p.drawText(r, int(box_->alignment()) | Qt::AlignVCenter, shown);
        return true;
    }

private:
    QLineEdit* box_;
};

}  // namespace

void OnFocusLeave(QWidget* box, std::function<void()> handler) {
    box->installEventFilter(new FocusLeaveFilter(box, std::move(handler)));
}

void ShowAsAmount(QLineEdit* box) { box->installEventFilter(new AmountPainter(box)); }

}  // namespace orv
