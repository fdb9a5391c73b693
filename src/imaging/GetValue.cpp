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

namespace orv {

namespace {

// A whole number in the 16-bit range, or nothing.
std::optional<int> wholeNumber(const QString& text) {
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
    GetValueBar->setValue(UnitInit);
    // The box shows the value asked for, also when the bar could not take it.
    boxFromBar_ = true;
    GetValueBox->setText(QString::number(UnitInit));
    boxFromBar_ = false;
    GetValueBar->setPageStep(LargeStep);
    GetValueBar->setSingleStep(SmallStep);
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

void GetValue::boxChanged(const QString& text) {
    if (boxFromBar_) return;
    const std::optional<int> v = wholeNumber(text);
    if (!v || *v < GetValueBar->minimum() || *v > GetValueBar->maximum()) return;
    barFromBox_ = true;
    GetValueBar->setValue(*v);
    barFromBox_ = false;
}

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
    if (!Filters.isEmpty()) FilterBox->addItems(Filters.split(QLatin1Char(';')));
    amount_ = 0;
    FilterBox->setCurrentRow(0);
    amount_ = 0;
    CentreOnScreen(this);
}

void GetFilter::OK_Click() {
    result_ = true;
    if (FilterBox->currentRow() >= 0) amount_ = FilterBox->currentRow();
    hide();
    done(Accepted);
}

// ---------------------------------------------------------------- GetEffect

QStringList GetEffect::EffectNames() {
    QStringList names = {
        "WIPE_L_TO_R", "WIPE_R_TO_L", "WIPE_T_TO_B", "WIPE_B_TO_T", "WIPE_LT_TO_RB", "WIPE_LB_TO_RT", "WIPE_RT_TO_LB",
        "WIPE_RB_TO_LT", "WIPE_INTERH_L_TO_R_THEN_L_TO_R", "WIPE_INTERV_T_TO_B_THEN_T_TO_B",
        "WIPE_INTERH_L_TO_R_THEN_R_TO_L", "WIPE_INTERV_T_TO_B_THEN_B_TO_T", "WIPE_INTERV_L_TO_R_THEN_L_TO_R",
        "WIPE_INTERV_R_TO_L_THEN_R_TO_L", "WIPE_INTERH_T_TO_B_THEN_T_TO_B", "WIPE_INTERH_B_TO_T_THEN_B_TO_T",
        "WIPE_INTERV_L_TO_R_THEN_R_TO_L", "WIPE_INTERV_R_TO_L_THEN_L_TO_R", "WIPE_INTERH_T_TO_B_THEN_B_TO_T",
        "WIPE_INTERH_B_TO_T_THEN_T_TO_B", "WIPE_INTERH_L_TO_R_AND_R_TO_L", "WIPE_INTERV_T_TO_B_AND_B_TO_T",
        "WIPE_INTERV_L_AND_R_TO_C", "WIPE_INTERV_C_TO_L_AND_R", "WIPE_INTERH_T_AND_B_TO_C", "WIPE_INTERH_C_TO_T_AND_B",
        "WIPE_INTERV_L_AND_R_TO_C_THEN_C_TO_L_AND_R", "WIPE_INTERV_C_TO_L_AND_R_THEN_L_AND_R_TO_C",
        "WIPE_INTERH_T_AND_B_TO_C_THEN_C_TO_T_AND_B", "WIPE_INTERH_C_TO_T_AND_B_THEN_T_AND_B_TO_C",
        "WIPE2_LT_AND_RB_TO_C", "WIPE2_LB_AND_RT_TO_C", "WIPE2_C_TO_LT_AND_RB", "WIPE2_C_TO_LB_AND_RT",
        "WIPE2_LB_AND_RB_TO_T", "WIPE2_LT_AND_RT_TO_B", "WIPE2_RT_AND_RB_TO_L", "WIPE2_LT_AND_LB_TO_R",
        "WIPE2_L_T_TO_B_AND_R_B_TO_T", "WIPE2_T_L_TO_R_AND_B_R_TO_L", "WIPE4_CORNERS_OUT",
        "WIPE4_C_TO_L_AND_R_THEN_T_AND_B", "WIPE4_T_AND_B_THEN_L_AND_R_TO_C"};
    // Then every way of four directions, and of four corners, the last changing fastest.
    for (const QStringList& parts : {QStringList{"L", "R", "T", "B"}, QStringList{"LT", "LB", "RT", "RB"}})
        for (int i = 0; i < 256; ++i)
            names << QStringLiteral("WIPE4_%1_%2_%3_%4")
                         .arg(parts[i >> 6 & 3], parts[i >> 4 & 3], parts[i >> 2 & 3], parts[i & 3]);
    return names;
}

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
    FilterBox->setCurrentRow(0);
}

void GetEffect::OK_Click() {
    result_ = true;
    if (QListWidgetItem* item = FilterBox->currentItem()) ChangeFilter = item->data(Qt::UserRole).toInt();
    hide();
    done(Accepted);
}

}  // namespace orv
