// bench_charge_reports [--county DIR] [--from MM/DD/YYYY --to MM/DD/YYYY] [--runs N] [--pdf FILE]
//
// Times the customer charge reports of all customers for one month of a
// county made by the county generator with its charge accounts (by default
// /tmp/b25-county, made with 1,000,000 documents when missing): the Detail
// and the Statement built to their page lists. Floor, in the same run: each
// report's queries as plain prepared SQL (the customers, each customer's
// documents with their first grantor and grantee, the payments window and,
// for the Statement, its six totals), every cell read, on a warm cache.
// Prints the medians, the pages per second and the ratio to the floor. The
// month is the last whole month of the county unless given. With --pdf the
// pages of the last Detail and Statement runs and of one Summary run go to
// one PDF file, each page in its own layout.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <ctime>
#include <functional>

#include "BenchRun.h"
#include "CountyGenerator.h"
#include "accounts/ChargeReports.h"
#include "core/Format.h"
#include "platform/Database.h"
#include "platform/report/HeapTuning.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TwipMetrics.h"

using namespace orv;

namespace {

// One prepared statement, bound and read to its last cell.
class Plain {
public:
    Plain(const QSqlDatabase& h, const QString& sql) : q_(h) {
        // Forward-only, because each result is read once in order; a failed prepare throws at
        // construction, so every Plain that exists holds a prepared statement.
        q_.setForwardOnly(true);
        if (!q_.prepare(sql)) throw DbError(-1, q_.lastError().text());
    }
    // Runs with `params`; `row` sees each row after its cells are read.
    qint64 drain(const QVariantList& params, const std::function<void(const QSqlQuery&)>& row = {}) {
        // Parameters bind by position, so `params` must follow the order of the ? marks in the
        // SQL.
        for (int i = 0; i < params.size(); ++i) q_.bindValue(i, params[i]);
        if (!q_.exec()) throw DbError(-1, q_.lastError().text());
        qint64 cells = 0;
        while (q_.next()) {
            const int n = q_.record().count();
            // Only non-null values count as cells, but every column of every row is read, so the
            // floor pays for each value the report would fetch.
            for (int c = 0; c < n; ++c) cells += q_.value(c).isNull() ? 0 : 1;
            if (row) row(q_);
        }
        // Ends the result so that the same prepared statement can be bound and run again by the
        // next drain.
        q_.finish();
        return cells;
    }

private:
    QSqlQuery q_;
};

// Builds "coalesce(Charge1, 0)+coalesce(Charge2, 0)+…+coalesce(Charge10, 0)": the plus sign comes
// only from the second term on, and coalesce keeps one empty charge from making the whole sum
// null.
QString chargeSum() {
    QString s;
    for (int n = 1; n <= 10; ++n) s += QStringLiteral("%1coalesce(Charge%2, 0)").arg(n > 1 ? "+" : "").arg(n);
    return s;
}

// Every query of one request, as the report asks them, without the report.
qint64 floorRun(const QSqlDatabase& h, const ReportParams& p, bool statement) {
    // Turns the report's MM/DD/YYYY bounds into the ISO dates that the queries below bind.
    const ChargeRequest q = CheckChargeRequest(p);
    Plain customers(h, QStringLiteral("SELECT CustID, Name, Add1, Add2, Add3, Balance FROM address WHERE CustCrg <> 0 "
                                      "ORDER BY Name, CustID"));
    Plain grantor(h, QStringLiteral("SELECT Name FROM grantor WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1"));
    Plain grantee(h, QStringLiteral("SELECT Name FROM grantee WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1"));
    // The Statement reads payments and adjustments only; the Detail also reads the RECEIPT rows.
    const QStringList kinds = statement ? QStringList{QStringLiteral("POA"), QStringLiteral("ADJ")}
                                        : QStringList{QStringLiteral("POA"), QStringLiteral("RECEIPT"), QStringLiteral("ADJ")};
    // The report's own document and payment queries are built once with customer 0; each
    // customer's run copies their parameter lists and puts the customer in slot 0.
    const ChargeQuery docs0 = ChargeDocuments(p, q, 0, statement);
    const ChargeQuery pay0 = ChargePayments(p, q, 0, kinds);
    Plain docs(h, docs0.sql), pay(h, pay0.sql);
    const QString receipts = QStringLiteral("SELECT sum(Amount) FROM receipt WHERE CustID = ? AND %1 AND WhatFor = ?");
    Plain receiptRange(h, receipts.arg(QStringLiteral("ReceiptDate >= ? AND ReceiptDate < ?")));
    Plain receiptToDate(h, receipts.arg(QStringLiteral("(ReceiptDate >= ? OR ReceiptDate > ?)")));
    const QString charges = QStringLiteral("SELECT sum(%1) FROM document WHERE CustID = ? AND %2 AND Charged <> 0");
    Plain chargeRange(h, charges.arg(chargeSum(), QStringLiteral("RecDate >= ? AND RecDate < ?")));
    Plain chargeToDate(h, charges.arg(chargeSum(), QStringLiteral("(RecDate >= ? OR RecDate >= ?)")));
    // Receipt dates are compared with whole timestamps. With toIso 2026-11-30, end is "2026-12-01
    // 00:00:00", and the half-open range takes every time on the last day.
    const QString from = q.fromIso + QStringLiteral(" 00:00:00");
    const QString dayAfter = QDate::fromString(q.toIso, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    const QString end = dayAfter + QStringLiteral(" 00:00:00");

    qint64 cells = 0;
    std::vector<QVariant> ids;
    // The ids are collected first, so the customer statement is finished before the statements for
    // each customer run.
    cells += customers.drain({}, [&](const QSqlQuery& c) { ids.push_back(c.value(0)); });
    for (const QVariant& id : ids) {
        QVariantList params = docs0.params;
        params[0] = id;
        cells += docs.drain(params, [&](const QSqlQuery& d) {
            const QVariant number = d.value(QStringLiteral("RNumber"));
            // The party lookups add to cells during the drain. The right side of += is evaluated
            // first (C++17), so these additions survive the outer +=.
            cells += grantor.drain({number}) + grantee.drain({number});
        });
        params = pay0.params;
        params[0] = id;
        cells += pay.drain(params);
        // From here on, Statement only: for POA and ADJ, a to-date and a range sum of receipts,
        // and then two charge sums, which make its six totals.
        if (!statement) continue;
        for (const char* kind : {"POA", "ADJ"}) {
            cells += receiptToDate.drain({id, from, end, QLatin1String(kind)});
            cells += receiptRange.drain({id, from, end, QLatin1String(kind)});
        }
        cells += chargeToDate.drain({id, q.fromIso, q.toIso});
        // The document range is half-open on the ISO date: from fromIso up to the day after toIso,
        // not including it.
        cells += chargeRange.drain({id, q.fromIso, dayAfter});
    }
    return cells;
}

// One entry per timed run in each vector. pages, customers and last come from the final run; last
// is kept for the PDF.
struct Measured {
    std::vector<double> floorMs, buildMs, cpuMs;
    int pages = 0, customers = 0;
    report::PageList last;
};

Measured measure(const QSqlDatabase& h, const ReportParams& p, bool statement, int runs) {
    Measured m;
    // Warm-up: one untimed floor run and one untimed build, so that every timed run meets a warm
    // cache.
    floorRun(h, p, statement);   // the cache warm for both
    BuildChargeReport(p);
    for (int i = 0; i < runs; ++i) {
        // The floor and the build alternate within each run, so both meet the disk and the machine
        // in the same state.
        QElapsedTimer t;
        t.start();
        floorRun(h, p, statement);
        m.floorMs.push_back(bench::Millis(t));
        t.restart();
        // std::clock measures the processor time of the process. Beside the wall-clock time, it
        // shows how much of the build was spent waiting.
        const std::clock_t cpu = std::clock();
        const ChargePages built = BuildChargeReport(p);
        m.buildMs.push_back(bench::Millis(t));
        m.cpuMs.push_back(double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC);
        // A build that reports an error or a refusal ends the benchmark with status 1, because its
        // times would not be for a full report.
        if (!built.error.isEmpty() || built.refusal != ChargeRequest::Refusal::None) {
            std::printf("run failed: %s\n", qPrintable(built.error));
            std::exit(1);
        }
        m.pages = built.pages.count();
        m.customers = built.customers;
        m.last = built.pages;
    }
    return m;
}

void print(const char* name, const Measured& m) {
    // Pages per second is pages × 1000 / median ms; for example, 120 pages in 400 ms give 300. The
    // ratio is build over floor, and a zero median prints 0 rather than dividing.
    const double f = bench::Median(m.floorMs), b = bench::Median(m.buildMs);
    std::printf("%-10s floor (plain SQL)  median %8.1f ms\n", name, f);
    std::printf("%-10s to its page list   median %8.1f ms (processor %.1f ms)  %4d pages  %4d customers  "
                "%7.1f pages/s  ratio %.2f\n",
                name, b, bench::Median(m.cpuMs), m.pages, m.customers, b > 0 ? m.pages * 1000.0 / b : 0.0, f > 0 ? b / f : 0.0);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Set before the QApplication exists, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    report::KeepPageBuffersInHeap();   // as the program's start does
    QApplication app(argc, argv);
    // The fonts are installed before any report is built, since the page layouts measure text with
    // them.
    report::Fonts::install();
    const bench::BenchArgs arg;
    const int runs = arg("--runs", "5").toInt();
    const QString county = arg("--county", QStringLiteral("/tmp/b25-county"));
    try {
        // The county is made only when its main file is missing. The generator's connection goes
        // out of scope before BenchRun opens the county again.
        if (!QFileInfo::exists(county + QStringLiteral("/Vantrel.mdb"))) {
            std::printf("making %s: 1,000,000 documents with charge accounts ...\n", qPrintable(county));
            std::fflush(stdout);
            bench::GenerateCounty(county, 1000000);
            Database db;
            db.open(county + QStringLiteral("/Vantrel.mdb"));
            bench::AddChargeAccounts(db);
        }
        bench::BenchRun run(county);
        Database& db = run.ctx().cnData;
        QString from = arg("--from", QString()), to = arg("--to", QString());
        if (from.isEmpty() || to.isEmpty()) {
            const QDate last = QDate::fromString(db.scalar(QStringLiteral("SELECT max(RecDate) FROM document")).toString(),
                                                 Qt::ISODate);
            // The default month is the whole month before the last recording date: a last RecDate
            // of 2026-12-13 gives 11/01/2026 to 11/30/2026.
            const QDate first = QDate(last.year(), last.month(), 1).addMonths(-1);
            from = first.toString(QStringLiteral("MM/dd/yyyy"));
            to = first.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
        }
        ReportParams p;
        p.tsReports = QStringLiteral("CUSTCHARGE");
        p.custAll = true;
        p.Text1 = from;
        p.Text2 = to;
        // The same check the report makes, so that the counts printed below use the report's own
        // ISO bounds.
        const ChargeRequest q = CheckChargeRequest(p);
        std::printf("%s - %s: %lld documents, %lld charge customers, %lld of their documents (%lld charged), "
                    "%lld receipts (county: %lld documents, %lld receipts)\n",
                    qPrintable(from), qPrintable(to),
                    db.scalar(QStringLiteral("SELECT count(*) FROM document WHERE RecDate BETWEEN ? AND ?"),
                              {q.fromIso, q.toIso}).toLongLong(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM address WHERE CustCrg <> 0")).toLongLong(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM document d JOIN address a ON a.CustID = d.CustID "
                                             "WHERE a.CustCrg <> 0 AND d.RecDate BETWEEN ? AND ?"),
                              {q.fromIso, q.toIso}).toLongLong(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM document d JOIN address a ON a.CustID = d.CustID "
                                             "WHERE a.CustCrg <> 0 AND d.Charged <> 0 AND d.RecDate BETWEEN ? AND ?"),
                              {q.fromIso, q.toIso}).toLongLong(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM receipt WHERE ReceiptDate >= ? AND ReceiptDate < ?"),
                              {q.fromIso, QDate::fromString(q.toIso, Qt::ISODate).addDays(1).toString(Qt::ISODate)})
                        .toLongLong(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM document")).toLongLong(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM receipt")).toLongLong());
        const QSqlDatabase h = db.handle();
        // Layout 0 is timed as the Detail and layout 2 as the Statement. Layout 1 is built only
        // for the PDF.
        p.optCCLayout = 0;
        const Measured detail = measure(h, p, false, runs);
        print("Detail", detail);
        p.optCCLayout = 2;
        const Measured statement = measure(h, p, true, runs);
        print("Statement", statement);
        if (const QString pdf = arg("--pdf", QString()); !pdf.isEmpty()) {
            p.optCCLayout = 1;
            // In the PDF, the Detail pages come first, then one untimed layout-1 build, then the
            // Statement.
            report::PageList all = detail.last;
            all.append(BuildChargeReport(p).pages);
            all.append(statement.last);
            // A PDF that cannot be written is only reported; the exit status stays 0.
            if (!report::ReportOutput().exportPdf(all, pdf).ok) std::printf("PDF not written\n");
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_charge_reports: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
