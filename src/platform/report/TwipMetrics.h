#pragma once
// Text measured once, in twips, the same for every device: a font's metrics
// on a 1440-dpi image, so that a PDF and a printed sheet of one page list lay
// out alike whatever the printer's resolution or hinting.
#include <QFont>
#include <QImage>
#include <QString>

namespace orv::report {

class TwipMetrics {
public:
    TwipMetrics();
    // Width of a text, height of a line (leading included), average
    // character width (the width of a print column), in twips.
    double width(const QString& text, const QFont& font) const;
    double lineHeight(const QFont& font) const;
    double averageCharWidth(const QFont& font) const;
    double ascent(const QFont& font) const;
    // The font as painted on a twip device: its pixel size in twips.
    static QFont twipFont(const QFont& font);

private:
    QImage device_;
};

// The program's font faces mapped to installed substitutes, so that layouts
// keep the program's face names. Called by main and by the test main.
namespace Fonts {
void install();
}

}  // namespace orv::report
