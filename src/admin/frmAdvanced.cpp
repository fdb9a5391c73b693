/*
 * Builds the Advanced toolbar from AdvancedButtons, one tool button per entry laid out three to a
 * row, each remembering its key. A click turns the key into a command through CommandForKey, reads
 * the account's admission again, and dispatches to the configuration-mode hook, the release run or
 * the import/export window. ShowAdvancedToolbar keeps at most one toolbar through run().forms, and
 * closing it deletes it.
 */
#include "frmAdvanced.h"

#include "core/AppWindows.h"
#include "ui_frmAdvanced.h"

#include <QGridLayout>
#include <QStyle>
#include <QToolButton>
#include <map>

#include "admin/AdminWork.h"
#include "admin/AdvancedTools.h"
#include "admin/frmImportExport.h"
#include "core/Busy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "entry/Navigation.h"
#include "entry/Relations.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// Maps icon keys to standard style icons; an unknown key falls back to SP_FileIcon.
QStyle::StandardPixmap iconOf(const QString& key) {
    static const std::map<QString, QStyle::StandardPixmap> icons{
        {"link", QStyle::SP_DriveNetIcon},      {"check", QStyle::SP_DialogApplyButton},
        {"restore", QStyle::SP_BrowserReload},  {"export", QStyle::SP_DialogSaveButton},
        {"report", QStyle::SP_FileDialogDetailedView}, {"permissions", QStyle::SP_DirHomeIcon},
        {"related", QStyle::SP_FileLinkIcon},   {"xml", QStyle::SP_FileIcon}};
    const auto it = icons.find(key);
    return it == icons.end() ? QStyle::SP_FileIcon : it->second;
}

}  // namespace

frmAdvanced::frmAdvanced(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::frmAdvanced>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->edgeBorder->setFrameType(2);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* grid = new QGridLayout(ui->tbrTools);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QList<AdvancedButton>& buttons = AdvancedButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        auto* b = new QToolButton(ui->tbrTools);
        b->setObjectName(buttons[i].key);
        b->setText(buttons[i].caption);
        b->setIcon(style()->standardIcon(iconOf(buttons[i].icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // Each button gets a fixed size from Screen::size, and its caption is fitted to 6 pixels
        // less than the button's width.
        b->setFixedSize(Screen::size(1830, 540));
        FitCaption(b, b->width() - 6);
        const QString key = buttons[i].key;
        // The key is copied into the lambda, so each button keeps its own.
        connect(b, &QToolButton::clicked, this, [this, key] { tbrTools_ButtonClick(key); });
        // Button i goes to row i / 3, column i % 3; for example, the fifth button (i = 4) lands at
        // row 1, column 1.
        grid->addWidget(b, i / 3, i % 3, Qt::AlignLeft | Qt::AlignTop);
    }
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmAdvanced::cmdClose_Click);
}

frmAdvanced::~frmAdvanced() = default;

void frmAdvanced::tbrTools_ButtonClick(const QString& key) {
    const AdvancedCommand c = CommandForKey(key);
    // Unknown keys do nothing, and BackupDb reports that it is not implemented; both happen before
    // any admission check.
    if (c.action == AdvancedAction::None) return;
    if (c.action == AdvancedAction::BackupDb) {
        NotYetImplemented();
        return;
    }
    // The toolbar stays open across a Login: the account is read again at every button.
    if (!SupervisorAdmitted(this)) return;
    switch (c.action) {
    case AdvancedAction::ConfigurationMode:
        // Calls the configurationMode hook from appWindows with this window and the command's
        // mode.
        Connected(appWindows().configurationMode, "configurationMode")(this, c.mode);
        break;
    case AdvancedAction::ReleaseRelated: DoReleaseRelated(); break;
    case AdvancedAction::ImportExport: ShowImportExport(this); break;
    default: break;
    }
}

void frmAdvanced::DoReleaseRelated() {
    Message m;
    m.title = kAppTitle;
    m.text = QStringLiteral("This process will release all documents that relate to documents with the power to "
                            "release that have not yet been released.\r\n\r\nWould you like to release these "
                            "documents?");
    m.icon = MsgIcon::Exclamation;
    m.buttons = MsgButtons::YesNo;
    m.defaultButton = 1;
    if (run().dialogs->message(this, m) != MsgResult::Yes) return;
    ReleaseRunResult result;
    QString failure;
    {
        // The hourglass is scoped to the run, so it is gone before any message box appears.
        BusyPointer hourglass;
        // An error the run reports and an exception it throws both end up in `failure`, shown
        // together with result.count.
        try {
            result = ReleaseRelated(run().cnData, run().sDataPath, *run().clock);
            failure = result.error;
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("The release run stopped after %1 documents: %2").arg(result.count).arg(failure),
               MsgButtons::OK, MsgIcon::Critical, std::nullopt, this);
        return;
    }
    MsgBox(QStringLiteral("Released %1 documents.").arg(result.count), MsgButtons::OK, MsgIcon::Information,
           std::nullopt, this);
}

void frmAdvanced::cmdClose_Click() { close(); }

// An open toolbar is reused and raised. A new one is centred on its owner, and WA_DeleteOnClose
// destroys it on close, so the next call builds a fresh one.
frmAdvanced* ShowAdvancedToolbar(QWidget* owner) {
    frmAdvanced* w = run().forms.find<frmAdvanced>();
    if (!w) {
        w = new frmAdvanced(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        run().forms.adopt(w);
        if (owner) w->move(owner->geometry().center() - w->rect().center());
    }
    w->show();
    w->raise();
    return w;
}

}  // namespace orv
