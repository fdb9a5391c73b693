#pragma once
// The Lien Report window: a name (typed or taken from the grantor lookup),
// instrument groups and their types, a recording-date range, the side and
// the order; "Lien &Report" previews the lien report. The same window keeps
// the file-number list of the UCC search abstract and prints it, and prints
// the credit bureau report of the date range. Modeless, one instance;
// closing it unloads it.
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace orv {

class PrintLien : public QMainWindow {
    Q_OBJECT
public:
    explicit PrintLien(QWidget* parent = nullptr);

    // Handlers, by the event that runs them.
    void List3_Click();                      // a group selected or unselected
    void List2_Click(int row);               // removes the type clicked
    void Command10_Click();                  // "Cl&ear": the lists
    void Command8_Click();                   // "&Clear": name, free text, dates
    void Command1_Click();                   // "Grantor/Grantee": the lookup
    void GrantorLook_DblClick(int row);      // a lookup pick
    void DateBox_LostFocus(QLineEdit* box);  // SDate, EDate
    void Command9_Click();                   // "Lien &Report"
    void Command5_Click();                   // UCC "Add"
    void Command6_Click();                   // UCC "Remove"
    void Command2_Click();                   // UCC "Print"
    void Command3_Click();                   // "Credit Bureau Report"

    // The types of List2 and the file numbers of List1, in list order.
    QStringList types() const;
    QStringList fileNumbers() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void fillFlags();
    int currentYear() const;
    void showWait(bool on);
    // The print dialog's printer; nothing when it was cancelled or could not be shown.
    std::shared_ptr<QPrinter> askPrinter(int* copies);

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *SDate = nullptr, *EDate = nullptr, *AddUCC = nullptr;
    QListWidget *GrantorLook = nullptr, *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QRadioButton *optGrantor = nullptr, *optGrantee = nullptr, *optBoth = nullptr, *optSort0 = nullptr,
                 *optSort1 = nullptr, *optLaser = nullptr, *optDot = nullptr;
    QCheckBox* ShowPrt = nullptr;
    QFrame* frmWait = nullptr;
    bool waiting_ = false;
};

// Reports > Lien: shows the window (loaded on first use).
void ShowLienReport(QWidget* owner);
// Lets the entry window open the Lien Report window.
void RegisterLienReport();

}  // namespace orv
