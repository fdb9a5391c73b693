#pragma once
// The Locate window: it takes the entry window's place while the clerk
// looks for a document. A document double-clicked in its results opens in
// the entry window; Return and closing bring the entry window back.
#include <QWidget>

namespace Ui {
class FrmFind2;
}

namespace orv {

class DataControl;

class FrmFind2 : public QWidget {
    Q_OBJECT
public:
    explicit FrmFind2(QWidget* parent = nullptr);
    ~FrmFind2() override;

    // The results: the first field of each row is the document's number.
    DataControl* DataImage;

    // Opens the document of a result row (0-based) in the entry window.
    void DbGridGrantor_DblClick(int row);
    void cmdReturn_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Ui::FrmFind2* ui;
};

// Makes this window the one that the entry window's Locate command opens.
void RegisterLocateWindows();

}  // namespace orv
