#include "PayoffBatch.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "AccountText.h"
#include "Payments.h"
#include "core/Busy.h"
#include "core/RunContext.h"
#include "core/Startup.h"

namespace orv {

QString PayoffLogPath(const QString& dataPath, const QDate& day) {
    return BatchLogPath(dataPath, QStringLiteral("Payoff Log"), day);
}

namespace {

class Log {
public:
    explicit Log(QFile& f) : f_(f) {}
    void line(const QString& text = {}) { ok_ = f_.write(text.toLatin1() + "\r\n") >= 0 && ok_; }
    // Text whose lines already end in CR LF.
    void lines(const QString& text) { ok_ = f_.write(text.toLatin1()) >= 0 && ok_; }
    bool ok() const { return ok_; }

private:
    QFile& f_;
    bool ok_ = true;
};

const QString kRule = QString(49, '-');

}  // namespace

bool RunPayoffBatch() {
    RunContext& r = run();
    const QDateTime started = r.clock->now();
    const QString path = PayoffLogPath(r.sDataPath, started.date());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "Orvandel: cannot make the folder of %s\n", qPrintable(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "Orvandel: cannot open %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    Log log(file);
    log.line(kRule);
    log.line(QStringLiteral("---- Begin Payoff Routine ") + GeneralDateTime(started));
    log.line();

    // Each customer is paid in one transaction of its own: customers paid
    // before a failure stay paid. A customer the database refuses is logged
    // and the run goes on; a database that stays locked, or that cannot give
    // the customers, ends the run there.
    bool allPaid = true;
    Money total;
    auto failed = [&](const QString& line, const DbError& e) {
        allPaid = false;
        if (!line.isEmpty()) log.line(line);
        log.line(QStringLiteral("> Error: ") + e.description());
        for (int i = 0; i < 3; ++i) log.line();
    };
    Rows customers;
    bool opened = r.cnData.isOpen();
    try {
        RetryWhileBusyOrFail(nullptr, [&] {
            if (!opened) {
                r.cnData.open(r.sDataPath + '/' + kMainFile);
                opened = true;
            }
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
    file.close();
    return allPaid && log.ok() && file.error() == QFileDevice::NoError;
}

}  // namespace orv
