// The instrument view's commands: renaming instrument codes in the recorded
// documents and party rows, and copying the instruments' groups into the
// documents.
#include <QApplication>
#include <QPushButton>

#include "admin/CodeTables.h"
#include "admin/FrmTables.h"
#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"
#include "ui_FrmTables.h"

namespace orv {

namespace {
// The window disabled under the hourglass for a write; enabled again
// however the write ends.
class Working {
public:
    // Disables the window and sets the wait cursor for the life of the object, so a return or an
    // exception out of the write undoes both.
    explicit Working(QWidget* w) : w_(w) {
        w_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Working() {
        QApplication::restoreOverrideCursor();
        w_->setEnabled(true);
    }

private:
    QWidget* w_;
};
}  // namespace

// The instrument grid is refreshed and rebound whatever ChangeInstrumentFile did, including a
// refusal or a cancel.
void FrmTables::cmdChangeInstrumentFile_Click() {
    ChangeInstrumentFile();
    DataType->refreshQuietly();
    ui->DBGridInstrument->setDataControl(DataType);
}

void FrmTables::ChangeInstrumentFile() {
    if (RefusedToReadOnlyUser(this)) return;
    if (MsgBox(QStringLiteral("Are you Sure you want to change the oldname instrument types?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), this) != MsgResult::Yes)
        return;
    if (MsgBox(QStringLiteral("Are you Sure?"), MsgButtons::YesNo, MsgIcon::None, QString(), this) != MsgResult::Yes)
        return;
    // Points Data1, which both DBGrid1 and DBGrid2 show, at the instrument table.
    Data1->setRecordSource(QStringLiteral("SELECT * FROM instrument ORDER BY rowid"));
    Data1->refreshQuietly();
    QList<PendingRename> renames;
    try {
        renames = PendingRenames(run().cnData);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The instrument types could not be read: ") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation, QString(), this);
        return;
    }
    // Each rename is asked on its own: Cancel stops the rest, No skips this one. Working is scoped
    // to one rename, so the window is enabled again before the next question or error.
    for (const PendingRename& r : renames) {
        const MsgResult answer = MsgBox(RenameQuestion(r), MsgButtons::YesNoCancel, MsgIcon::None, QString(), this);
        if (answer == MsgResult::Cancel) return;
        if (answer != MsgResult::Yes) continue;
        try {
            Working working(this);
            // When RetryWhileBusy returns false, the remaining renames are not offered.
            if (!RetryWhileBusy(this, [&] { RenameInstrumentCode(run().cnData, r); })) return;
        } catch (const DbError& e) {
            MsgBox(QStringLiteral("The documents of ") + r.oldName + QStringLiteral(" were not changed to ") +
                       r.newName + QStringLiteral(": ") + e.description(),
                   MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            return;
        }
    }
}

void FrmTables::cmdUpdateGroups_Click() {
    // A group being typed reaches the table first.
    ui->DBGridInstrument->commitOpenEditor();
    ui->DBGridInstrument->commitPendingEdit();
    UpdateGroups();
}

void FrmTables::UpdateGroups() {
    if (RefusedToReadOnlyUser(this)) return;
    if (MsgBox(QStringLiteral("Would you like to update all documents to reflect the new group names?"),
               MsgButtons::YesNo, MsgIcon::Question, QString(), this) != MsgResult::Yes)
        return;
    try {
        Working working(this);
        // "Update complete!" is reached only when this succeeded; a false return or a DbError
        // leaves without it.
        if (!RetryWhileBusy(this, [&] { UpdateDocumentGroups(run().cnData); })) return;
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The groups were not updated: ") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation, QString(), this);
        return;
    }
    MsgBox(QStringLiteral("Update complete!"), MsgButtons::OK, MsgIcon::Information, QString(), this);
}

}  // namespace orv
