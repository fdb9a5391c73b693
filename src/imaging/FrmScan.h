#pragma once
// FrmScan: the Scan window. Scans the feeder's sheets for the entry window's
// current document: every page opens an image window on the image screen,
// is filed as a one-bit Group 4 file with its image row (ScanFiling), marks
// the document changed and, when the office asks for it, leaves a copy in
// the Web folder; the window numbers the pages itself. After the scan the
// image screen shows the document's rows again, ending on the last.
#include <QWidget>

#include "imaging/ScanFiling.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class frmMain;

class FrmScan : public QWidget {
    Q_OBJECT
public:
    explicit FrmScan(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* NextSingle = nullptr;
    QLineEdit* NextDouble = nullptr;
    QLineEdit* NextBack = nullptr;
    QCheckBox* ShowTwain = nullptr;
    QPushButton* Command1 = nullptr;

    // The Scan command.
    void Command1_Click();
    // Set when the clerk would not have the image folder made (or it could
    // not be): the window closes as it is shown.
    bool folderRefused() const { return folderRefused_; }
    // Page events of this opening of the window.
    int viewerCount() const { return viewerCount_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    // One acquired page; false stops the acquisition.
    bool LEAD1_Page(const QImage& page);
    void WebCopy(const QString& number, const ScanTarget& target, const QImage& page);
    ScanNumbering numbering() const;
    void showNumbering(const ScanNumbering& n);
    frmMain* imageScreen() const;

    bool folderRefused_ = false;
    int viewerCount_ = 0;
    // Set when this window stopped the acquisition and has said why.
    bool stoppedHere_ = false;
};

}  // namespace orv
