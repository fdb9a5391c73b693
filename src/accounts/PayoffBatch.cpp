#include "PayoffBatch.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "AccountText.h"
#include "Payments.h"
#include "core/Busy.h"
#include "core/RunContext.h"
#include "core/SchemaUpgrade.h"
#include "core/Startup.h"

namespace orv {

QString PayoffLogPath(const QString& dataPath, const QDate& day) {
    return BatchLogPath(dataPath, QStringLiteral("Payoff Log"), day);
}

namespace {

const QString kRule = QString(49, '-');

}  // namespace

bool RunPayoffBatch() {
    RunContext& r = run();
    const QDateTime started = r.clock->now();
    std::optional<BatchLogFile> opened;
    try {
        opened.emplace(PayoffLogPath(r.sDataPath, started.date()));
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "Orvandel: %s Nothing was paid.\n", e.what());
        std::fflush(stderr);
        return false;
    }
    BatchLogFile& log = *opened;
    log.line(kRule);
    log.line(QStringLiteral("---- Begin Payoff Routine ") + GeneralDateTime(started));
    log.line();
    // The log is the office's record of what the run paid: a run that
    // cannot write it pays nothing.
    if (!log.ok()) {
        ReportWhereTheLogFailed(log, {QStringLiteral("Nothing was paid.")});
        return false;
    }

    // Each customer is paid in one transaction of its own: customers paid
    // before a failure stay paid. A customer the database refuses is logged
    // and the run goes on; a database that stays locked, that a newer
    // program made or that wants an upgrade, or that cannot give the
    // customers, ends the run there.
    QStringList errors;
    Money total;
    auto failed = [&](const QString& line, const DbError& e) {
        if (!line.isEmpty()) log.line(line);
        log.line(QStringLiteral("> Error: ") + e.description());
        for (int i = 0; i < 3; ++i) log.line();
        errors << (line.isEmpty() ? e.description() : line.mid(2) + QStringLiteral(": ") + e.description());
    };
    Rows customers;
    bool dbOpen = r.cnData.isOpen();
    try {
        RetryWhileBusyOrFail(nullptr, [&] {
            if (!dbOpen) {
                r.cnData.open(r.sDataPath + '/' + kMainFile);
                dbOpen = true;
            }
            // Before anything else is read: the version decides whether the
            // run may touch the database at all.
            RequireCurrentSchema(r.cnData);
            customers = r.cnData.select(
                QStringLiteral("SELECT CustID, Name FROM address WHERE CustCrg <> 0 ORDER BY Name, rowid"));
        });
    } catch (const DbError& e) {
        failed({}, e);
    }
    for (const Row& c : customers) {
        const QString customerLine = QStringLiteral("> Customer: %1 [CustomerID: %2]")
                                         .arg(c.value(1).toString(), c.value(0).toString());
        if (c.value(0).isNull()) continue;
        try {
            PayoffResult paid;
            RetryWhileBusyOrFail(nullptr, [&] { paid = PayChargedDocuments(r.cnData, c.value(0).toLongLong(), true); });
            if (paid.summary != kNoChangesMade) {
                log.line(customerLine);
                log.lines(paid.summary);
                for (int i = 0; i < 3; ++i) log.line();
            }
            if (paid.totalPaid > Money()) total += paid.totalPaid;
        } catch (const DbError& e) {
            failed(customerLine, e);
            if (e.kind() == DbError::Kind::Busy) break;
        }
    }

    log.line(QStringLiteral("Total payoff amount: ") + DollarsWithZero(total));
    log.line();
    log.line(QStringLiteral("---- End Payoff Routine ") + GeneralDateTime(r.clock->now()));
    log.line(kRule);
    for (int i = 0; i < 3; ++i) log.line();
    // A log that stopped part way: the causes it could not tell go to the
    // standard error.
    ReportWhereTheLogFailed(log, errors);
    return errors.isEmpty() && log.ok();
}

}  // namespace orv
