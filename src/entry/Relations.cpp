#include "Relations.h"

#include <QHash>
#include <cstdio>
#include <stdexcept>

#include "core/BatchLog.h"
#include "core/Busy.h"
#include "core/RunContext.h"
#include "core/SchemaUpgrade.h"
#include "core/Startup.h"
#include "platform/SystemInfo.h"

namespace orv {

QString RelatePage(const QString& typed) {
    if (typed.isEmpty() || typed.size() >= 4) return typed;
    return (QStringLiteral("0000") + typed.trimmed()).right(4);
}

bool DocumentExists(Database& db, const QString& number) {
    return !db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).isEmpty();
}

std::optional<QString> InstrumentPower(Database& db, const QString& type) {
    const Row r =
        db.first(QStringLiteral("SELECT Power FROM instrument WHERE Instrument = ? ORDER BY rowid LIMIT 1"), {type});
    if (r.isEmpty()) return std::nullopt;
    return text(r, QStringLiteral("Power"));
}

QString NumberAtBookPage(Database& db, const QString& book, const QString& page) {
    return text(db.first(QStringLiteral("SELECT RNumber FROM document WHERE RBook = ? AND RPage = ? "
                                        "ORDER BY RNumber LIMIT 1"),
                         {book, page}),
                QStringLiteral("RNumber"));
}

std::optional<QVariant> MarkReleased(Database& db, const QString& referenced, const QString& releasing) {
    Transaction tx(db);
    const Row r = db.first(QStringLiteral("SELECT ReleasedBy FROM document WHERE RNumber = ? LIMIT 1"), {referenced});
    if (r.isEmpty()) return std::nullopt;
    db.exec(QStringLiteral("UPDATE document SET ReleasedBy = ? WHERE RNumber = ?"), {releasing, referenced});
    tx.commit();
    return r.value(0);
}

void TakeBackMark(Database& db, const QString& referenced, const QString& key, const QVariant& previous) {
    db.exec(QStringLiteral("UPDATE document SET ReleasedBy = ? WHERE RNumber = ? AND ReleasedBy = ? "
                           "AND ReleasedBy = ? COLLATE BINARY"),
            {previous, referenced, key, key});
}

QString RelatesFromSource() {
    // From the relation rows (their number's index), each to its saved
    // document; the parties of position 1 are joined when there are any.
    return QStringLiteral(
        "SELECT document.RNumber AS [Doc #], grantor.Name AS [GRANTOR], grantee.Name AS [GRANTEE], "
        "document.RecDate AS [RecDate], document.Type AS [TYPE], document.RBook AS [Book], "
        "document.RPage AS [Page] "
        "FROM relateto INNER JOIN document ON document.RNumber = relateto.RNumber "
        "LEFT JOIN grantor ON grantor.RNumber = document.RNumber AND grantor.Sort = 1 "
        "LEFT JOIN grantee ON grantee.RNumber = document.RNumber AND grantee.Sort = 1 "
        "WHERE relateto.RelateToNumber = ? AND relateto.RelateToNumber = ? COLLATE BINARY "
        "ORDER BY document.RNumber, grantor.Name, relateto.rowid, grantor.rowid, grantee.rowid");
}

Params RelatesFromParams(const QString& number) { return {number, number}; }

QString ReleaseLogPath(const QString& dataPath, const QDate& day) {
    return BatchLogPath(dataPath, QStringLiteral("Release Log"), day);
}

namespace {

const QString kRule = QString(49, '-');
constexpr int kRowsPerCommit = 500;

// Releasing number, referenced number: every relation row of a saved
// releasing document to another saved, unreleased document.
const QString kReleaseSelection = QStringLiteral(
    "SELECT Document.RNumber AS RNumber, Related.RNumber AS RelateNumber "
    "FROM Document INNER JOIN RelateTo ON Document.RNumber = RelateTo.RNumber "
    "INNER JOIN Instrument ON Document.Type = Instrument.Instrument "
    "INNER JOIN Document AS Related ON RelateTo.RelateToNumber = Related.RNumber "
    "WHERE Instrument.Power = 'RELEASE' COLLATE NOCASE "
    "AND (Related.ReleasedBy = '' OR Related.ReleasedBy IS NULL) "
    "AND Document.RNumber <> Related.RNumber "
    "ORDER BY Document.RNumber, Related.RNumber, RelateTo.rowid");

struct Mark {
    QString releasing;
    QString referenced;
};

}  // namespace

ReleaseRunResult ReleaseRelated(Database& db, const QString& dataPath, const Clock& clock) {
    ReleaseRunResult result;
    BatchLogFile log(ReleaseLogPath(dataPath, clock.today()));
    log.line(kRule);
    log.line(QStringLiteral("---- Begin Release Routine ") + GeneralDateTime(clock.now()));
    log.line();
    // The log is the office's record of the marks: a run that cannot write
    // it marks nothing.
    if (!log.ok()) {
        result.error = log.failure() + QStringLiteral(" Nothing was released.");
        return result;
    }

    // A database that another workstation holds is waited for as the run
    // allows (RetryWhileBusyOrFail); a chunk is tried again from its start,
    // since its transaction stored nothing.
    try {
        QList<Mark> rows;
        // The batch run opens the main database here, the first step it tries.
        bool opened = db.isOpen();
        RetryWhileBusyOrFail(nullptr, [&] {
            if (!opened) {
                db.open(dataPath + '/' + kMainFile);
                opened = true;
            }
            // Before anything else is read: the version decides whether the
            // run may touch the database at all.
            RequireCurrentSchema(db);
            rows.clear();
            for (const Row& r : db.select(kReleaseSelection))
                rows.append({text(r, QStringLiteral("RNumber")), text(r, QStringLiteral("RelateNumber"))});
        });

        // Referenced number -> the releasing number this run gave it.
        QHash<QString, QString> marked;
        for (qsizetype start = 0; start < rows.size(); start += kRowsPerCommit) {
            QList<Mark> done;
            QHash<QString, QString> chunkMarks;
            QString failure;
            RetryWhileBusyOrFail(nullptr, [&] {
                done.clear();
                chunkMarks.clear();
                failure.clear();
                Transaction tx(db);
                for (qsizetype i = start; i < std::min(rows.size(), start + kRowsPerCommit); ++i) {
                    const Mark& m = rows[i];
                    const QString earlier = marked.value(m.referenced, chunkMarks.value(m.referenced));
                    if (!earlier.isEmpty()) {
                        // A second relation row of the same release counts; another
                        // release leaves the first mark alone.
                        if (earlier == m.releasing) done.append(m);
                        continue;
                    }
                    try {
                        const int changed = db.exec(QStringLiteral("UPDATE document SET ReleasedBy = ? WHERE RNumber = ? "
                                                                   "AND (ReleasedBy = '' OR ReleasedBy IS NULL)"),
                                                    {m.releasing, m.referenced});
                        if (changed == 0) continue;  // marked meanwhile by another workstation
                    } catch (const DbError& e) {
                        if (e.kind() == DbError::Kind::Busy) throw;
                        failure = e.description();
                        break;
                    }
                    chunkMarks.insert(m.referenced, m.releasing);
                    done.append(m);
                }
                tx.commit();
            });
            marked.insert(chunkMarks);
            for (const Mark& m : done)
                log.line(QStringLiteral("> Document ") + m.referenced + QStringLiteral(" released by ") + m.releasing);
            result.count += int(done.size());
            if (!failure.isEmpty()) {
                result.error = failure;
                break;
            }
        }
    } catch (const DbError& e) {
        result.error = e.description();
    }
    if (result.failed()) log.line(QStringLiteral("> Error: ") + result.error);

    log.line();
    log.line(QStringLiteral("Released ") + QString::number(result.count) + QStringLiteral(" documents"));
    log.line();
    log.line(QStringLiteral("---- End Release Routine ") + GeneralDateTime(clock.now()));
    log.line(kRule);
    for (int i = 0; i < 3; ++i) log.line();
    // A log that stopped part way: the caller tells its failure with the
    // run's own.
    if (!log.ok()) result.error = result.failed() ? result.error + ' ' + log.failure() : log.failure();
    return result;
}

QString ReleaseRelatedInRun() {
    RunContext& r = run();
    try {
        const ReleaseRunResult res = ReleaseRelated(r.cnData, r.sDataPath, *r.clock);
        if (res.failed()) {
            r.batchFailed = true;
            std::fprintf(stderr, "Orvandel: the release run stopped: %s\n", qPrintable(res.error));
            std::fflush(stderr);
        }
        return QString::number(res.count);
    } catch (const std::runtime_error& e) {
        r.batchFailed = true;
        std::fprintf(stderr, "Orvandel: the release run did not start: %s\n", e.what());
        std::fflush(stderr);
        return QStringLiteral("0");
    }
}

}  // namespace orv
