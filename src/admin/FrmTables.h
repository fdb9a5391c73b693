#pragma once
// The code-table window: the small code tables of the main database in
// editable grids, one view per Tables command of the entry window (and the
// township/range/section view of the location frame's button). Modeless,
// one instance; a further command adds its view. Closing it brings the entry
// window's lists, fee-line captions and pay default up to date.
#include <QMainWindow>

namespace Ui {
class FrmTables;
}

namespace orv {

class DataControl;
class DataGrid;

class FrmTables : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmTables(QWidget* parent = nullptr);
    ~FrmTables() override;

    ::Ui::FrmTables* ui;

    DataControl* DataType;
    DataControl* DataCity;
    DataControl* DataSubdivision;
    DataControl* DataCharge;
    DataControl* DataTRS;
    DataControl* Data1;   // names, departments or cash codes, as the last opener set it
    DataControl* Data2;

    // The views, by the entry window's command that opens each.
    enum class View { Instruments, Names, City, Subdivision, Charges, TRS, Department, CashCode };
    // The view of a command name ("Instruments", "MenuName", "city", "subdivision",
    // "MenuCharges", "MenuTSR", "MenuDepartment", "MenuCashCode"); false when unknown.
    static bool ViewOfCommand(const QString& command, View* view);
    void ShowView(View view);

    // The township/range/section pick of a row of DBTRS.
    void DBTRS_DblClick(int row);
    // The instrument view's two commands (FrmTables_Instruments.cpp).
    void cmdChangeInstrumentFile_Click();
    void ChangeInstrumentFile();
    void cmdUpdateGroups_Click();
    void UpdateGroups();
    void cmdCitySubUtils_Click();
    void Command4_Click();   // Build TRS Table
    // Shows the subdivision rows again (the utilities window, when it closes).
    void RefreshSubdivisions();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void bind(DataGrid* grid, DataControl* source);
    void CloseSequence();
    bool chargesShown_ = false;
};

// Shows the window (loaded on first use) with the view of an entry-window
// command; the read-only user is refused.
void ShowTablesWindow(QWidget* owner, const QString& command);

// Lets the entry window open the code-table window.
void RegisterTablesWindow();

}  // namespace orv
