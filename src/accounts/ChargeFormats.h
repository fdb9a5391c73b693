#pragma once
// The amount mask the customer charge reports share: two decimals, no
// thousands separator, a blank for zero.
#include <QString>

namespace orv {

inline const QString kChargeAmount = QStringLiteral("####0.00;; \\");

}  // namespace orv
