#pragma once
// A grid bound to a DataControl: shows its rows, and, as its three
// permissions allow, lets the clerk change cells, add a row (typed into the
// empty row at the bottom) and delete the current row (Del key). The
// permissions are refused where the work is done, not only in the display.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

namespace orv {

class DataControl;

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

    // Completes or refuses a new row before it is written (the window's
    // before-update handling); false refuses it.
    std::function<bool(QVariantMap&)> beforeInsert;
    // May refuse a changed cell; false refuses it.
    std::function<bool(int row, const QString& column, QVariant& value)> beforeUpdate;

    // The grid's three edits; each refuses (returns false) without its permission.
    bool addRow(QVariantMap values);
    bool updateCell(int row, const QString& column, const QVariant& value);
    bool deleteRow(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DataGridModel;
    void reload();
    bool write(const std::function<void()>& work);
    DataControl* dc_ = nullptr;
    DataGridModel* model_;
    bool allowAddNew_ = true;
    bool allowDelete_ = true;
    bool allowUpdate_ = true;
    QMap<QString, QString> captions_;
    QList<int> hidden_;
};

}  // namespace orv
