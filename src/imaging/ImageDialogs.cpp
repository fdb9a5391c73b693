// The parameter dialogs of the image commands: a form of fields with a
// preview of the picture before and after, OK refused (with the reason
// shown) while a field holds no whole number of its range.
#include "ImageDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "imaging/DialogParts.h"
#include "platform/imaging/ImageControl.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv {

using namespace imaging;

// Each entry gives the window title, the field caption, the lowest and highest accepted value, and
// the value used when the stored one falls outside that range. A kind not listed gets empty texts
// and a range of 0 to 0.
ValueRange RangeOf(ValueKind kind) {
    switch (kind) {
    case ValueKind::Sharpen: return {"Sharpen", "Amount (-1000 blurs, 1000 sharpens most):", -1000, 1000, 0};
    case ValueKind::Brightness: return {"Brightness", "Change (tenths of a percent):", -1000, 1000, 0};
    case ValueKind::Contrast: return {"Contrast", "Change (tenths of a percent):", -1000, 1000, 0};
    case ValueKind::Saturation: return {"Saturation", "Change (tenths of a percent):", -1000, 1000, 0};
    case ValueKind::HistoContrast: return {"Histogram Contrast", "Change (tenths of a percent):", -1000, 1000, 0};
    case ValueKind::Hue: return {"Hue", "Turn (degrees):", -360, 360, 0};
    case ValueKind::Halftone: return {"Halftone", "Screen angle (degrees):", -360, 360, 0};
    case ValueKind::Posterize: return {"Posterize", "Levels per colour:", 2, 64, 8};
    case ValueKind::Mosaic: return {"Mosaic", "Tile size (pixels):", 2, 64, 8};
    case ValueKind::Average: return {"Average", "Window (pixels):", 2, 15, 3};
    case ValueKind::Median: return {"Median", "Window (pixels):", 2, 15, 3};
    }
    return {"", "", 0, 0, 0};
}

// Each pair is the name shown in the list and the filter code passed on. ShowFilter matches the
// stored code against these codes to preselect a row, so list order decides the default row when
// no code matches. A kind not listed gives an empty list.
QList<QPair<QString, int>> FiltersOf(FilterKind kind) {
    using P = QPair<QString, int>;
    switch (kind) {
    case FilterKind::Gradient:
        return {P("North", kGradientN), P("North-East", kGradientNE), P("East", kGradientE),
                P("South-East", kGradientSE), P("South", kGradientS), P("South-West", kGradientSW),
                P("West", kGradientW), P("North-West", kGradientNW)};
    case FilterKind::Laplacian:
        return {P("Laplace 1", kLaplace1), P("Laplace 2", kLaplace2), P("Laplace 3", kLaplace3),
                P("Diagonal", kLaplaceDiagonal), P("Horizontal", kLaplaceHorizontal), P("Vertical", kLaplaceVertical)};
    case FilterKind::Sobel: return {P("Horizontal", kSobelHorizontal), P("Vertical", kSobelVertical)};
    case FilterKind::Prewitt: return {P("Horizontal", kPrewittHorizontal), P("Vertical", kPrewittVertical)};
    case FilterKind::ShiftDifference:
        return {P("Diagonal", kShiftDiffDiagonal), P("Horizontal", kShiftDiffHorizontal),
                P("Vertical", kShiftDiffVertical)};
    case FilterKind::LineSegment:
        return {P("Horizontal", kLineHorizontal), P("Vertical", kLineVertical),
                P("Left to right", kLineLeftToRight), P("Right to left", kLineRightToLeft)};
    case FilterKind::Erosion:
        return {P("Omnidirectional", kErosionOmni), P("Horizontal", kErosionHorizontal),
                P("Vertical", kErosionVertical), P("Diagonal", kErosionDiagonal)};
    case FilterKind::Dilation:
        return {P("Omnidirectional", kDilationOmni), P("Horizontal", kDilationHorizontal),
                P("Vertical", kDilationVertical), P("Diagonal", kDilationDiagonal)};
    }
    return {};
}

namespace {

// Window titles for ShowFilter; a kind not listed gets an empty title.
const char* familyTitle(FilterKind kind) {
    switch (kind) {
    case FilterKind::Gradient: return "Gradient Filter";
    case FilterKind::Laplacian: return "Laplacian Filter";
    case FilterKind::Sobel: return "Sobel Filter";
    case FilterKind::Prewitt: return "Prewitt Filter";
    case FilterKind::ShiftDifference: return "Shift and Difference Filter";
    case FilterKind::LineSegment: return "Line Segment Filter";
    case FilterKind::Erosion: return "Erosion";
    case FilterKind::Dilation: return "Dilation";
    }
    return "";
}

// A whole number typed (or, with `scale` 100, a number of two decimals kept
// in hundredths) with a slider beside it; the two follow each other.
class NumberField {
public:
    NumberField(QWidget* parent, const char* name, int min, int max, int value, int scale = 1)
        : min_(min), max_(max), scale_(scale) {
        box = new QLineEdit(parent);
        box->setObjectName(QLatin1String(name));
        box->setMaximumWidth(90);
        slider = new QSlider(Qt::Horizontal, parent);
        slider->setObjectName(QLatin1String(name) + QStringLiteral("Bar"));
        slider->setRange(min, max);
        slider->setMinimumWidth(200);
        // The slider is clamped but the box shows the value as given, so an out-of-range start
        // appears in the box and OK refuses it until it is corrected.
        slider->setValue(std::clamp(value, min, max));
        box->setText(text(value));
        QObject::connect(slider, &QSlider::valueChanged, box, [this](int v) {
            // While the box is driving the slider, the slider must not write back. Otherwise
            // typing "1.5" in a hundredths field would be reformatted to "1.50", or "007" to "7",
            // in the middle of typing.
            if (fromBox_) return;
            box->setText(text(v));
        });
        QObject::connect(box, &QLineEdit::textChanged, slider, [this](const QString&) {
            const std::optional<int> v = this->value();
            // Text that is not a valid number of the range leaves the slider where it was.
            if (!v) return;
            fromBox_ = true;
            slider->setValue(*v);
            fromBox_ = false;
        });
    }
    // The value typed, when it is a number of the range.
    std::optional<int> value() const {
        bool ok = false;
        const QString t = box->text().trimmed();
        if (scale_ == 1) {
            // Reading as a 64-bit integer rejects "12.5" and keeps a huge entry from overflowing
            // int before the range test.
            const qlonglong v = t.toLongLong(&ok);
            if (!ok || v < min_ || v > max_) return std::nullopt;
            return int(v);
        }
        const double d = t.toDouble(&ok);
        // Infinity and NaN are rejected before llround, which has no result for them.
        if (!ok || !std::isfinite(d)) return std::nullopt;
        // With scale 100, "12.345" becomes 1234.5, which llround takes away from zero to 1235,
        // i.e. 12.35.
        const long long v = std::llround(d * scale_);
        if (v < min_ || v > max_) return std::nullopt;
        return int(v);
    }
    // For a hundredths field from -36000 to 36000 this reads "-360.00 to 360.00".
    QString rangeText() const { return text(min_) + QStringLiteral(" to ") + text(max_); }
    QLineEdit* box;
    QSlider* slider;

private:
    QString text(int v) const {
        return scale_ == 1 ? QString::number(v) : QString::number(double(v) / scale_, 'f', 2);
    }
    int min_, max_, scale_;
    bool fromBox_ = false;
};

// The frame every parameter dialog shares.
class ParamDialog : public QDialog {
public:
    ParamDialog(QWidget* owner, const QString& title, const char* name) : QDialog(owner) {
        // The form member is used by every row-adding method below, so FormDialogFrame is called
        // before anything else.
        QVBoxLayout* layout = FormDialogFrame(this, title, name, form);
        previews = new QHBoxLayout;
        layout->addLayout(previews);
        problem = ProblemLine(this);
        layout->addWidget(problem);
        QPushButton *ok = nullptr, *cancel = nullptr;
        layout->addLayout(OkCancelRow(this, ok, cancel));
        connect(ok, &QPushButton::clicked, this, [this] {
            // Fields are checked in the order they were added, and the first bad one takes the
            // focus. check only runs once every number is valid, which is why check functions
            // dereference value() directly.
            for (const auto& [caption, field] : numbers_)
                if (!field->value()) {
                    refuse(field->box, caption + QStringLiteral(" must be a number from ") + field->rangeText() + '.');
                    return;
                }
            if (check)
                if (const QString why = check(); !why.isEmpty()) return refuse(nullptr, why);
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    ~ParamDialog() override {
        // NumberField is not a QObject, so nothing else deletes it; its box and slider are
        // children of the dialog and are deleted by Qt.
        for (auto& n : numbers_) delete n.second;
    }

    NumberField* number(const QString& caption, const char* name, int min, int max, int value, int scale = 1) {
        auto* f = new NumberField(this, name, min, max, value, scale);
        auto* row = new QHBoxLayout;
        row->addWidget(f->box);
        row->addWidget(f->slider, 1);
        auto* label = new QLabel(caption, this);
        label->setBuddy(f->box);
        form->addRow(label, row);
        // The caption without mnemonic and colon names the field in the refusal: "&Low:" yields
        // "Low must be a number from 0 to 255.".
        numbers_.push_back({QString(caption).remove('&').remove(':'), f});
        // This connection is made after NumberField's own box-to-slider one, so the slider has
        // already followed by the time the preview is redrawn.
        QObject::connect(f->box, &QLineEdit::textChanged, this, [this] { refreshPreview(); });
        return f;
    }
    QComboBox* choice(const QString& caption, const char* name, const QStringList& items, int index) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        // An out-of-range index is clamped: a stored channel of 7 among four items selects the
        // last one.
        c->setCurrentIndex(std::clamp(index, 0, int(items.size()) - 1));
        auto* label = new QLabel(caption, this);
        label->setBuddy(c);
        form->addRow(label, c);
        QObject::connect(c, &QComboBox::currentIndexChanged, this, [this] { refreshPreview(); });
        return c;
    }
    QCheckBox* tick(const QString& caption, const char* name, bool on) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        form->addRow(c);
        QObject::connect(c, &QCheckBox::toggled, this, [this] { refreshPreview(); });
        return c;
    }
    // The picture before and after the operation, reduced.
    void preview(const Bitmap& image, std::function<int(Bitmap&)> apply) {
        // With a null image no preview labels are made. before_ and after_ stay null, so
        // refreshPreview does nothing; the same happens when Size reports failure.
        if (image.isNull()) return;
        // Fits within 150 by 150 keeping the shape, and never below 1 by 1: a 600 by 300 image
        // becomes 150 by 75.
        const QSize s = image.image.size().scaled(150, 150, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        small_ = image;
        if (Size(small_, s.width(), s.height(), 2)) return;
        apply_ = std::move(apply);
        before_ = new QLabel(this);
        before_->setObjectName(QStringLiteral("Before"));
        after_ = new QLabel(this);
        after_->setObjectName(QStringLiteral("After"));
        for (QLabel* l : {before_, after_}) {
            // The labels are 4 pixels larger than the largest preview, leaving room for the sunken
            // frame.
            l->setFixedSize(154, 154);
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            previews->addWidget(l);
        }
        before_->setPixmap(QPixmap::fromImage(small_.image));
        refreshPreview();
    }
    void refreshPreview() {
        if (!after_ || !apply_) return;
        // Each refresh starts from the unaltered reduced copy, so changes do not pile up from one
        // edit to the next.
        Bitmap b = small_;
        if (apply_(b) == kOk) after_->setPixmap(QPixmap::fromImage(b.image));
        else after_->clear();
    }
    void refuse(QWidget* focus, const QString& why) {
        problem->setText(why);
        problem->show();
        // Only a line edit gets the focus and selection; check failures pass nullptr and leave the
        // focus where it is.
        if (auto* e = qobject_cast<QLineEdit*>(focus)) {
            e->setFocus();
            e->selectAll();
        }
    }
    bool run() {
        CentreOnScreen(this);
        return exec() == QDialog::Accepted;
    }

    QFormLayout* form;
    QHBoxLayout* previews;
    QLabel* problem;
    std::function<QString()> check;   // a further condition of OK: "" when met

private:
    std::vector<std::pair<QString, NumberField*>> numbers_;
    Bitmap small_;
    std::function<int(Bitmap&)> apply_;
    QLabel* before_ = nullptr;
    QLabel* after_ = nullptr;
};

// Maps a value kind to its operation, with the value passed unchanged. A kind not listed returns
// kInvalidParameter, which blanks the preview.
int applyValue(ValueKind kind, Bitmap& b, int v) {
    switch (kind) {
    case ValueKind::Sharpen: return Sharpen(b, v);
    case ValueKind::Brightness: return Intensity(b, v);
    case ValueKind::Contrast: return Contrast(b, v);
    case ValueKind::Saturation: return Saturation(b, v);
    case ValueKind::HistoContrast: return HistoContrast(b, v);
    case ValueKind::Hue: return Hue(b, v);
    case ValueKind::Halftone: return Halftone(b, 1, v);
    case ValueKind::Posterize: return Posterize(b, v);
    case ValueKind::Mosaic: return Mosaic(b, v);
    case ValueKind::Average: return Average(b, v);
    case ValueKind::Median: return Median(b, v);
    }
    return kInvalidParameter;
}

// A button that shows a colour and lets it be chosen.
QPushButton* colourButton(ParamDialog& d, quint32& color) {
    auto* b = new QPushButton(QStringLiteral("Fill &Color..."), &d);
    b->setObjectName(QStringLiteral("FillColor"));
    // Text turns white on dark fills by Qt's qGray weighting: pure blue gives (5*255)/32 = 39,
    // below 128, so white text.
    auto paint = [b, &color] {
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid grey; padding: 3px 10px; background: %1; color: %2; }")
                             .arg(QColor(RgbOf(color)).name(), qGray(RgbOf(color)) < 128 ? "white" : "black"));
    };
    paint();
    // color is held by reference, so the caller's variable must live as long as the dialog.
    // Canceling the colour dialog leaves it unchanged.
    QObject::connect(b, &QPushButton::clicked, &d, [&d, &color, paint] {
        if (const std::optional<quint32> c = AskColor(&d, QStringLiteral("Fill Color"), color)) {
            color = *c;
            paint();
        }
    });
    d.form->addRow(QStringLiteral("Uncovered parts:"), b);
    return b;
}

}  // namespace

// Returns nullopt on Cancel. Otherwise the picked colour is converted back with ColorValue, the
// reverse of the RgbOf used for the initial colour.
std::optional<quint32> AskColor(QWidget* owner, const QString& title, quint32 initial) {
    QColorDialog dlg(QColor(RgbOf(initial)), owner);
    dlg.setObjectName(QStringLiteral("ColorDialog"));
    dlg.setWindowTitle(title);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return ColorValue(dlg.selectedColor().rgb());
}

bool LEADDlg::ShowValue(ValueKind kind) {
    const ValueRange r = RangeOf(kind);
    ParamDialog d(owner_, QLatin1String(r.title), "ValueDialog");
    // A stored value outside the kind's range is replaced by its neutral value: Posterize at 100
    // starts at 8.
    const int start = value >= r.min && value <= r.max ? value : r.neutral;
    NumberField* f = d.number(QLatin1String(r.unit), "Value", r.min, r.max, start);
    d.preview(image, [kind, f](Bitmap& b) {
        const std::optional<int> v = f->value();
        return v ? applyValue(kind, b, *v) : int(kInvalidParameter);
    });
    if (!d.run()) return false;
    // OK only accepts once every number field is valid, so value() holds a number here; a canceled
    // dialog leaves value untouched.
    value = *f->value();
    return true;
}

bool LEADDlg::ShowFilter(FilterKind kind) {
    const QList<QPair<QString, int>> filters = FiltersOf(kind);
    ParamDialog d(owner_, QLatin1String(familyTitle(kind)), "FilterDialog");
    // Erosion and dilation read and write binaryFilter and run BinaryFilter; every other family
    // uses spatialFilter and SpatialFilter.
    const bool binary = kind == FilterKind::Erosion || kind == FilterKind::Dilation;
    auto* list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("Filters"));
    int current = 0;
    for (int i = 0; i < filters.size(); ++i) {
        list->addItem(filters[i].first);
        // A stored code not found among the family's codes leaves the first row selected.
        if (filters[i].second == (binary ? binaryFilter : spatialFilter)) current = i;
    }
    list->setCurrentRow(current);
    list->setMinimumHeight(120);
    d.form->addRow(QStringLiteral("&Filter:"), list);
    // filters is held by reference; it is a local of this method and outlives the dialog's exec.
    d.preview(image, [&filters, list, binary](Bitmap& b) {
        // currentRow is -1 with nothing selected, so it is raised to 0. On an empty list
        // QList::value returns a default pair, whose code is 0.
        const int code = filters.value(std::max(0, list->currentRow())).second;
        return binary ? BinaryFilter(b, code) : SpatialFilter(b, code);
    });
    QObject::connect(list, &QListWidget::currentRowChanged, &d, [&d] { d.refreshPreview(); });
    // A double-click accepts at once. The dialog has no number fields and no check, so the OK
    // handler's tests have nothing to refuse.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    if (!d.run()) return false;
    const int code = filters.value(std::max(0, list->currentRow())).second;
    (binary ? binaryFilter : spatialFilter) = code;
    return true;
}

bool LEADDlg::ShowEmboss() {
    ParamDialog d(owner_, QStringLiteral("Emboss"), "EmbossDialog");
    NumberField* dir = d.number(QStringLiteral("&Direction (degrees):"), "Direction", 0, 359,
                                embossDirection >= 0 && embossDirection <= 359 ? embossDirection : 0);
    NumberField* depth = d.number(QStringLiteral("De&pth:"), "Depth", 0, 1000,
                                  embossDepth >= 0 && embossDepth <= 1000 ? embossDepth : 0);
    d.preview(image, [dir, depth](Bitmap& b) {
        return dir->value() && depth->value() ? Emboss(b, *dir->value(), *depth->value()) : int(kInvalidParameter);
    });
    if (!d.run()) return false;
    embossDirection = *dir->value();
    embossDepth = *depth->value();
    return true;
}

bool LEADDlg::ShowNoise() {
    ParamDialog d(owner_, QStringLiteral("Add Noise"), "NoiseDialog");
    NumberField* range = d.number(QStringLiteral("&Range (tenths of a percent):"), "Range", 0, 1000,
                                  noiseRange >= 0 && noiseRange <= 1000 ? noiseRange : 0);
    QComboBox* channel = d.choice(QStringLiteral("&Channel:"), "Channel",
                                  {QStringLiteral("Master"), QStringLiteral("Red"), QStringLiteral("Green"),
                                   QStringLiteral("Blue")},
                                  noiseChannel);
    d.preview(image, [range, channel](Bitmap& b) {
        // The channel index follows the list order: 0 Master, 1 Red, 2 Green, 3 Blue.
        return range->value() ? AddNoise(b, *range->value(), channel->currentIndex(), 1) : int(kInvalidParameter);
    });
    if (!d.run()) return false;
    noiseRange = *range->value();
    noiseChannel = channel->currentIndex();
    return true;
}

bool LEADDlg::ShowGamma() {
    ParamDialog d(owner_, QStringLiteral("Gamma Correct"), "GammaDialog");
    // Values are in hundredths, so the range is 0.01 to 5.00 in gamma terms, and 100 is the
    // default when the stored one is out of range.
    NumberField* g = d.number(QStringLiteral("&Gamma (hundredths; 100 leaves the image):"), "Gamma", 1, 500,
                              gamma >= 1 && gamma <= 500 ? gamma : 100);
    d.preview(image, [g](Bitmap& b) { return g->value() ? GammaCorrect(b, *g->value()) : int(kInvalidParameter); });
    if (!d.run()) return false;
    gamma = *g->value();
    return true;
}

bool LEADDlg::ShowDetect() {
    ParamDialog d(owner_, QStringLiteral("Intensity Detect"), "DetectDialog");
    NumberField* low = d.number(QStringLiteral("&Low:"), "Low", 0, 255, std::clamp(detectLow, 0, 255));
    NumberField* high = d.number(QStringLiteral("&High:"), "High", 0, 255, std::clamp(detectHigh, 0, 255));
    d.check = [low, high] {
        // Equal low and high pass; only low above high is refused.
        return *low->value() > *high->value() ? QStringLiteral("Low must not be above High.") : QString();
    };
    d.preview(image, [low, high](Bitmap& b) {
        return low->value() && high->value() ? IntensityDetect(b, *low->value(), *high->value())
                                             : int(kInvalidParameter);
    });
    if (!d.run()) return false;
    detectLow = *low->value();
    detectHigh = *high->value();
    return true;
}

bool LEADDlg::ShowColorRes(bool forAllFrames) {
    ParamDialog d(owner_, forAllFrames ? QStringLiteral("Optimize Colors") : QStringLiteral("Color Resolution"),
                  "ColorResDialog");
    const QList<int> depths = {1, 2, 4, 8, 16, 24, 32};
    QStringList names;
    for (int b : depths) names << QStringLiteral("%1 bits per pixel").arg(b);
    QComboBox* bits = d.choice(QStringLiteral("&Bits per pixel:"), "Bits", names,
                               std::max(0, int(depths.indexOf(colorBits))));
    QComboBox* palette = d.choice(QStringLiteral("&Palette:"), "Palette",
                                  {QStringLiteral("Fixed"), QStringLiteral("Optimized")},
                                  paletteFlags & kOptimizedPalette ? 1 : 0);
    QCheckBox* dither = d.tick(QStringLiteral("&Error diffusion dithering"), "Dither", ditherFlags & kErrorDiffusion);
    auto follow = [bits, palette, dither, depths] {
        // The palette choice applies only to 2 to 8 bits and dithering to 8 bits or fewer: at 1
        // bit only dithering stays enabled, and at 24 bits both are disabled. Their settings are
        // still stored on OK.
        const bool indexed = depths.value(bits->currentIndex()) <= 8;
        palette->setEnabled(indexed && depths.value(bits->currentIndex()) > 1);
        dither->setEnabled(indexed);
    };
    follow();
    QObject::connect(bits, &QComboBox::currentIndexChanged, &d, follow);
    // Optimize Colors for all frames shows no preview; the palette and dither controls still
    // refresh through the connections made by choice and tick.
    if (!forAllFrames)
        d.preview(image, [bits, palette, dither, depths](Bitmap& b) {
            return ColorRes(b, depths.value(bits->currentIndex()), palette->currentIndex() ? kOptimizedPalette : kFixedPalette,
                            dither->isChecked() ? kErrorDiffusion : kNoDither, 0);
        });
    if (!d.run()) return false;
    colorBits = depths.value(bits->currentIndex());
    paletteFlags = palette->currentIndex() ? kOptimizedPalette : kFixedPalette;
    ditherFlags = dither->isChecked() ? kErrorDiffusion : kNoDither;
    return true;
}

bool LEADDlg::ShowWindowLevel(ImageControl* control, MinMax bits, int low, int high, quint32 from, quint32 to) {
    ParamDialog d(owner_, QStringLiteral("Window Level"), "WindowLevelDialog");
    // The upper limit is the largest value the used bits can hold, capped at 16 bits: a high bit
    // of 11 gives 4095, and 15 or more gives 65535.
    const int top = int(std::min<qint64>((qint64(1) << (bits.high + 1)) - 1, 65535));
    auto* used = new QLabel(QStringLiteral("Bits used: %1 to %2").arg(bits.low).arg(bits.high), &d);
    used->setObjectName(QStringLiteral("BitsUsed"));
    d.form->addRow(used);
    // Low and high are not clamped, so a value above the limit shows and blocks OK until it is
    // corrected.
    NumberField* lo = d.number(QStringLiteral("&Low:"), "Low", 0, top, low);
    NumberField* hi = d.number(QStringLiteral("&High:"), "High", 0, top, high);
    auto* ramp = new QLabel(&d);
    ramp->setObjectName(QStringLiteral("Ramp"));
    ramp->setFixedHeight(16);
    ramp->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);")
                            .arg(QColor(RgbOf(from)).name(), QColor(RgbOf(to)).name()));
    d.form->addRow(QStringLiteral("Shown as:"), ramp);
    // Unlike Intensity Detect, equal low and high are refused here.
    d.check = [lo, hi] {
        return *lo->value() >= *hi->value() ? QStringLiteral("Low must be below High.") : QString();
    };
    if (!d.run()) return false;
    // Without a control the values are only validated; nothing is applied, yet the result is still
    // true.
    if (control) {
        control->setWindowLevel(*lo->value(), *hi->value(), RgbOf(from), RgbOf(to));
    }
    return true;
}

bool LEADDlg::ShowRotate(bool region) {
    ParamDialog d(owner_, QStringLiteral("Rotate"), "RotateDialog");
    // The angle is kept in hundredths of a degree: a stored 4500 shows as 45.00, and the range is
    // -360.00 to 360.00.
    NumberField* a = d.number(QStringLiteral("&Angle (degrees, clockwise):"), "Angle", -36000, 36000,
                              std::clamp(angle, -36000, 36000), 100);
    QCheckBox* enlarge = d.tick(QStringLiteral("&Enlarge to hold the turned picture"), "Enlarge", secondChoice);
    quint32 fill = fillColor;
    if (!region) colourButton(d, fill);
    // A region rotation gets a null bitmap, and so no preview, and also no colour button; fill
    // then comes back as the stored colour.
    d.preview(region ? Bitmap() : image, [a, enlarge, &fill](Bitmap& b) {
        return a->value() ? Rotate(b, *a->value(), enlarge->isChecked(), fill) : int(kInvalidParameter);
    });
    if (!d.run()) return false;
    angle = *a->value();
    secondChoice = enlarge->isChecked();
    fillColor = fill;
    return true;
}

bool LEADDlg::ShowShear(bool region) {
    ParamDialog d(owner_, QStringLiteral("Shear"), "ShearDialog");
    // Shear limits the angle to -45.00 to 45.00 degrees, in hundredths.
    NumberField* a = d.number(QStringLiteral("&Angle (degrees):"), "Angle", -4500, 4500, std::clamp(angle, -4500, 4500), 100);
    auto* horizontal = new QRadioButton(QStringLiteral("&Horizontal"), &d);
    horizontal->setObjectName(QStringLiteral("Horizontal"));
    auto* vertical = new QRadioButton(QStringLiteral("&Vertical"), &d);
    vertical->setObjectName(QStringLiteral("Vertical"));
    (secondChoice ? horizontal : vertical)->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(horizontal);
    row->addWidget(vertical);
    row->addStretch();
    d.form->addRow(QStringLiteral("Direction:"), row);
    quint32 fill = fillColor;
    if (!region) colourButton(d, fill);
    d.preview(region ? Bitmap() : image, [a, horizontal, &fill](Bitmap& b) {
        return a->value() ? Shear(b, *a->value(), horizontal->isChecked(), fill) : int(kInvalidParameter);
    });
    // The two buttons are auto-exclusive siblings, so choosing Vertical also toggles Horizontal
    // off, and this one connection covers both.
    QObject::connect(horizontal, &QRadioButton::toggled, &d, [&d] { d.refreshPreview(); });
    if (!d.run()) return false;
    angle = *a->value();
    secondChoice = horizontal->isChecked();
    fillColor = fill;
    return true;
}

}  // namespace orv
