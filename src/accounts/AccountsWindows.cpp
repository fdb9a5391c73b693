/*
 * Fills the program's hook tables with the accounts features. These are the startup payoff run,
 * which marks the run as batchFailed when it fails, openers for the customer and receipt windows,
 * and the charge report. Both customer openers go through customerWindow(), so a window that is
 * already open is reused as it stands.
 */
#include "AccountsWindows.h"

#include "core/AppWindows.h"
#include "ChargeReports.h"
#include "FormReceipt.h"
#include "PayoffBatch.h"
#include "core/RunContext.h"
#include "tblEnter.h"

namespace orv {

namespace {

// The customer window, opened when it is not open; an open one keeps its
// mode and contents.
tblEnter* customerWindow() {
    const bool open = run().forms.isLoaded<tblEnter>();
    tblEnter* w = run().forms.get<tblEnter>();
    if (!open) w->refresh1();
    return w;
}

}  // namespace

void RegisterAccounts() {
    startupHooks().runPayoffBatch = [] {
        if (!RunPayoffBatch()) run().batchFailed = true;
    };
    AppWindows& w = appWindows();
    w.customerWindow = [](QWidget*) {
        tblEnter* window = customerWindow();
        window->show();
        window->raise();
    };
    w.addCustomer = [](QWidget* owner, const QString& name, const QString& add1, const QString& add2,
                       const QString& add3, std::function<void()> closed) {
        tblEnter* window = customerWindow();
        window->StartAdd(name, add1, add2, add3);
        // The closed callback is set before showing; the window then blocks the whole application
        // and is centred over its owner, or keeps its place when there is no owner.
        window->onClosed = std::move(closed);
        window->setWindowModality(Qt::ApplicationModal);
        if (owner) window->move(owner->geometry().center() - window->rect().center());
        window->show();
        window->raise();
    };
    w.receiptWindow = [](QWidget* owner, const ReceiptHandOff& handOff) { ShowReceiptWindow(owner, handOff); };
    RegisterChargeReports();
}

}  // namespace orv
