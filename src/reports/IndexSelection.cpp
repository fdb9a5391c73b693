/*
 * Holds the steps the index reports share. CheckIndexPeriod validates the typed dates and then the
 * range. IndexFilters turns the period and the filter boxes into WHERE conditions with matching
 * parameters. BuildIndexPages calls a report builder only for an accepted period and turns run and
 * database errors into text. RunIndexReport then shows the refusal or error message, or sends the
 * pages to the fee printer or to the preview.
 */
#include "IndexSelection.h"

#include <QDate>

#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"

namespace orv {

IndexPeriod CheckIndexPeriod(const ReportParams& p) {
    IndexPeriod out;
    // Dates are checked in order, start then end, and an empty box counts as no bad date. The
    // range is checked only when both dates pass. Example: an unreadable Text1 gives StartDate
    // even when Text2 is also bad.
    if (!p.Text1.isEmpty() && IsoDate(p.Text1).isEmpty()) {
        out.refusal = PeriodRefusal::StartDate;
    } else if (!p.Text2.isEmpty() && IsoDate(p.Text2).isEmpty()) {
        out.refusal = PeriodRefusal::EndDate;
    } else {
        out.period = CheckPeriod(p);
        if (!out.period.ok) out.refusal = PeriodRefusal::NoRange;
    }
    return out;
}

IndexConditions IndexFilters(const ReportParams& p, const JournalPeriod& period, const QString& doc,
                             const QString& numberColumn) {
    IndexConditions c;
    // Each condition and its value are appended together, keeping the ? marks and params in the
    // same order.
    auto add = [&](const QString& condition, const QVariant& value) {
        c.where << condition;
        c.params << value;
    };
    // A number range compares the column the caller names (the party table's, in the index book);
    // a date range compares the document's RecDate.
    if (period.byNumber) {
        add(numberColumn + QStringLiteral(" >= ?"), period.numberFrom);
        add(numberColumn + QStringLiteral(" <= ?"), period.numberTo);
    } else {
        // The day after the end takes in a date stored with a time of day.
        add(doc + QStringLiteral(".RecDate >= ?"), period.fromIso);
        // The end bound is exclusive, one day past the end date.
        add(doc + QStringLiteral(".RecDate < ?"),
            QDate::fromString(period.toIso, Qt::ISODate).addDays(1).toString(Qt::ISODate));
    }
    // Group, department and user are trimmed and matched ignoring case; a blank box adds no
    // condition.
    if (const QString group = p.TextType.trimmed(); !group.isEmpty())
        add(doc + QStringLiteral(".\"Group\" = ? COLLATE NOCASE"), group);
    if (const QString dept = p.Department.trimmed(); !dept.isEmpty())
        add(doc + QStringLiteral(".Department = ? COLLATE NOCASE"), dept);
    // A class ID of zero or less means no class filter.
    if (p.lSelectedClassID > 0)
        add(doc + QStringLiteral(".RNumber IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)"),
            qlonglong(p.lSelectedClassID));
    if (const QString user = p.cboUsers.trimmed(); !user.isEmpty())
        add(doc + QStringLiteral(".DocCreator = ? COLLATE NOCASE"), user);
    return c;
}

JournalHeading IndexHeading(const ReportParams& p, const QString& title) {
    return JournalHeading::from(p, run().clock->now(), title, run().sCountyName);
}

IndexPages BuildIndexPages(const ReportParams& p, const std::function<report::PageList(const JournalPeriod&)>& make) {
    IndexPages out;
    const IndexPeriod period = CheckIndexPeriod(p);
    out.refusal = period.refusal;
    // A refused period never calls make, so no query runs.
    if (out.refusal != PeriodRefusal::None) return out;
    try {
        out.pages = make(period.period);
    } catch (const report::RunError& e) {
        out.error = e.text();
    } catch (const DbError& e) {
        out.error = e.description();
    }
    return out;
}

void AttachNameList(report::SubReport& frame, std::unique_ptr<report::Report> list) {
    // Only fields are narrowed, and only when wider than the frame; labels and other controls keep
    // their widths.
    for (const auto& c : list->detail().controls())
        if (c->kind == report::Control::Kind::Field) c->rect.setWidth(std::min(c->rect.width(), frame.rect.width()));
    frame.setReport(std::move(list));
}

PeriodRefusal RunIndexReport(const ReportParams& p, QWidget* owner, const std::function<IndexPages()>& build,
                             const QString& key, const QString& title) {
    RunContext& r = run();
    auto warn = [&](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner); };
    const IndexPages j = build();
    // Each refusal shows its message and is returned so the caller can act on it, for example to
    // move the focus.
    switch (j.refusal) {
    case PeriodRefusal::None: break;
    case PeriodRefusal::NoRange: warn(kRangeMessage); return j.refusal;
    case PeriodRefusal::StartDate:
    case PeriodRefusal::EndDate: warn(kValidDateMessage); return j.refusal;
    }
    // A run error is shown but still returns None, so the caller sees no refusal.
    if (!j.error.isEmpty()) {
        warn(j.error);
        return PeriodRefusal::None;
    }
    // With preview unchecked, the pages go straight to the PRINTERFEE printer, which must be among
    // the installed printers.
    if (!p.chkPrtPre) {
        const QString device = GetPrinterName(QStringLiteral("PRINTERFEE"));
        if (!r.printers->printers().contains(device)) {
            warn(report::printerNotFoundText(device));
            return PeriodRefusal::None;
        }
        const report::Result sent = ReportOut().print(j.pages, report::PrintTarget::printer(device, title));
        if (!sent.ok) warn(sent.error);
        return PeriodRefusal::None;
    }
    ReportOut().preview(j.pages, key, title, nullptr);
    return PeriodRefusal::None;
}

}  // namespace orv
