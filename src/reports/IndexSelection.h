#pragma once
// What both index runs of the Print Reports dialog share: the period check
// (a start and an end, each a date or a number; a date box must hold a
// date), the dialog's filters as bound conditions on the document, and the
// run's ending (the messages, the report printer or the keyed preview).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "JournalData.h"
#include "JournalHeading.h"
#include "core/ReportParams.h"
#include "platform/report/Report.h"

class QWidget;

namespace orv {

inline const QString kValidDateMessage = QStringLiteral("Please Enter a Valid Date");

// Which box a refused period sends the clerk to.
enum class PeriodRefusal { None, NoRange, StartDate, EndDate };

struct IndexPeriod {
    PeriodRefusal refusal = PeriodRefusal::None;
    JournalPeriod period;
};
IndexPeriod CheckIndexPeriod(const ReportParams& p);

// The period's and filters' conditions on the document table named `doc`
// (numbers on `numberColumn`, compared as text), values bound in order.
struct IndexConditions {
    QStringList where;
    QVariantList params;
    QString sql() const { return where.join(QStringLiteral(" AND ")); }
};
IndexConditions IndexFilters(const ReportParams& p, const JournalPeriod& period, const QString& doc,
                             const QString& numberColumn);

struct IndexPages {
    PeriodRefusal refusal = PeriodRefusal::None;
    QString error;   // the database refused a query
    report::PageList pages;
};

// The heading of the values and the run's clock and county under `title`.
JournalHeading IndexHeading(const ReportParams& p, const QString& title);

// The period check, then the pages `make` lays out for the period; a query
// or layout failure gives its message and no pages.
IndexPages BuildIndexPages(const ReportParams& p, const std::function<report::PageList(const JournalPeriod&)>& make);

// Puts a name list into its frame, its fields no wider than the frame, so
// that a long name stays out of the next column.
void AttachNameList(report::SubReport& frame, std::unique_ptr<report::Report> list);

// Refusal messages, then the pages on the report printer (option
// PRINTERFEE, no dialog) or in the preview under `key`. Returns the refusal
// (the dialog puts the focus into its box).
PeriodRefusal RunIndexReport(const ReportParams& p, QWidget* owner, const std::function<IndexPages()>& build,
                             const QString& key, const QString& title);

}  // namespace orv
