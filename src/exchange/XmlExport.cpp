/*
 * Exports documents as one package file each into a chosen folder. RunXmlExport checks the folder
 * and the ranges, may clear old package files, then drives an ExportRun. Its tag() optionally puts
 * a number or date range into the export class. Its writeAll() reads every document of that class
 * in chunks, with readOwned() fetching a chunk's party, legal, image and relation rows in one
 * query per table. writeDocument() copies pages and queues a file on the FileBatch, and written
 * numbers gather in pending_ until flush() syncs the files and only then moves their classes in
 * one transaction.
 */
#include "XmlExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/FileCopy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"
#include "platform/FileBatch.h"
#include "platform/Money.h"

namespace orv {

namespace {

QString numberForm(const QVariant& v) { return v.isNull() ? QString() : NumberText(v.toDouble()); }
// The sort value is read as text and passed through Val before it is formatted, so it reaches the
// package in one number form whatever type the column holds.
QString sortForm(const QVariant& v) { return NumberText(Val(v.toString())); }

// Parses a date box in month/day/year form after trimming; an invalid or empty box gives nullopt,
// which the run's checks treat as a bad date.
std::optional<QDate> boxDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

// The bare name of a stored image value: the text after its last separator.
QString bareName(const QString& stored) {
    // Takes whichever separator comes last, so both kinds work: "2019\p1.tif" gives "p1.tif". With
    // no separator both searches give -1, the cut is -1, and the whole value is returned.
    const qsizetype cut = std::max(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/')));
    return stored.mid(cut + 1);
}

// The "*.xml" and "*.tif" files of a folder (as a file listing on the
// office's old platform matched them: without regard to case).
QFileInfoList packageFiles(const QString& folder, const QString& pattern) {
    // Hidden and system files are listed too, sorted by name, so the clear-folder question sees
    // every matching file.
    return QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// One export run, holding references to the database, the input, the prompts and the result it
// fills, so all four must outlive it; tag() is called first when a range is chosen, then
// writeAll().
class ExportRun {
public:
    ExportRun(Database& db, const XmlExportInput& in, const ExchangePrompts& p, XmlExportResult& res)
        : db_(db), in_(in), p_(p), res_(res) {}

    // Tags the chosen range with the export class in one transaction. The caller must already have
    // checked the range, because the date branch dereferences boxDate's result without a check.
    void tag() {
        QString sql = QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) SELECT RNumber, ? FROM document WHERE ");
        Params params{in_.exportClass};
        // A number range takes precedence over a date range when both boxes are set; the numbers
        // are compared by the database as stored.
        if (in_.byNumber) {
            sql += QStringLiteral("RNumber >= ? AND RNumber <= ?");
            params << in_.startDoc << in_.endDoc;
        } else {
            // Recording dates are stored in ISO form, with or without a time.
            sql += QStringLiteral("RecDate >= ? AND RecDate < ?");
            // The end date moves one day on and is compared with "<", so any time on the last day
            // counts: an end of 3/5/2019 gives RecDate < "2019-03-06", which takes
            // "2019-03-05T14:00".
            params << boxDate(in_.startDate)->toString(Qt::ISODate)
                   << boxDate(in_.endDate)->addDays(1).toString(Qt::ISODate);
        }
        // Documents already in the export class are left out, so re-running a range adds no second
        // class row and tagged counts only new ones.
        sql += QStringLiteral(" AND RNumber NOT IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)");
        params << in_.exportClass;
        Transaction tx(db_);
        res_.tagged = db_.exec(sql, params);
        tx.commit();
    }

    // Writes every document of the export class, whether it was tagged now or on an earlier run.
    void writeAll() {
        const QString inExport =
            QStringLiteral(" FROM document WHERE RNumber IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)");
        // The count is a separate query from the select, so it only scales the progress; the min()
        // in the percentage keeps it at 100 if more rows come back than were counted.
        res_.total = db_.scalar(QStringLiteral("SELECT count(*)") + inExport, {in_.exportClass}).toInt();
        // rowid breaks ties between rows of equal number, so the order is stable from run to run.
        const Rows docs = db_.select(QStringLiteral("SELECT *") + inExport + QStringLiteral(" ORDER BY RNumber, rowid"),
                                     {in_.exportClass});
        if (docs.isEmpty()) return;
        // Column positions come from the first row; every row of the same select shares them.
        const DocColumns columns(docs.first());
        // A chunk below 1 is raised to 1 so the loop always advances. With 600 documents and a
        // chunk of 250 the chunks hold 250, 250 and 100.
        const qsizetype chunk = std::max(1, in_.readChunk);
        int n = 0;
        for (qsizetype from = 0; from < docs.size(); from += chunk) {
            const qsizetype size = std::min(chunk, docs.size() - from);
            QStringList numbers;
            for (qsizetype i = 0; i < size; ++i) numbers << columns.text(docs[from + i], DocColumns::Number);
            // The numbers list and the owned rows are indexed alike, so document i of the chunk
            // finds its rows at place i.
            const ChunkRows owned = readOwned(numbers);
            for (qsizetype i = 0; i < size; ++i) {
                ++n;
                // n counts documents across all chunks: the 3rd of 7 shows 3*100/7 = 42.
                p_.showCount(res_.total > 0 ? std::min(100, n * 100 / res_.total) : 100);
                const QString& number = numbers[i];
                p_.showDocument(number);
                QString why;
                // A document that fails keeps the export class and is reported; one written waits
                // in pending_ until a batch fills, a batch being at least one.
                if (writeDocument(docs[from + i], columns, owned, i, &why)) {
                    pending_ << number;
                    if (pending_.size() >= std::max(1, in_.batch)) flush();
                } else {
                    res_.failed << number + QStringLiteral(": ") + why;
                }
            }
        }
        // Moves the last, partly filled batch.
        flush();
    }

private:
    // The document columns the package takes, looked up once by name (a
    // column an older database lacks reads as empty).
    class DocColumns {
    public:
        // Count is last so it gives the number of columns and sizes both at_ and the names table.
        enum Column {
            Number, Pages, Date, RecDate, Time, Type, RBook, RPage, Consider, UCCDesc, ReceivedFrom, ReleasedBy,
            FileNo, Returned, ReturnTo, Add1, Add2, Add3, Notes, Count
        };
        explicit DocColumns(const Row& r) {
            static const char* const names[Count] = {
                "RNumber", "Pages",    "Date",     "RecDate",  "Time",     "Type", "RBook", "RPage", "Consider", "UCCDesc",
                "ReceivedFrom", "ReleasedBy", "FileNo", "Returned", "ReturnTo", "Add1", "Add2", "Add3", "Notes"};
            // A column the row lacks stores -1 here.
            for (int c = 0; c < Count; ++c) at_[c] = r.indexOf(QLatin1String(names[c]));
        }
        // A missing column reads as a null QVariant, and text() turns null into an empty string.
        QVariant value(const Row& r, Column c) const { return at_[c] < 0 ? QVariant() : r.value(at_[c]); }
        QString text(const Row& r, Column c) const {
            const QVariant v = value(r, c);
            return v.isNull() ? QString() : v.toString();
        }

    private:
        // Position of each Column in the select's rows, or -1.
        int at_[Count];
    };

    // The rows a chunk of documents owns in the other tables, by the
    // document's place in the chunk, each in the order the package lists it.
    struct ChunkRows {
        // Each vector is sized only when its group is chosen; writeDocument reads a vector only
        // under the same group flag.
        std::vector<QList<PackageParty>> parties;
        std::vector<QList<PackageLegal>> legals;
        std::vector<QStringList> images;   // stored names
        std::vector<QList<PackageRelation>> relations;
    };

    // One query per table for the whole chunk: its numbers bound as one
    // JSON array, each row tagged with its document's place in the array.
    ChunkRows readOwned(const QStringList& numbers) const {
        ChunkRows out;
        const size_t size = size_t(numbers.size());
        const QString list = JsonArray(numbers);
        // The query joins json_each over the bound array with the table, so j.key is the 0-based
        // place of the number in the chunk and j.value the number; ordering by j.key first keeps
        // each document's rows together in the package's order.
        auto owned = [&](const char* columns, const char* table, const char* order) {
            return QStringLiteral("SELECT %1 FROM json_each(?) j JOIN %2 t ON t.RNumber = j.value ORDER BY j.key, %3")
                .arg(QLatin1String(columns), QLatin1String(table), QLatin1String(order));
        };
        // Reads the place from column 0, which every query here puts first; it indexes the vector
        // sized just before each scan.
        auto at = [&](const QSqlQuery& q) { return size_t(q.value(0).toLongLong()); };
        auto str = [](const QSqlQuery& q, int c) {
            const QVariant v = q.value(c);
            return v.isNull() ? QString() : v.toString();
        };
        const PackageGroups& g = in_.groups;
        if (g.parties) {
            out.parties.resize(size);
            for (const char* table : {"grantor", "grantee"}) {
                // The fifth character tells the two tables apart: "grantor"[5] is 'o' and
                // "grantee"[5] is 'e'.
                const QString type = table[5] == 'o' ? QStringLiteral("Grantor") : QStringLiteral("Grantee");
                db_.scan(owned("j.key, t.Name, t.Sort", table, "t.Sort, t.rowid"), {list}, [&](const QSqlQuery& q) {
                    out.parties[at(q)] << PackageParty{type, str(q, 1), sortForm(q.value(2))};
                });
            }
        }
        if (g.legals) {
            out.legals.resize(size);
            static const char* const names[] = {"City", "Subdivision", "Block", "Lot",   "Twp",       "Rge", "Sec",
                                                "Pin",  "Geo",         "CoS",   "Legal", "LegalLong", "Sort"};
            // Positions of the legal columns within "t.*", found on the first row; a column the
            // table lacks stays -1 and reads as empty.
            int c[std::size(names)];
            bool looked = false;
            db_.scan(owned("j.key, t.*", "location", "t.Sort, t.rowid"), {list}, [&](const QSqlQuery& q) {
                if (!looked) {   // by name without regard to case, as a record finds its fields
                    const QSqlRecord columns = q.record();
                    for (size_t i = 0; i < std::size(names); ++i) c[i] = columns.indexOf(QLatin1String(names[i]));
                    looked = true;
                }
                auto v = [&](int i) { return c[i] < 0 ? QString() : str(q, c[i]); };
                // The first twelve names map in order to the package's legal fields; the
                // thirteenth, Sort, goes through sortForm like a party's sort.
                out.legals[at(q)] << PackageLegal{v(0), v(1), v(2), v(3), v(4),  v(5), v(6),
                                                  v(7), v(8), v(9), v(10), v(11),
                                                  sortForm(c[12] < 0 ? QVariant() : q.value(c[12]))};
            });
        }
        if (g.images) {
            out.images.resize(size);
            // DISTINCT drops a page the image table names twice for the same document, and the
            // pages are listed in order of stored value.
            db_.scan(QStringLiteral("SELECT DISTINCT j.key, t.Image FROM json_each(?) j JOIN image t ON t.RNumber = "
                                    "j.value ORDER BY j.key, t.Image"),
                     {list}, [&](const QSqlQuery& q) { out.images[at(q)] << str(q, 1); });
        }
        if (g.related) {
            out.relations.resize(size);
            db_.scan(owned("j.key, t.RelateToNumber, t.RelateToBook, t.RelateToPage", "relateto", "t.rowid"), {list},
                     [&](const QSqlQuery& q) {
                         out.relations[at(q)] << PackageRelation{str(q, 1), str(q, 2), str(q, 3)};
                     });
        }
        return out;
    }

    // Builds the package for one document, copies its pages into the folder and queues its file on
    // files_; on failure it sets why and returns false, and the caller keeps the document in the
    // export class.
    bool writeDocument(const Row& d, const DocColumns& c, const ChunkRows& owned, qsizetype at, QString* why) {
        const QString number = c.text(d, DocColumns::Number);
        // The number becomes the file name, so an empty one or one holding a separator is refused
        // before anything is copied.
        if (number.isEmpty() || number.contains(QLatin1Char('/')) || number.contains(QLatin1Char('\\'))) {
            *why = QStringLiteral("its number cannot name a file");
            return false;
        }
        PackageDoc doc;
        doc.id = number;
        doc.pages = numberForm(c.value(d, DocColumns::Pages));
        doc.docdate = PackageDate(c.value(d, DocColumns::Date));
        doc.recdate = PackageDate(c.value(d, DocColumns::RecDate));
        doc.rectime = PackageTime(c.value(d, DocColumns::Time));
        doc.type = c.text(d, DocColumns::Type);
        doc.book = c.text(d, DocColumns::RBook);
        doc.page = c.text(d, DocColumns::RPage);
        const PackageGroups& g = in_.groups;
        if (g.extended) {
            const QVariant consider = c.value(d, DocColumns::Consider);
            // The money value's units are divided by 10000 before formatting: 1,234,500 units give
            // 123.45.
            doc.consideration =
                consider.isNull() ? QString() : NumberText(double(Money::fromColumn(consider).units()) / 10000.0);
            doc.ucc = c.text(d, DocColumns::UCCDesc);
            doc.receivedFrom = c.text(d, DocColumns::ReceivedFrom);
            doc.releasedBy = c.text(d, DocColumns::ReleasedBy);
            doc.fileNumber = c.text(d, DocColumns::FileNo);
            doc.dateReturned = PackageDate(c.value(d, DocColumns::Returned));
            doc.returnName = c.text(d, DocColumns::ReturnTo);
            doc.add1 = c.text(d, DocColumns::Add1);
            doc.add2 = c.text(d, DocColumns::Add2);
            doc.add3 = c.text(d, DocColumns::Add3);
            doc.notes = c.text(d, DocColumns::Notes);
        }
        // at is the document's place in its chunk, matching the places readOwned filled.
        if (g.parties) doc.parties = owned.parties[size_t(at)];
        if (g.legals) doc.legals = owned.legals[size_t(at)];
        if (g.images) {
            for (const QString& stored : owned.images[size_t(at)]) {
                // Only files under the image root travel.
                const QString source = StoreFilePath(in_.imageRoot, stored);
                // A stored value StoreFilePath cannot resolve gives an empty path, and that page
                // is skipped just like a file that is gone.
                if (source.isEmpty() || !QFileInfo(source).isFile()) continue;
                const QString bare = bareName(stored);
                // Only the bare name is used in the folder and the package, so "." and ".." are
                // refused as names.
                if (bare.isEmpty() || bare == QLatin1String("..") || bare == QLatin1String(".")) continue;
                // A copy failure stops this document; pages copied before it remain in the folder.
                if (!CopyOverTarget(source, joinPath(in_.folder, bare))) {
                    *why = QStringLiteral("the page ") + stored + QStringLiteral(" could not be copied");
                    return false;
                }
                doc.images << bare;
            }
        }
        if (g.related) doc.relations = owned.relations[size_t(at)];
        QString error;
        // The write goes through files_, which the next flush() syncs before any class changes.
        if (!files_.write(joinPath(in_.folder, PackageFileName(number)), WritePackageDoc(doc, g), &error)) {
            *why = QStringLiteral("its file could not be saved (") + error + QLatin1Char(')');
            return false;
        }
        return true;
    }

    // The written documents leave "Export" and carry one "Previously Exported".
    void flush() {
        // Nothing to move when no document was written since the last flush.
        if (pending_.isEmpty()) return;
        // Their files are on the disk before they change class.
        QString error;
        // If syncing fails, none of the pending documents change class; each is reported and stays
        // in the export class for the next run.
        if (!files_.sync(&error)) {
            for (const QString& number : std::as_const(pending_))
                res_.failed << number + QStringLiteral(": its file could not be saved (") + error + QLatin1Char(')');
            pending_.clear();
            return;
        }
        try {
            Transaction tx(db_);
            for (const QString& number : std::as_const(pending_)) {
                // Both classes are deleted before one previous-class row is inserted, so a
                // document exported twice ends with exactly one such row and none of the export
                // class.
                db_.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE RNumber = ? AND ClassID = ?"),
                         {number, in_.exportClass});
                db_.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE RNumber = ? AND ClassID = ?"),
                         {number, in_.previousClass});
                db_.exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)"),
                         {number, in_.previousClass});
            }
            tx.commit();
            // Numbers reach written only after the commit succeeds.
            res_.written << pending_;
        } catch (const DbError& e) {
            for (const QString& number : std::as_const(pending_))
                res_.failed << number + QStringLiteral(": written, but its classes could not be changed (") +
                                   e.description() + QLatin1Char(')');
        }
        // Cleared on every path, so a failed batch is not retried by the next flush.
        pending_.clear();
    }

    Database& db_;
    const XmlExportInput& in_;
    const ExchangePrompts& p_;
    XmlExportResult& res_;
    // Numbers written since the last flush, in write order, waiting for their class move.
    QStringList pending_;
    // Collects the file writes that flush() syncs in one step.
    FileBatch files_;
};

}  // namespace

// Checks run in order, folder, then numbers, then dates, and each failure warns and returns before
// the database is touched.
XmlExportResult RunXmlExport(Database& db, const XmlExportInput& in, const ExchangePrompts& p) {
    XmlExportResult res;
    // A folder that is empty, missing or protected against the image root and data path is
    // refused, so the clear step below never reaches it.
    if (in.folder.isEmpty() || !QFileInfo(in.folder).isDir() ||
        IsProtectedFolder(in.folder, in.imageRoot, in.dataPath)) {
        p.tell(kXmlBadPath, MsgIcon::Exclamation);
        res.outcome = XmlExportOutcome::BadPath;
        return res;
    }
    // Both numbers are required and the end must not sort before the start without regard to case:
    // a start of "A100" with an end of "a050" is refused.
    if (in.byNumber && (in.startDoc.isEmpty() || in.endDoc.isEmpty() ||
                        QString::compare(in.endDoc, in.startDoc, Qt::CaseInsensitive) < 0)) {
        p.tell(kXmlBadNumbers, MsgIcon::Exclamation);
        res.outcome = XmlExportOutcome::BadNumbers;
        return res;
    }
    if (in.byDate && (!boxDate(in.startDate) || !boxDate(in.endDate))) {
        p.tell(kXmlBadDates, MsgIcon::Exclamation);
        res.outcome = XmlExportOutcome::BadDates;
        return res;
    }
    const QFileInfoList xmls = packageFiles(in.folder, QStringLiteral("*.xml"));
    const QFileInfoList tifs = packageFiles(in.folder, QStringLiteral("*.tif"));
    // Asked only when the folder already holds xml or tif files: No writes over them, Yes first
    // removes those it can, Cancel stops.
    if (!xmls.isEmpty() || !tifs.isEmpty()) {
        const MsgResult answer = p.ask(kXmlFolderHasData, MsgButtons::YesNoCancel, MsgIcon::Question);
        if (answer == MsgResult::Cancel) {
            res.outcome = XmlExportOutcome::Cancelled;
            return res;
        }
        if (answer == MsgResult::Yes) {
            // Not forced: a read-only file stays, and so does anything that
            // is not a file of these two kinds.
            for (const QFileInfo& f : xmls + tifs)
                if (f.isWritable()) QFile::remove(f.absoluteFilePath());
        }
    }
    p.setBusy(true);
    ExportRun run(db, in, p, res);
    try {
        // Without a range the run writes whatever already holds the export class, such as
        // documents that failed on an earlier run.
        if (in.byNumber || in.byDate) run.tag();
        run.writeAll();
    } catch (const DbError& e) {
        res.failed << QStringLiteral("The run stopped: ") + e.description();
    }
    p.setBusy(false);
    // Failures are shown before "Done!", and the progress is reset last.
    if (!res.failed.isEmpty()) p.tell(SkippedList(kXmlNotExported, res.failed), MsgIcon::Exclamation);
    p.tell(kXmlDone, MsgIcon::Information);
    p.showCount(0);
    return res;
}

}  // namespace orv
