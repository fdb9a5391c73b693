#pragma once
// The customer window: lists, looks up, adds, edits and removes customers,
// and pays a customer's charged documents from its balance. Its mode is
// its caption: "Customer", "Customer Add", "Customer Edit".
#include <QMainWindow>
#include <functional>
#include <optional>

#include "CustomerBook.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class tblEnter : public QMainWindow {
    Q_OBJECT
public:
    tblEnter();

    void refresh1();
    void LookUpCustomer();
    // The entry window's add path: add mode with the block's name and lines.
    void StartAdd(const QString& name, const QString& add1, const QString& add2, const QString& add3);
    // Runs once when the window closes.
    std::function<void()> onClosed;

    // The menu commands and the button.
    void menuFind_Click();
    void MenuAdd_Click();
    void menuEdit_Click();
    void MenuSave_Click();
    void mnuCancel_Click();
    void menuDelete_Click();
    void cmdPayDocs_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openNameList();
    void emptyBoxes();
    void enableBoxes(bool on);
    bool inBrowseMode() const { return windowTitle() == QLatin1String("Customer"); }
    CustomerEntry shownEntry() const;
    void showCustomer(const CustomerRow& c);
    bool lengthChecked(QWidget* box, const QString& text, int limit, const QString& message);

    QLabel* Label1;
    QComboBox* txtName;
    QLineEdit *Add1, *Add2, *Add3, *txtBalance;
    QCheckBox* custCrg;
    QPushButton* cmdPayDocs;
    QAction *menuFind, *MenuAdd, *menuEdit, *MenuSave, *mnuCancel, *menuDelete;

    // The current customer row (DataFind's), and the balance text it showed.
    std::optional<CustomerRow> current_;
    QString shownBalance_;
};

}  // namespace orv
