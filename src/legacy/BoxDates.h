#pragma once
// The boxes of the older procedures as query values: the start and end date
// boxes read as dates, a text box as a bound text.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace orv::legacy {

struct BoxDateRange {
    QString from;       // the start day (ISO); empty: no lower bound
    QString toBefore;   // the day after the end day (ISO); empty: no upper bound
    std::optional<QString> problem;   // a box that holds no date, named

    // The bounds on a date column ("column >= ?", "column < ?") joined by
    // " AND " after `where`, their values after `params`.
    void addBounds(const QString& column, QString& where, QVariantList& params) const;
};

// An empty box sets no bound; a text that is no date is a problem. `today`
// gives its year to a date typed without one.
BoxDateRange ReadBoxDates(const QString& startText, const QString& endText, const QDate& today);

// A box's text as a bound value: an empty box is the empty text, never Null.
inline QString BoxValue(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

}  // namespace orv::legacy
