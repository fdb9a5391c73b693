#include "TwipMetrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <deque>

namespace orv::report {

namespace {
// The metrics of each font met so far. A report measures its texts in a
// handful of fonts, many thousand times over: the metrics are made once per
// font (on the 1440-dpi device; they keep no reference to it).
const QFontMetricsF& metricsOf(const QFont& font, const QImage& device) {
    struct Entry {
        QFont font;
        QFontMetricsF fm;
    };
    thread_local std::deque<Entry> cache;
    for (const Entry& e : cache)
        if (e.font == font) return e.fm;
    if (cache.size() > 64) cache.pop_front();
    cache.push_back({font, QFontMetricsF(TwipMetrics::twipFont(font), &device)});
    return cache.back().fm;
}
}  // namespace

TwipMetrics::TwipMetrics() : device_(8, 8, QImage::Format_RGB32) {
    device_.setDotsPerMeterX(qRound(1440 / 0.0254));
    device_.setDotsPerMeterY(qRound(1440 / 0.0254));
}

QFont TwipMetrics::twipFont(const QFont& font) {
    QFont f(font);
    const double pt = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    f.setPixelSize(qMax(1, qRound(pt * 20.0)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double TwipMetrics::width(const QString& text, const QFont& font) const {
    return metricsOf(font, device_).horizontalAdvance(text);
}

double TwipMetrics::lineHeight(const QFont& font) const {
    return metricsOf(font, device_).lineSpacing();
}

double TwipMetrics::averageCharWidth(const QFont& font) const {
    // The classic average character width: lower-case letters and the blank
    // weighted by their frequency in English text. Substitute faces that
    // count every glyph in their own average would widen the columns.
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56, 71,  31, 10, 18, 3,  18, 2, 166};
    const QFontMetricsF& fm = metricsOf(font, device_);
    double sum = 0;
    for (int i = 0; i < 26; ++i) sum += weights[i] * fm.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * fm.horizontalAdvance(QLatin1Char(' '));
    return sum / 1000.0;
}

double TwipMetrics::ascent(const QFont& font) const {
    return metricsOf(font, device_).ascent();
}

namespace Fonts {
void install() {
    // Faces of the program's layouts and the free faces that stand in for
    // them. A face installed under its own name wins over the substitute.
    const struct { const char* face; QStringList subs; } table[] = {
        {"Franklin Gothic Medium", {"Liberation Sans", "Arial", "DejaVu Sans"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const auto& row : table) {
        const QString face = QString::fromLatin1(row.face);
        if (installed.contains(face, Qt::CaseInsensitive)) continue;
        QFont::insertSubstitutions(face, row.subs);
    }
}
}  // namespace Fonts

}  // namespace orv::report
