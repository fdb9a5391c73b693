/*
 * A fixed-size dialog with nine caption rows, each a right-aligned label and a box. The boxes are
 * filled from stored preferences at construction, and OK writes them all back in one transaction
 * before closing. Boxes are matched to PT55CaptionKeys() by position, so the rows table and that
 * key list must keep the same order, and the key list must not hold more entries than there are
 * rows. Cancel and the title-bar close drop any edits.
 */
#include "reports/frmPT55Headers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Database.h"
#include "platform/Screen.h"
#include "reports/FormHelpers.h"
#include "reports/rptPT55.h"

namespace orv {

frmPT55Headers::frmPT55Headers(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPT55Headers"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PT55 Legal Field Captions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4815), px(4470));
    struct Row {
        const char* box;
        const char* caption;
    };
    // Row order is the index order LoadData and SaveData use against PT55CaptionKeys(), so
    // reordering here moves captions into the wrong boxes.
    static const Row rows[] = {{"txtLot", "Lot:"},   {"txtBlock", "Block:"}, {"txtCity", "City:"},
                               {"txtSub", "Sub:"},   {"txtTwp", "Twp:"},     {"txtRge", "Rge:"},
                               {"txtSec", "Sec:"},   {"txtLegal", "Legal:"}, {"txtNotes", "Notes:"}};
    // Each row sits 465 below the last: 195, 660, 1125 and so on down to the ninth at 195 + 8 ×
    // 465 = 3915.
    int top = 195;
    for (const Row& r : rows) {
        auto* l = new QLabel(QLatin1String(r.caption), this);
        l->setGeometry(px(120), px(top), px(990 - 120) - 4, px(285));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(r.box));
        e->setGeometry(px(990), px(top), px(2130), px(285));
        boxes_ << e;
        top += 465;
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(3360), px(195), px(1215), px(375));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(3360), px(660), px(1215), px(375));
    // With no auto-default button, Enter cannot click OK or Cancel through QDialog.
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The window stays open with the edits intact when the user is refused or the save fails.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!RefusedToReadOnlyUser(this) && SaveData()) close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // Runs after the loop, since it indexes boxes_.
    LoadData();
}

// Swallowing Esc keeps QDialog from rejecting, so only the buttons or the title bar close the
// window.
void frmPT55Headers::keyPressEvent(QKeyEvent* e) {
    // Neither Enter nor Esc answers for a button here.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmPT55Headers::LoadData() {
    const QList<PT55CaptionKey>& keys = PT55CaptionKeys();
    try {
        // The first error stops the loop, so boxes after the failing key keep their empty text.
        for (int i = 0; i < keys.size(); ++i) boxes_[i]->setText(ReadPref(run().cnData, QLatin1String(keys[i].pref)));
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    }
}

bool frmPT55Headers::SaveData() {
    const QList<PT55CaptionKey>& keys = PT55CaptionKeys();
    try {
        // commit() is reached only after every WritePref in the lambda has returned; an error
        // thrown part way leaves the transaction uncommitted.
        return RetryWhileBusy(this, [&] {
            Database& db = run().cnData;
            Transaction tx(db);
            for (int i = 0; i < keys.size(); ++i) WritePref(db, QLatin1String(keys[i].pref), boxes_[i]->text());
            tx.commit();
        });
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return false;
    }
}

// WA_DeleteOnClose means each call builds a fresh window that rereads the preferences. Application
// modality blocks every other window, not only `owner`.
void ShowPT55Headers(QWidget* owner) {
    auto* w = new frmPT55Headers(owner);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace orv
