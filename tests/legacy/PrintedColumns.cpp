/*
 * Lays the text items of printed pages out as fixed-pitch lines so tests can check printouts by
 * character column. ColumnLines starts each page with a "<page n>" marker and takes that page's
 * lines from PageColumnLines, which groups text items into rows by top and writes each one at its
 * rounded column. LineWith finds a line by its content. The columnWidth passed in is the only link
 * between twips and characters, so it must match the printer's pitch.
 */
#include "PrintedColumns.h"

#include <cmath>
#include <map>

namespace orv::test {

QStringList ColumnLines(const report::PageList& job, double columnWidth) {
    QStringList out;
    for (int n = 0; n < job.count(); ++n)
        out << QStringLiteral("<page %1>").arg(n + 1) << PageColumnLines(job.at(n), columnWidth);
    return out;
}

QStringList PageColumnLines(const report::Page& page, double columnWidth) {
    std::map<int, QList<const report::Item*>> rows;   // by top, in twips
    for (const report::Item& it : page.items) {
        if (it.kind != report::Item::Kind::Text) continue;
        const int top = int(std::lround(it.rect.top()));
        auto near = rows.end();
        // An item joins the last row, in key order, whose key is within 20 twips of its top. With
        // no such row it opens one at its own top, so tops 1000 and 1015 share a line.
        for (auto r = rows.begin(); r != rows.end(); ++r)
            if (std::abs(r->first - top) <= 20) near = r;
        (near == rows.end() ? rows[top] : near->second) << &it;
    }
    QStringList out;
    for (const auto& [top, items] : rows) {
        QString line;
        bool overlap = false;
        for (const report::Item* it : items) {
            // Index 0 of the string is column 1 for At, so an item five column widths in starts at
            // column 6.
            const int col = int(std::lround(it->rect.left() / columnWidth));
            if (line.size() < col + it->text.size()) line = line.leftJustified(col + it->text.size());
            for (int i = 0; i < it->text.size(); ++i) {
                const QChar c = it->text.at(i);
                // Blanks inside an item neither overwrite earlier letters nor count as overlap.
                if (c == QLatin1Char(' ')) continue;
                if (line.at(col + i) != QLatin1Char(' ')) overlap = true;
                line[col + i] = c;
            }
        }
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        out << (overlap ? line + QStringLiteral(" <overlap>") : line);
    }
    return out;
}

QString LineWith(const QStringList& lines, const QString& text) {
    for (const QString& l : lines)
        if (l.contains(text)) return l;
    return {};
}

}  // namespace orv::test
