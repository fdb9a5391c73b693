#include "DataGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>

#include "DataControl.h"
#include "core/Busy.h"
#include "core/RunContext.h"

namespace orv {

DataGridModel::DataGridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_->dc_) return 0;
    return grid_->dc_->rowCount() + (grid_->allowAddNew_ && grid_->dc_->isOpen() ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_->dc_) return 0;
    return int(grid_->dc_->columns().size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariant v = grid_->dc_->value(index.row(), index.column());
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    // A stored date shows as the window's boxes show dates.
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString) {
        static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
        const auto m = iso.match(v.toString());
        if (m.hasMatch()) return m.captured(2) + '/' + m.captured(3) + '/' + m.captured(1);
    }
    return v;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) {
        if (grid_->dc_ && section == grid_->dc_->rowCount()) return QStringLiteral("*");
        return section + 1;
    }
    return grid_->columnCaption(section);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!index.isValid() || !grid_->dc_) return f;
    const bool newRow = index.row() >= grid_->dc_->rowCount();
    if ((newRow && grid_->allowAddNew_) || (!newRow && grid_->allowUpdate_)) f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !grid_->dc_) return false;
    const QString column = grid_->dc_->columns().value(index.column());
    if (index.row() >= grid_->dc_->rowCount()) {
        if (value.toString().isEmpty()) return false;
        return grid_->addRow({{column, value}});
    }
    return grid_->updateCell(index.row(), column, value);
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(80);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(24);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setDataControl(DataControl* dc) {
    if (dc_) disconnect(dc_, nullptr, this, nullptr);
    dc_ = dc;
    if (dc_) connect(dc_, &DataControl::refreshed, this, &DataGrid::reload);
    reload();
}

void DataGrid::reload() {
    model_->reset();
    bool stretched = false;
    for (int c = 0; c < model_->columnCount(); ++c) {
        setColumnHidden(c, hidden_.contains(c));
        // A name column takes the width that the others leave.
        const bool name = dc_ && dc_->columns().value(c).compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
        horizontalHeader()->setSectionResizeMode(c, name ? QHeaderView::Stretch : QHeaderView::Interactive);
        stretched = stretched || name;
    }
    horizontalHeader()->setStretchLastSection(!stretched);
}

void DataGrid::setAllowAddNew(bool on) {
    if (on == allowAddNew_) return;
    allowAddNew_ = on;
    model_->reset();
}
void DataGrid::setAllowDelete(bool on) { allowDelete_ = on; }
void DataGrid::setAllowUpdate(bool on) { allowUpdate_ = on; }

void DataGrid::setColumnCaption(const QString& column, const QString& caption) {
    captions_[column.toLower()] = caption;
    model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, model_->columnCount() - 1));
}

QString DataGrid::columnCaption(int column) const {
    if (!dc_) return {};
    const QString name = dc_->columns().value(column);
    return captions_.value(name.toLower(), name);
}

void DataGrid::hideDataColumn(int column) {
    if (!hidden_.contains(column)) hidden_ << column;
    setColumnHidden(column, true);
}

// A write of the grid: a busy database is asked about (Retry, Cancel); a
// refused write shows the database's reason. False when nothing was written.
bool DataGrid::write(const std::function<void()>& work) {
    try {
        return RetryWhileBusy(this, work);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return false;
    }
}

bool DataGrid::addRow(QVariantMap values) {
    if (!allowAddNew_ || !dc_ || dc_->table().isEmpty()) return false;
    if (beforeInsert && !beforeInsert(values)) return false;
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
    QVariant v = value;
    if (beforeUpdate && !beforeUpdate(row, column, v)) return false;
    if (!write([&] { dc_->updateValue(row, column, v); })) return false;
    const int c = int(dc_->columns().indexOf(column));
    Q_EMIT model_->dataChanged(model_->index(row, c), model_->index(row, c));
    return true;
}

bool DataGrid::deleteRow(int row) {
    if (!allowDelete_ || !dc_ || row < 0 || row >= dc_->rowCount()) return false;
    if (!write([&] { dc_->deleteRow(row); })) return false;
    reload();
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (currentIndex().isValid()) deleteRow(currentIndex().row());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

}  // namespace orv
