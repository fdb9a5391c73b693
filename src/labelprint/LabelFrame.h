#pragma once
// The recording label run of the entry window's Label 1 and Label 2: the
// label printer (option PRINTERLABEL, or the print dialog without it), the
// clerk, the county seat and the layout code (DOCLABEL, DOCLABEL2), then the
// built-in layout of that code or the label template it names.
#include <QString>

#include "core/LabelRecord.h"

namespace orv {

// Prints label `optv` ("1" or "2") of the document whose box texts `boxes`
// holds. Gives the copy count chosen in a print dialog it showed (0 when it
// showed none or it was cancelled).
int PrintRecordingLabel(const QString& optv, const LabelRecord& boxes);

// Lets the entry window reach the label printer.
void RegisterLabelPrinter();

}  // namespace orv
