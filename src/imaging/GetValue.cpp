/*
 * Holds three modal pickers. GetValue keeps a line edit and a scroll bar in step both ways, and
 * two flags stop a write from one echoing back into the other; OK accepts only text that is a
 * whole number within the bar's range. GetFilter and GetEffect are lists that record the chosen
 * row or effect code when the selection changes, on a double-click or on OK. result_ becomes true
 * only through OK, and InitTheForm or the constructor leaves it false, so a cancelled dialog reads
 * as no result.
 */
#include "GetValue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include "platform/imaging/PaintEffects.h"

namespace orv {

namespace {

// A whole number in the 16-bit range, or nothing.
std::optional<int> wholeNumber(const QString& text) {
    // The text is trimmed before conversion: " 42 " gives 42, while "4.5", "" and "40000" give
    // nothing.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || text.trimmed().isEmpty() || v < -32768 || v > 32767) return std::nullopt;
    return v;
}

}  // namespace

// ---------------------------------------------------------------- GetValue

GetValue::GetValue(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetValue"));
    FixedDialogFrame(this);
    BoldTexts(this);
    auto* layout = new QVBoxLayout(this);
    GetValueType = new QLabel(this);
    GetValueType->setObjectName(QStringLiteral("GetValueType"));
    GetValueBox = new QLineEdit(this);
    GetValueBox->setObjectName(QStringLiteral("GetValueBox"));
    GetValueType->setBuddy(GetValueBox);
    GetValueBar = new QScrollBar(Qt::Horizontal, this);
    GetValueBar->setObjectName(QStringLiteral("GetValueBar"));
    GetValueBar->setMinimumWidth(260);
    Resize_Horz = new QCheckBox(QStringLiteral("&Resize"), this);
    Resize_Horz->setObjectName(QStringLiteral("Resize_Horz"));
    QPushButton *ok = nullptr, *cancel = nullptr;
    auto* top = new QHBoxLayout;
    top->addWidget(GetValueType);
    top->addWidget(GetValueBox, 1);
    layout->addLayout(top);
    layout->addWidget(GetValueBar);
    layout->addWidget(Resize_Horz);
    layout->addLayout(OkCancelRow(this, ok, cancel));
    connect(GetValueBar, &QScrollBar::valueChanged, this, &GetValue::barChanged);
    connect(GetValueBox, &QLineEdit::textChanged, this, &GetValue::boxChanged);
    connect(ok, &QPushButton::clicked, this, &GetValue::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void GetValue::InitTheForm(const QString& Title, const QString& UnitType, int UnitMax, int UnitMin, int UnitInit,
                           int LargeStep, int SmallStep, bool ResizeHorz) {
    setWindowTitle(Title);
    GetValueType->setText(UnitType);
    GetValueBar->setMaximum(UnitMax);
    GetValueBar->setMinimum(UnitMin);
    // The value is set after the range, so the bar clamps it: with limits 0..100 and an initial
    // 150 the bar sits at 100 while the box shows "150".
    GetValueBar->setValue(UnitInit);
    // The box shows the value asked for, also when the bar could not take it.
    boxFromBar_ = true;
    GetValueBox->setText(QString::number(UnitInit));
    boxFromBar_ = false;
    GetValueBar->setPageStep(LargeStep);
    GetValueBar->setSingleStep(SmallStep);
    // Reset so a reused dialog starts out as not accepted.
    result_ = false;
    Resize_Horz->setChecked(true);
    Resize_Horz->setVisible(ResizeHorz);
    barFromBox_ = boxFromBar_ = false;
    CentreOnScreen(this);
}

bool GetValue::GetResizeHorz() const { return Resize_Horz->isChecked(); }

void GetValue::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    GetValueBox->setFocus();
}

void GetValue::barChanged(int value) {
    if (barFromBox_) return;
    boxFromBar_ = true;
    GetValueBox->setText(QString::number(value));
    boxFromBar_ = false;
}

// Text that is not a valid number, or is out of range, leaves the bar at its last good value while
// the user types.
void GetValue::boxChanged(const QString& text) {
    if (boxFromBar_) return;
    const std::optional<int> v = wholeNumber(text);
    if (!v || *v < GetValueBar->minimum() || *v > GetValueBar->maximum()) return;
    barFromBox_ = true;
    GetValueBar->setValue(*v);
    barFromBox_ = false;
}

// With invalid or out-of-range text OK does nothing and the dialog stays open. Otherwise
// boxChanged has already moved the bar to the typed value, so the bar's value is the answer.
void GetValue::OK_Click() {
    const std::optional<int> v = wholeNumber(GetValueBox->text());
    if (!v || *v < GetValueBar->minimum() || *v > GetValueBar->maximum()) return;
    result_ = true;
    amount_ = GetValueBar->value();
    hide();
    done(Accepted);
}

// ---------------------------------------------------------------- GetFilter

GetFilter::GetFilter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetFilter"));
    FixedDialogFrame(this);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Type"), this);
    label->setObjectName(QStringLiteral("Label1"));
    FilterBox = new QListWidget(this);
    FilterBox->setObjectName(QStringLiteral("FilterBox"));
    FilterBox->setMinimumSize(330, 110);
    label->setBuddy(FilterBox);
    QPushButton *ok = nullptr, *cancel = nullptr;
    layout->addWidget(label);
    layout->addWidget(FilterBox);
    layout->addLayout(OkCancelRow(this, ok, cancel));
    // A row of -1, as when the list has no current item, is ignored and the last choice is kept.
    connect(FilterBox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) amount_ = row;
    });
    connect(FilterBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        FilterBox->setCurrentItem(item);
        amount_ = FilterBox->row(item);
        OK_Click();
    });
    connect(ok, &QPushButton::clicked, this, &GetFilter::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void GetFilter::InitTheForm(const QString& Title, const QString& Filters) {
    setWindowTitle(Title);
    result_ = false;
    // "a;b;c" gives three items; they are appended after any items from an earlier call.
    if (!Filters.isEmpty()) FilterBox->addItems(Filters.split(QLatin1Char(';')));
    // amount_ is set to 0 on both sides of setCurrentRow, so it is 0 whether or not the selection
    // signal fires, and also when the list is empty.
    amount_ = 0;
    FilterBox->setCurrentRow(0);
    amount_ = 0;
    CentreOnScreen(this);
}

void GetFilter::OK_Click() {
    result_ = true;
    // With no current row, amount_ keeps its last value.
    if (FilterBox->currentRow() >= 0) amount_ = FilterBox->currentRow();
    hide();
    done(Accepted);
}

// ---------------------------------------------------------------- GetEffect

QStringList GetEffect::EffectNames() { return imaging::PaintEffectNames(); }

GetEffect::GetEffect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetEffect"));
    setWindowTitle(QStringLiteral("Paint Effects"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Select An Effect:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    FilterBox = new QListWidget(this);
    FilterBox->setObjectName(QStringLiteral("FilterBox"));
    FilterBox->setAccessibleName(QStringLiteral("Paint Effects"));
    FilterBox->setMinimumSize(330, 110);
    label->setBuddy(FilterBox);
    const QStringList names = EffectNames();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i], FilterBox);
        // Each item carries its effect code, so the third name gets 2002.
        item->setData(Qt::UserRole, 2000 + i);
    }
    QPushButton *ok = nullptr, *cancel = nullptr;
    layout->addWidget(label);
    layout->addWidget(FilterBox);
    layout->addLayout(OkCancelRow(this, ok, cancel));
    connect(FilterBox, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) ChangeFilter = item->data(Qt::UserRole).toInt();
    });
    connect(FilterBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        FilterBox->setCurrentItem(item);
        ChangeFilter = item->data(Qt::UserRole).toInt();
        OK_Click();
    });
    connect(ok, &QPushButton::clicked, this, &GetEffect::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting the first row fires currentItemChanged, so ChangeFilter starts at 2000 when the
    // list has any names.
    FilterBox->setCurrentRow(0);
}

void GetEffect::OK_Click() {
    result_ = true;
    // OK reads the code from the current item again; with no current item the last recorded code
    // stands.
    if (QListWidgetItem* item = FilterBox->currentItem()) ChangeFilter = item->data(Qt::UserRole).toInt();
    hide();
    done(Accepted);
}

}  // namespace orv
