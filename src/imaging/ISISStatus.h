#pragma once
// ISISStatus: the modal status window of a multi-page ISIS scan into files
// named from a base name. Shows each page's number and file; Cancel stops
// the scan after the page under way, or closes the window before Start.
#include <QDialog>

class QLabel;
class QPushButton;

namespace orv {

class Scanner;

// Tag 1404 from tag 1284: half of it, a half rounding to the even neighbour.
int HalfResolutionTag(int tag1284);
// The result of a multi-page scan as the window reports it; "" for none.
QString IsisResultText(int result, const QString& baseName, int pages);

class ISISStatus : public QDialog {
    Q_OBJECT
public:
    ISISStatus(const QString& baseName, int formatCode, bool multiPage, QWidget* parent = nullptr);

    QLabel* PageNum = nullptr;
    QLabel* OutFile = nullptr;
    QPushButton* Command2 = nullptr;   // Start
    QPushButton* Command1 = nullptr;   // Cancel

    void Command2_Click();
    void Command1_Click();
    // The page event: shows the page and file; false once Cancel was pressed.
    bool LEADISIS1_Page(int page, const QString& file);

private:
    QString baseName_;
    int formatCode_;
    bool multiPage_;
    bool cancelRequested_ = false;
    bool scanning_ = false;
};

}  // namespace orv
