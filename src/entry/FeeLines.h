#pragma once
// The ten fee lines of a document, their total and the paid amount, as
// money (never as floating numbers). The entry window's fee boxes hold
// texts; these read, price and write them.
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/Money.h"

namespace orv {

class Database;

namespace FeeLines {

constexpr int kCount = 10;
using Texts = std::array<QString, kCount>;

// The number at the start of a text, as a page count or a per-page formula
// typed as text is read ("12.50", " 1 2.5" → 12.50, "7 copies" → 7); an
// empty or non-numeric text counts 0.
Money AmountOf(const QString& box);
// An amount box read as money, in every form the boxes show it: blanks
// anywhere ignored, an empty box 0, "1,516.50", "$16", "-5", "(5.00)" and
// "($5.00)" (negative). nullopt when the text is no amount ("abc",
// "7 copies") or has more than 13 digits before the point.
std::optional<Money> ReadAmount(const QString& box);
// The sum of the ten boxes; a box that holds no amount counts 0.
Money Sum(const Texts& boxes);
// An amount as the load shows a stored one: "##0.00" ("0.00", "12.50").
QString TotalText(Money m);
// Money text "###.00", as the fee lines, the total and the Pay toggle write
// amounts: no leading zero (".50", "12.50", "-.50"), no separators.
QString MoneyText(Money m);
// What an amount box shows while it does not have the focus: its amount in
// the form "$#,##0.00", a negative one in parentheses ("($5.00)"). An empty
// box shows nothing; a text that is no amount shows as it is.
QString DisplayText(const QString& box);

// One row of the fee schedule as a fee line reads it. A line without a row
// (a schedule of fewer rows) prices at 0; a row whose charge or per-page
// formula holds no value prices nothing.
struct Rate {
    bool exists = false;
    std::optional<Money> charge;    // fee for the first page
    std::optional<Money> formula;   // fee for each page after the first
};
// Fee line `line` (1..10): the line-th row of `charges` in stored order.
Rate ReadRate(Database& db, int line);
// The amount of a line switched on: Charge + (P − 1) × Formula for the page
// count P read from the page box; nullopt when P is not above 0 or the row
// cannot price (the box then keeps its text).
std::optional<Money> Price(const Rate& rate, const QString& pagesText);

// The fee schedule as the window's charge source reads it: fee line n is
// the n-th row in stored order.
inline const QString kScheduleSource = QStringLiteral("SELECT * FROM charges ORDER BY rowid");

}  // namespace FeeLines
}  // namespace orv
