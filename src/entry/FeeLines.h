#pragma once
// The ten fee lines of a document, their total and the paid amount, as
// money (never as floating numbers). The entry window's fee boxes hold
// texts; these read and write them.
#include <QString>
#include <array>

#include "platform/Money.h"

namespace orv {

namespace FeeLines {

constexpr int kCount = 10;
using Texts = std::array<QString, kCount>;

// A fee box's amount: the number at its start, as the office's boxes are
// read ("12.50", " 1 2.5" → 12.50, "7 copies" → 7); an empty or non-numeric
// box counts 0.
Money AmountOf(const QString& box);
// The sum of the ten boxes.
Money Sum(const Texts& boxes);
// An amount as the total box shows it: "##0.00" ("0.00", "12.50").
QString TotalText(Money m);
// An amount as the Pay toggle writes it into the paid box: "###.00", no
// leading zero (".50", "12.50").
QString PaidText(Money m);

// The fee schedule as the window's charge source reads it: fee line n is
// the n-th row in stored order.
inline const QString kScheduleSource = QStringLiteral("SELECT * FROM charges ORDER BY rowid");

}  // namespace FeeLines
}  // namespace orv
