// The dialog's hidden commands: single-report buttons on the tabs and the
// PDF path frame. They are built hidden and take no focus; a run they start
// reads the values as they stand (the criteria line and the preview flag of
// the last Preview or Print).
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "EditListRun.h"
#include "IndexBook.h"
#include "ReceptionIndex.h"
#include "Printform1.h"
#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"

namespace orv {

namespace {
template <class W> W* hiddenAt(W* w, const char* name, int x, int y, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(Screen::rect(x, y, width, height));
    w->setFocusPolicy(Qt::NoFocus);
    w->hide();
    return w;
}
QPushButton* hiddenButton(QWidget* parent, const char* name, const char* caption, int x, int y) {
    auto* b = hiddenAt(new QPushButton(QString::fromLatin1(caption), parent), name, x, y, 1800, 375);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
}  // namespace

void Printform1::buildHiddenCommands() {
    Command1 = hiddenButton(Frame4, "Command1", "Index Reports", 3060, 1500);
    Command2 = hiddenButton(FrmCharge, "Command2", "Customer Charge", 2800, 2200);
    Command7 = hiddenButton(FrmCharge, "Command7", "Customer Charge 2", 2800, 2650);
    Report1 = hiddenButton(Frame3, "Report1", "Fee and Reception Edit", 2700, 300);
    Report2 = hiddenButton(Frame2, "Report2", "Fee and Reception", 2700, 300);

    frmPdf = hiddenAt(new QFrame(this), "frmPdf", 300, 1200, 5000, 1500);
    frmPdf->setFrameShape(QFrame::Box);
    frmPdf->setAutoFillBackground(true);
    auto* label = new QLabel(QStringLiteral("Path for pdf file"), frmPdf);
    label->setObjectName(QStringLiteral("Label10"));
    label->setGeometry(Screen::rect(120, 120, 3000, 240));
    txtExportPath = new QLineEdit(frmPdf);
    txtExportPath->setObjectName(QStringLiteral("txtExportPath"));
    txtExportPath->setGeometry(Screen::rect(120, 420, 4700, 300));
    Command6 = new QPushButton(QStringLiteral("Browse"), frmPdf);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(Screen::rect(2400, 900, 1100, 375));
    Command5 = new QPushButton(QStringLiteral("OK"), frmPdf);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(Screen::rect(3700, 900, 1100, 375));
    for (QWidget* w : std::initializer_list<QWidget*>{txtExportPath, Command6, Command5}) w->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {Command6, Command5}) b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, [this] { runIndexReports(); });
    connect(Command2, &QPushButton::clicked, this, [this] { runChargeLayout(0); });
    connect(Command7, &QPushButton::clicked, this, [this] { runChargeLayout(1); });
    connect(Report1, &QPushButton::clicked, this, [this] { runEditList(params()); });
    connect(Report2, &QPushButton::clicked, this, [this] {
        if (!feeOpt[0]->isChecked() && !feeOpt[1]->isChecked() && !feeOpt[2]->isChecked()) return;
        runFeeReport(params());
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        const QString folder = run().dialogs->browseFolder(this, QStringLiteral("pdf file Path"));
        if (folder.isEmpty()) return;   // cancelled: the box keeps its text
        txtExportPath->setText(folder + QStringLiteral("/IndexRpt.pdf"));
        txtExportPath->repaint();
    });
    connect(Command5, &QPushButton::clicked, frmPdf, &QWidget::hide);
}

void Printform1::runIndexReports() {
    // The sorts by name, by recording date and by first letter are the index
    // book; the sort by reception number is the reception index. The 8.5 x 14
    // sort by grantor or grantee starts nothing from here.
    const ReportParams p = params();
    showWait(true);
    if (Option[0]->isChecked() || Option[1]->isChecked() || Option[3]->isChecked() || Option[4]->isChecked() ||
        Option[5]->isChecked() || Option[6]->isChecked())
        pdfIndex3(p, this);
    else if (Option[2]->isChecked())
        pdfIndex(p, this);
    showWait(false);
}

void Printform1::runChargeLayout(int layout) {
    // Detail (0) or Summary (1) whatever the tab's layout option shows.
    ReportParams p = params();
    p.optCCLayout = layout;
    Connected(appWindows().customerChargeReport, "customerChargeReport")(p, this, [this](bool on) { showWait(on); });
    showWait(false);
}

}  // namespace orv
