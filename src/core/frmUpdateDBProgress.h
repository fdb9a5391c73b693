#pragma once
// The window shown while a schema step runs. The upgrade lets no window
// events through, so the window repaints itself whenever it changes.
#include <QWidget>

namespace Ui {
class frmUpdateDBProgress;
}

namespace orv {

class frmUpdateDBProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmUpdateDBProgress(QWidget* parent = nullptr);
    ~frmUpdateDBProgress() override;

    // Progress units of a step.
    qint32 UpdateDBSteps = 0;

    void SetStatus(const QString& sMessage);
    void SetProgress(qint32 lStep);

    Ui::frmUpdateDBProgress* ui;
};

}  // namespace orv
