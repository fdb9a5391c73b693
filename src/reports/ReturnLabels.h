#pragma once
// Return-address labels of the Post Return Dates window's selection, drawn
// straight on the return-label printer: sheets of laser labels three or two
// across, and single labels of 5 x 1 1/12 inches, one print job each. One
// label for each run of equal return-to names in the selection (names
// compared exactly), with the address lines of its first document.
#include <QList>
#include <QString>
#include <functional>

#include "ReturnPosting.h"
#include "platform/print/DirectPrinter.h"

namespace orv {

class Database;

struct SheetLayout {
    int across = 3;            // labels across a row
    double points = 10;        // Franklin Gothic Medium at this size
    int top = 620;             // twips: top of the first row on every page
    QList<int> columns;        // print column of each label's text
};
const SheetLayout& ThreeUpSheet();
const SheetLayout& TwoUpSheet();

// The face of every return label.
inline const QString kReturnLabelFace = QStringLiteral("Franklin Gothic Medium");

// "There are " + the count with a blank for its sign + " labels to print!"
QString LabelCountText(qint64 count);

struct LabelRun {
    enum class Outcome {
        Done,        // every copy drawn and sent
        Ended,       // Cancel at a count prompt or in the print dialog: what was complete is sent
        NoRange,     // start number, end number and start date all empty: nothing printed
        NotBuilt,    // a selection that cannot be made (only an end number, a bad date range)
        Failed,      // a database or printer failure; `error` says what (the half job is killed)
    };
    Outcome outcome = Outcome::Done;
    QString error;
    int labels = 0;   // labels drawn
};

// Asks the count prompt; true for OK.
using CountPrompt = std::function<bool(qint64 count)>;

// Prints `copies` sets of the selection on sheets, in one job; each further
// copy starts on a fresh page.
LabelRun PrintLabelSheets(print::DirectPrinter& p, const SheetLayout& layout, Database& db, const ReturnRange& range,
                          int copies, int currentYear, const CountPrompt& confirm);

// Prints `copies` runs of single labels, each label its own one-page job;
// `choosePrinter` starts every run (false ends the command).
LabelRun PrintSingleLabels(print::DirectPrinter& p, Database& db, const ReturnRange& range, int copies,
                           int currentYear, const std::function<bool()>& choosePrinter, const CountPrompt& confirm);

}  // namespace orv
