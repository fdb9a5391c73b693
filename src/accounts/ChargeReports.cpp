/*
 * Builds the customer charge report in one of three layouts (detail, summary or statement) from
 * the Print Reports dialog's request, then previews or prints it. CheckChargeRequest turns the
 * boxes into a ChargeRequest with ISO dates, or into a refusal. BuildChargeReport reads the office
 * lines once and lists the customers. For each customer it binds SQL from ChargeDocuments and
 * ChargePayments to that layout's report and appends the pages to one combined list. Queries are
 * built as text with ? markers plus a parallel parameter list, so every added condition must push
 * its values in the order of its markers.
 */
#include "ChargeReports.h"

#include <QDate>
#include <memory>

#include "core/AppWindows.h"
#include "core/Format.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/PreviewWindow.h"
#include "reports/JournalData.h"
#include "reports/JournalHeading.h"
#include "reports/rptCombine.h"
#include "rptCharge.h"
#include "rptCharge2.h"
#include "rptCustomerStatement.h"
#include "rptSubPOA.h"

namespace orv {

namespace {

// Gives the next day's ISO text, used as an exclusive upper bound, so the last day of a month
// gives the first day of the next.
QString dayAfter(const QString& iso) { return QDate::fromString(iso, Qt::ISODate).addDays(1).toString(Qt::ISODate); }
// Receipt dates are compared as date-time text, so the start of a day is written with its midnight
// time.
QString midnight(const QString& iso) { return iso + QStringLiteral(" 00:00:00"); }

// The filters every document query of a customer shares, after the customer
// and the period: department, group, class and user.
void appendFilters(const ReportParams& p, QStringList& where, QVariantList& params) {
    // Each filter applies only when its box is not blank after trimming; text filters ignore case.
    if (const QString dept = p.Department.trimmed(); !dept.isEmpty()) {
        where << QStringLiteral("Department = ? COLLATE NOCASE");
        params << dept;
    }
    if (const QString group = p.TextType.trimmed(); !group.isEmpty()) {
        where << QStringLiteral("\"Group\" = ? COLLATE NOCASE");
        params << group;
    }
    // A class ID of zero or less means no class was chosen; otherwise only documents linked to
    // that class in DocumentClasses are kept.
    if (p.lSelectedClassID > 0) {
        where << QStringLiteral("RNumber IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)");
        params << qlonglong(p.lSelectedClassID);
    }
    if (const QString user = p.cboUsers.trimmed(); !user.isEmpty()) {
        where << QStringLiteral("DocCreator = ? COLLATE NOCASE");
        params << user;
    }
}

// The customer's documents with the recording-date window `window` (bound
// `windowParams`), the numbers and the filters.
ChargeQuery documentQuery(const QString& head, const ReportParams& p, const ChargeRequest& q, qint64 custId,
                          bool chargedOnly, const QString& window, const QVariantList& windowParams) {
    ChargeQuery out;
    // The customer condition comes first, so custId is always the first bound value.
    QStringList where{QStringLiteral("CustID = ?")};
    out.params << custId;
    if (!window.isEmpty()) {
        where << window;
        out.params << windowParams;
    }
    // An empty number bound adds no condition, so either end of the range may be open.
    if (!q.numberFrom.isEmpty()) {
        where << QStringLiteral("RNumber >= ?");
        out.params << q.numberFrom;
    }
    if (!q.numberTo.isEmpty()) {
        where << QStringLiteral("RNumber <= ?");
        out.params << q.numberTo;
    }
    appendFilters(p, where, out.params);
    // This condition binds no value, so adding it last leaves the parameter order intact.
    if (chargedOnly) where << QStringLiteral("Charged <> 0");
    // The list always holds the customer condition, so the text after WHERE is never empty.
    out.sql = head + where.join(QStringLiteral(" AND "));
    return out;
}

// The period's window: from the start date, through the whole end day.
void periodWindow(const ChargeRequest& q, QString& window, QVariantList& params) {
    QStringList parts;
    if (!q.fromIso.isEmpty()) {
        parts << QStringLiteral("RecDate >= ?");
        params << q.fromIso;
    }
    if (!q.toIso.isEmpty()) {
        parts << QStringLiteral("RecDate < ?");
        // The end date becomes a bound on the following day, so documents recorded at any time on
        // the end day are included. With no dates at all the window is empty, and documentQuery
        // leaves it out.
        params << dayAfter(q.toIso);
    }
    window = parts.join(QStringLiteral(" AND "));
}

Money sumOf(Database& db, const ChargeQuery& q) {
    // The query's single value is a sum, which is SQL NULL when no row matches, and it goes to
    // Money::fromColumn as it is.
    return Money::fromColumn(db.scalar(q.sql, q.params));
}

}  // namespace

ChargeRequest CheckChargeRequest(const ReportParams& p) {
    ChargeRequest q;
    using R = ChargeRequest::Refusal;
    // Refusals are checked in order and the first one wins: customer, then range, then start date,
    // then end date.
    if (!p.custAll && p.Customer.isEmpty()) {
        q.refusal = R::Customer;
        return q;
    }
    // Each end of the range needs a date or a number. Both blank at one end is refused, but the
    // start may be a date while the end is a number.
    if ((p.Text1.isEmpty() && p.NumberStart.isEmpty()) || (p.Text2.isEmpty() && p.NumberEnd.isEmpty())) {
        q.refusal = R::Range;
        return q;
    }
    // A date box holding no date would select nothing without a word.
    if (!p.Text1.isEmpty() && (q.fromIso = IsoDate(p.Text1)).isEmpty()) {
        q.refusal = R::StartDate;
        return q;
    }
    if (!p.Text2.isEmpty() && (q.toIso = IsoDate(p.Text2)).isEmpty()) {
        q.refusal = R::EndDate;
        return q;
    }
    // Number bounds are taken as typed, with no check.
    q.numberFrom = p.NumberStart;
    q.numberTo = p.NumberEnd;
    return q;
}

QString RefusalText(ChargeRequest::Refusal r) {
    using R = ChargeRequest::Refusal;
    switch (r) {
    case R::Customer: return kCustomerMessage;
    case R::Range: return kRangeMessage;
    case R::StartDate:
    case R::EndDate: return kValidDateMessage;
    case R::None: break;
    }
    return {};
}

// Names the dialog box to focus for a refusal; a range refusal points at the start box, and None
// gives an empty name.
QString RefusalBox(ChargeRequest::Refusal r) {
    using R = ChargeRequest::Refusal;
    switch (r) {
    case R::Customer: return QStringLiteral("Customer");
    case R::Range:
    case R::StartDate: return QStringLiteral("Text1");
    case R::EndDate: return QStringLiteral("Text2");
    case R::None: break;
    }
    return {};
}

QList<ChargeCustomer> ChargeCustomers(Database& db, const ReportParams& p) {
    const QString cols = QStringLiteral("SELECT CustID, Name, Add1, Add2, Add3, Balance FROM address WHERE ");
    // With all customers, only those whose CustCrg is not zero are listed. A single customer is
    // looked up by Name, so customers who share that name all come back, and CustID then fixes
    // their order.
    const Rows rows = p.custAll
                          ? db.select(cols + QStringLiteral("CustCrg <> 0 ORDER BY Name, CustID"))
                          : db.select(cols + QStringLiteral("Name = ? ORDER BY Name, CustID"), {p.Customer});
    QList<ChargeCustomer> out;
    for (const orv::Row& r : rows) {
        ChargeCustomer c;
        // CustID is read by position and the other columns by name.
        c.custId = r.value(0).toLongLong();
        c.name = text(r, QStringLiteral("Name"));
        c.add1 = text(r, QStringLiteral("Add1"));
        c.add2 = text(r, QStringLiteral("Add2"));
        c.add3 = text(r, QStringLiteral("Add3"));
        c.balance = Money::fromColumn(r.value(QStringLiteral("Balance")));
        out << c;
    }
    return out;
}

ChargeQuery ChargeDocuments(const ReportParams& p, const ChargeRequest& q, qint64 custId, bool chargedOnly) {
    QString window;
    QVariantList params;
    periodWindow(q, window, params);
    ChargeQuery out = documentQuery(QStringLiteral("SELECT * FROM document WHERE "), p, q, custId, chargedOnly,
                                    window, params);
    // rowid orders documents that share an RNumber, so repeated runs give the same order.
    out.sql += QStringLiteral(" ORDER BY RNumber, rowid");
    return out;
}

namespace {
ChargeQuery receiptQuery(const QString& head, const ReportParams& p, const ChargeRequest& q, qint64 custId,
                         const QStringList& kinds, bool toToday) {
    ChargeQuery out;
    out.sql = head + QStringLiteral("CustID = ?");
    // The values are pushed in the order of the ? marks added below: custId, the start date's
    // midnight, then midnight of the day after the end date.
    out.params << custId << midnight(q.fromIso) << midnight(dayAfter(q.toIso));
    // From the start date on, or (to today) later receipts as well.
    out.sql += toToday ? QStringLiteral(" AND (ReceiptDate >= ? OR ReceiptDate > ?)")
                       : QStringLiteral(" AND ReceiptDate >= ? AND ReceiptDate < ?");
    QStringList marks;
    for (const QString& k : kinds) {
        marks << QStringLiteral("?");
        out.params << k;
    }
    // Each kind gets its own marker, and the kinds are bound after the dates.
    out.sql += QStringLiteral(" AND WhatFor IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    // Only the department filter reaches receipts; group, class and user apply to documents alone.
    if (const QString dept = p.Department.trimmed(); !dept.isEmpty()) {
        out.sql += QStringLiteral(" AND Department = ? COLLATE NOCASE");
        out.params << dept;
    }
    return out;
}
}  // namespace

ChargeQuery ChargePayments(const ReportParams& p, const ChargeRequest& q, qint64 custId, const QStringList& kinds) {
    ChargeQuery out = receiptQuery(QStringLiteral("SELECT * FROM receipt WHERE "), p, q, custId, kinds, false);
    out.sql += QStringLiteral(" ORDER BY ReceiptDate, rowid");
    return out;
}

Money GetReceiptTotal(Database& db, const ReportParams& p, const ChargeRequest& q, qint64 custId, const QString& type,
                      bool toToday) {
    const QString kind = type.toUpper();
    // POA or ADJ, in any case, sums that kind only; any other type sums both. So "poa" gives
    // {POA}, and "" gives {POA, ADJ}.
    const QStringList kinds = (kind == QLatin1String("POA") || kind == QLatin1String("ADJ"))
                                  ? QStringList{kind}
                                  : QStringList{QStringLiteral("POA"), QStringLiteral("ADJ")};
    return sumOf(db, receiptQuery(QStringLiteral("SELECT sum(Amount) FROM receipt WHERE "), p, q, custId, kinds, toToday));
}

Money GetTotalDocCharges(Database& db, const ReportParams& p, const ChargeRequest& q, qint64 custId, bool toToday) {
    QString window;
    QVariantList params;
    if (toToday) {
        // Recorded on or after either date: the earlier one bounds.
        window = QStringLiteral("(RecDate >= ? OR RecDate >= ?)");
        params << q.fromIso << q.toIso;
    } else {
        periodWindow(q, window, params);
    }
    QString sum;
    // Adds up the ten charge columns of each row, with a NULL column counting as 0, so 5, NULL and
    // 2.5 make 7.5; sum() then totals the rows.
    for (int n = 1; n <= 10; ++n) sum += (n > 1 ? QStringLiteral(" + ") : QString()) + QStringLiteral("coalesce(Charge%1, 0)").arg(n);
    // Only charged documents count here (chargedOnly is true).
    return sumOf(db, documentQuery(QStringLiteral("SELECT sum(") + sum + QStringLiteral(") FROM document WHERE "), p, q,
                                   custId, true, window, params));
}

StatementTotals ReadStatementTotals(Database& db, const ReportParams& p, const ChargeRequest& q, qint64 custId) {
    StatementTotals t;
    // Without both dates no query runs and every total keeps its default value.
    if (!q.bothDates()) return t;
    // Each kind is read twice: to today (from the start date onward) and for the period alone; the
    // statement's footer uses both.
    t.poaTotal = GetReceiptTotal(db, p, q, custId, QStringLiteral("POA"), true);
    t.poaRange = GetReceiptTotal(db, p, q, custId, QStringLiteral("POA"), false);
    t.adjTotal = GetReceiptTotal(db, p, q, custId, QStringLiteral("ADJ"), true);
    t.adjRange = GetReceiptTotal(db, p, q, custId, QStringLiteral("ADJ"), false);
    t.chargesTotal = GetTotalDocCharges(db, p, q, custId, true);
    t.chargesRange = GetTotalDocCharges(db, p, q, custId, false);
    return t;
}

QString OfficeHeading(const QString& county, const QString& officeName) {
    // Each part is trimmed and the two are joined by one space, so " Lake " and "Clerk" give "Lake
    // Clerk".
    return county.trimmed() + QLatin1Char(' ') + officeName.trimmed();
}

namespace {

QString optionAmount(const QString& key) {
    QString value, amount;
    // GetOption fills two outputs, and only the second is returned; the office name and address
    // lines are read from that slot.
    GetOption(key, value, amount);
    return amount;
}

// The payments sub-report of a customer: shown with both dates, else hidden.
void placePayments(report::SubReport& frame, const ReportParams& p, const ChargeRequest& q, qint64 custId,
                   const QStringList& kinds) {
    // Payment queries need both dates, so a request bounded by numbers alone shows no payments.
    if (!q.bothDates()) {
        frame.visible = false;
        return;
    }
    const ChargeQuery pay = ChargePayments(p, q, custId, kinds);
    // Each placement makes a new rptSubPOA and hands it to the frame.
    frame.setReport(std::make_unique<rptSubPOA>());
    frame.setSource(report::RowSource::query(pay.sql, pay.params));
    frame.visible = true;
}

// One customer's Detail run.
report::PageList detailPages(const ReportParams& p, const ChargeRequest& q, const ChargeCustomer& c,
                             const QString& heading, const QStringList& captions, const report::Services& services) {
    RunContext& r = run();
    JournalHeading h = JournalHeading::from(p, r.clock->now(), QStringLiteral("CUSTOMER CHARGE REPORT"), heading);
    h.captions = captions;
    rptCharge rpt(h, r.cnData, p.crgOpt);
    rpt.pageHeader().get<report::Label>(QStringLiteral("lblCust")).caption = c.name;
    rpt.customerHeader().get<report::Field>(QStringLiteral("unposted")).text =
        Format(c.balance, QStringLiteral("####0.00 "));
    placePayments(rpt.customerFooter().get<report::SubReport>(QStringLiteral("subPOA")), p, q, c.custId,
                  {QStringLiteral("POA"), QStringLiteral("RECEIPT"), QStringLiteral("ADJ")});
    const ChargeQuery docs = ChargeDocuments(p, q, c.custId, false);
    rpt.setSource(report::RowSource::query(docs.sql, docs.params));
    return rpt.run(services);
}

// The office's name and address lines, read once for every customer of a request.
struct Office {
    QString name, lines[3];
    // Reads the office name and the three COUNTYADD lines from the options.
    static Office read() {
        Office o;
        o.name = optionAmount(QStringLiteral("OFFICENAME"));
        for (int i = 0; i < 3; ++i) o.lines[i] = optionAmount(QStringLiteral("COUNTYADD%1").arg(i + 1));
        return o;
    }
};

// The heading, office and customer lines the Summary and the Statement share.
void fillStatementHeading(ChargeStatementLayout& rpt, const ReportParams& p, const ChargeCustomer& c,
                          const QString& title, const QString& heading, const Office& office) {
    rpt.field(QStringLiteral("txtCust")).text = c.name;
    rpt.field(QStringLiteral("txtCustAdd1")).text = c.add1;
    rpt.field(QStringLiteral("txtCustAdd2")).text = c.add2;
    rpt.field(QStringLiteral("txtCustAdd3")).text = c.add3;
    rpt.field(QStringLiteral("fldUnposted")).text = Format(c.balance, QStringLiteral("#,##0.00"));
    for (int i = 1; i <= 3; ++i) rpt.field(QStringLiteral("txtCoAdd%1").arg(i)).text = office.lines[i - 1];
    // A blank office name leaves the header label's caption as the layout has it.
    if (!office.name.isEmpty()) rpt.label(QStringLiteral("lblOfficeNameHeader")).caption = office.name;
    // The range line shows the dates when a start date was typed, and otherwise the numbers, such
    // as "1000 - 1200".
    rpt.label(QStringLiteral("lblRange")).caption = !p.Text1.isEmpty() ? p.Text1 + QStringLiteral(" - ") + p.Text2
                                                                       : p.NumberStart + QStringLiteral(" - ") + p.NumberEnd;
    rpt.label(QStringLiteral("lblCounty")).caption = heading;
    rpt.label(QStringLiteral("Label1")).caption = title;
}

report::PageList summaryPages(const ReportParams& p, const ChargeRequest& q, const ChargeCustomer& c,
                              const QString& heading, const Office& office, const report::Services& services) {
    RunContext& r = run();
    rptCharge2 rpt(p.sReportCriteria, r.clock->now(), r.cnData, p.crgOpt);
    fillStatementHeading(rpt, p, c, QStringLiteral("CUSTOMER CHARGE REPORT"), heading, office);
    if (!office.name.isEmpty()) rpt.label(QStringLiteral("lblOfficeName")).caption = office.name;
    placePayments(rpt.customerFooter().get<report::SubReport>(QStringLiteral("subPOA")), p, q, c.custId,
                  {QStringLiteral("POA"), QStringLiteral("ADJ")});
    const ChargeQuery docs = ChargeDocuments(p, q, c.custId, false);
    rpt.setSource(report::RowSource::query(docs.sql, docs.params));
    return rpt.run(services);
}

report::PageList statementPages(const ReportParams& p, const ChargeRequest& q, const ChargeCustomer& c,
                                const QString& heading, const Office& office, const report::Services& services) {
    RunContext& r = run();
    rptCustomerStatement rpt(p.sReportCriteria, r.clock->now(), r.cnData, p.crgOpt);
    fillStatementHeading(rpt, p, c, QStringLiteral("CUSTOMER STATEMENT"), heading, office);
    placePayments(rpt.customerFooter().get<report::SubReport>(QStringLiteral("subPOA")), p, q, c.custId,
                  {QStringLiteral("POA"), QStringLiteral("ADJ")});
    // The statement's totals are read before its rows; without both dates they stay at their
    // defaults.
    rpt.totals = ReadStatementTotals(r.cnData, p, q, c.custId);
    // The Statement lists charged documents only, while Detail and Summary list all of the
    // customer's documents in the window.
    const ChargeQuery docs = ChargeDocuments(p, q, c.custId, true);
    rpt.setSource(report::RowSource::query(docs.sql, docs.params));
    return rpt.run(services);
}

}  // namespace

ChargePages BuildChargeReport(const ReportParams& p) {
    ChargePages out;
    // The request is checked again here, so a refusal returns before the database is touched.
    const ChargeRequest q = CheckChargeRequest(p);
    out.refusal = q.refusal;
    if (q.refusal != ChargeRequest::Refusal::None) return out;
    RunContext& r = run();
    try {
        // Any RunError or DbError raised by a later step becomes error text. Pages are stored only
        // after the loop, so an error returns no pages at all, not those of the customers already
        // done.
        const Office office = Office::read();
        const QString heading = OfficeHeading(r.sCountyName, office.name);
        const QList<ChargeCustomer> customers = ChargeCustomers(r.cnData, p);
        // Fee captions are read only for the Detail layout, which is the only one that uses them.
        const QStringList captions = p.optCCLayout == 0 ? FeeCaptions(r.cnData) : QStringList();
        const report::Services services = ReportServices();
        rptCombine all;   // rptChargeAll: each customer's pages, numbered from 1
        for (const ChargeCustomer& c : customers) {
            // Layout 0 is Detail, 1 is Summary, and any other value is Statement; each customer's
            // pages join the combined list in name order.
            if (p.optCCLayout == 0) all.append(detailPages(p, q, c, heading, captions, services));
            else if (p.optCCLayout == 1) all.append(summaryPages(p, q, c, heading, office, services));
            else all.append(statementPages(p, q, c, heading, office, services));
        }
        // With no matching customer the count is 0 and the page list is empty.
        out.customers = int(customers.size());
        out.pages = all.pages();
    } catch (const report::RunError& e) {
        out.error = e.text();
    } catch (const DbError& e) {
        out.error = e.description();
    }
    return out;
}

// Returns the name of the box to focus after a refusal, and an empty string in every other case.
QString RunChargeReport(const ReportParams& p, QWidget* owner, const std::function<void(bool)>& wait) {
    auto warn = [&](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner); };
    const ChargeRequest q = CheckChargeRequest(p);
    if (q.refusal != ChargeRequest::Refusal::None) {
        warn(RefusalText(q.refusal));
        return RefusalBox(q.refusal);
    }
    // The previous request's preview goes; this one holds only its own pages.
    if (report::PreviewWindow* old = ReportOut().openPreview(kChargePreviewKey)) old->close();
    // The optional wait callback brackets the build, true before and false after it.
    if (wait) wait(true);
    const ChargePages built = BuildChargeReport(p);
    if (wait) wait(false);
    if (!built.error.isEmpty()) {
        warn(built.error);
        return {};
    }
    if (p.chkPrtPre) {
        // The preview opens even with an empty page list, while printing below stops when there is
        // nothing to print.
        ReportOut().preview(built.pages, kChargePreviewKey, kChargeReportTitle, nullptr);
        return {};
    }
    if (built.pages.isEmpty()) return {};   // no customer: nothing to print
    const QString device = GetPrinterName(QStringLiteral("PRINTERFEE"));
    // The configured PRINTERFEE device must be in the printer catalog, or nothing is sent.
    if (!run().printers->printers().contains(device)) {
        warn(report::printerNotFoundText(device));
        return {};
    }
    const report::Result sent =
        ReportOut().print(built.pages, report::PrintTarget::printer(device, kChargeReportTitle));
    // A failed print is reported, and the function still returns no box.
    if (!sent.ok) warn(sent.error);
    return {};
}

void RegisterChargeReports() {
    // The dialog reaches the charge report through this hook in appWindows().
    appWindows().customerChargeReport = [](const ReportParams& p, QWidget* owner, const std::function<void(bool)>& wait) {
        return RunChargeReport(p, owner, wait);
    };
}

}  // namespace orv
