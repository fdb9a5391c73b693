// The configuration window's load, its modes and LoadFormMode. The frames'
// own handlers live in cdform_Paths.cpp, cdform_Users.cpp, cdform_Images.cpp and
// cdform_Export.cpp.
#include "admin/cdform.h"
#include "admin/SkipFailedStep.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/AdminWork.h"
#include "admin/ConfigPaths.h"
#include "core/Busy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/DataControl.h"
#include "entry/FieldEvents.h"
#include "entry/Navigation.h"
#include "platform/Screen.h"
#include "ui_cdform.h"

namespace orv {

namespace {
// The size of each mode's frame, indexed by lmMode from 0 to 5.
struct ModeFrame {
    int width, height;   // twips
};
// Modes 2 and 3 share frmExport, so their entries are equal.
constexpr ModeFrame kFrames[] = {{5535, 2145}, {6030, 2265}, {7095, 6735}, {7095, 6735}, {6945, 3345}, {7935, 3135}};

}  // namespace

cdform::cdform(QWidget* parent) : QDialog(parent), ui(new ::Ui::cdform) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // The three data sources are created before the Connect steps and LoadSteps, which use them.
    Data1 = new DataControl(QStringLiteral("Data1"), this);
    DataDept = new DataControl(QStringLiteral("DataDept"), this);
    DataFind = new DataControl(QStringLiteral("DataFind"), this);
    ConnectPaths();
    ConnectUsers();
    ConnectImages();
    ConnectExport();
    // Leaving the validation-date box rewrites its text through NormalizeDate.
    FieldEvents::of(ui->txtValidated)->lostFocus = [this] {
        ui->txtValidated->setText(NormalizeDate(ui->txtValidated->text()));
    };
    // LoadSteps runs last, after every frame's handlers are connected.
    LoadSteps();
}

cdform::~cdform() {
    // Releases the FieldEvents hooks registered for this window before the generated UI is
    // deleted.
    FieldEvents::releaseAll(this);
    delete ui;
}

void cdform::LoadSteps() {
    // Every mode frame and the wait panel start hidden; LoadFormMode shows only the frame of its
    // mode.
    for (QWidget* f : std::initializer_list<QWidget*>{ui->frmValid, ui->frmRestore, ui->frmExport, ui->fraMultiUser,
                                                     ui->frmPass, ui->frmWait})
        f->hide();
    ui->txtValidated->hide();
    ui->Command17->hide();
    ui->cmdCancel->hide();
    SkipFailedStep([&] {
        for (DataControl* d : {Data1, DataDept, DataFind}) d->setDatabase(&run().cnData);
    });
    cExportList.clear();
    // The Batch button shows only for this exact upper-case county name.
    if (run().sCountyName == QLatin1String("ESKELL COUNTY")) ui->Command17->show();
    SkipFailedStep([&] {
        QString value, amount;
        // GetOption fills two outputs; the date is taken from the second (amount).
        if (GetOption(QStringLiteral("VALIDATED"), value, amount)) ui->txtValidated->setText(NormalizeDate(amount));
    });
    ui->cboUserType->clear();
    ui->cboUserType->addItems({QStringLiteral("Supervisor"), QStringLiteral("User"), QStringLiteral("Restricted")});
    // Index -1 leaves no type selected until an account is shown.
    ui->cboUserType->setCurrentIndex(-1);
    FillPaths();
}

QWidget* cdform::modeFrame(int mode) const {
    switch (mode) {
    case 0: return ui->frmValid;
    case 1: return ui->frmRestore;
    case 2:
    case 3: return ui->frmExport;
    case 4: return ui->fraMultiUser;
    case 5: return ui->frmPass;
    default: return nullptr;
    }
}

QSize cdform::frameTwips(int mode) {
    // A mode outside 0 to 5 gives an empty QSize instead of indexing past kFrames.
    if (mode < 0 || mode > 5) return {};
    return {kFrames[mode].width, kFrames[mode].height};
}

void cdform::showWait(bool on) {
    // A call that repeats the current state does nothing, so every setOverrideCursor stays paired
    // with one restoreOverrideCursor.
    if (on == waiting_) return;
    waiting_ = on;
    if (on) {
        ui->frmWait->move(Screen::point(600, 300));
        ui->frmWait->raise();
        ui->frmWait->show();
        // Repaints at once so the panel is drawn before the long work keeps the event loop busy.
        ui->frmWait->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        ui->frmWait->hide();
        QApplication::restoreOverrideCursor();
    }
}

void LoadFormMode(int lmMode, QWidget* owner) {
    if (lmMode < 0 || lmMode > 5) return;
    // The toolbar may have stayed open across a login: the account is read again.
    if (!SupervisorAdmitted(owner)) return;
    // Any configuration window still loaded is removed before a new one is built.
    run().forms.unload<cdform>();
    auto* f = new cdform(owner);
    run().forms.adopt(f);
    // The QPointer detects whether the window was deleted while the set-up procedure or
    // processEvents ran.
    QPointer<cdform> form(f);
    f->lmMode = lmMode;
    // Mode 4 has no set-up call: its paths frame was already filled by FillPaths in LoadSteps.
    switch (lmMode) {
    case 0: f->DoPerm(); break;
    case 1: f->DoRestore(); break;
    case 2: f->DoExport(); break;
    case 3: f->DoNDRIN(); break;
    case 5: f->DoUserSetup(); break;
    default: break;
    }
    QApplication::processEvents();
    // When the window is gone, the function returns without sizing or showing anything.
    if (!form) return;
    QWidget* frame = f->modeFrame(lmMode);
    const QSize t = cdform::frameTwips(lmMode);
    frame->move(Screen::px(100), 0);
    frame->resize(Screen::size(t.width(), t.height()));
    // The window is the frame plus the margins. For mode 0 that is 5535 + 340 = 5875 by 2145 + 500
    // = 2645 twips.
    f->windowTwips_ = QSize(t.width() + kFrameMarginWidth, t.height() + kFrameMarginHeight);
    f->setFixedSize(Screen::size(f->windowTwips_.width(), f->windowTwips_.height()));
    frame->show();
    f->setModal(true);
    f->exec();
    // exec has returned once the window closed; the window is unloaded so the next call builds a
    // fresh one.
    run().forms.unload<cdform>();
}

}  // namespace orv
