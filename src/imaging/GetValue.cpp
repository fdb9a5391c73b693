#include "GetValue.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orv {

GetValue::GetValue(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetValue"));
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    label_->setBuddy(text_);
    bar_ = new QScrollBar(Qt::Horizontal, this);
    bar_->setObjectName(QStringLiteral("HScroll1"));
    resize_ = new QCheckBox(QStringLiteral("&Resize"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    layout->addWidget(label_);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addWidget(resize_);
    layout->addWidget(buttons);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (text_->text().toInt() != v) text_->setText(QString::number(v));
    });
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (ok && v >= bar_->minimum() && v <= bar_->maximum()) bar_->setValue(v);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &GetValue::OK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GetValue::InitTheForm(const QString& Title, const QString& UnitType, int UnitMax, int UnitMin, int UnitInit,
                           int LargeStep, int SmallStep, bool ResizeHorz) {
    setWindowTitle(Title);
    label_->setText(UnitType);
    bar_->setRange(UnitMin, UnitMax);
    bar_->setValue(UnitInit);
    bar_->setPageStep(LargeStep);
    bar_->setSingleStep(SmallStep);
    text_->setText(QString::number(UnitInit));
    result_ = false;
    resize_->setChecked(ResizeHorz);
    resize_->setVisible(ResizeHorz);
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void GetValue::OK_Click() {
    bool ok = false;
    const int v = text_->text().trimmed().toInt(&ok);
    if (!ok || v < bar_->minimum() || v > bar_->maximum()) return;
    result_ = true;
    amount_ = bar_->value();
    accept();
}

GetEffect::GetEffect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetEffect"));
    setWindowTitle(QStringLiteral("Paint Effects"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setAccessibleName(QStringLiteral("Paint Effects"));
    // The effects by the way they reveal the page.
    static const char* const kinds[] = {"Wipe", "Slide", "Push", "Blinds", "Checkerboard", "Dissolve",
                                        "Spiral", "Zoom", "Iris", "Split", "Bars"};
    static const char* const ways[] = {"Left to Right", "Right to Left", "Top to Bottom", "Bottom to Top",
                                       "From Center", "To Center", "Diagonal Down", "Diagonal Up",
                                       "Clockwise", "Counterclockwise"};
    for (int i = 0; i < kEffectCount; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 %2 %3")
                                             .arg(QLatin1String(kinds[i % 11]), QLatin1String(ways[(i / 11) % 10]))
                                             .arg(i / 110 + 1),
                                         list_);
        item->setData(Qt::UserRole, 2000 + i);
    }
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &GetEffect::choose);
    connect(list_, &QListWidget::itemDoubleClicked, this, &GetEffect::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GetEffect::choose() {
    if (!list_->currentItem()) return;
    result_ = true;
    filter_ = list_->currentItem()->data(Qt::UserRole).toInt();
    accept();
}

}  // namespace orv
