#pragma once
// The Certificates window: the entry frame (add under the next number of a
// type, look up, step, unlock and update, delete), the locate frame (search,
// result grid, certificate report) and the certificate-types grid. Modeless,
// one instance. The certificate shown is kept by its rowid; Update and Delete
// act on it and on nothing when none is shown. Every command that writes
// asks the rights of the user logged in at that moment.
#include <QMainWindow>
#include <optional>

#include "reports/CertRegister.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace orv {

class FormCert : public QMainWindow {
    Q_OBJECT
public:
    explicit FormCert(QWidget* parent = nullptr);

    // Handlers, by the event that runs them.
    void DocType_LostFocus();
    void RNumber_LostFocus();
    void DocDate_LostFocus();
    void RecDate_LostFocus();
    void RecTime_LostFocus();
    void StartDate_LostFocus();
    void EndDate_LostFocus();
    void Command1_Click();   // ">"
    void Command2_Click();   // "<"
    void frm1Add_Click();
    void frm1Cancel_Click();
    void frm1Save_Click();
    void frm1Update_Click();
    void frm1Delete_Click();
    void MenuAdd_Click();
    void MenuExit_Click();
    void MenuTable1_Click();
    void MenuLocate_Click();
    void Command3_Click();   // Clear
    void Command4_Click();   // Locate
    void Command5_Click();   // Report
    void DBGridar_DblClick(int row);

    std::optional<qint64> shownCertificate() const { return shown_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void fillTypes();
    void stepNumber(bool next);
    void resetTime(QLineEdit* box);
    void emptyEntry();
    void showCertificate(const Certificate& c);
    void lockBoxes(bool withName);
    void setButtons(bool adding);
    bool adding() const;
    CertificateValues values() const;
    CertCriteria criteria() const;
    bool dateBox(QLineEdit* box);
    void fillResult(const std::vector<Certificate>& rows);
    void showResultRow(int row);
    void fillTypeGrid();
    bool write(const std::function<CertWrite()>& w, CertWrite* result);
    bool read(const std::function<void()>& r);

    QFrame* Frm1 = nullptr;
    QFrame* frmLoc = nullptr;
    QFrame* frmWait = nullptr;
    QComboBox* DocType = nullptr;
    QLineEdit *RNumber = nullptr, *Name1 = nullptr, *DocDate = nullptr, *DocTime = nullptr, *RecDate = nullptr,
              *RecTime = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *frm1Add = nullptr, *frm1Save = nullptr,
                *frm1Update = nullptr, *frm1Cancel = nullptr, *frm1Delete = nullptr;
    QComboBox* DBList2 = nullptr;
    QLineEdit *StartName = nullptr, *EndName = nullptr, *StartDate = nullptr, *EndDate = nullptr, *StartNo = nullptr,
              *EndNo = nullptr;
    QRadioButton *opt1 = nullptr, *opt2 = nullptr, *opt3 = nullptr;
    QTableWidget* DBGridar = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    std::optional<qint64> shown_;
    bool filling_ = false;
};

// Lets the entry window's Certificates command open the window.
void RegisterCertificates();

}  // namespace orv
