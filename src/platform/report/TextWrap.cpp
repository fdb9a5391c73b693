#include "TextWrap.h"

namespace orv::report {

namespace {
void wrapParagraph(const QString& para, double width, const std::function<double(const QString&)>& measure,
                   QStringList& out) {
    qsizetype start = 0;
    const qsizetype n = para.size();
    if (n == 0) {
        out << QString();
        return;
    }
    while (start < n) {
        // The longest piece from start that fits.
        qsizetype end = start;
        while (end < n && measure(para.mid(start, end - start + 1)) <= width) ++end;
        if (end >= n) {
            out << para.mid(start);
            return;
        }
        // Break after the last blank within the piece; a word longer than the
        // line is cut where the width ends (at least one character a line).
        qsizetype brk = -1;
        for (qsizetype i = end; i > start; --i)
            if (para.at(i) == QLatin1Char(' ')) {
                brk = i;
                break;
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
}  // namespace

QStringList wrapToWidth(const QString& text, double width, const std::function<double(const QString&)>& measure) {
    QStringList out;
    if (text.isEmpty()) return out;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& para : t.split(QLatin1Char('\n'))) wrapParagraph(para, width, measure, out);
    return out;
}

}  // namespace orv::report
