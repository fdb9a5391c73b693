#pragma once
// The rules of the direct printouts that are typed as a run of characters
// (underscores, a dashed separator of "- "): a rule runs at most to the right
// edge of the page. The layouts type them longer than their paper is wide,
// which a printer cut at its sheet's edge; the pages here hold only what
// lands on the paper, so that a PDF page carries nothing past its edge.
#include <QString>

#include "platform/print/DirectPrinter.h"

namespace orv {

// `piece` repeated `times` from character column `column` (counted from 1)
// in the printer's current font, as many whole pieces as end on the page.
QString RuleToEdge(const print::DirectPrinter& p, int column, const QString& piece, int times);

}   // namespace orv
