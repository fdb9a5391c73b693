// The entry window's instrument box ListType: it opens the instrument list
// by itself when the clerk arrives at it empty right after a valid Doc Date,
// and it refuses to be left with a code that the instrument table does not
// know. It never changes the text the clerk typed or picked.
#include "MTFORM1.h"

#include <QFocusEvent>

#include "core/Busy.h"
#include "core/RunContext.h"
#include "entry/DocumentStore.h"
#include "entry/InstrumentCodes.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

// Calls a control's handlers when the focus moves to it or away from it
// inside the window: not when the window itself loses the focus, nor when
// a menu or a popup takes it for a moment.
class FocusHandlers : public QObject {
public:
    FocusHandlers(std::function<void()> gotFocus, std::function<void()> lostFocus)
        : gotFocus_(std::move(gotFocus)), lostFocus_(std::move(lostFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason) {
                if (e->type() == QEvent::FocusIn) gotFocus_();
                else lostFocus_();
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> gotFocus_;
    std::function<void()> lostFocus_;
};

}  // namespace

void MTFORM1::ConnectInstrumentBox() {
    listTypeFocus_ =
        std::make_unique<FocusHandlers>([this] { ListType_GotFocus(); }, [this] { ListType_LostFocus(); });
    ui->ListType->installEventFilter(listTypeFocus_.get());
}

// Arriving at an empty box right after a valid Doc Date opens the list, for
// a document being entered or edited only; the focus coming back from the
// list (Escape, or a pick of nothing) does not, or the clerk could never
// leave it, nor the focus passed on while a load locks the boxes.
void MTFORM1::ListType_GotFocus() {
    if (lookupClosing_ || lockingBoxes_) return;
    if (recordState() != kStateNew && recordState() != kStateEditing) return;
    const auto docDate = BoxDateToIso(ui->TextDate->text());
    if (!docDate || docDate->isEmpty()) return;
    if (!ui->ListType->currentText().isEmpty()) return;
    OpenInstrumentLookup();
}

// Leaving the box with a code the table does not know: the message, and the
// list opened for the clerk to choose. An empty box is left alone (the
// save checks the type again).
void MTFORM1::ListType_LostFocus() {
    if (inListTypeCheck_ || !run().cnData.isOpen()) return;
    const QString code = ui->ListType->currentText();
    if (code.isEmpty()) return;
    inListTypeCheck_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inListTypeCheck_};
    bool known = true;
    try {
        // A database that cannot answer (busy and left, or failing) refuses
        // nothing here; the save checks the type again.
        if (!RetryWhileBusy(this, [&] { known = InstrumentListed(run().cnData, code); })) return;
    } catch (const DbError&) {
        return;
    }
    if (known) return;
    MsgBox(kUnknownInstrumentMessage, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    OpenInstrumentLookup();
}

}  // namespace orv
