#pragma once
// The customer charge reports of the Print Reports dialog: Detail
// (`pdfCharge`), Summary (`pdfCharge2`) and Statement (`CustBalanceReport`).
// Each request checks the dialog's values, selects one customer by name (every
// row of that name) or every customer allowed to charge, runs the layout's
// designer once per customer and gathers the pages in one `rptChargeAll`,
// each customer's pages numbered from 1 and kept in their own layout; then
// previews them or prints them on the report printer (option PRINTERFEE).
// Every query binds its values; dates are read by the program's date rule and
// bound as ISO text, document numbers compare as text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "core/ReportParams.h"
#include "platform/Money.h"
#include "platform/report/Page.h"

class QWidget;

namespace orv {

class Database;

inline const QString kCustomerMessage = QStringLiteral("Please Enter a Customer!");
inline const QString kValidDateMessage = QStringLiteral("Please Enter a Valid Date");
inline const QString kChargePreviewKey = QStringLiteral("rptChargeAll");
inline const QString kChargeReportTitle = QStringLiteral("Customer Charge Report");

// The dialog's period and customer as the charge reports read them.
struct ChargeRequest {
    enum class Refusal { None, Customer, Range, StartDate, EndDate };
    Refusal refusal = Refusal::None;
    QString fromIso, toIso;          // the dates given (each binds on its own)
    QString numberFrom, numberTo;    // as typed
    // Payments, adjustments and the statement's totals need both dates.
    bool bothDates() const { return !fromIso.isEmpty() && !toIso.isEmpty(); }
};
ChargeRequest CheckChargeRequest(const ReportParams& p);
// The message of a refusal and the objectName of the box that takes the focus.
QString RefusalText(ChargeRequest::Refusal r);
QString RefusalBox(ChargeRequest::Refusal r);

struct ChargeCustomer {
    qint64 custId = 0;
    QString name, add1, add2, add3;
    Money balance;   // money held on account; none counts as 0
};
// The customers of the request in name order (ties by number); throws DbError.
QList<ChargeCustomer> ChargeCustomers(Database& db, const ReportParams& p);

struct ChargeQuery {
    QString sql;
    QVariantList params;
};
// The customer's documents of the period and filters, by number; the
// statement's charged documents only.
ChargeQuery ChargeDocuments(const ReportParams& p, const ChargeRequest& q, qint64 custId, bool chargedOnly);
// The customer's receipts of `kinds` from midnight of the start date to
// midnight after the end date, for the department when one is given. Needs
// both dates.
ChargeQuery ChargePayments(const ReportParams& p, const ChargeRequest& q, qint64 custId, const QStringList& kinds);

// The statement's six figures (both dates given; else all 0).
struct StatementTotals {
    Money poaTotal, poaRange, adjTotal, adjRange, chargesTotal, chargesRange;
};
// The customer's POA or ADJ receipt amounts of the period, or (`toToday`)
// from its start date on, later receipts included. Throws DbError.
Money GetReceiptTotal(Database& db, const ReportParams& p, const ChargeRequest& q, qint64 custId, const QString& type,
                      bool toToday);
// The ten fee lines (an empty line as 0) of the customer's charged documents
// of the period, or (`toToday`) recorded on or after the earlier date.
Money GetTotalDocCharges(Database& db, const ReportParams& p, const ChargeRequest& q, qint64 custId, bool toToday);
StatementTotals ReadStatementTotals(Database& db, const ReportParams& p, const ChargeRequest& q, qint64 custId);

// The office heading: county, one blank, office name (each trimmed).
QString OfficeHeading(const QString& county, const QString& officeName);

// What one request produces, before any output.
struct ChargePages {
    ChargeRequest::Refusal refusal = ChargeRequest::Refusal::None;
    QString error;                 // a query or run failed: nothing goes out
    report::PageList pages;        // rptChargeAll
    int customers = 0;
};
ChargePages BuildChargeReport(const ReportParams& p);

// The whole request as Preview and Print start it: the refusal's message,
// the wait frame (through `wait`) while the customers run, then the
// preview under its key or the print on the report printer; every failure
// is shown and nothing goes out. Gives the box to focus after a refusal.
QString RunChargeReport(const ReportParams& p, QWidget* owner, const std::function<void(bool)>& wait);

// The dialog's hook to these runs.
void RegisterChargeReports();

}  // namespace orv
