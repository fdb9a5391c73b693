#include "PrintedRules.h"

#include <algorithm>
#include <cmath>

namespace orv {

QString RuleToEdge(const print::DirectPrinter& p, int column, const QString& piece, int times) {
    const double room = p.pageWidth() - (column - 1) * p.columnWidth();
    const double each = p.textWidth(piece);
    int n = each > 0 ? std::clamp(int(std::floor(room / each)), 0, times) : times;
    QString rule = piece.repeated(n);
    // Measured whole, the run may differ from n pieces measured one by one.
    while (n > 0 && p.textWidth(rule) > room) rule = piece.repeated(--n);
    return rule;
}

}   // namespace orv
