#pragma once
// The configuration window: one frame at a time, opened modally only through
// LoadFormMode (the Advanced toolbar's buttons). Mode 0 image validation,
// 1 restore of permanent images, 2 and 3 the export frame, 4 the data and
// image paths, 5 the user accounts. The window is loaded afresh at every
// opening and unloaded whenever it closes.
//
// The export frame (frmExport) serves modes 2 (export copies) and 3 (the
// state-network export): its boxes are the runs' parameters, restored from
// Pref at each set-up; the runs themselves are engines of src/exchange.
#include <QDialog>
#include <QStringList>
#include <optional>

#include "admin/UserAccounts.h"

class QLineEdit;
namespace Ui {
class cdform;
}

namespace orv {

class DataControl;

// The window's size around a frame, in twips: the frame's width plus 340 and
// its height plus 500.
inline constexpr int kFrameMarginWidth = 340;
inline constexpr int kFrameMarginHeight = 500;

class cdform : public QDialog {
    Q_OBJECT
public:
    explicit cdform(QWidget* parent = nullptr);
    ~cdform() override;

    ::Ui::cdform* ui;

    // The mode the window was opened in (-1 before LoadFormMode).
    int lmMode = -1;
    // The recording numbers the state-network runs sent while the window is
    // open, in order; the export report lists them.
    QStringList cExportList;
    // The window's data sources, on the main database.
    DataControl* Data1;
    DataControl* DataDept;
    DataControl* DataFind;

    // The frame of a mode (nullptr outside 0 to 5) and its size in twips.
    QWidget* modeFrame(int mode) const;
    static QSize frameTwips(int mode);
    // The window's size in twips as LoadFormMode set it.
    QSize windowTwips() const { return windowTwips_; }

    // Frame set-up procedures.
    void DoPerm();
    void DoRestore();
    void DoExport();
    void DoNDRIN();
    void DoUserSetup();

    // ---- paths frame (cdform_Paths.cpp) ----
    void FillPaths();
    void command1_Click();   // OK
    void command2_Click();   // Cancel
    void txtImageFolder_LostFocus();

    // ---- users frame (cdform_Users.cpp) ----
    void ShowAccount(int row);   // the list's current row changed
    void Command4_Click();   // Save
    void Command5_Click();   // New
    void Command6_Click();   // Delete
    void cmdCancel_Click();
    bool enteringNewAccount() const;

    // ---- validation and restore (cdform_Images.cpp) ----
    void Command7_Click();   // validation OK
    void Command8_Click();   // validation Cancel / Close
    void Command16_Click();  // restore OK
    void Command14_Click();  // restore Close
    void DateBox_LostFocus(QLineEdit* box);

    // ---- export frame (cdform_Export.cpp) ----
    void RangeDate_LostFocus(QLineEdit* box);   // dateS, dateE
    void exportPath_Change();
    void exportPath_LostFocus();
    void Command13_Click();   // Browse
    void Command10_Click();   // Export
    void Command18_Click();   // NDRN Export
    void Command12_Click();   // Report
    void Command17_Click();   // Batch
    void Command9_Click();    // Cancel
    void cmdClose_Click();
    // The township or range without its leading "T" or "R".
    static QString RemoveTRSPrefix(const QVariant& sInput);

private:
    friend void LoadFormMode(int lmMode, QWidget* owner);
    void LoadSteps();
    void ConnectPaths();
    void ConnectUsers();
    void ConnectImages();
    void ConnectExport();
    void showWait(bool on);
    bool waiting_ = false;
    void refreshAccounts(std::optional<qint64> current);
    QList<Account> accounts_;
    QSize windowTwips_;
};

// Opens the configuration window in a mode and returns once it is closed.
// Only a Supervisor account opens it (the account is read again at each
// call); a mode outside 0 to 5 does nothing.
void LoadFormMode(int lmMode, QWidget* owner = nullptr);

}  // namespace orv
