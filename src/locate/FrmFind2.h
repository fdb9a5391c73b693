#pragma once
// The Locate window: it takes the entry window's place while the clerk
// looks for a document. The clerk picks a search type, fills the criteria
// and presses Locate; the hits fill the result grid a page at a time (Next
// appends the following page). A document double-clicked in the results
// opens in the entry window; Return and closing bring the entry window back.
#include <QWidget>
#include <array>
#include <memory>

#include "locate/LocateSearch.h"

namespace Ui {
class FrmFind2;
}

class QMenuBar;
class QAction;
class QPushButton;
class QLineEdit;

namespace orv {

class DataControl;

class FrmFind2 : public QWidget {
    Q_OBJECT
public:
    explicit FrmFind2(QWidget* parent = nullptr);
    ~FrmFind2() override;

    // The related documents shown in DbGridGrantor: the first field of each
    // row is the document's number.
    DataControl* DataImage;

    // Opens the document of a related-documents row (0-based) in the entry window.
    void DbGridGrantor_DblClick(int row);
    // Opens the document of a result row (grid row, the caption row being 0).
    void GridLegal_DblClick(int row);
    void cmdReturn_Click();
    // Back to the criteria: the frame shows, the grids hide, nothing is cleared.
    void MenuSelect_Click();

    // Locate: the first page of the hits of the criteria.
    void Command6_Click();
    // Next: the following page of the open result, below the rows shown.
    void NextRec_Click();

    // The open result of the latest search; nullptr when there is none.
    const locate::Result* openResult() const { return result_.get(); }

    // Clear: every criteria box enabled and emptied, the hidden ones too.
    void ResetCriteria();
    void Command16_Click() { ResetCriteria(); }
    void command1_Click();   // City and SubDivision emptied
    void Command7_Click();   // SubDivision emptied
    void command2_Click();   // Instrument emptied

    // The clerk picks a search type: the criteria view, the type's boxes on,
    // the others grey, the type's first box focused.
    void srchOpt1_Click();
    void SetNameSearchFields();
    void SetLegalSearchFields();

    // The City box reloads the SubDivision list; a click (a city picked from
    // the list) empties the SubDivision box first.
    void Text1_Click();
    void ReloadSubdivisions();

    // The section picker: cells 1-16, the quarter and section toggles.
    bool CellSelected(int cell) const;
    void Labels1_Click(int cell);
    void QuarterToggle(int firstCell);
    void LabelAll_Click();
    void Command4_Click();   // Clear of the picker
    void CmdLegal_Click();   // cells to the Legal box
    void CmdGrid_Click();    // the Legal box to cells

    // Print > Locate and Print > Tract Index.
    void MenuLocate2_Click();
    void mnuTractFast_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void LoadWindow();
    void OpenFound(const QString& number);
    void BuildPicker();
    void PaintCell(int cell, bool selected);
    void WatchCriteriaBoxes();
    void Normalise(QLineEdit* box);
    QList<QStringList> GridText() const;
    void PrintResults(bool tract);
    void ShowWaitDisplay();
    void EndWaitDisplay();
    void SetField(QWidget* field, bool on);

    locate::Criteria ReadCriteria() const;
    void FillPage(double pageSize, int* counted, bool* atEnd);
    void ShowResultGrid();
    void buildMenus();

    Ui::FrmFind2* ui;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<locate::Result> result_;
    std::array<QPushButton*, 17> cells_{};   // 1-16
};

// Makes this window the one that the entry window's Locate command opens.
void RegisterLocateWindows();

}  // namespace orv
