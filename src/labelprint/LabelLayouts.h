#pragma once
// The built-in recording label layouts: each draws the label of the shown
// document straight on the label printer and ends its print jobs.
#include <QString>
#include <functional>

#include "core/LabelRecord.h"
#include "platform/print/DirectPrinter.h"

namespace orv::labels {

// What the layouts print besides the boxes (held in the record).
struct LabelContext {
    const LabelRecord& boxes;   // box texts, clerk, county seat, county, today
    QString userName;
    // Runs the label printer choice again (layouts "1" and "19"); false
    // ends the label with nothing printed.
    std::function<bool()> choosePrinterAgain;
};

// The 36 codes, in the order they are tested.
const QStringList& BuiltInCodes();
// Draws layout `code` (compared exactly); false when it is no built-in code.
bool PrintBuiltInLabel(const QString& code, const LabelContext& c, print::DirectPrinter& p);

}  // namespace orv::labels
