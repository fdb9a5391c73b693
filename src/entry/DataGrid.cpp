/*
 * Shows a DataControl's rows in a table view and turns the clerk's edits into writes.
 * DataGridModel reads the data control for display: it formats money and yyyy-mm-dd dates, adds a
 * trailing "*" row for new entries when adding is allowed, and routes each edit to the grid.
 * Without a beforeCommit hook, each cell is written at once through updateCell or addRow. With the
 * hook, commitCell gathers the row's typed cells and commitRow lets the hook refuse them, keep
 * them pending in the grid, or have them written. A pending edit shows in place of the stored
 * value and is committed again when the cursor leaves its row.
 */
#include "DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "DataControl.h"
#include "core/Busy.h"
#include "core/ColumnSamples.h"
#include "core/RunContext.h"
#include "platform/Money.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// A property on a line editor that holds the text it opened with, so setModelData can spot an
// editor nobody changed.
const char* const kShownText = "orv_shownText";

bool sameValue(const QVariant& a, const QVariant& b) {
    // A Null and "" differ; otherwise values compare as text, so 5 and "5" count as the same.
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

}  // namespace

// The grids' cell editors: the text limit of the grid, no commit of an
// editor the clerk did not change (grids with a commit hook), and Tab
// following the grid's Tab setting where the grid asks for it.
class DataGridDelegate : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // A limit of 0 or less leaves the editor unlimited.
        if (auto* line = qobject_cast<QLineEdit*>(w); line && grid_->cellTextLimit() > 0)
            line->setMaxLength(grid_->cellTextLimit());
        return w;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) editor->setProperty(kShownText, line->text());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (grid_->beforeCommit) {
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (line && line->text() == editor->property(kShownText).toString()) {
                // An unchanged editor counts as written, so Tab moves on without asking the hook.
                grid_->lastCommitWritten_ = true;   // nothing to write
                return;
            }
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        // Tab is handled here only when the grid asks for it. The cell is committed first, and the
        // result decides where the cursor goes.
        if (editor && event->type() == QEvent::KeyPress && grid_->editorTabFollowsGrid()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                Q_EMIT commitData(editor);
                if (!grid_->lastCommitWritten()) {
                    // A refused or kept cell: the cursor stays where the commit put it.
                    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                } else if (grid_->tabKeyNavigation()) {
                    Q_EMIT closeEditor(editor, back ? QAbstractItemDelegate::EditPreviousItem
                                                    : QAbstractItemDelegate::EditNextItem);
                } else {
                    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                    // The grid's own Tab navigation is off here. Once the editor has closed, Tab
                    // is passed to the grid itself, but only while focus is still inside it.
                    QWidget* focus = QApplication::focusWidget();
                    if (focus == grid_ || grid_->isAncestorOf(focus)) {
                        QKeyEvent pass(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, key->modifiers());
                        QCoreApplication::sendEvent(grid_, &pass);
                    }
                }
                // The key is consumed, so the editor never sees this Tab.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid* grid_;
};

DataGridModel::DataGridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_->dc_) return 0;
    // With adding allowed, one extra row is shown for typing a new entry. For example, 3 rows show
    // as 4, and the fourth is headed "*".
    return grid_->dc_->rowCount() + (grid_->allowAddNew_ && grid_->dc_->isOpen() ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_->dc_) return 0;
    return int(grid_->dc_->columns().size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool money = grid_->isMoneyColumn(index.column());
    if (role == Qt::TextAlignmentRole && money) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    QVariant v = grid_->dc_->value(index.row(), index.column());
    // A pending edit for this row is shown in place of the stored value.
    const QVariant kept = grid_->pendingValue(index.row(), index.column());
    if (kept.isValid()) v = kept;   // shown as typed
    if (v.isNull()) return QString();
    // Only stored money values are formatted; a pending money edit stays exactly as typed.
    if (money && !kept.isValid()) return Money::fromColumn(v).toString2();
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    // A stored date shows as the window's boxes show dates.
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString) {
        static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
        const auto m = iso.match(v.toString());
        // A yyyy-mm-dd text is reordered to mm/dd/yyyy for display only; the edit role still gets
        // the stored text.
        if (m.hasMatch()) return m.captured(2) + '/' + m.captured(3) + '/' + m.captured(1);
    }
    return v;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation o, int role) const {
    // Other windows read a column by its name, whatever caption it shows.
    if (role == Qt::UserRole && o == Qt::Horizontal) return grid_->dc_ ? grid_->dc_->columns().value(section) : QString();
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) {
        // The row just past the data control's rows is the new-entry row; the other rows are
        // numbered from 1.
        if (grid_->dc_ && section == grid_->dc_->rowCount()) return QStringLiteral("*");
        return section + 1;
    }
    return grid_->columnCaption(section);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!index.isValid() || !grid_->dc_) return f;
    const bool newRow = index.row() >= grid_->dc_->rowCount();
    // The new-entry row can be edited only when adding is allowed, and stored rows only when
    // updating is allowed.
    if ((newRow && grid_->allowAddNew_) || (!newRow && grid_->allowUpdate_)) f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !grid_->dc_) return false;
    const QString column = grid_->dc_->columns().value(index.column());
    // With the hook, every edit goes through commitCell, which tells new and stored rows apart
    // itself.
    if (grid_->beforeCommit) return grid_->commitCell(index.row(), column, value);
    if (index.row() >= grid_->dc_->rowCount()) {
        // Empty text typed into the new-entry row writes nothing.
        if (value.toString().isEmpty()) return false;
        return grid_->addRow({{column, value}});
    }
    return grid_->updateCell(index.row(), column, value);
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this)) {
    setModel(model_);
    setItemDelegate(new DataGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(80);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(24);
    // A section made narrower, hidden or shown, or sections made anew, are
    // checked against their floors at the next showing of rows.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { widthsChecked_ = false; });
    // A new set of sections forces a full layout on the next reload.
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] {
        laidOut_ = false;
        widthsChecked_ = false;
    });
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setDataControl(DataControl* dc) {
    if (dc_) disconnect(dc_, nullptr, this, nullptr);
    dc_ = dc;
    laidOut_ = false;
    // Every refresh or close of the data control reloads the grid.
    if (dc_) connect(dc_, &DataControl::refreshed, this, &DataGrid::reload);
    reload();
}

void DataGrid::reload() {
    // Rows shown again: an edit kept for the rows shown before is forgotten.
    pending_.reset();
    // The model reset makes the view ask again for rows, columns and captions.
    model_->reset();
    // The header keeps its sections across a reset while their number stays:
    // under the same columns its hiding, stretching and order stand.
    const QStringList columns = dc_ ? dc_->columns() : QStringList();
    // With the same columns as the last layout, their hiding, stretch and order are kept. Widths
    // are checked again only after a resize or a change in header visibility.
    if (laidOut_ && columns == laidOutColumns_) {
        if (!widthsChecked_ || widthsHeaderHidden_ != horizontalHeader()->isHidden()) widenColumns();
        return;
    }
    bool stretched = false;
    for (int c = 0; c < model_->columnCount(); ++c) {
        setColumnHidden(c, hidden_.contains(c));
        // A name column takes the width that the others leave.
        const bool name = dc_ && dc_->columns().value(c).compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
        horizontalHeader()->setSectionResizeMode(c, name ? QHeaderView::Stretch : QHeaderView::Interactive);
        stretched = stretched || name;
    }
    // When no column is named "Name", the last section takes the spare width instead.
    horizontalHeader()->setStretchLastSection(!stretched);
    // With a shown-columns list, every other column is hidden and the listed ones are moved into
    // the list's order. A listed name missing from the columns is skipped; for example, {"Book",
    // "Page"} puts Book first and Page second.
    if (!shown_.isEmpty() && dc_) {
        QHeaderView* header = horizontalHeader();
        for (int c = 0; c < columns.size(); ++c)
            setColumnHidden(c, !shown_.contains(columns[c], Qt::CaseInsensitive));
        int place = 0;
        for (const QString& name : shown_) {
            int c = -1;
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i].compare(name, Qt::CaseInsensitive) == 0) c = i;
            if (c < 0) continue;
            header->moveSection(header->visualIndex(c), place++);
        }
    }
    laidOutColumns_ = columns;
    laidOut_ = true;
    widenColumns();
}

// Every shown column at least as wide as its caption and its sample; the
// recording numbers' length is read once, when a grid first shows one.
void DataGrid::widenColumns() {
    if (!dc_) return;
    QHeaderView* header = horizontalHeader();
    // Floors measured under another font are thrown away.
    if (font() != floorsFont_ || header->font() != floorsHeaderFont_) {
        floors_.clear();
        floorsFont_ = font();
        floorsHeaderFont_ = header->font();
    }
    const QStringList& columns = dc_->columns();
    for (int c = 0; c < columns.size() && c < model_->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        const QString caption = columnCaption(c);
        // The key joins the column name and the caption with a unit separator, so a column given a
        // new caption is measured anew.
        const QString floorKey = columns[c] + QChar(u'\x1f') + caption;
        auto floor = floors_.find(floorKey);
        if (floor == floors_.end()) {
            // A column with no sample of its own is looked up by its caption instead.
            const QString key = ColumnSample(columns[c], 1).isEmpty() ? caption : columns[c];
            // The number length is worked out once per grid. It stays 6 when the database is
            // closed or refuses the read.
            if (numberLength_ < 0 && HoldsRecordingNumbers(key)) {
                numberLength_ = 6;
                if (Database* db = dc_->database(); db && db->isOpen()) try {
                        numberLength_ = RecordingNumberLength(*db);
                    } catch (const DbError&) {
                    }
            }
            const QString sample = ColumnSample(key, std::max(numberLength_, 1));
            // Each floor stores the header's size hint and the width of the sample text, or 0 when
            // there is no sample.
            floor = floors_.insert(floorKey,
                                   {header->sectionSizeHint(c), sample.isEmpty() ? 0 : Screen::cellWidth(this, sample)});
        }
        Screen::widenColumnTo(this, c, floor->header, floor->sample);
    }
    widthsChecked_ = true;
    widthsHeaderHidden_ = header->isHidden();
}

void DataGrid::changeEvent(QEvent* e) {
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
        // A new style or font changes the measured widths, so the floors are measured again.
        floors_.clear();
        widthsChecked_ = false;
    }
    QTableView::changeEvent(e);
}

void DataGrid::setShownColumns(const QStringList& names) {
    shown_ = names;
    laidOut_ = false;
    reload();
}

void DataGrid::setMoneyColumns(const QStringList& names) {
    money_ = names;
    model_->reset();
}

bool DataGrid::isMoneyColumn(int column) const {
    return dc_ && !money_.isEmpty() && money_.contains(dc_->columns().value(column), Qt::CaseInsensitive);
}

bool DataGrid::storeMoney(QVariantMap& values) {
    if (money_.isEmpty()) return true;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Only texts in money columns are converted; other values pass through unchanged.
        if (!money_.contains(it.key(), Qt::CaseInsensitive) || it.value().typeId() != QMetaType::QString) continue;
        const QString text = it.value().toString();
        if (text.trimmed().isEmpty()) {
            // A blank amount is stored as a typed Null.
            it.value() = QVariant(QMetaType::fromType<qlonglong>());   // Null
            continue;
        }
        const std::optional<Money> amount = Money::parse(text);
        // One amount that cannot be read stops the whole write, after a message to the clerk.
        if (!amount) {
            MsgBox(QStringLiteral("\"") + text + QStringLiteral("\" is not an amount of money."), MsgButtons::OK,
                   MsgIcon::Exclamation, std::nullopt, this);
            return false;
        }
        it.value() = amount->toColumn();
    }
    return true;
}

void DataGrid::setAllowAddNew(bool on) {
    if (on == allowAddNew_) return;
    allowAddNew_ = on;
    model_->reset();
}
void DataGrid::setAllowDelete(bool on) { allowDelete_ = on; }
void DataGrid::setAllowUpdate(bool on) { allowUpdate_ = on; }

void DataGrid::setColumnCaption(const QString& column, const QString& caption) {
    // Captions are keyed by the lower-case column name, so the lookup in columnCaption ignores
    // case.
    captions_[column.toLower()] = caption;
    model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, model_->columnCount() - 1));
    widenColumns();
}

QString DataGrid::columnCaption(int column) const {
    if (!dc_) return {};
    const QString name = dc_->columns().value(column);
    return captions_.value(name.toLower(), name);
}

void DataGrid::hideDataColumn(int column) {
    // The hidden column is remembered by its index, so the next full layout hides it again.
    if (!hidden_.contains(column)) hidden_ << column;
    laidOut_ = false;
    setColumnHidden(column, true);
}

// A write of the grid: a busy database is asked about (Retry, Cancel); a
// refused write shows the database's reason. False when nothing was written.
bool DataGrid::write(const std::function<void()>& work) {
    try {
        // RetryWhileBusy's result gives the false case when the clerk cancels a busy database.
        return RetryWhileBusy(this, work);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return false;
    }
}

bool DataGrid::addRow(QVariantMap values) {
    if (!allowAddNew_ || !dc_ || dc_->table().isEmpty()) return false;
    if (beforeCommit) {
        // The cell the row is typed through: its name, when it has one.
        QString column = values.isEmpty() ? QString() : values.firstKey();
        // With the hook, the row goes through commitRow as if typed into a cell. That cell is the
        // Name column when there is one, otherwise the map's first key in sorted order.
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) column = it.key();
        commitRow(true, dc_->rowCount(), column, values);
        return lastCommitWritten_;
    }
    if (!storeMoney(values)) return false;
    if (beforeInsert && !beforeInsert(values)) return false;
    // After the insert the data control is read again, so the new row and its rowid appear.
    if (!write([&] { dc_->insertRow(values); })) return false;
    try {
        dc_->refresh();
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return false;
    }
    return true;
}

bool DataGrid::updateCell(int row, const QString& column, const QVariant& value) {
    if (!allowUpdate_ || !dc_) return false;
    if (beforeCommit) {
        if (row < 0 || row >= dc_->rowCount()) return false;
        commitCell(row, column, value);
        return lastCommitWritten_;
    }
    QVariantMap typed{{column, value}};
    if (!storeMoney(typed)) return false;
    QVariant v = typed.value(column);
    // The hook sees the value as it will be stored, after money conversion, and can refuse the
    // write.
    if (beforeUpdate && !beforeUpdate(row, column, v)) return false;
    if (!write([&] { dc_->updateValue(row, column, v); })) return false;
    const int c = int(dc_->columns().indexOf(column));
    // Only the edited cell is repainted; the column is found by its exact name.
    Q_EMIT model_->dataChanged(model_->index(row, c), model_->index(row, c));
    return true;
}

bool DataGrid::deleteRow(int row) {
    if (!allowDelete_ || !dc_ || row < 0 || row >= dc_->rowCount()) return false;
    if (!write([&] { dc_->deleteRow(row); })) return false;
    // Deleting a row does not emit refreshed, so the grid reloads itself to show the shorter list.
    reload();
    if (afterDelete) afterDelete();
    return true;
}

// ---- grids whose rows are completed as a whole

QVariant DataGrid::pendingValue(int row, int column) const {
    // Only the pending row has kept values, and column names are matched ignoring case. A kept
    // Null shows as "" so that it still hides the stored value.
    if (!pending_ || !dc_ || pending_->row != row) return {};
    const QString name = dc_->columns().value(column);
    for (auto it = pending_->edits.begin(); it != pending_->edits.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value().isNull() ? QVariant(QString()) : it.value();
    return {};
}

bool DataGrid::commitCell(int row, const QString& column, const QVariant& value) {
    if (!dc_) return false;
    const bool newRow = row >= dc_->rowCount();
    // A new row needs adding allowed and a writable table; a stored row needs updating allowed.
    if (newRow ? !allowAddNew_ || dc_->table().isEmpty() : !allowUpdate_) return false;
    QVariant v = value;
    // The text is cut to the limit. For example, with a limit of 5, "Smithson" becomes "Smith".
    if (textLimit_ > 0 && v.typeId() == QMetaType::QString && v.toString().size() > textLimit_)
        v = v.toString().left(textLimit_);
    QVariantMap edits;
    // Earlier pending cells of the same row are merged in, so the row commits with everything
    // typed; the new cell wins over an older edit of the same column.
    if (pending_ && pending_->row == row && pending_->newRow == newRow) edits = pending_->edits;
    edits[column] = v;
    return commitRow(newRow, row, column, edits);
}

bool DataGrid::commitRow(bool newRow, int row, const QString& column, const QVariantMap& edits) {
    // Each commit starts with nothing pending and nothing written. Every early return below either
    // leaves that state or sets the edit pending again.
    pending_.reset();
    lastCommitWritten_ = false;
    const auto repaint = [this, newRow, row] {
        const int r = newRow ? dc_->rowCount() : row;
        Q_EMIT model_->dataChanged(model_->index(r, 0), model_->index(r, qMax(0, model_->columnCount() - 1)));
    };
    // The edits as typed stay with the grid; the row takes them as stored.
    QVariantMap stored = edits;
    // An amount that cannot be read keeps the typed edits pending, so the clerk can correct them.
    if (!storeMoney(stored)) {
        pending_ = Pending{newRow, newRow ? dc_->rowCount() : row, column, edits};
        repaint();
        return false;
    }
    CellCommit c;
    c.newRow = newRow;
    c.row = row;
    c.column = column;
    c.value = stored.value(column);
    // For a stored row, the hook sees the whole row with the edits laid over it; for a new row it
    // sees only the edits.
    if (!newRow)
        for (int i = 0; i < dc_->columns().size(); ++i) c.values[dc_->columns()[i]] = dc_->value(row, i);
    for (auto it = stored.begin(); it != stored.end(); ++it) c.values[it.key()] = it.value();
    // The hook may show the rows again (a new row's document); a row of the
    // data control is then no longer the one edited.
    const int rowsBefore = dc_->rowCount();
    // The hook decides the outcome: refuse, keep pending, or write.
    const CommitOutcome outcome = beforeCommit(c);
    // If the hook showed the rows again (their count changed, or the row is gone), the edit is
    // dropped without being written.
    if (!newRow && (row >= dc_->rowCount() || dc_->rowCount() != rowsBefore)) {
        repaint();
        return false;
    }
    if (outcome == CommitOutcome::Refuse) {
        repaint();
        return false;
    }
    // Keep returns true but leaves lastCommitWritten_ false, so a Tab closes the editor in place.
    if (outcome == CommitOutcome::Keep) {
        pending_ = Pending{newRow, newRow ? dc_->rowCount() : row, column, edits};
        repaint();
        return true;
    }
    bool written = false;
    if (newRow) {
        qint64 rowId = -1;
        // A new row is inserted with all the values the hook saw, and its rowid is kept.
        written = write([&] { rowId = dc_->insertRow(c.values); });
        if (written) {
            // A failed re-read is shown to the clerk, but the insert still counts as written.
            try {
                dc_->refresh();
            } catch (const DbError& e) {
                MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
            }
            // The cursor stays on the name just written.
            const int column = int(dc_->columns().indexOf(c.column));
            // The new row is found by its rowid, so the cursor can land on the committed column.
            for (int r = 0; r < dc_->rowCount(); ++r)
                if (dc_->rowId(r) == rowId && column >= 0) setCurrentIndex(model_->index(r, column));
        }
    } else {
        // Only columns whose values differ from the stored row are written. When nothing changed,
        // the commit counts as written without running a statement.
        QVariantMap changed;
        for (auto it = c.values.begin(); it != c.values.end(); ++it)
            if (!sameValue(dc_->value(row, it.key()), it.value()))
                changed[it.key()] = it.value();
        written = changed.isEmpty() || write([&] { dc_->updateValues(row, changed); });
    }
    if (!written) {
        // Not written (a busy database left, a refusal shown): what the clerk
        // typed stays in the cell.
        pending_ = Pending{newRow, newRow ? dc_->rowCount() : row, column, edits};
        repaint();
        return false;
    }
    lastCommitWritten_ = true;
    repaint();
    return true;
}

bool DataGrid::commitPendingEdit() {
    // Returns true when nothing is pending. While a commit is running, or without a data control,
    // a pending edit is left alone and false is returned.
    if (!pending_ || committing_ || !dc_) return !pending_;
    const Pending p = *pending_;
    // If the grid no longer allows this kind of write, the pending edit is dropped rather than
    // committed.
    if (p.newRow ? !allowAddNew_ : !allowUpdate_) {
        dropPendingEdit();
        return true;
    }
    // The flag blocks a second commit of the same edit while this one runs.
    committing_ = true;
    // For a new row, the row number is the data control's current row count, because its rows may
    // have changed since the edit was kept.
    commitRow(p.newRow, p.newRow ? dc_->rowCount() : p.row, p.column, p.edits);
    committing_ = false;
    // The commit succeeded exactly when it cleared the pending edit; a refusal sets it pending
    // again.
    return !pending_;
}

void DataGrid::dropPendingEdit() {
    if (!pending_) return;
    pending_.reset();
    // The reset makes the cells show their stored values again.
    model_->reset();
}

void DataGrid::commitOpenEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // The editor is committed and closed with no hint, so the cursor stays on the cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString DataGrid::currentCellText() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return {};
    // While a line editor is open, its text is returned rather than the model's value.
    if (state() == QAbstractItemView::EditingState)
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) return line->text();
    return model_->data(index, Qt::EditRole).toString();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The commit below is queued, so it runs after the view has finished moving to the new cell.
    QTableView::currentChanged(current, previous);
    // Leaving the row of a kept edit commits it again (as leaving a row writes it).
    if (pending_ && current.isValid() && current.row() != pending_->row)
        QMetaObject::invokeMethod(
            this, [this] { commitPendingEdit(); }, Qt::QueuedConnection);
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
    // Delete outside an editor deletes the current row at once. The key is consumed even when
    // deleteRow refuses.
    if (e->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (currentIndex().isValid()) deleteRow(currentIndex().row());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

}  // namespace orv
