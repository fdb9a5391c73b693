#pragma once
// The Import/Export window: the XML import of a package folder and the XML
// export of the documents of class "Export" (or of a range), each on its
// tab; the window keeps its choices in Pref and finds or makes the three
// system classes when it opens. frmImportExportResults lists the import's
// errors or its success line.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "admin/SystemClasses.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;

namespace orv {

struct ExchangePrompts;

class frmImportExport : public QDialog {
    Q_OBJECT
public:
    explicit frmImportExport(QWidget* owner = nullptr);
    ~frmImportExport() override;

    void LoadClassIDs();
    void LoadDepts();
    void DoExport();
    void DoImport();
    void UpdateEnableState();
    void SaveSettings();
    void LoadSettings();

    void tsTabs_Click(int index);
    void cmdImportExport_Click();
    void chkIncludeDocRange_Click();
    void chkIncludeDateRange_Click();

    // The results window, shown modally by the import; tests may replace it.
    std::function<void(const QString& successMessage, const QStringList& errors)> showResults;

    SystemClassIds classIds() const { return ids_; }
    const QStringList& errors() const { return cErrors_; }

    QTabBar* tsTabs;
    QFrame *fraImport, *fraExport;
    QLineEdit *txtImportPath, *txtExportPath, *txtStartDoc, *txtEndDoc, *txtStartDate, *txtEndDate;
    QPushButton *cmdImportBrowse, *cmdExportBrowse, *cmdImportExport, *cmdCancel, *cmdSetDefaults;
    QRadioButton* optOverwrite[3];
    QComboBox* cboDept;
    QProgressBar *pbImport, *pbStatus;
    QCheckBox *chkIncludeExportClass, *chkIncludeDocRange, *chkIncludeDateRange;
    QCheckBox *chkExportBasic, *chkExportExtended, *chkExportParties, *chkExportLegals, *chkExportRelated,
        *chkExportImages, *chkIncludeXSLT;
    QLabel *lblStartDoc, *lblEndDoc, *lblStartDate, *lblEndDate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    ExchangePrompts prompts(QProgressBar* bar);
    QString selectedKey() const;
    int overwriteChoice() const;
    SystemClassIds ids_;
    QStringList cErrors_;
};

class frmImportExportResults : public QDialog {
    Q_OBJECT
public:
    explicit frmImportExportResults(QWidget* owner = nullptr);
    void LoadErrors();

    QStringList cErrors;
    QString SuccessMessage;
    QTreeWidget* lvwErrors;
    QPushButton* cmdOK;
};

// "Import/Export...": the window modal over its owner.
void ShowImportExport(QWidget* owner);

}  // namespace orv
