#include "TextWrap.h"

#include <limits>

namespace orv::report {

namespace {
void wrapParagraph(const QString& para, double width, const Measure& measure, bool cutWords, qsizetype limit,
                   QStringList& out) {
    qsizetype start = 0;
    const qsizetype n = para.size();
    if (n == 0) {
        out << QString();
        return;
    }
    while (start < n && out.size() < limit) {
        // The longest piece from start that fits.
        qsizetype end = start;
        while (end < n && measure(para.mid(start, end - start + 1)) <= width) ++end;
        if (end >= n) {
            out << para.mid(start);
            return;
        }
        // Break after the last blank within the piece; a word longer than the
        // line is cut where the width ends (at least one character a line),
        // or, when words are kept whole, runs on to its end.
        qsizetype brk = -1;
        for (qsizetype i = end; i > start; --i)
            if (para.at(i) == QLatin1Char(' ')) {
                brk = i;
                break;
            }
        if (brk < 0 && !cutWords) {
            brk = para.indexOf(QLatin1Char(' '), end);
            if (brk < 0) {
                out << para.mid(start);
                return;
            }
        }
        if (brk > start) {
            out << para.mid(start, brk - start);
            start = brk + 1;
            while (start < n && para.at(start) == QLatin1Char(' ')) ++start;
        } else {
            const qsizetype take = std::max<qsizetype>(1, end - start);
            out << para.mid(start, take);
            start += take;
        }
    }
}

// At most `limit` lines.
QStringList wrap(const QString& text, double width, const Measure& measure, bool cutWords, qsizetype limit) {
    QStringList out;
    if (text.isEmpty()) return out;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& para : t.split(QLatin1Char('\n'))) {
        if (out.size() >= limit) break;
        wrapParagraph(para, width, measure, cutWords, limit, out);
    }
    return out;
}
}  // namespace

QStringList wrapToWidth(const QString& text, double width, const Measure& measure) {
    return wrap(text, width, measure, true, std::numeric_limits<qsizetype>::max());
}

QString fitToBox(const QString& text, double width, double height, double lineHeight, const Measure& measure) {
    const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!breaks && measure(text) <= width) return text;
    const qsizetype room = lineHeight > 0 ? std::max(1, int((height + 0.5) / lineHeight)) : 1;
    return wrap(text, width, measure, false, room).join(QLatin1Char('\n'));
}

}  // namespace orv::report
