#pragma once
// How the start-up, the login and the windows reach the program's other
// windows without depending on the folders that build them. Each run holds
// its own (RunContext::windows); every feature folder fills in its hooks, and
// the program's main connects them all before the start. A run that connects
// no entry window (the core's own tests) gets a minimal one.
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace orv {

struct LabelRecord;
struct ReportParams;

// What the entry window hands to the receipt window.
struct ReceiptHandOff {
    QString date, time;   // as the workstation writes them
    QString amount;       // the paid amount as the entry window shows it
    QString docNo;
    QString payer;
};

struct AppWindows {
    AppWindows();   // a minimal entry window and no image screen
    // The entry window MTFORM1, loaded (its load run) when it is not loaded yet.
    std::function<QWidget*()> entryWindow;
    // The entry window if it is loaded, else nullptr; loads nothing.
    std::function<QWidget*()> findEntryWindow;
    // The image screen frmMain, loaded hidden when it is not loaded yet;
    // nullptr while the program has none.
    std::function<QWidget*()> imageScreen;
    // The Locate window FrmFind2, loaded when it is not loaded yet.
    std::function<QWidget*()> locateWindow;
    // The image screen's part of being opened from the entry window, once
    // the Image command has selected the document's rows into DataImage:
    // the screen shown, the panel, the navigator on the first row (its page
    // shown) and the commands for the user.
    std::function<void()> showImageRows;
    // Called by the entry window after a new document's save under `number`
    // (its rows were under `entryKey` until then); the image screen renames
    // the page files attached under the key. Empty: nothing to do.
    std::function<void(QWidget* owner, const QString& entryKey, const QString& number)> newDocumentSaved;
    // Prints the document report of `number`, `copies` times, on the report
    // printer.
    std::function<void(const QString& number, int copies)> printDocumentReport;
    // Reports > Fee: the Print Reports dialog, modeless.
    std::function<void(QWidget* owner)> printReports;
    // The Customer Charge tab's runs (Detail, Summary or Statement by the
    // values' layout), as Preview and Print start them; `wait` shows or
    // hides the dialog's wait frame. Gives the objectName of the box that
    // takes the focus after a refusal, "" otherwise. Empty while the program
    // has no charge reports (the dialog then says so).
    std::function<QString(const ReportParams&, QWidget* owner, const std::function<void(bool)>& wait)>
        customerChargeReport;
    // Reports > Post Return Date: the Post Return Dates window, modeless.
    std::function<void(QWidget* owner)> postReturnDates;
    // Reports > Lien: the Lien Report window, modeless.
    std::function<void(QWidget* owner)> lienReport;
    // Reports > Table Reports: the code-table listings window, owned by `owner`.
    std::function<void(QWidget* owner)> tableReports;
    // Reports > PT 55 and F9: the PT 55 window of the entry window's document,
    // modeless and owned by `owner`.
    std::function<void(QWidget* owner)> pt55Window;
    // Prints recording label `optv` ("1" or "2") of the boxes in `boxes`;
    // gives the copy count chosen in a print dialog it showed, 0 without one.
    std::function<int(const QString& optv, const LabelRecord& boxes)> printLabel;
    // MTFORM1.sCurrentDept
    std::function<QString()> currentDept;
    std::function<void(const QString&)> setCurrentDept;
    // MTFORM1.SetAppCaption
    std::function<void()> setAppCaption;

    // The customer and receipt windows.
    // Tables > Customers: the customer window, modeless.
    std::function<void(QWidget* owner)> customerWindow;
    // The customer window in its add mode with a name and lines, modal to
    // `owner`; `closed` runs when the window closes.
    std::function<void(QWidget* owner, const QString& name, const QString& add1, const QString& add2,
                       const QString& add3, std::function<void()> closed)>
        addCustomer;
    // The receipt window, modeless, filled in as handed.
    std::function<void(QWidget* owner, const ReceiptHandOff&)> receiptWindow;
    // File > Certificates: the certificate register window, modeless.
    std::function<void(QWidget* owner)> certificatesWindow;
    // MTFORM1.sLastSavedCustomerID, written by the customer window's Save in add mode.
    std::function<void(const QString&)> setLastSavedCustomerID;

    // The supervisor's windows (src/admin).
    // File > Advanced, once the account is admitted: the Advanced toolbar, owned.
    std::function<void(QWidget* owner)> advancedToolbar;
    // Tables > Options: the Options window, modal to `owner`.
    std::function<void(QWidget* owner)> optionsWindow;
    // "Classes...": the document classes window, modal to the entry window.
    std::function<void(QWidget* owner)> classesWindow;
    // The PT 55 field captions window, modal to `owner`.
    std::function<void(QWidget* owner)> pt55Headers;
    // The configuration window in one of its modes (0 validation, 1 restore,
    // 2 export, 3 state-network export, 4 paths, 5 users), modal to `owner`.
    std::function<void(QWidget* owner, int mode)> configurationMode;
};
// The windows of the run in force.
AppWindows& appWindows();

// A hook that the program always connects before the start, to be called:
// an empty one is a fault in how the program was put together, never a
// window the clerk may go without, so it is reported by its name (through
// the run-time error of an exception that no window handles) rather than
// passed over in silence.
template <class F> const std::function<F>& Connected(const std::function<F>& hook, const char* name) {
    if (!hook) throw std::logic_error(std::string("The window hook \"") + name + "\" is not connected.");
    return hook;
}

// The read-only user: everyone logged in with a public name or a Restricted account.
inline const QString kReadOnlyUser = QStringLiteral("Visitors");
bool IsReadOnlyUser();

}  // namespace orv
