#pragma once
// Print Images: prints the page the image screen shows, or every page of the
// document, fitted to a paper size at a percentage, on the image printer or
// on the printer chosen in the print dialog. One instance, not modal.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orv {

class frmMain;

class FrmImagePrt : public QWidget {
    Q_OBJECT
public:
    explicit FrmImagePrt(QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr;   // "Current Page"
    QRadioButton* Option2 = nullptr;   // "All Pages"
    QCheckBox* ShowPrt = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* psize = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* PrtPercent = nullptr;

    // Prints as chosen, then closes; a cancelled print dialog or a paper
    // size off the list leaves the window open and prints nothing.
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ShowPrt_Click();
    QStringList pageFiles(frmMain* screen) const;
};

// File > "Print..." and Print > "Print Images": shows the one instance and
// brings it to the front.
FrmImagePrt* ShowImagePrint();
// File > "Print Setup...": the print dialog; the chosen printer becomes the
// program's current printer.
void ImagePrintSetup(QWidget* parent);

}  // namespace orv
