/*
 * Builds two small modal dialogs of the image screen. NewForm asks for the size and pixel format
 * of a new image, and ScreenSet edits the animation settings held in an image control's document.
 * Each lays out captioned boxes in a grid, with a problem line and an OK/Cancel row. Its OK
 * handler checks the boxes in order and stops at the first bad one through refuse, which shows the
 * message and selects that box. Only when every box passes does NewForm store its results, or
 * ScreenSet write into the animation, before accepting.
 */
#include "NewForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "imaging/DialogParts.h"
#include "platform/imaging/ImageControl.h"

namespace orv {

namespace {

// Parses as a 64-bit integer so that numbers too large for int fail the range test instead of
// wrapping. For example, " 640 " gives 640, "0" with low 1 gives nullopt, and "1.5" fails the
// parse.
std::optional<int> wholeIn(const QString& text, int low, int high) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high) return std::nullopt;
    return int(v);
}

// Puts the caption in column 0 and the edit in column 1 of the row. The label is the edit's buddy,
// so the ampersand mnemonic in the caption moves focus to the box.
QLineEdit* box(QGridLayout* grid, QWidget* parent, int row, const char* caption, const char* labelName,
               const char* boxName) {
    auto* l = new QLabel(QLatin1String(caption), parent);
    l->setObjectName(QLatin1String(labelName));
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(boxName));
    l->setBuddy(e);
    grid->addWidget(l, row, 0);
    grid->addWidget(e, row, 1);
    return e;
}

// Spans both grid columns and names the buttons Command1 and Command2. The buttons come back
// through the reference pointers so the caller can connect them.
void okCancel(QDialog* d, QGridLayout* grid, int row, QPushButton*& ok, QPushButton*& cancel) {
    grid->addLayout(OkCancelRow(d, ok, cancel, "Command1", "Command2"), row, 0, 1, 2);
}

// Refuses OK: says what is wrong, selects the box.
void refuse(QLabel* problem, QLineEdit* e, const QString& text) {
    problem->setText(text);
    problem->show();
    // A null box serves checks on a widget other than a line edit; the caller then sets the focus
    // itself, as ScreenSet does for its combo box.
    if (e) {
        e->setFocus();
        e->selectAll();
    }
}

}  // namespace

NewForm::NewForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewForm"));
    setWindowTitle(QStringLiteral("New"));
    FixedDialogFrame(this);
    BoldTexts(this);
    auto* grid = new QGridLayout(this);
    Text1 = box(grid, this, 0, "&Width", "Label1", "Text1");
    Text2 = box(grid, this, 1, "&Height", "Label2", "Text2");
    auto* l = new QLabel(QStringLiteral("&Format"), this);
    l->setObjectName(QStringLiteral("Label3"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    l->setBuddy(Combo1);
    grid->addWidget(l, 2, 0);
    grid->addWidget(Combo1, 2, 1);
    const struct {
        const char* name;
        int bits;
    } formats[] = {{"Monochrome", 1}, {"16 color palettized", 4}, {"256 color palettized", 8},
                   {"32K color", 16}, {"16M color", 24},          {"Grayscale", 0}};
    // Each item's data is its bit count, which OK returns as bits_. Grayscale carries 0 rather
    // than a depth.
    for (const auto& fm : formats) Combo1->addItem(QLatin1String(fm.name), fm.bits);
    problem_ = ProblemLine(this);
    grid->addWidget(problem_, 3, 0, 1, 2);
    QPushButton *ok = nullptr, *cancel = nullptr;
    okCancel(this, grid, 4, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &NewForm::Command1_Click);
    // Cancel clears result_ before rejecting, so UserResult reports that no image was asked for.
    connect(cancel, &QPushButton::clicked, this, [this] {
        result_ = false;
        reject();
    });
    // Load.
    Text1->setText(QStringLiteral("640"));
    Text2->setText(QStringLiteral("480"));
    Combo1->setCurrentIndex(0);
    CentreOnScreen(this);
}

void NewForm::Command1_Click() {
    // Width is checked before height and each failure returns at once. The stored results change
    // only after both checks pass, so a refused OK leaves the earlier values in place.
    const std::optional<int> w = wholeIn(Text1->text(), 1, 32767);
    if (!w) return refuse(problem_, Text1, QStringLiteral("The width must be a whole number from 1 to 32767."));
    const std::optional<int> h = wholeIn(Text2->text(), 1, 32767);
    if (!h) return refuse(problem_, Text2, QStringLiteral("The height must be a whole number from 1 to 32767."));
    result_ = true;
    width_ = *w;
    height_ = *h;
    // Takes the item data, not the caption, so the result is the bit count from the formats table.
    bits_ = Combo1->currentData().toInt();
    accept();
}

// ---------------------------------------------------------------- ScreenSet

QString ScreenSet::ColorText(quint32 color) { return QStringLiteral("&H") + QString::number(color, 16).toUpper(); }

// Accepts "&H" (any case) followed by one to eight hex digits, or a plain decimal from 0 to
// 4294967295. For example, "&Hff" gives 255, while "&H" alone, "&H123456789" and "-1" are all
// refused.
std::optional<quint32> ScreenSet::ParseColor(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
        const quint32 v = digits.toUInt(&ok, 16);
        return ok ? std::optional<quint32>(v) : std::nullopt;
    }
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < 0 || v > 0xffffffffLL) return std::nullopt;
    return quint32(v);
}

ScreenSet::ScreenSet(imaging::ImageControl* control, QWidget* parent) : QDialog(parent), control_(control) {
    setObjectName(QStringLiteral("ScreenSet"));
    setWindowTitle(QStringLiteral("Screen Settings"));
    FixedDialogFrame(this);
    auto* grid = new QGridLayout(this);
    Text1 = box(grid, this, 0, "&Background Color", "Label1", "Text1");
    auto* l = new QLabel(QStringLiteral("&Bits Per Pixel"), this);
    l->setObjectName(QStringLiteral("Label2"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    l->setBuddy(Combo1);
    grid->addWidget(l, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    // The items carry their bit counts as data, so Load finds the stored count with findData. A
    // count missing from this list leaves no current item (index -1), which OK then refuses.
    for (int bits : {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32}) Combo1->addItem(QString::number(bits), bits);
    Text3 = box(grid, this, 2, "&Width", "Label3", "Text3");
    Text4 = box(grid, this, 3, "&Height", "Label4", "Text4");
    problem_ = ProblemLine(this);
    grid->addWidget(problem_, 4, 0, 1, 2);
    QPushButton *ok = nullptr, *cancel = nullptr;
    okCancel(this, grid, 5, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &ScreenSet::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Load: the window's current settings.
    if (control_) {
        const imaging::Animation& a = control_->doc().animation;
        Text1->setText(ColorText(a.backColor));
        Text3->setText(QString::number(a.width));
        Text4->setText(QString::number(a.height));
        Combo1->setCurrentIndex(Combo1->findData(a.bitsPerPixel));
    }
    CentreOnScreen(this);
}

void ScreenSet::Command1_Click() {
    const std::optional<quint32> color = ParseColor(Text1->text());
    if (!color)
        return refuse(problem_, Text1,
                      QStringLiteral("The background colour must be a whole number, or &H and up to 8 hexadecimal digits."));
    // Unlike NewForm, the width and height here may be 0.
    const std::optional<int> w = wholeIn(Text3->text(), 0, 32767);
    if (!w) return refuse(problem_, Text3, QStringLiteral("The width must be a whole number from 0 to 32767."));
    const std::optional<int> h = wholeIn(Text4->text(), 0, 32767);
    if (!h) return refuse(problem_, Text4, QStringLiteral("The height must be a whole number from 0 to 32767."));
    if (Combo1->currentIndex() < 0) {
        refuse(problem_, nullptr, QStringLiteral("Choose the bits per pixel."));
        Combo1->setFocus();
        return;
    }
    // The animation is written only after every check has passed, so a refused OK leaves it
    // unchanged.
    if (control_) {
        imaging::Animation& a = control_->doc().animation;
        a.backColor = *color;
        a.width = *w;
        a.height = *h;
        a.bitsPerPixel = Combo1->currentData().toInt();
    }
    accept();
}

}  // namespace orv
