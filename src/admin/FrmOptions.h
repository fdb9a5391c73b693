#pragma once
// The Options window: the office's settings of the options and Pref tables
// on seven pages, written back together by OK (OptionsData).
#include <QDialog>
#include <memory>
#include <vector>

#include "admin/OptionsData.h"

namespace Ui { class FrmOptions; }
class QTreeWidgetItem;
class QScrollBar;
class QLineEdit;
class QCheckBox;

namespace orv {

class FrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit FrmOptions(QWidget* owner = nullptr);
    ~FrmOptions() override;

    // The opening: lists, tree and the settings. A database error is thrown
    // to the opener with the window left unfilled.
    void Load();
    void LoadOptionsTree();
    void LoadLabelTypes();
    void LoadData();
    void LoadDepartments(const QList<DepartmentNumber>& departments);
    void SetLastDocCell(const QString& sDept, const QString& sLastDoc);
    void InsertLabel(const QString& sLabel);
    bool Validate();
    bool SaveData();
    // The values as the controls show them.
    OptionsValues Values() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void ShowPage(const QString& key);
    void flexAutoDoc_DblClick();
    void cmdAEConfig_Click();
    void cmdPT55Headers_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Each box and check box with the setting it shows.
    std::vector<std::pair<QLineEdit*, QString OptionsValues::*>> TextFields() const;
    std::vector<std::pair<QCheckBox*, bool OptionsValues::*>> CheckFields() const;
    void bindSpinner(QScrollBar* spinner, QLineEdit* box, int lowest, int highest);
    std::unique_ptr<Ui::FrmOptions> ui;
    QList<DepartmentNumber> departments_;   // as read: the grid's rows in order
};

// Tables > Options: the window modal to `owner`, filled; nullptr when the
// filling failed (the error was shown).
FrmOptions* ShowOptionsWindow(QWidget* owner);

}  // namespace orv
