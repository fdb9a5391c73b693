#pragma once
// How amounts of the customer accounts are read from boxes and written into
// messages, logs and printouts.
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Money.h"

namespace orv {

// "$#,##0.00": $0.00, $1,234.50, -$10.00.
QString DollarsWithZero(Money m);
// "$#,###.00": $.50, $.00, $1,234.50, -$70.00.
QString DollarsNoZero(Money m);
// "#,##0.00" without a dollar sign: 1,234.50, 0.00, -3.00.
QString GroupedAmount(Money m);
// A stored amount as plain number text: 12.5, 100, -3.25; Null gives "".
QString PlainAmount(const QVariant& column);
// The amount at the start of a text: blanks skipped, a sign, digits, ","
// separators and one point, stopping at the first other character; text
// that starts with no number reads as 0 ("12abc" is 12).
Money LeadingAmount(const QString& text);
// A box that must hold an amount or nothing: "" is 0, "1,250.00" is
// 1250.00; nullopt when the text is not an amount.
std::optional<Money> BoxAmount(const QString& text);

}  // namespace orv
