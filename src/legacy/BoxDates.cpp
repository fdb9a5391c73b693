/*
 * Reads the start and end date boxes into ISO bounds and adds them to a query's WHERE text.
 * ReadBoxDates stops at the first box that holds no date and returns only the problem, so a bad
 * start box leaves the end bound unset. addBounds appends only the bounds that were set, and joins
 * them with AND to any text already present.
 */
#include "legacy/BoxDates.h"

#include "reports/LienSearch.h"

namespace orv::legacy {

BoxDateRange ReadBoxDates(const QString& startText, const QString& endText, const QDate& today) {
    BoxDateRange r;
    // An invalid today gives IsoDate the year 0 for a date typed without one.
    const int year = today.isValid() ? today.year() : 0;
    const std::pair<const QString*, const char*> boxes[] = {{&startText, "start"}, {&endText, "end"}};
    for (const auto& [box, which] : boxes) {
        if (box->isEmpty()) continue;
        const std::optional<QString> iso = IsoDate(*box, year);
        if (!iso) {
            r.problem = QStringLiteral("The %1 date \"%2\" is not a date.").arg(QLatin1String(which), *box);
            return r;
        }
        // The end date goes through DayAfter and is tested with "< ?", so a value later on the end
        // day still falls inside the range.
        if (box == &startText) r.from = *iso;
        else r.toBefore = DayAfter(*iso);
    }
    return r;
}

void BoxDateRange::addBounds(const QString& column, QString& where, QVariantList& params) const {
    const std::pair<const QString*, const char*> bounds[] = {{&from, " >= ?"}, {&toBefore, " < ?"}};
    for (const auto& [value, test] : bounds) {
        if (value->isEmpty()) continue;
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += column + QLatin1String(test);
        params << *value;
    }
}

}  // namespace orv::legacy
