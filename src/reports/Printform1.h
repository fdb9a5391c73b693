#pragma once
// The Print Reports dialog: the period, the four filters, the general options
// and one tab per report family. It edits the run's report parameter block
// while it is open; Preview and Print build the criteria line, set the
// preview flag and start the run of the selected tab.
#include <QDialog>

#include "core/ReportParams.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace orv {

class Printform1 : public QDialog {
    Q_OBJECT
public:
    explicit Printform1(QWidget* owner = nullptr);
    ~Printform1() override;

    // The filters as one line: Group, two blanks, Department, two blanks,
    // Class, one blank, User (each only when its box is not empty), trimmed.
    static QString BuildCriteria(const QString& group, const QString& department, const QString& docClass,
                                 const QString& user);
    // The position rewrite of a date box's text (4, 6 or 8 characters
    // without "/"); other texts as they are.
    static QString DateShorthand(const QString& text, int currentYear);

    void BuildCriteria();
    void DoReport();
    void LoadClasses();
    void LoadUsers();
    void UpdateIndexReportOptions();
    void SwitchTab();

    // The values as the controls hold them.
    ReportParams params() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void load();
    void sync();
    void press(bool preview);
    bool leaveDateBox(QLineEdit* box);
    void showWait(bool on);
    // The hidden single-report buttons and the PDF path frame: built hidden,
    // reached by no key; each starts its run with the values as they stand.
    void buildHiddenCommands();
    void runEditList(const ReportParams& p);
    void runFeeReport(const ReportParams& p);
    void runIndexReports();
    void runChargeLayout(int layout);

    QTabBar* tsReports = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *NumberStart = nullptr, *NumberEnd = nullptr;
    QComboBox *TextType = nullptr, *Department = nullptr, *cboDocClass = nullptr, *cboUsers = nullptr,
              *Customer = nullptr;
    QCheckBox *chkExpand = nullptr, *chkPdf = nullptr, *chkPrtPre = nullptr;
    QCheckBox *legal = nullptr, *Relate = nullptr, *Notes = nullptr;
    QCheckBox *chkLetter = nullptr, *chkIndexNotes = nullptr, *chkExcludeDocsWithLegals = nullptr, *custAll = nullptr;
    QRadioButton *feeOpt[3] = {}, *Option[9] = {}, *optCCLayout[3] = {}, *crgOpt[3] = {};
    QFrame *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *FrmCharge = nullptr, *frmWait = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdPreview = nullptr, *Cancel = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command7 = nullptr, *Report1 = nullptr, *Report2 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    QFrame* frmPdf = nullptr;
    QLineEdit* txtExportPath = nullptr;
    long lSelectedClassID = 0;
    QString sReportCriteria;
    bool checkingDate_ = false;
};

// Opens the dialog from the entry window (modeless, focus in Start Date);
// an open one comes forward.
void ShowPrintReports(QWidget* owner);

}  // namespace orv
