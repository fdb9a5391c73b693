#pragma once
// About ("About Demo"): the image screen's about box, shown by the hidden
// File > About command.
#include <QDialog>

class QLabel;

namespace orv {

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
    QLabel* ProductName;
    QLabel* ToolkitLevel;
    QLabel* VersionInfo;
    QLabel* DateTime;
};

}  // namespace orv
