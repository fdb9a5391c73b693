#pragma once
// Older forms of the Certificates window's procedures, kept for reference and
// reached by no window: the older locate query, the query by one name, the
// scroll-bar record navigator, the direct printout of the result grid and the
// certificate listing. Steps of these procedures that only acted on controls
// the window does not have are left out. The print dialog that opened each
// printout is the caller's: the printouts take the copy count it gave.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/print/DirectPrinter.h"
#include "reports/CertRegister.h"

namespace orv::legacy {

// The older locate query: the locate frame's clauses, always in name order;
// without criteria every certificate in the table's own order. `firstName`
// is the name box's new text (the first row's name), unset for no rows.
struct OlderLocateResult {
    std::vector<Certificate> rows;
    std::optional<QString> firstName;
};
OlderLocateResult OlderLocateQuery(Database& db, const CertCriteria& c);

// The query by one name: the certificates of exactly `name` (all, when it is
// empty), by name. `noRecords` when a name was given and none has it (the
// caller warns "Whoops! No Records found for this Search"); otherwise the
// current row is the last one (none for an empty result).
struct OneNameResult {
    std::vector<Certificate> rows;
    bool noRecords = false;
    std::optional<int> current;
};
OneNameResult QueryByOneName(Database& db, const QString& name);

// The record navigator: count label, position label and scroll bar.
struct Navigator {
    QString countCaption;
    QString positionCaption;
    int minimum = 0, maximum = 0, value = 0;
};
Navigator SetUpNavigator(int recordCount);

// The entry boxes a navigator step fills, as text.
struct EntryTexts {
    QString name, type, docDate, docTime, recDate, recTime, number;
};
struct NavigatorStep {
    int current = 0;          // the current row after the moves (-1 before the first)
    QString positionCaption;  // the scroll value
    std::optional<EntryTexts> boxes;   // unset past the last row: the boxes keep their texts
};
// One step from the row `current`, with the position caption and the
// scroll bar's value: moves by their difference and shows the row reached.
NavigatorStep ScrollToRecord(const std::vector<Certificate>& rows, int current, const QString& positionCaption,
                             int scrollValue);

// The result grid as printed: its column headings and its cells as text.
struct GridText {
    QStringList headings;
    QList<QStringList> rows;
};
GridText ResultGridText(const std::vector<Certificate>& rows);

// Columns the grid printout can place (recorded column starts).
constexpr int kGridColumnSlots = 20;
constexpr double kGridPageBottom = 14400;
// Prints the grid in Courier New 8: per copy, a job of its own with the
// heading at the top of each page and every row. A failing job is killed and
// its text returned; what was sent before stays sent.
report::Result PrintResultGrid(print::DirectPrinter& p, const GridText& grid, int copies);

// The certificate listing: every certificate in the table's own order whose
// name lies between `startName` and `endName` (each bound only when given;
// compared by character code; a Null name is always listed), under the
// county and the listing's headings; all copies in one job.
report::Result PrintCertificateListing(print::DirectPrinter& p, Database& db, const QString& county,
                                       const QDateTime& now, const QString& startName, const QString& endName,
                                       int copies);

}  // namespace orv::legacy
