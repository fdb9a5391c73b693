#pragma once
// The PT 55 window: the form of the document the entry window shows, filled
// from it at opening, completed by the clerk (the boxes the document does not
// hold and the parties' address lines) and printed, previewed or exported.
// It reads the entry window by its controls' names and writes nothing.
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include "reports/rptPT55.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace orv {

class frmPT55 : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the entry window's current document; without one
    // the clerk is told and the window is left with bNoRecord set.
    explicit frmPT55(QWidget* owner);
    ~frmPT55() override;

    bool noRecord() const { return bNoRecord; }

    void DoPT55(bool preview);
    void SizeAddressFields();
    // Builds the pages and previews, exports or prints them. False when
    // nothing was delivered (refused, failed or cancelled).
    bool DoPrintPreview(bool preview, bool exportPdf);

    // The address sets.
    void LoadGrantors(bool firstLoad);
    void LoadGrantees(bool firstLoad);
    void SaveGrantors();
    void SaveGrantees();
    void SaveActiveAddressSet();
    void LoadAddressFields();

    // What one printout shows now (the boxes, the sets, the entry window's
    // document); false with the reason when the entry window shows another
    // document than the one this window was filled from.
    bool GatherForm(PT55Form& form, QString& refusal) const;

    const QStringList& grantorNames() const { return cGrantorNames; }
    const QStringList& granteeNames() const { return cGranteeNames; }
    const QList<PT55Address>& grantorAddresses() const { return aGrantorAddresses; }
    const QList<PT55Address>& granteeAddresses() const { return aGranteeAddresses; }
    // The tab shown ("header", "misc", "grantoradd", "granteeadd").
    QString selectedTab() const;
    void selectTab(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;   // Esc: the window goes as with Close
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void ShowTab();
    void pageFocused(QWidget* page);
    void fillGrid(const QList<PT55Address>& set);
    void saveGrid(QList<PT55Address>& set, int n);
    void saveSet(const QString& tabKey);

    QStringList cGrantorNames, cGranteeNames;
    QList<PT55Address> aGrantorAddresses, aGranteeAddresses;
    bool bNoRecord = false;
    // The entry window and the document it showed when this window was filled.
    QPointer<QWidget> entry_;
    QString documentNumber_;
    bool loadingFields_ = false;
    QString shownTab_ = QStringLiteral("header");   // the tab whose page shows

    QTabBar* tsMain = nullptr;
    QWidget *picHeader = nullptr, *picMisc = nullptr, *picAddress = nullptr, *picTabStop = nullptr;
    QLineEdit *txtSeqNo = nullptr, *txtMoYr = nullptr, *txtParcelNo = nullptr, *txtRN = nullptr, *txt20 = nullptr;
    QLabel *lblRecDate = nullptr, *lblDocDate = nullptr;
    QLineEdit *txtWarrantyDeed = nullptr, *txtOther = nullptr, *txtTransferFee = nullptr,
              *txtStatedConsideration = nullptr, *txtMiscLine = nullptr;
    QTableWidget* flexGrantorAddress = nullptr;
    QLineEdit *txtName = nullptr, *txtAddress1 = nullptr;
    QPushButton *cmdExportPDF = nullptr, *cmdPrint = nullptr, *cmdPreview = nullptr, *cmdCancel = nullptr;
};

// The entry window's PT 55 command and F9: modeless, owned by `owner`; an
// open one is brought forward without being filled again.
void ShowPT55(QWidget* owner);
// The Table Reports window's entry: modal to `owner`.
void ShowPT55Modal(QWidget* owner);
// The window open for the entry window, if any.
frmPT55* OpenPT55();

// Connects the PT 55 window and the captions window to the windows that open them.
void RegisterPT55();

}  // namespace orv
