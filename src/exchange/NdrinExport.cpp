/*
 * Runs the state-network export. It checks the validated date, the county number and the folders,
 * then puts back any file set left over from an interrupted run. markAndSelect marks documents "N"
 * or "R" in one transaction and returns those to send. Writer writes the index, legal and name
 * records into temporary PartFiles and copies page images, then PlaceIndexFiles puts the set in
 * place. Only after that are the written documents marked "S", in a second transaction, so a
 * failed run leaves every document still to be sent.
 */
#include "NdrinExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/FileCopy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "exchange/NdrinFiles.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"
#include "platform/Text.h"

namespace orv {

namespace {

using namespace ndrin;

// Recording numbers and codes compare as the database compares them:
// letters without regard to case.
QString fold(const QString& s) {
    // Only ASCII a-z change, so "é" stays as it is, unlike QString::toUpper.
    QString u = s;
    for (QChar& c : u)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return u;
}

// A null state never matches, and "s" matches 'S'.
bool isState(const QVariant& state, char mark) {
    return !state.isNull() && fold(state.toString()) == QString(QLatin1Char(mark));
}

// Thrown by PartFile and caught in RunNdrinExport, where its text becomes the failure reason.
struct FileFailure {
    QString text;
};

// A document of the run: where it stands in number order and the export
// state the run read.
struct Doc {
    qint64 rowid = 0;
    QString number, key;
    QVariant state;
    QVariant department;
};
// Keys compare as text, so "10" sorts before "9"; rowid keeps duplicates of one number in stored
// order.
bool before(const Doc& a, const Doc& b) { return a.key != b.key ? a.key < b.key : a.rowid < b.rowid; }

// A file written beside its place under a temporary name; the six are put
// in place together (PlaceIndexFiles).
class PartFile {
public:
    // Only the temporary name is opened; a failure to open throws at once, before any record is
    // written.
    explicit PartFile(const QString& path) : f_(path + kNewSuffix) {
        if (!f_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw FileFailure{QStringLiteral("the file ") + f_.fileName() + QStringLiteral(" could not be written")};
    }
    // A file that never took its place goes.
    ~PartFile() {
        f_.close();
        QFile::remove(f_.fileName());
    }
    // Lines are kept in memory and written once more than 1 MiB has built up.
    void line(const QByteArray& bytes) {
        buf_ += bytes;
        buf_ += kLineEnd;
        if (buf_.size() > (1 << 20)) flush();
    }
    // Adds bytes with no line end and no early write; they reach the file at close.
    void whole(const QByteArray& bytes) { buf_ += bytes; }
    // Any write or flush failure throws FileFailure, so a short file never counts as finished.
    void close() {
        flush();
        if (!f_.flush()) fail();
        f_.close();
    }
private:
    void flush() {
        if (buf_.isEmpty()) return;
        if (f_.write(buf_) != buf_.size()) fail();
        buf_.clear();
    }
    [[noreturn]] void fail() {
        throw FileFailure{QStringLiteral("the file ") + f_.fileName() + QStringLiteral(" could not be written (") +
                          f_.errorString() + QLatin1Char(')')};
    }
    QFile f_;
    QByteArray buf_;
};

// The marking pass, in one transaction: documents not yet sent, of a
// department that has a Department row, in number order; a department that
// does not export marks its document "N", one that does marks every
// document its document relates to "R". Only the last mark that reaches a
// document stays, so the marks are worked out first and each document is
// written once. Gives the documents to send, in number order, with the
// state the run read.
QList<Doc> markAndSelect(Database& db) {
    Transaction tx(db);
    QList<Doc> unsent;
    // Rows that are null or anything other than 'S' are read, so "N", "R" and "s" rows come back
    // as well.
    db.scan(QStringLiteral("SELECT rowid, RNumber, CngSent, Department FROM document "
                           "WHERE CngSent IS NULL OR CngSent <> 'S'"),
            {}, [&](const QSqlQuery& q) {
                Doc d;
                d.rowid = q.value(0).toLongLong();
                d.number = q.value(1).toString();
                d.key = fold(d.number);
                d.state = q.value(2);
                d.department = q.value(3);
                unsent << d;
            });
    std::sort(unsent.begin(), unsent.end(), before);

    // The first row of a department answers.
    QHash<QString, bool> exports;
    // A missing, empty or null ExportToNDRIN value folds to something other than "NO", so such a
    // department exports.
    db.scan(QStringLiteral("SELECT Department, ExportToNDRIN FROM Department ORDER BY rowid"), {},
            [&](const QSqlQuery& q) {
                if (q.value(0).isNull()) return;
                const QString key = fold(q.value(0).toString());
                if (!exports.contains(key))
                    exports.insert(key, fold(Trim(q.value(1).toString())) != QLatin1String("NO"));
            });

    // Positions of the pass: the "N" of a document, the "R" of a number.
    QHash<qint64, qsizetype> notForExport;
    QHash<QString, qsizetype> resend;
    QHash<QString, qsizetype> exporting;   // number key -> position
    QStringList exportingNumbers;
    qsizetype pos = 0;
    for (const Doc& d : unsent) {
        // A document with no department, or one without a Department row, gets no mark and no
        // position, but it can still be sent below.
        if (d.department.isNull()) continue;
        const auto it = exports.constFind(fold(d.department.toString()));
        if (it == exports.constEnd()) continue;
        if (!*it) {
            notForExport[d.rowid] = pos;
        } else {
            // A duplicate number keeps the position of its last document in sorted order.
            exporting[d.key] = pos;
            exportingNumbers << d.number;
        }
        ++pos;
    }
    // Numbers go to SQLite in JSON arrays of at most 5000, so each query stays bounded.
    constexpr int kBatch = 5000;
    for (qsizetype i = 0; i < exportingNumbers.size(); i += kBatch)
        db.scan(QStringLiteral("SELECT RNumber, RelateToNumber FROM relateto "
                               "WHERE RNumber IN (SELECT value FROM json_each(?)) AND RelateToNumber IS NOT NULL"),
                {JsonArray(exportingNumbers.mid(i, kBatch))}, [&](const QSqlQuery& q) {
                    // Rows from documents that are not exporting are ignored.
                    const qsizetype at = exporting.value(fold(q.value(0).toString()), -1);
                    if (at < 0) return;
                    const QString target = fold(q.value(1).toString());
                    // The highest position wins: the last exporting document in number order that
                    // relates to the target.
                    resend[target] = std::max(resend.value(target, -1), at);
                });

    // The documents the marks reach, those sent before included.
    QHash<qint64, Doc> reached;
    // Targets are looked up whatever their state, so documents already sent can be reached and
    // marked "R" again.
    const QStringList targets = resend.keys();
    for (qsizetype i = 0; i < targets.size(); i += kBatch)
        db.scan(QStringLiteral("SELECT rowid, RNumber, CngSent FROM document WHERE RNumber IN (SELECT value FROM "
                               "json_each(?))"),
                {JsonArray(targets.mid(i, kBatch))}, [&](const QSqlQuery& q) {
                    Doc d;
                    d.rowid = q.value(0).toLongLong();
                    d.number = q.value(1).toString();
                    d.key = fold(d.number);
                    d.state = q.value(2);
                    reached.insert(d.rowid, d);
                });
    for (const Doc& d : unsent)
        if (notForExport.contains(d.rowid)) reached.insert(d.rowid, d);

    QHash<qint64, QString> marks;
    for (auto it = reached.cbegin(); it != reached.cend(); ++it) {
        // The later mark wins. Example: a document marked "N" at position 3 that the document at
        // position 7 relates to gives r=7 > n=3, so "R"; with n=9 it stays "N". Missing marks
        // count as -1.
        const qsizetype n = notForExport.value(it.key(), -1), r = resend.value(it->key, -1);
        marks[it.key()] = n > r ? QStringLiteral("N") : QStringLiteral("R");
    }
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        db.exec(QStringLiteral("UPDATE document SET CngSent = ? WHERE rowid = ?"), {*it, it.key()});
    tx.commit();

    // Every document neither sent nor kept out goes.
    QHash<qint64, Doc> all = reached;
    for (const Doc& d : unsent) all.insert(d.rowid, d);
    QList<Doc> out;
    for (Doc d : all) {
        if (const auto m = marks.constFind(d.rowid); m != marks.cend()) d.state = *m;
        // "R" and unmarked documents go on; "S" and "N" drop out, whatever their case.
        if (isState(d.state, 'S') || isState(d.state, 'N')) continue;
        out << d;
    }
    std::sort(out.begin(), out.end(), before);
    return out;
}

// A row's values by column position.
using Values = QVariantList;
Values values(const QSqlQuery& q, int columns) {
    Values v;
    v.reserve(columns);
    for (int i = 0; i < columns; ++i) v << q.value(i);
    return v;
}
QString col(const Values& r, int i) { return r.value(i).toString(); }

// Rows of several documents grouped by the number in their first column.
using Grouped = QHash<QString, QList<Values>>;
// Keys are folded numbers; each group keeps the query's row order.
Grouped grouped(Database& db, const QString& sql, const QString& numbers, int columns) {
    Grouped g;
    db.scan(sql, {numbers}, [&](const QSqlQuery& q) { g[fold(q.value(0).toString())] << values(q, columns); });
    return g;
}

class Writer {
public:
    // One PartFile is opened per name in kIndexFiles, and the code writes to positions 0 to 5. The
    // instrument map keeps the first row of each folded name.
    Writer(Database& db, const NdrinRunInput& in, const QString& indexDir, const QByteArray& county,
           const ExchangePrompts& prompts, NdrinResult& res)
        : db_(db), in_(in), county_(county), prompts_(prompts), res_(res),
          imageDir_(joinPath(in.exportPath, QStringLiteral("Image"))) {
        for (const char* name : kIndexFiles)
            files_.push_back(std::make_unique<PartFile>(joinPath(indexDir, QLatin1String(name))));
        db_.scan(QStringLiteral("SELECT Instrument, RestrictView FROM instrument ORDER BY rowid"), {},
                 [&](const QSqlQuery& q) {
                     const QString key = fold(q.value(0).toString());
                     if (!restricted_.contains(key))
                         restricted_.insert(key, q.value(1).toString() == QLatin1String("YES"));
                 });
    }

    // Writes the documents; gives the states they were read with.
    QList<Doc> write(const QList<Doc>& docs) {
        QList<Doc> written;
        // A chunk below 1 becomes 1. Each chunk loads its rows in seven queries instead of seven
        // per document.
        const int chunk = std::max(1, in_.chunk);
        for (qsizetype start = 0; start < docs.size(); start += chunk) {
            const QList<Doc> slice = docs.mid(start, chunk);
            QList<qint64> ids;
            QStringList numbers;
            for (const Doc& d : slice) {
                ids << d.rowid;
                numbers << d.number;
            }
            // The number list serves the number-keyed tables; document rows are fetched by rowid.
            const QString list = JsonArray(numbers);
            QHash<qint64, Values> rows;
            db_.scan(QStringLiteral("SELECT rowid, RNumber, RBook, RPage, RecDate, Time, Date, Pages, UCCDesc, "
                                    "Consider, ReturnTo, Add1, Add2, Add3, Type, Notes FROM document "
                                    "WHERE rowid IN (SELECT value FROM json_each(?))"),
                     {JsonArray(ids)}, [&](const QSqlQuery& q) { rows.insert(q.value(0).toLongLong(), values(q, 16)); });
            const Grouped legals = grouped(
                db_, QStringLiteral("SELECT RNumber, City, Subdivision, Lot, Block, Sec, Twp, Rge, Legal, LegalLong, "
                                    "Pin, Sort FROM location WHERE RNumber IN (SELECT value FROM json_each(?)) "
                                    "ORDER BY RNumber, rowid"),
                list, 12);
            const Grouped grantors = grouped(db_, QStringLiteral("SELECT RNumber, Name FROM grantor WHERE RNumber IN "
                                                                 "(SELECT value FROM json_each(?)) ORDER BY RNumber, rowid"),
                                             list, 2);
            const Grouped grantees = grouped(db_, QStringLiteral("SELECT RNumber, Name FROM grantee WHERE RNumber IN "
                                                                 "(SELECT value FROM json_each(?)) ORDER BY RNumber, rowid"),
                                             list, 2);
            const Grouped relatesTo = grouped(
                db_, QStringLiteral("SELECT RNumber, RelateToNumber, RelateToBook, RelateToPage FROM relateto "
                                    "WHERE RNumber IN (SELECT value FROM json_each(?)) "
                                    "ORDER BY RNumber, RelateToNumber, rowid"),
                list, 4);
            // Only saved documents relate: a number being entered is no relation yet.
            const Grouped relatedFrom = grouped(
                db_, QStringLiteral("SELECT r.RelateToNumber, r.RNumber, r.RBook, r.RPage FROM relateto r "
                                    "WHERE r.RelateToNumber IN (SELECT value FROM json_each(?)) "
                                    "AND EXISTS (SELECT 1 FROM document d WHERE d.RNumber = r.RNumber) "
                                    "ORDER BY r.RelateToNumber, r.RNumber, r.rowid"),
                list, 4);
            const Grouped images = grouped(db_, QStringLiteral("SELECT RNumber, Image FROM image WHERE RNumber IN "
                                                               "(SELECT value FROM json_each(?)) ORDER BY RNumber, rowid"),
                                           list, 2);

            for (const Doc& d : slice) {
                const auto row = rows.constFind(d.rowid);
                if (row == rows.cend()) continue;   // deleted meanwhile: nothing to send
                prompts_.showDocument(d.number);
                writeIndex(*row);
                // Twp and Rge go as raw values at the end; the other columns are text.
                for (const Values& l : legals.value(d.key)) {
                    LegalRow lr{col(l, 1), col(l, 2), col(l, 3), col(l, 4), col(l, 5), col(l, 8), col(l, 9),
                                col(l, 10), col(l, 11), l.value(6), l.value(7)};
                    files_[1]->line(LegalRecord(d.number, county_, lr));
                    ++res_.legalLines;
                }
                NameSources n;
                for (const Values& g : grantors.value(d.key)) n.grantors << col(g, 1);
                for (const Values& g : grantees.value(d.key)) n.grantees << col(g, 1);
                for (const Values& r : relatesTo.value(d.key)) n.relatesTo << Relation{col(r, 1), col(r, 2), col(r, 3)};
                for (const Values& r : relatedFrom.value(d.key))
                    n.relatedFrom << Relation{col(r, 1), col(r, 2), col(r, 3)};
                n.notes = row->value(15).toString();
                for (const QByteArray& line : NameRecords(d.number, county_, n)) {
                    files_[2]->line(line);
                    ++res_.nameLines;
                }
                // Pages are copied after the records. A failed copy is only listed, and the
                // document still counts as written and is marked sent.
                for (const Values& i : images.value(d.key)) copyPage(d.number, col(i, 1));
                written << d;
                res_.exported << d.number;
                prompts_.showCount(++res_.finished);
            }
        }
        // The three fixed files are written after all documents, so the record counts cover every
        // line.
        files_[3]->whole(ClientFile(in_.validated, in_.publish));
        files_[4]->whole(AddressFile());
        files_[5]->whole(RecCountFile(res_.indexLines, res_.legalLines, res_.nameLines));
        // A close that throws leaves the remaining temporary files to be removed by their
        // destructors.
        for (auto& f : files_) f->close();
        return written;
    }

private:
    // Column positions follow the SELECT in write. Consider is left unset when null, and an
    // unknown type counts as not restricted.
    void writeIndex(const Values& r) {
        IndexDocument d;
        d.rnumber = col(r, 1);
        d.rbook = col(r, 2);
        d.rpage = col(r, 3);
        d.recDate = r.value(4);
        d.time = r.value(5);
        d.date = r.value(6);
        d.pages = col(r, 7);
        d.uccDesc = col(r, 8);
        if (!r.value(9).isNull()) d.consider = Money::fromColumn(r.value(9));
        d.returnTo = col(r, 10);
        d.add1 = col(r, 11);
        d.add2 = col(r, 12);
        d.add3 = col(r, 13);
        d.type = col(r, 14);
        d.restricted = restricted_.value(fold(d.type), false);
        files_[0]->line(IndexRecord(d, county_));
        ++res_.indexLines;
    }

    void copyPage(const QString& number, const QString& stored) {
        const QString shown = number + QStringLiteral("  ") + stored;
        prompts_.showStatus(stored);
        const QString source = in_.imageRoot.isEmpty() ? QString() : StoreFilePath(in_.imageRoot, stored);
        if (source.isEmpty()) {
            res_.skipped << shown + QStringLiteral(": not a name in the image folder");
            return;
        }
        if (!QFileInfo(source).isFile()) {
            res_.skipped << shown + QStringLiteral(": the file is missing");
            return;
        }
        // Two stored names can give the same copy name; taken_ keeps the first page's copy, but
        // only within this run.
        const QString name = ImageFileName(stored);
        if (taken_.contains(name)) {
            res_.skipped << shown + QStringLiteral(": its copy name ") + name +
                                QStringLiteral(" is taken by another page");
            return;
        }
        // The mkpath result is not checked; a folder that is still missing shows up as a copy
        // failure.
        if (!QFileInfo(imageDir_).isDir()) QDir().mkpath(imageDir_);
        if (!CopyOverTarget(source, joinPath(imageDir_, name))) {
            res_.skipped << shown + QStringLiteral(": could not be copied");
            return;
        }
        taken_.insert(name);
    }

    Database& db_;
    const NdrinRunInput& in_;
    QByteArray county_;
    const ExchangePrompts& prompts_;
    NdrinResult& res_;
    QString imageDir_;
    std::vector<std::unique_ptr<PartFile>> files_;
    QHash<QString, bool> restricted_;
    QSet<QString> taken_;
};

// The message of a run that stopped: what failed and what the Index folder
// holds now.
QString notCompleted(const QString& failure, const QStringList& notBack) {
    QString text = QStringLiteral("The export did not complete: ") + failure + QLatin1Char('.');
    if (notBack.isEmpty()) return text + QLatin1Char('\n') + kNdrinNothingSent;
    return text + QStringLiteral("\nNo document was marked sent, but the files of the previous export could not all be "
                                 "put back:\n") +
           notBack.join(QLatin1Char('\n')) + QLatin1Char('\n') + kNdrinPutBackNext;
}

}  // namespace

// The leading number must be a whole value from 1 to 999: a value of 0, 1000 or 12.5 gives
// nullopt.
std::optional<int> CountyNumber(const QString& text) {
    const QString lead = LeadingNumberText(text);
    if (lead.isEmpty()) return std::nullopt;
    const double v = Val(lead);
    if (v != std::floor(v) || v < 1 || v > 999) return std::nullopt;
    return int(v);
}

NdrinResult RunNdrinExport(Database& db, const NdrinRunInput& in, const ExchangePrompts& prompts) {
    NdrinResult res;
    const QString stored = ReadPref(db, QStringLiteral("NDRINCountyID"));
    // The date is checked first, so a bad date stops the run before any county question.
    if (NormalizeDate(in.validated, in.currentYear).isEmpty()) {
        prompts.tell(kNdrinBadDate, MsgIcon::Exclamation);
        res.outcome = NdrinOutcome::BadDate;
        return res;
    }
    std::optional<int> county = CountyNumber(stored);
    // Without an input function, or when the box is cancelled or holds no valid number, the run
    // ends with NoCounty; a valid answer is stored as a plain number.
    if (!county) {
        const std::optional<QString> typed = prompts.input ? prompts.input(kNdrinCountyPrompt, kNdrinCountyTitle)
                                                           : std::nullopt;
        county = typed ? CountyNumber(*typed) : std::nullopt;
        if (!county) {
            prompts.tell(kNdrinNoCounty, MsgIcon::Information);
            res.outcome = NdrinOutcome::NoCounty;
            return res;
        }
        WritePref(db, QStringLiteral("NDRINCountyID"), QString::number(*county));
    }
    if (Trim(in.exportPath).isEmpty()) {
        prompts.tell(kNoExportPath, MsgIcon::Exclamation);
        res.outcome = NdrinOutcome::NoPath;
        return res;
    }
    bool refused = false;
    if (!EnsureExportFolder(in.exportPath, prompts, &refused)) {
        if (refused) {
            res.outcome = NdrinOutcome::FolderRefused;
            return res;
        }
        prompts.tell(QStringLiteral("The export folder ") + in.exportPath + QStringLiteral(" could not be created."),
                     MsgIcon::Exclamation);
        return res;
    }
    const QString indexDir = joinPath(in.exportPath, QStringLiteral("Index"));
    // The export folder exists by now, so a single mkdir is enough for Index.
    if (!QFileInfo(indexDir).isDir() && !QDir().mkdir(indexDir)) {
        prompts.tell(QStringLiteral("The folder ") + indexDir + QStringLiteral(" could not be created."),
                     MsgIcon::Exclamation);
        return res;
    }

    // A run that ended while it put its files in place left the previous
    // set aside: it goes back before anything else is done.
    if (const IndexSetResult left = RecoverIndexFiles(indexDir); !left.ok) {
        const QStringList what = left.notBack.isEmpty() ? QStringList{left.failure + QLatin1Char('.')} : left.notBack;
        prompts.tell(QStringLiteral("An earlier export into ") + indexDir +
                         QStringLiteral(" did not finish, and the files of the export before it could not all be put "
                                        "back:\n") +
                         what.join(QLatin1Char('\n')) + QStringLiteral("\nNothing was exported. ") + kNdrinPutBackNext,
                     MsgIcon::Exclamation);
        return res;
    }

    // The marks are committed before the Ready question, so answering No leaves them in place.
    const QList<Doc> selected = markAndSelect(db);
    if (prompts.ask(kNdrinReady, MsgButtons::YesNo) != MsgResult::Yes) {
        res.outcome = NdrinOutcome::NotReady;
        return res;
    }

    prompts.setBusy(true);
    QList<Doc> written;
    IndexSetResult placed;
    // Database and file failures both end in `placed`, so one path reports them; nothing is marked
    // sent on that path.
    try {
        Writer w(db, in, indexDir, CountyField(*county), prompts, res);
        written = w.write(selected);
        placed = PlaceIndexFiles(indexDir);
    } catch (const DbError& e) {
        placed = {false, e.description(), {}};
    } catch (const FileFailure& f) {
        placed = {false, f.text, {}};
    }
    if (!placed.ok) {
        prompts.setBusy(false);
        prompts.tell(notCompleted(placed.failure, placed.notBack), MsgIcon::Exclamation);
        // Nothing was put in place, so no document counts as exported.
        res.exported.clear();
        return res;
    }

    // With the files in place: each document sent as it was read, the
    // validated date and the frame's entries.
    try {
        Transaction tx(db);
        // "IS ?" also matches a null state. A document whose state changed after it was read is
        // left as it is and goes again next time.
        for (const Doc& d : written)
            db.exec(QStringLiteral("UPDATE document SET CngSent = 'S' WHERE rowid = ? AND CngSent IS ?"),
                    {d.rowid, d.state});
        WriteOption(db, QStringLiteral("VALIDATED"), QStringLiteral(""), in.validated);
        const std::pair<const char*, QString> prefs[] = {{"cdform_dates", in.dateS},
                                                         {"cdform_datee", in.dateE},
                                                         {"cdform_docs", in.docS},
                                                         {"cdform_doce", in.docE},
                                                         {"cdform_exportpath", in.exportPath}};
        for (const auto& [key, value] : prefs) WritePref(db, QLatin1String(key), EmptyIfNull(value));
        tx.commit();
    } catch (const DbError& e) {
        prompts.setBusy(false);
        prompts.tell(QStringLiteral("The export files were written, but the documents could not be marked sent: ") +
                         e.description() + QStringLiteral("\nThe next export sends them again."),
                     MsgIcon::Exclamation);
        res.outcome = NdrinOutcome::NotMarked;
        return res;
    }
    res.outcome = NdrinOutcome::Completed;
    prompts.showStatus(QStringLiteral("Done"));
    QString done = kNdrinComplete;
    // The completion message lists the skipped pages only when there are some.
    if (!res.skipped.isEmpty())
        done = SkippedList(kNdrinComplete + QStringLiteral("\n\nThese page images were not sent:"), res.skipped);
    prompts.tell(done, MsgIcon::Information);
    prompts.setBusy(false);
    return res;
}

}  // namespace orv
