/*
 * Picks a sample of the widest value shown in a grid column, named by field or caption, and widens
 * the column to fit it. Recording-number columns get zeros as long as the department's RLENGTH
 * option; other known kinds get fixed samples; unknown names get an empty sample.
 */
#include "ColumnSamples.h"

#include <QTableView>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// The widest value a clerk reads in each kind of column, by the names and
// captions under which the grids show it. A recording number is as long as
// the department's numbers (the first row).
struct Kind {
    QStringList names;
    QString sample;
};
const QList<Kind>& kinds() {
    static const QList<Kind> table = {
        {{"RNumber", "DOC#", "Doc #", "Number", "RelateToNumber", "FromNumber", "Last Document"}, QString()},
        {{"RecDate", "DocDate", "Date", "Doc Date", "Returned", "RtnDate"}, QStringLiteral("12/31/2026")},
        {{"Time", "RecTime", "DocTime"}, QStringLiteral("12:59 PM")},
        {{"RPage", "PAGE", "RelateToPage", "FromPage", "RBook", "BOOK", "RelateToBook", "FromBook"},
         QStringLiteral("0000")},
        {{"Lot", "LOT"}, QStringLiteral("00ALL")},
        {{"Twp", "TWP"}, QStringLiteral("T123N")},
        {{"Rge", "RGE"}, QStringLiteral("R123W")},
        {{"Group"}, QStringLiteral("MORTGAGES")},
    };
    return table;
}

}  // namespace

bool HoldsRecordingNumbers(const QString& nameOrCaption) {
    // The recording-number kind must stay first in the table, since only its names are checked
    // here.
    return kinds().first().names.contains(nameOrCaption.trimmed(), Qt::CaseInsensitive);
}

QString ColumnSample(const QString& nameOrCaption, int numberLength) {
    // The length is held to 1..20: a length of 0 still gives "0", and 7 gives "0000000".
    if (HoldsRecordingNumbers(nameOrCaption)) return QString(std::clamp(numberLength, 1, 20), QLatin1Char('0'));
    for (const Kind& k : kinds())
        if (k.names.contains(nameOrCaption.trimmed(), Qt::CaseInsensitive)) return k.sample;
    return {};
}

int RecordingNumberLength(const Database& db) {
    const Row option = OptionRow(db, QStringLiteral("RLENGTH"));
    // A missing RLENGTH row or a null OptAmt gives 6; otherwise the value is held to 0..10, so 12
    // gives 10 and 7.8 gives 7.
    if (option.isEmpty() || option.value(QStringLiteral("OptAmt")).isNull()) return 6;
    const double length = Val(option.value(QStringLiteral("OptAmt")).toString());
    return length < 0 ? 0 : length > 10 ? 10 : int(length);
}

void WidenColumnToSample(QTableView* view, int column, const QString& nameOrCaption, int numberLength) {
    if (view->isColumnHidden(column)) return;
    Screen::widenColumn(view, column, ColumnSample(nameOrCaption, numberLength));
}

}  // namespace orv
