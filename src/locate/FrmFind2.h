#pragma once
// The Locate window: it takes the entry window's place while the clerk
// looks for a document. The clerk picks a search type, fills the criteria
// and presses Locate; the hits fill the result grid a page at a time (Next
// appends the following page). A document double-clicked in the results
// opens in the entry window; Return and closing bring the entry window back.
#include <QWidget>
#include <memory>

#include "locate/LocateSearch.h"

namespace Ui {
class FrmFind2;
}

class QMenuBar;
class QAction;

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

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    locate::Criteria ReadCriteria() const;
    void FillPage(double pageSize, int* counted, bool* atEnd);
    void ShowResultGrid();
    void buildMenus();

    Ui::FrmFind2* ui;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<locate::Result> result_;
};

// Makes this window the one that the entry window's Locate command opens.
void RegisterLocateWindows();

}  // namespace orv
