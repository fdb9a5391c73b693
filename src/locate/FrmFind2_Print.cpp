// Print > Locate and Print > Tract Index: the result grid copied into the
// printout's own rows, laid out, and shown in a keyed preview from which
// the clerk prints. A copy that fails ends the command with its error and
// opens no preview.
#include <QApplication>

#include "core/Busy.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/DataGrid.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"
#include "locate/LocatePrintout.h"
#include "locate/TractIndexPrintout.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {

const QString kLocateKey = QStringLiteral("rptLocatePrint");
const QString kLocateTitle = QStringLiteral("Fee & Reception Edit Report");
const QString kTractKey = QStringLiteral("rptTract14");
const QString kTractTitle = QStringLiteral("Tract Index Report");

// Runs a printout's work; false (the clerk told why, or he cancelled while
// the database was busy) when it did not finish.
bool printoutStep(QWidget* owner, const std::function<void()>& work) {
    QString error;
    try {
        return RetryWhileBusy(owner, work);
    } catch (const DbError& e) {
        error = e.description();
    } catch (const report::RunError& e) {
        error = e.text();
    }
    MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, owner);
    return false;
}

}  // namespace

QList<QStringList> FrmFind2::GridText() const {
    const FlexGrid* grid = ui->GridLegal;
    QList<QStringList> text;
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList line;
        for (int c = 0; c < grid->cols(); ++c) line << grid->textMatrix(r, c);
        text << line;
    }
    return text;
}

void FrmFind2::ShowWaitDisplay() {
    ui->frmFind->show();
    ui->DbGridGrantor->hide();
    ui->GridLegal->hide();
    ui->frmWait->show();
    setCursor(Qt::WaitCursor);
    ui->frmWait->repaint();
}

// Back to the result list the printout was made from.
void FrmFind2::EndWaitDisplay() {
    unsetCursor();
    ui->frmWait->hide();
    ui->frmFind->hide();
    ui->GridLegal->show();
}

void FrmFind2::MenuLocate2_Click() { PrintResults(false); }

void FrmFind2::mnuTractFast_Click() { PrintResults(true); }

void FrmFind2::PrintResults(bool tract) {
    if (!ui->GridLegal->isVisible()) return;
    const locate::GridText grid = GridText();
    ShowWaitDisplay();
    if (!locate::GridHasLines(grid)) {
        EndWaitDisplay();
        return;
    }
    report::PageList pages;
    const bool made = printoutStep(this, [&] {
        const locate::PrintoutHeading heading = locate::MakeHeading(
            run().reportParams.values(), ui->srchOpt1->currentText(), run().sCountyName, run().clock->now(), grid);
        if (tract) {
            locate::rptTract14 report(run().cnData, heading, OptionValue(QStringLiteral("GRIDLBL1")),
                                      OptionValue(QStringLiteral("GRIDLBL2")), locate::TractRows(run().cnData, grid));
            pages = report.run(ReportServices());
        } else {
            locate::rptLocatePrint report(heading, locate::LocateRows(run().cnData, grid));
            pages = report.run(ReportServices());
        }
    });
    if (made) ReportOut().preview(pages, tract ? kTractKey : kLocateKey, tract ? kTractTitle : kLocateTitle, nullptr);
    EndWaitDisplay();
}

}  // namespace orv
