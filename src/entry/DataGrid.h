#pragma once
// A grid bound to a DataControl: shows its rows, and, as its three
// permissions allow, lets the clerk change cells, add a row (typed into the
// empty row at the bottom) and delete the current row (Del key). The
// permissions are refused where the work is done, not only in the display.
#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QTableView>
#include <functional>
#include <optional>

namespace orv {

class DataControl;

// A cell edit about to be committed in a grid with a commit hook.
struct CellCommit {
    bool newRow = false;   // typed into the new-row line
    int row = -1;          // the row of the data control (the new-row line: its row count)
    QString column;        // the edited column
    QVariant value;        // the edited cell's new value
    // The whole row with the edit (and the row's other pending edits) in
    // it; the hook completes it with the values to write.
    QVariantMap values;
};

enum class CommitOutcome {
    Write,    // the row is written with `values`
    Refuse,   // nothing is written; the cell shows what it held before
    Keep,     // nothing is written; the edit stays in the cell, pending,
              // and is committed again when the clerk leaves the row, edits
              // the row again or a command commits it
};

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(class DataGrid* grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void reset() { beginResetModel(); endResetModel(); }

private:
    DataGrid* grid_;
};

class DataGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(bool AllowAddNew READ allowAddNew WRITE setAllowAddNew)
    Q_PROPERTY(bool AllowDelete READ allowDelete WRITE setAllowDelete)
    Q_PROPERTY(bool AllowUpdate READ allowUpdate WRITE setAllowUpdate)
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataControl(DataControl* dc);
    DataControl* dataControl() const { return dc_; }

    bool allowAddNew() const { return allowAddNew_; }
    bool allowDelete() const { return allowDelete_; }
    bool allowUpdate() const { return allowUpdate_; }
    void setAllowAddNew(bool on);
    void setAllowDelete(bool on);
    void setAllowUpdate(bool on);

    // Column headings shown in place of the column names (by column name).
    void setColumnCaption(const QString& column, const QString& caption);
    QString columnCaption(int column) const;
    // Hides a column by its position in the record source (kept across refreshes).
    void hideDataColumn(int column);
    // Shows only these columns (by name), in this order (kept across refreshes).
    void setShownColumns(const QStringList& names);
    // Columns holding money (ten-thousandths): shown and edited with two
    // decimals; a typed amount is stored in ten-thousandths, an emptied cell
    // as Null, and text that is no amount is refused with a message.
    void setMoneyColumns(const QStringList& names);
    bool isMoneyColumn(int column) const;

    // Completes or refuses a new row before it is written (the window's
    // before-update handling); false refuses it.
    std::function<bool(QVariantMap&)> beforeInsert;
    // May refuse a changed cell; false refuses it.
    std::function<bool(int row, const QString& column, QVariant& value)> beforeUpdate;

    // The grid's three edits; each refuses (returns false) without its permission.
    bool addRow(QVariantMap values);
    bool updateCell(int row, const QString& column, const QVariant& value);
    bool deleteRow(int row);

    // ---- grids whose rows are completed as a whole (set beforeCommit) ----
    // Completes, refuses or keeps a committed cell edit; in place of
    // beforeInsert and beforeUpdate. A cell editor closed without a change
    // commits nothing.
    std::function<CommitOutcome(CellCommit&)> beforeCommit;
    // Runs after the clerk's delete of a row has been written.
    std::function<void()> afterDelete;
    // The longest text a cell takes: typed or pasted text beyond it is
    // dropped (0: no limit).
    void setCellTextLimit(int chars) { textLimit_ = chars; }
    int cellTextLimit() const { return textLimit_; }
    // Tab in an open cell follows the grid's Tab setting (tabKeyNavigation):
    // with it off, Tab commits the cell and leaves the grid.
    void setEditorTabFollowsGrid(bool on) { editorTabFollowsGrid_ = on; }
    bool editorTabFollowsGrid() const { return editorTabFollowsGrid_; }
    // An edit kept in the grid (CommitOutcome::Keep).
    bool hasPendingEdit() const { return pending_.has_value(); }
    // Commits the kept edit again; true when nothing is pending afterwards.
    bool commitPendingEdit();
    // Forgets the kept edit (also done when the rows are shown again).
    void dropPendingEdit();
    // Commits a cell editor that is open, as leaving the cell would.
    void commitOpenEditor();
    // The current cell's text as the clerk sees it: an open editor's, a kept
    // edit's, else the stored value ("" without a current cell).
    QString currentCellText() const;
    // Whether the last commit of a cell was written (or changed nothing).
    bool lastCommitWritten() const { return lastCommitWritten_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class DataGridModel;
    friend class DataGridDelegate;
    void reload();
    void widenColumns();
    // The narrowest width of a shown column: its caption's (the header's
    // size hint) and its sample's. They depend on the column's name and
    // caption and on the fonts, never on the rows: measured once for each
    // column and caption, again after a change of font or style.
    struct ColumnFloor {
        int header = 0;
        int sample = 0;
    };
    QHash<QString, ColumnFloor> floors_;
    QFont floorsFont_, floorsHeaderFont_;
    // The columns whose hiding, stretching and order the header holds:
    // rows shown again under the same columns leave the header as it is.
    QStringList laidOutColumns_;
    bool laidOut_ = false;
    // Whether every shown column has been found at least at its floor since
    // the header last changed a section's width or its own visibility.
    bool widthsChecked_ = false;
    bool widthsHeaderHidden_ = false;
    bool write(const std::function<void()>& work);
    bool commitCell(int row, const QString& column, const QVariant& value);
    bool commitRow(bool newRow, int row, const QString& column, const QVariantMap& edits);
    QVariant pendingValue(int row, int column) const;
    // Typed amounts of money columns as stored; false (after the message)
    // when one is no amount.
    bool storeMoney(QVariantMap& values);
    struct Pending {
        bool newRow = false;
        int row = -1;
        QString column;      // the last edited column
        QVariantMap edits;   // column -> value
    };
    std::optional<Pending> pending_;
    int textLimit_ = 0;
    int numberLength_ = -1;   // of the recording numbers, read on first use
    bool editorTabFollowsGrid_ = false;
    bool committing_ = false;
    bool lastCommitWritten_ = true;
    DataControl* dc_ = nullptr;
    DataGridModel* model_;
    bool allowAddNew_ = true;
    bool allowDelete_ = true;
    bool allowUpdate_ = true;
    QMap<QString, QString> captions_;
    QList<int> hidden_;
    QStringList shown_;
    QStringList money_;
};

}  // namespace orv
