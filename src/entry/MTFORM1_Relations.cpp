// The entry window's related documents: the existence check when the
// relation grid loses the focus, the release offer and the "Release" button,
// the look-up of a number by book and page, the "Relates From" list in the
// Locate window and the "To" jump. Marks written while a new number is
// entered name the window's entry key until the save.
#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPalette>
#include <QRegularExpression>

#include "MTFORM1.h"
#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DataGrid.h"
#include "entry/Relations.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

const QString kSaveFirst =
    QStringLiteral("Please save changes to the current document before jumping to a related document.");

int columnOf(const DataControl* dc, const QString& name) {
    return int(dc->columns().indexOf(QRegularExpression(QStringLiteral("^") + name + QStringLiteral("$"),
                                                        QRegularExpression::CaseInsensitiveOption)));
}

}  // namespace

void MTFORM1::ConnectRelations() {
    // Tab leaves the grid; the arrow keys move between cells.
    ui->GridRelate->setTabKeyNavigation(false);
    ui->GridRelate->setEditorTabFollowsGrid(true);
    // Every committed cell completes its row: the page padded, the hidden
    // cells taken from the number, book and page boxes, empty cells empty text.
    ui->GridRelate->beforeCommit = [this](CellCommit& c) {
        return CompleteRelateRow(c.values) ? CommitOutcome::Write : CommitOutcome::Refuse;
    };
    // The focus keeper: the clerk's change of the selection (a click on a
    // cell or a record selector) brings the focus to the grid; the window's
    // own loads of rows leave the focus where it is.
    connect(ui->GridRelate->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (QApplication::mouseButtons() == Qt::NoButton) return;
        QWidget* f = QApplication::focusWidget();
        if (f != ui->GridRelate && !ui->GridRelate->isAncestorOf(f)) ui->GridRelate->setFocus();
    });
    // The grid or its cell editor losing the focus to another control of
    // this window (not to a message box or another window). The check runs
    // once the cell being committed as the focus leaves is written (or
    // refused), so that it reads the row as stored.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inGrid = [this](QWidget* w) { return w && (w == ui->GridRelate || ui->GridRelate->isAncestorOf(w)); };
        if (inGrid(old) && !inGrid(now) && now && now->window() == this)
            QMetaObject::invokeMethod(
                this,
                [this, inGrid] {
                    if (!inGrid(QApplication::focusWidget())) GridRelate_LostFocus();
                },
                Qt::QueuedConnection);
    });
    connect(ui->LookRelate, &QPushButton::clicked, this, &MTFORM1::LookRelate_Click);
    connect(ui->Command12, &QPushButton::clicked, this, &MTFORM1::Command12_Click);
    connect(ui->CmdRelateTo, &QPushButton::clicked, this, &MTFORM1::CmdRelateTo_Click);
    connect(ui->CmdRelateFrm, &QPushButton::clicked, this, &MTFORM1::CmdRelateFrm_Click);
}

QString MTFORM1::CurrentRelateNumber() const {
    const QModelIndex current = ui->GridRelate->currentIndex();
    if (!current.isValid()) return {};
    const int column = columnOf(DataGridRelate, QStringLiteral("RelateToNumber"));
    if (current.column() == column) return ui->GridRelate->currentCellText();
    return current.row() < DataGridRelate->rowCount() ? DataGridRelate->value(current.row(), column).toString()
                                                      : QString();
}

bool MTFORM1::MarkReferencedReleased(const QString& referenced) {
    const bool entering = recordState() == kStateNew;
    const QString releasing = entering ? entryKey_ : ui->TextRNumber->text();
    std::optional<QVariant> before;
    RetryWhileBusy(this, [&] { before = MarkReleased(run().cnData, referenced, releasing); });
    if (!before) return false;
    // The first mark of this entry keeps the value to give back.
    if (entering && !keyedReleaseMarks_.contains(referenced)) keyedReleaseMarks_.insert(referenced, *before);
    return true;
}

void MTFORM1::TakeBackReleaseMarks() {
    if (keyedReleaseMarks_.isEmpty()) return;
    try {
        RetryWhileBusy(this, [&] {
            Transaction tx(run().cnData);
            for (auto it = keyedReleaseMarks_.constBegin(); it != keyedReleaseMarks_.constEnd(); ++it)
                TakeBackMark(run().cnData, it.key(), entryKey_, it.value());
            tx.commit();
        });
    } catch (const DbError&) {
        // Left under the key; the next start on this computer clears them.
    }
    keyedReleaseMarks_.clear();
}

void MTFORM1::GridRelate_LostFocus() {
    if (IsReadOnlyUser()) return;
    const QString n = CurrentRelateNumber();
    if (n.isEmpty()) return;
    Database& db = run().cnData;
    try {
        if (!DocumentExists(db, n)) {
            MsgBox(QStringLiteral("Document ") + n + QStringLiteral(" does not exist!"), MsgButtons::OK,
                   MsgIcon::None, std::nullopt, this);
            return;
        }
        // The offer: only for a type whose power is exactly RELEASE.
        const std::optional<QString> power = InstrumentPower(db, ui->ListType->currentText());
        if (!power || *power != QLatin1String("RELEASE")) return;
        if (MsgBox(QStringLiteral("Mark ") + n + QStringLiteral(" Released by ") + ui->TextRNumber->text() +
                       QStringLiteral("?"),
                   MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) != MsgResult::Yes)
            return;
        if (!MarkReferencedReleased(n))
            MsgBox(QStringLiteral("Document not found!"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    } catch (const DbError&) {
        // A failed step ends the check; nothing is marked.
    }
}

void MTFORM1::Command12_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Command12"))) return;
    const QString n = CurrentRelateNumber();
    if (MsgBox(QStringLiteral("Mark ") + n + QStringLiteral(" Released by ") + ui->TextRNumber->text() +
                   QStringLiteral("?"),
               MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) != MsgResult::Yes)
        return;
    Database& db = run().cnData;
    try {
        const std::optional<QString> power = InstrumentPower(db, ui->ListType->currentText());
        if (!power) {
            MsgBox(QStringLiteral("Instrument Type not found in instrument table!"), MsgButtons::OK, MsgIcon::None,
                   std::nullopt, this);
            return;
        }
        if (*power != QLatin1String("RELEASE") &&
            MsgBox(QStringLiteral("This Instrument can not release! Mark document released anyway?"),
                   MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) != MsgResult::Yes)
            return;
        if (!MarkReferencedReleased(n))
            MsgBox(QStringLiteral("Document not found!"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    }
}

void MTFORM1::LookRelate_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("LookRelate"))) return;
    ui->GridRelate->commitOpenEditor();
    const QModelIndex current = ui->GridRelate->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    if (row < 0 || row >= DataGridRelate->rowCount()) return;
    const QString book = DataGridRelate->value(row, columnOf(DataGridRelate, QStringLiteral("RelateToBook"))).toString();
    const QString page = DataGridRelate->value(row, columnOf(DataGridRelate, QStringLiteral("RelateToPage"))).toString();
    if (book.isEmpty() && page.isEmpty()) return;
    QString found;
    try {
        found = NumberAtBookPage(run().cnData, book, page);
    } catch (const DbError&) {
        return;  // nothing is put in on a failed look-up
    }
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("No Documents found!"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    ui->GridRelate->setFocus();
    ui->GridRelate->updateCell(row, QStringLiteral("RelateToNumber"), found);
}

void MTFORM1::CmdRelateTo_Click() {
    if (recordState() == kStateEditing) {
        MsgBox(kSaveFirst, MsgButtons::OK, MsgIcon::Information, std::nullopt, this);
        return;
    }
    QWidget* locate = Connected(appWindows().locateWindow, "locateWindow")();
    auto* results = locate->findChild<DataControl*>(QStringLiteral("DataImage"));
    auto* grid = locate->findChild<QWidget*>(QStringLiteral("DbGridGrantor"));
    if (!results || !grid) return;
    if (auto* frame = locate->findChild<QWidget*>(QStringLiteral("frmFind"))) frame->hide();
    if (auto* legal = locate->findChild<QWidget*>(QStringLiteral("GridLegal"))) legal->hide();
    grid->show();
    QPalette red = grid->palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    grid->setPalette(red);
    locate->move(pos());
    locate->resize(size());
    locate->show();
    locate->raise();
    hide();
    results->setRecordSource(RelatesFromSource(), RelatesFromParams(ui->TextRNumber->text()));
    try {
        results->refresh();
    } catch (const DbError&) {
        results->setRecordSource(RelatesFromSource(), RelatesFromParams(QString()));
        results->refreshQuietly();
    }
    if (results->rowCount() == 0)
        MsgBox(QStringLiteral("Whoops! No Records found for this Search"), MsgButtons::OK, MsgIcon::Exclamation,
               QString(), locate);
}

void MTFORM1::CmdRelateFrm_Click() {
    const QString state = recordState();
    if (state == kStateEditing || state == kStateNew) {
        MsgBox(kSaveFirst, MsgButtons::OK, MsgIcon::Information, std::nullopt, this);
        return;
    }
    const QString t = CurrentRelateNumber();
    if (t.isEmpty()) return;
    OpenFoundDocument(t);
}

}  // namespace orv
