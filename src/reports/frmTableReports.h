#pragma once
// The Table Reports window: a list of the code-table listings (and the
// PT 55 form); Preview shows the chosen listing in a preview owned by the
// window, Print prints it through the print dialog.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace orv {

class frmTableReports : public QDialog {
    Q_OBJECT
public:
    explicit frmTableReports(QWidget* owner = nullptr);

    void LoadReportIcons();
    void DoReport(bool preview);

private:
    QListWidget* lvwReports = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdPreview = nullptr, *cmdCancel = nullptr;
};

// Opens the window from the entry window (modeless, owned); an open one
// comes forward.
void ShowTableReports(QWidget* owner);

}  // namespace orv
