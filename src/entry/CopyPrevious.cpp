/*
 * Copies chosen parts of a source document onto a target: its type and notes as returned values,
 * its party rows into the grantor and grantee tables, and its location rows. Each part runs as a
 * step of its own; a database error is counted in the outcome with its first message kept, and the
 * remaining steps still run. For a saved target, the Copier first reads the target's document row
 * and stamps its type, recording date, book and page on every copied party row. When out.written()
 * is above zero, the target is then marked with CngSent 'C'.
 */
#include "CopyPrevious.h"

#include <functional>

#include "entry/DocumentStore.h"
#include "entry/Navigation.h"
#include "platform/Database.h"
#include "platform/Text.h"

namespace orv {

namespace {

// The same list and order serve both the SELECT and the INSERT, so value c of a read row goes into
// column c.
const QStringList kLocationColumns = {QStringLiteral("City"), QStringLiteral("Subdivision"), QStringLiteral("Lot"),
                                      QStringLiteral("Block"), QStringLiteral("Twp"), QStringLiteral("Rge"),
                                      QStringLiteral("Sec"), QStringLiteral("Legal"), QStringLiteral("LegalLong"),
                                      QStringLiteral("CoS"), QStringLiteral("Geo"), QStringLiteral("Pin"),
                                      QStringLiteral("Sort")};

// What a saved document's save writes on its party rows.
struct Stamp {
    QVariant type, recDate, rBook, rPage;
};

class Copier {
public:
    // stamp_ stays empty when the target is not saved or has no document row; then copied party
    // rows keep the source's book and page. When RNumber repeats, the first row by rowid is used.
    Copier(Database& db, const CopyTarget& target, CopyOutcome& out) : db_(db), target_(target), out_(out) {
        if (!target.saved) return;
        const Row d = db.first(QStringLiteral("SELECT Type, RecDate, RBook, RPage FROM document WHERE RNumber = ? "
                                              "ORDER BY rowid LIMIT 1"),
                               {target.owner});
        if (d.isEmpty()) return;
        stamp_ = Stamp{EmptyIfNull(text(d, QStringLiteral("Type"))), d.value(QStringLiteral("RecDate")),
                       EmptyIfNull(text(d, QStringLiteral("RBook"))), EmptyIfNull(text(d, QStringLiteral("RPage")))};
        // A blank recording date counts as no date, so the RecDate column is left out of the
        // insert rather than written blank.
        if (stamp_->recDate.toString().isEmpty()) stamp_->recDate = QVariant();
    }

    // The party rows of `from` of the source into the `to` side.
    void parties(const QString& source, const QString& from, const QString& to, int& count) {
        // The table name is placed into the SQL text. Rows come in Sort order and then insertion
        // order, so the copies keep the source's order.
        const Rows rows = db_.select(
            QStringLiteral("SELECT Name, Sort, RBook, RPage FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid").arg(from),
            {source});
        // Kind is the target side in capitals. With sides switched, grantee rows of the source go
        // in as "GRANTOR".
        const QString kind = to.toUpper();
        for (const Row& r : rows) {
            QStringList cols = {QStringLiteral("RNumber"), QStringLiteral("Name"), QStringLiteral("Kind"),
                                QStringLiteral("Sort"), QStringLiteral("RBook"), QStringLiteral("RPage")};
            // The positions are RNumber, Name, Kind, Sort, RBook, RPage. A stamp overwrites
            // positions 4 and 5, so copied rows carry the target's book and page.
            Params values = {target_.owner, r.value(0), kind, r.value(1), r.value(2), r.value(3)};
            if (stamp_) {
                values[4] = stamp_->rBook;
                values[5] = stamp_->rPage;
                cols << QStringLiteral("Type");
                values << stamp_->type;
                if (!stamp_->recDate.isNull()) {
                    cols << QStringLiteral("RecDate");
                    values << stamp_->recDate;
                }
            }
            insert(to, cols, values, count);
        }
    }

    void locations(const QString& source) {
        const Rows rows = db_.select(QStringLiteral("SELECT %1 FROM location WHERE RNumber = ? ORDER BY Sort, rowid")
                                         .arg(kLocationColumns.join(QStringLiteral(", "))),
                                     {source});
        for (const Row& r : rows) {
            Params values = {target_.owner};
            for (int c = 0; c < kLocationColumns.size(); ++c) values << r.value(c);
            insert(QStringLiteral("location"), QStringList{QStringLiteral("RNumber")} + kLocationColumns, values,
                   out_.locations);
        }
    }

private:
    // One placeholder per column: three columns give "?, ?, ?". A failed row is counted and not
    // rethrown, so the other rows still go in; count grows only on success.
    void insert(const QString& table, const QStringList& cols, const Params& values, int& count) {
        try {
            db_.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, cols.join(QStringLiteral(", ")),
                              QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     values);
            ++count;
        } catch (const DbError& e) {
            // The test is true only for the first failure, so later ones keep the first message.
            if (out_.failed++ == 0) out_.firstError = e.description();
        }
    }

    Database& db_;
    const CopyTarget& target_;
    CopyOutcome& out_;
    std::optional<Stamp> stamp_;
};

}  // namespace

CopyOutcome CopyFromDocument(Database& db, const QString& source, const CopyTarget& target, const CopyChoice& choice) {
    CopyOutcome out;
    // Type and notes are read even when no rows will be copied. A null column leaves the outcome's
    // field as it was.
    if (choice.instrument || choice.notes) {
        const Row d = db.first(QStringLiteral("SELECT Type, Notes FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"),
                               {EmptyIfNull(source)});
        if (!d.isEmpty()) {
            if (choice.instrument && !d.value(0).isNull()) out.type = d.value(0).toString();
            if (choice.notes && !d.value(1).isNull()) out.notes = d.value(1).toString();
        }
    }
    // Rows of a document being entered at a workstation are that window's alone.
    if (target.owner.isEmpty() || EntryKey::parse(source)) return out;
    // A step whose rows cannot be read copies nothing; the next one runs.
    auto step = [&out](const std::function<void()>& work) {
        try {
            work();
        } catch (const DbError& e) {
            if (out.failed++ == 0) out.firstError = e.description();
        }
    };
    std::optional<Copier> copier;
    // If reading the target's row throws, copier stays empty and nothing more is copied; the error
    // is already counted.
    step([&] { copier.emplace(db, target, out); });
    if (!copier) return out;
    // switchSides swaps which source table feeds each side; the table written to stays fixed.
    const QString grantors = choice.switchSides ? QStringLiteral("grantee") : QStringLiteral("grantor");
    const QString grantees = choice.switchSides ? QStringLiteral("grantor") : QStringLiteral("grantee");
    if (choice.grantor) step([&] { copier->parties(source, grantors, QStringLiteral("grantor"), out.grantors); });
    if (choice.grantee) step([&] { copier->parties(source, grantees, QStringLiteral("grantee"), out.grantees); });
    if (choice.legal) step([&] { copier->locations(source); });
    // The mark runs as a step of its own, so a failure there is counted like any other.
    if (target.saved && out.written() > 0)
        step([&] { db.exec(QStringLiteral("UPDATE document SET CngSent = 'C' WHERE RNumber = ?"), {target.owner}); });
    return out;
}

}  // namespace orv
