/*
 * Runs the Resize dialog: two frames, each pairing a text box with a scroll bar, plus the aspect
 * and resample check boxes. InitTheForm must be called before the dialog is shown; it sets the
 * mode, captions, ranges and starting values, and GetResults reads the bars afterwards. barChanged
 * and boxChanged keep each box and its bar in step. The barFromBox and boxFromBar flags stop a
 * change from echoing back to its partner. With the aspect box ticked, proportion moves the other
 * bar to keep the reference size's ratio, and coupling_ bounds that exchange between the bars.
 */
#include "ResizeDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include "core/Helpers.h"
#include "imaging/DialogParts.h"

namespace orv {

namespace {

// Accepts only a trimmed integer in the 16-bit signed range. Callers check the bar's own range
// separately.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < -32768 || v > 32767) return std::nullopt;
    return v;
}

// reference a × value / reference b, made whole (halves to even), at most 32767.
int scaled(int a, int value, int b) {
    // A zero or negative reference divisor gives 0, which lies below the minimum of 1 in the size
    // modes, so proportion leaves the other bar alone. For example, with a reference of 800 by
    // 600, a width of 400 gives a height of 600×400/800 = 300.
    if (b <= 0) return 0;
    return int(std::min<long long>(32767, RoundHalfEven(double(a) * double(value) / double(b))));
}

}  // namespace

Resize::Resize(std::function<QSize(int)> reference, QWidget* parent) : QDialog(parent), reference_(std::move(reference)) {
    setObjectName(QStringLiteral("Resize"));
    FixedDialogFrame(this);
    BoldTexts(this);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        Pair& p = pair_[i];
        p.frame = new QGroupBox(this);
        p.frame->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        auto* row = new QHBoxLayout(p.frame);
        p.box = new QLineEdit(p.frame);
        p.box->setObjectName(QStringLiteral("Value%1Box").arg(i + 1));
        p.box->setMaximumWidth(70);
        p.bar = new QScrollBar(Qt::Horizontal, p.frame);
        p.bar->setObjectName(QStringLiteral("Value%1Bar").arg(i + 1));
        p.bar->setMinimumWidth(200);
        row->addWidget(p.box);
        row->addWidget(p.bar, 1);
        layout->addWidget(p.frame);
        connect(p.bar, &QScrollBar::valueChanged, this, [this, i](int v) { barChanged(i, v); });
        connect(p.box, &QLineEdit::textChanged, this, [this, i](const QString& t) { boxChanged(i, t); });
    }
    AspectRatioBox = new QCheckBox(QStringLiteral("Maintain &Aspect-Ratio"), this);
    AspectRatioBox->setObjectName(QStringLiteral("AspectRatioBox"));
    ResampleBox = new QCheckBox(QStringLiteral("&Resample"), this);
    ResampleBox->setObjectName(QStringLiteral("ResampleBox"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(AspectRatioBox);
    checks->addWidget(ResampleBox);
    layout->addLayout(checks);
    QPushButton *ok = nullptr, *cancel = nullptr;
    layout->addLayout(OkCancelRow(this, ok, cancel));
    connect(AspectRatioBox, &QCheckBox::clicked, this, &Resize::AspectRatioBox_Click);
    connect(ok, &QPushButton::clicked, this, &Resize::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Without a reference function this is an invalid QSize of -1 by -1. HeightLimit then gives 32767,
// and scaled gives 0.
QSize Resize::reference() const { return reference_ ? reference_(mode_) : QSize(); }

// Scales the width limit of 16384 by the height-to-width ratio, so a full-width value keeps its
// proportion. For example, 800 by 600 gives 12288, while 100 by 400 gives 65536, which is capped
// to 32767.
int Resize::HeightLimit(QSize r) {
    if (r.width() <= 0) return 32767;
    return int(std::min<long long>(32767, RoundHalfEven(16384.0 * r.height() / r.width())));
}

void Resize::InitTheForm(int FormType) {
    ok_ = false;
    mode_ = FormType;
    // setValue clamps to the bar's range, and an unchanged value emits no valueChanged. The box is
    // therefore filled here from the bar's actual value.
    auto setPair = [this](int i, const QString& caption, int min, int max, int large, int small, int value) {
        Pair& p = pair_[i];
        p.frame->setTitle(caption);
        p.bar->setMinimum(min);
        p.bar->setMaximum(max);
        p.bar->setPageStep(large);
        p.bar->setSingleStep(small);
        p.bar->setValue(value);
        // The box shows the value also when the bar holds it already.
        p.boxFromBar = true;
        p.box->setText(QString::number(p.bar->value()));
        p.boxFromBar = false;
    };
    initialising_ = true;   // the starting values are set as given, not kept in proportion
    // Modes 0 and 3 start from the reference size, with Aspect ticked and Resample cleared. An
    // unknown FormType keeps the previous captions and ranges.
    if (FormType == 0 || FormType == 3) {
        const QSize r = reference();
        setWindowTitle(QStringLiteral("Resize"));
        setPair(0, QStringLiteral("Width"), 1, 16384, 100, 10, r.width());
        setPair(1, QStringLiteral("Height"), 1, HeightLimit(r), 100, 10, r.height());
        ResampleBox->setChecked(false);
        AspectRatioBox->setChecked(true);
        AspectRatioBox->show();
        ResampleBox->show();
        ResampleBox->setText(QStringLiteral("&Resample"));
    } else if (FormType == 1) {
        setWindowTitle(QStringLiteral("Intensity Detect"));
        AspectRatioBox->hide();
        ResampleBox->hide();
        setPair(0, QStringLiteral("Low"), 0, 255, 10, 1, 128);
        setPair(1, QStringLiteral("High"), 0, 255, 10, 1, 128);
    } else if (FormType == 2) {
        setWindowTitle(QStringLiteral("Stamp Dimensions"));
        AspectRatioBox->show();
        ResampleBox->show();
        setPair(0, QStringLiteral("Width"), 1, 125, 10, 1, 64);
        setPair(1, QStringLiteral("Height"), 1, 125, 10, 1, 64);
        AspectRatioBox->setChecked(true);
        ResampleBox->setChecked(false);
        ResampleBox->setText(QStringLiteral("8-bit"));
    }
    initialising_ = false;
    for (Pair& p : pair_) p.barFromBox = p.boxFromBar = false;
    CentreOnScreen(this);
}

void Resize::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Focus goes to the first box each time the dialog appears.
    pair_[0].box->setFocus();
}

// Fills the box unless the box itself moved the bar. The boxFromBar flag makes the box's own
// textChanged return at once. The value is then offered to proportion.
void Resize::barChanged(int which, int value) {
    Pair& p = pair_[which];
    if (!p.barFromBox) {
        p.boxFromBar = true;
        p.box->setText(QString::number(value));
        p.boxFromBar = false;
    }
    proportion(which, value);
}

// While the user types, text that is not a whole number within the bar's range is ignored and the
// bar stays where it was. OK_Click applies the same rule.
void Resize::boxChanged(int which, const QString& text) {
    Pair& p = pair_[which];
    if (p.boxFromBar) return;
    const std::optional<int> v = wholeNumber(text);
    if (!v || *v < p.bar->minimum() || *v > p.bar->maximum()) return;
    p.barFromBox = true;
    p.bar->setValue(*v);
    p.barFromBox = false;
}

// With the aspect box ticked, a new width sets the height to keep the
// reference's proportions, and a new height the width. The exchange ends
// when a computed value is the current one or outside the range.
void Resize::proportion(int which, int value) {
    // Rounding can keep producing new values, so coupling_ caps the depth of the exchange. For
    // example, with 800 by 600, a width of 401 gives a height of 301 (from 300.75), and 301 maps
    // back to 401 (from 401.33), which equals the current width, so the exchange ends.
    if (initialising_ || !AspectRatioBox->isChecked() || coupling_ > 4) return;
    const QSize r = reference();
    const int other = which == 0 ? scaled(r.height(), value, r.width()) : scaled(r.width(), value, r.height());
    QScrollBar* bar = pair_[1 - which].bar;
    if (other < bar->minimum() || other > bar->maximum() || other == bar->value()) return;
    ++coupling_;
    bar->setValue(other);
    --coupling_;
}

// Runs on every click, whether the box is ticked or cleared. It resets the height range to
// HeightLimit and recomputes the height from the width; barChanged may then send that height
// through proportion.
void Resize::AspectRatioBox_Click() {
    if (mode_ != 0 && mode_ != 3) return;
    const QSize r = reference();
    QScrollBar* height = pair_[1].bar;
    height->setMinimum(1);
    height->setMaximum(HeightLimit(r));
    ++coupling_;
    height->setValue(scaled(r.height(), pair_[0].bar->value(), r.width()));
    --coupling_;
}

// OK does nothing, with no message, while either box holds text its bar would refuse. ok_ is set
// only here, so a dialog closed any other way reports fOK false.
void Resize::OK_Click() {
    for (const Pair& p : pair_) {
        const std::optional<int> v = wholeNumber(p.box->text());
        if (!v || *v < p.bar->minimum() || *v > p.bar->maximum()) return;
    }
    ok_ = true;
    done(Accepted);
}

// Reads the bars rather than the boxes. An accepted OK has already made sure each box's number was
// taken by its bar.
void Resize::GetResults(bool& fOK, int& nValue1, int& nValue2, bool& fResample) const {
    fOK = ok_;
    nValue1 = pair_[0].bar->value();
    nValue2 = pair_[1].bar->value();
    fResample = ResampleBox->isChecked();
}

}  // namespace orv
