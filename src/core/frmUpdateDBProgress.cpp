/*
 * A fixed-size window for a schema step, centred on its screen's available area, with no close
 * button. Set UpdateDBSteps before SetProgress, which uses it as the bar's maximum.
 */
#include "frmUpdateDBProgress.h"

#include <QScreen>

#include "ui_frmUpdateDBProgress.h"

namespace orv {

frmUpdateDBProgress::frmUpdateDBProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      ui(new Ui::frmUpdateDBProgress) {
    ui->setupUi(this);
    setFixedSize(size());
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

frmUpdateDBProgress::~frmUpdateDBProgress() { delete ui; }

void frmUpdateDBProgress::SetStatus(const QString& sMessage) {
    ui->lblStatus->setText(sMessage);
    repaint();
}

// With UpdateDBSteps still 0, the bar's range is 0..0.
void frmUpdateDBProgress::SetProgress(qint32 lStep) {
    ui->pbrStatus->setMinimum(0);
    ui->pbrStatus->setMaximum(UpdateDBSteps);
    ui->pbrStatus->setValue(lStep);
    repaint();
}

}  // namespace orv
