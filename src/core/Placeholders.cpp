/*
 * Two stubs that only write a notice to standard error; ReleaseRelatedPlaceholder also returns the
 * text "0".
 */
#include "Placeholders.h"

#include <cstdio>

namespace orv {

void RunPayoffBatchPlaceholder() {
    std::fputs("Orvandel: the payoff batch run is not built yet; nothing was paid.\n", stderr);
}

QString ReleaseRelatedPlaceholder() {
    std::fputs("Orvandel: the release batch run is not built yet; nothing was released.\n", stderr);
    return QStringLiteral("0");
}

}  // namespace orv
