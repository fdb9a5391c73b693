/*
 * Imports package files from a folder, one document each. RunXmlImport lists the folder's xml
 * files and hands each to ImportRun::file. That method loads and checks the package, decides what
 * to do with an existing number and stages the pages beside their places in the store. It then
 * calls write(), which replaces or inserts all rows and puts the staged pages in place inside one
 * transaction. A failed or skipped document is listed by the step it reached, held in step_ and
 * number_; OfferImportDelete afterwards offers to remove the files read, but only when every
 * document went in.
 */
#include "XmlImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "entry/DocumentStore.h"
#include "exchange/XmlPackage.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"
#include "platform/Money.h"

namespace orv {

namespace {

// Step names; fail() builds each error line from "Error", the current step, " for document" and
// the number or file name.
const QString kLoading = QStringLiteral("loading XML file");
const QString kChecking = QStringLiteral("checking for existing document");
const QString kDeleting = QStringLiteral("deleting existing records");
const QString kSkipping = QStringLiteral(", skipping existing document");
const QString kFields = QStringLiteral("adding document fields");
const QString kParty = QStringLiteral("adding party");
const QString kLegal = QStringLiteral("adding legal description");
const QString kRelated = QStringLiteral("adding related doc");
const QString kCopying = QStringLiteral("copying image");
const QString kImageRecord = QStringLiteral("adding image record");

// Widest recording number accepted.
constexpr int kNumberWidth = 20;

// A step that cannot go on; the run lists it under the current step.
struct StepFailed {};

// An absent conversion becomes a null column value.
QVariant orNull(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

// Any control character, such as a tab or newline, rules the text out as a number or file name.
bool hasControl(const QString& s) {
    for (const QChar c : s)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

// A recording number as the save keeps it: trimmed, at most the column's
// width, no separator or control character, and not an entry key.
bool acceptableNumber(const QString& n) {
    // A number that EntryKey::parse accepts in lowercase is refused, as is anything longer than 20
    // characters.
    return !n.isEmpty() && n.size() <= kNumberWidth && !n.contains(QLatin1Char('/')) &&
           !n.contains(QLatin1Char('\\')) && !hasControl(n) && !EntryKey::parse(n.toLower());
}

bool bareFileName(const QString& name) {
    // A page name must stay inside the import folder, so separators, ':' and the two dot names are
    // refused.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':')) &&
           !hasControl(name);
}

// One document's values as the rows take them.
struct DocValues {
    QString number;
    // Pages, rounded half to even from the package text.
    qlonglong pages = 0;
    QVariant docDate, recDate, recTime, returned;
    // The first four characters of the ISO recording date, or "unknown" when there is none; it
    // names the store folder of the pages.
    QString year;
    QString type, book, page;
    std::optional<QString> consideration;   // nullopt: the extended group is absent
    QString ucc, notes, receivedFrom, releasedBy, fileNumber, returnName, add1, add2, add3;
};

// A page file staged for a document: copied beside its place under a
// temporary name, put in place at commit.
struct StagedPage {
    // finalPath is the page's place in the store, tempPath the copy beside it, backupPath where a
    // file already at finalPath was moved while placing.
    QString finalPath, tempPath, backupPath;
    // Set once the temp file has been renamed to finalPath; discard() then undoes the rename
    // instead of deleting the temp copy.
    bool placed = false;
};

// Imports one file per call to file(); it holds references to the database, input, prompts and
// result, and step_ and number_ carry the failing step and name into fail().
class ImportRun {
public:
    ImportRun(Database& db, const XmlImportInput& in, const ExchangePrompts& p, XmlImportResult& res)
        : db_(db), in_(in), p_(p), res_(res) {}

    // Every exit adds the number to imported or one line to errors, and every failing exit after
    // staging discards the staged pages.
    void file(const QString& path) {
        // Until the file gives a number its messages name the file.
        number_ = QFileInfo(path).fileName();
        setStep(kLoading);
        // load() swaps the file name for the package's id once it parses, so even a document that
        // fails values() is named by its number.
        std::optional<PackageDoc> doc = load(path);
        if (!doc) return fail();
        DocValues v;
        if (!values(*doc, v)) return fail();
        number_ = v.number;

        setStep(kChecking);
        bool exists = false;
        // A database error while checking is reported under the checking step.
        try {
            exists = numberTaken(v.number);
        } catch (const DbError&) {
            return fail();
        }
        bool overwrite = false;
        if (exists) {
            // An existing number goes ahead only when decide() allows overwriting; otherwise it is
            // skipped before any page is copied.
            overwrite = decide(v.number);
            if (!overwrite) return skip();
        }
        QList<StagedPage> staged;
        QStringList imageValues;
        // Pages are staged before the transaction, so a copy failure leaves the database
        // untouched.
        if (!stage(*doc, v, staged, imageValues)) return discard(staged), fail();

        // The number may have been saved by another workstation since it was
        // looked at: then it meets the duplicate choice before anything is
        // written.
        for (int attempt = 0;; ++attempt) {
            const Outcome o = write(*doc, v, staged, imageValues, exists, overwrite);
            if (o == Outcome::Written) {
                res_.imported << v.number;
                return;
            }
            // Once the answer is to overwrite, write() no longer reports the number as taken, so
            // the loop repeats at most once in practice; attempt still caps it at four writes.
            if (o == Outcome::Failed || attempt > 2) return discard(staged), fail();
            exists = true;
            setStep(kChecking);
            overwrite = decide(v.number);
            if (!overwrite) return discard(staged), skip();
        }
    }

private:
    // TakenMeanwhile means the number appeared between the first check and the write's
    // transaction.
    enum class Outcome { Written, Failed, TakenMeanwhile };

    void setStep(const QString& step) {
        step_ = step;
        p_.showStatus(step);
    }
    // The line names the step current when the failure happened, so setStep must come before each
    // step that can fail.
    void fail() { res_.errors << QStringLiteral("Error ") + step_ + QStringLiteral(" for document ") + number_; }
    // A skipped document lands in errors too, which later keeps OfferImportDelete from offering to
    // delete anything.
    void skip() {
        step_ = kSkipping;
        fail();
    }

    bool numberTaken(const QString& number) {
        return db_.scalar(QStringLiteral("SELECT count(*) FROM document WHERE RNumber = ?"), {number}).toInt() > 0;
    }

    // in_.overwrite 1 always overwrites, 2 never does, and any other value asks about each number.
    bool decide(const QString& number) {
        switch (in_.overwrite) {
        case 1: return true;
        case 2: return false;
        default: return p_.ask(OverwriteQuestion(number), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
        }
    }

    std::optional<PackageDoc> load(const QString& path) {
        QFile f(path);
        // The size is checked before opening and at most one byte over the limit is read, so a
        // file that grew after the check is still refused.
        if (f.size() > kMaxPackageFileBytes || !f.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = f.read(kMaxPackageFileBytes + 1);
        if (bytes.size() > kMaxPackageFileBytes) return std::nullopt;
        // The file counts as read once its bytes are in, even if it then fails to parse; the list
        // is only acted on after a run with no errors.
        res_.readFiles << path;
        std::optional<PackageDoc> doc = ReadPackageDoc(bytes);
        // The message names the number when the file gives one.
        if (doc && doc->id) number_ = doc->id->trimmed();
        return doc;
    }

    // The document's values, checked; false when a required one is missing
    // or the number cannot be a recording number.
    bool values(const PackageDoc& d, DocValues& v) {
        // Each required field must be present in the package, though it may be empty;
        // hasInstrument is checked only for presence.
        if (!d.id || !d.pages || !d.docdate || !d.recdate || !d.rectime || !d.hasInstrument || !d.type || !d.book ||
            !d.page)
            return false;
        v.number = d.id->trimmed();
        if (!acceptableNumber(v.number)) return false;
        // Rounded half to even: "2.5" gives 2 and "3.5" gives 4.
        v.pages = RoundHalfEven(Val(*d.pages));
        // Dates and a time that cannot be converted become null columns rather than failing the
        // document.
        const auto date = PackageDateToIso(*d.docdate);
        const auto rec = PackageDateToIso(*d.recdate);
        const auto time = PackageTimeToIso(*d.rectime);
        v.docDate = orNull(date);
        v.recDate = orNull(rec);
        v.recTime = orNull(time);
        v.year = rec ? rec->left(4) : QStringLiteral("unknown");
        v.type = *d.type;
        v.book = *d.book;
        v.page = *d.page;
        // Without the extended group the file number is "0" and the other extended fields stay
        // empty.
        v.fileNumber = QStringLiteral("0");
        // A consideration field marks the extended group, and once it is present every extended
        // field must be too.
        if (d.consideration) {
            if (!d.ucc || !d.receivedFrom || !d.releasedBy || !d.fileNumber || !d.dateReturned || !d.returnName ||
                !d.add1 || !d.add2 || !d.add3 || !d.notes)
                return false;
            v.consideration = d.consideration->trimmed();
            v.ucc = *d.ucc;
            v.notes = *d.notes;
            v.receivedFrom = *d.receivedFrom;
            v.releasedBy = *d.releasedBy;
            v.fileNumber = *d.fileNumber;
            v.returned = orNull(PackageDateToIso(*d.dateReturned));
            v.returnName = *d.returnName;
            v.add1 = *d.add1;
            v.add2 = *d.add2;
            v.add3 = *d.add3;
        }
        return true;
    }

    // Pages are stored under the recording year with a backslash: year 2019 and "p1.tif" give
    // "2019\p1.tif", and no recording date gives "unknown\p1.tif".
    QString storeValue(const DocValues& v, const QString& name) const { return v.year + QLatin1Char('\\') + name; }

    // Copies the document's pages beside their places in the store.
    bool stage(const PackageDoc& d, const DocValues& v, QList<StagedPage>& staged, QStringList& imageValues) {
        // A nonzero count of image entries the package could not give fails the document before
        // any copy.
        if (d.imagesMissing > 0) {
            setStep(kCopying);
            return false;
        }
        for (const QString& name : d.images) {
            setStep(kCopying);
            if (!bareFileName(name)) return false;
            const QString source = joinPath(in_.folder, name);
            const QFileInfo info(source);
            if (info.isSymLink()) return false;
            if (!info.exists()) continue;   // a page the package does not bring adds nothing
            if (!info.isFile() || info.size() > kMaxPackagePageBytes) return false;
            const QString value = storeValue(v, name);
            // A name already taken in this document, compared without case, is listed again
            // without a second copy, so it gets another image row but only one file.
            if (imageValues.contains(value, Qt::CaseInsensitive)) {
                imageValues << value;
                continue;
            }
            try {
                // A store value already owned by another document is refused, so that document's
                // file is never replaced.
                if (db_.scalar(QStringLiteral("SELECT count(*) FROM image WHERE Image = ? AND RNumber <> ?"),
                               {value, v.number})
                        .toInt() > 0)
                    return false;
            } catch (const DbError&) {
                return false;
            }
            const QString target = StoreFilePath(in_.imageRoot, value);
            // The year folder is created if it is not there.
            if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).path())) return false;
            StagedPage page;
            page.finalPath = target;
            // The random base-36 suffix keeps this temp name apart from another import staging the
            // same page.
            page.tempPath = target + QStringLiteral(".import-") +
                            QString::number(QRandomGenerator::global()->generate64(), 36);
            // The page is recorded before the copy, so discard() also removes a partial temp file.
            staged << page;
            // A copy whose size differs from the source counts as failed.
            if (!QFile::copy(source, page.tempPath) || QFileInfo(page.tempPath).size() != info.size()) return false;
            res_.readFiles << source;
            imageValues << value;
        }
        return true;
    }

    // Undoes staging: placed pages are removed and any backup renamed back, unplaced temp copies
    // are deleted, and the list is cleared so nothing is undone twice.
    static void discard(QList<StagedPage>& staged) {
        for (StagedPage& s : staged) {
            if (s.placed) {
                QFile::remove(s.finalPath);
                if (!s.backupPath.isEmpty()) QFile::rename(s.backupPath, s.finalPath);
            } else {
                QFile::remove(s.tempPath);
            }
        }
        staged.clear();
    }

    // Puts the staged pages in place, keeping what they replace aside.
    bool place(QList<StagedPage>& staged) {
        // Runs inside write()'s transaction before the commit; a false return leaves earlier pages
        // placed for discard() to restore.
        for (StagedPage& s : staged) {
            if (QFileInfo::exists(s.finalPath)) {
                // The backup sits beside the temp name, so it carries the same random suffix.
                s.backupPath = s.tempPath + QStringLiteral(".old");
                if (!QFile::rename(s.finalPath, s.backupPath)) {
                    s.backupPath.clear();
                    return false;
                }
            }
            if (!QFile::rename(s.tempPath, s.finalPath)) {
                // A failed rename puts the backup back at once and clears backupPath, so discard()
                // does not restore it a second time.
                if (!s.backupPath.isEmpty()) QFile::rename(s.backupPath, s.finalPath);
                s.backupPath.clear();
                return false;
            }
            s.placed = true;
        }
        return true;
    }

    // Writes the document's rows in one transaction; StepFailed and DbError both end in Failed
    // without the commit, leaving staged pages for the caller to discard.
    Outcome write(const PackageDoc& d, const DocValues& v, QList<StagedPage>& staged, const QStringList& imageValues,
                  bool exists, bool overwrite) {
        QStringList oldFiles;
        try {
            Transaction tx(db_);
            // The number is checked again inside the transaction; one that exists now but was not
            // agreed to be overwritten returns TakenMeanwhile so file() can ask.
            if (numberTaken(v.number) && !(exists && overwrite)) return Outcome::TakenMeanwhile;
            if (exists && overwrite) {
                setStep(kDeleting);
                // The old page values are read before the rows go, so their files can be removed
                // after the commit.
                for (const Row& r : db_.select(QStringLiteral("SELECT DISTINCT Image FROM image WHERE RNumber = ?"),
                                               {v.number}))
                    oldFiles << text(r, QStringLiteral("Image"));
                // Every table keyed by the number is cleared, classes included, so the import
                // replaces the document whole.
                for (const char* table :
                     {"document", "grantor", "grantee", "location", "relateto", "DocumentClasses", "image"})
                    db_.exec(QStringLiteral("DELETE FROM %1 WHERE RNumber = ?").arg(QLatin1String(table)), {v.number});
            }
            setStep(kFields);
            // An absent or empty consideration stores the default money value; text that does not
            // parse fails the fields step.
            QVariant consider = Money().toColumn();
            if (v.consideration && !v.consideration->isEmpty()) {
                const auto m = Money::parse(*v.consideration);
                if (!m) throw StepFailed{};
                consider = m->toColumn();
            }
            db_.exec(QStringLiteral("INSERT INTO document (RNumber, Department, Date, RecDate, Time, Pages, Type, RBook, "
                                    "RPage, Consider, UCCDesc, Notes, ReceivedFrom, ReleasedBy, ReturnTo, Add1, Add2, "
                                    "Add3, FileNo, Returned) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?)"),
                     {v.number, in_.department, v.docDate, v.recDate, v.recTime, v.pages, v.type, v.book, v.page,
                      consider, v.ucc, v.notes, v.receivedFrom, v.releasedBy, v.returnName, v.add1, v.add2, v.add3,
                      v.fileNumber, v.returned});
            setStep(kParty);
            if (d.partiesMissing > 0) throw StepFailed{};
            for (const PackageParty& p : d.parties) {
                // The party type picks the table, and only the two names allowed here reach the
                // query text; Kind stores it uppercased.
                const QString side = p.type.toLower();
                if (side != QLatin1String("grantor") && side != QLatin1String("grantee")) throw StepFailed{};
                db_.exec(QStringLiteral("INSERT INTO %1 (Name, RNumber, Type, Kind, Sort, RecDate, RBook, RPage) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(side),
                         {p.name, v.number, v.type, side.toUpper(), RoundHalfEven(Val(p.sort)), v.recDate, v.book,
                          v.page});
            }
            setStep(kLegal);
            if (d.legalsMissing > 0) throw StepFailed{};
            for (const PackageLegal& l : d.legals) {
                db_.exec(QStringLiteral("INSERT INTO location (RNumber, City, Subdivision, Block, Lot, Twp, Rge, Sec, "
                                        "Pin, Geo, CoS, Legal, LegalLong, Sort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?)"),
                         {v.number, l.city, l.sub, l.block, l.lot, l.twp, l.rge, l.sec, l.pin, l.geo, l.cos, l.desc,
                          l.notes, RoundHalfEven(Val(l.sort))});
                // Each legal's city and subdivision are added to their lists if missing.
                AddCitySub(db_, l.city, l.sub);
            }
            setStep(kRelated);
            if (d.relationsMissing > 0) throw StepFailed{};
            for (const PackageRelation& r : d.relations)
                db_.exec(QStringLiteral("INSERT INTO relateto (RNumber, RelateToNumber, RelateToBook, RelateToPage) "
                                        "VALUES (?, ?, ?, ?)"),
                         {v.number, r.docid, r.book, r.page});
            // The step is named for image records whenever the package lists pages, even if none
            // came with it.
            if (!imageValues.isEmpty() || !d.images.isEmpty()) setStep(kImageRecord);
            for (const QString& value : imageValues)
                db_.exec(QStringLiteral("INSERT INTO image (RNumber, Image) VALUES (?, ?)"), {v.number, value});
            // Both inserts add a row only when no matching one exists, so repeated values add
            // nothing.
            db_.exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) SELECT ?, ? WHERE NOT EXISTS "
                                    "(SELECT 1 FROM DocumentClasses WHERE RNumber = ? AND ClassID = ?)"),
                     {v.number, in_.importedClass, v.number, in_.importedClass});
            if (!v.type.isEmpty())
                db_.exec(QStringLiteral("INSERT INTO instrument (Instrument) SELECT ? WHERE NOT EXISTS "
                                        "(SELECT 1 FROM instrument WHERE Instrument = ?)"),
                         {v.type, v.type});
            // Pages are placed last, after every row, so a failed row leaves the store untouched;
            // a failed placement throws and the commit is never reached.
            if (!staged.isEmpty()) {
                setStep(kCopying);
                if (!place(staged)) throw StepFailed{};
                setStep(kImageRecord);
            }
            tx.commit();
        } catch (const StepFailed&) {
            return Outcome::Failed;
        } catch (const DbError&) {
            return Outcome::Failed;
        }
        // In: what the new pages replaced, and the old pages no row names now.
        for (StagedPage& s : staged)
            if (!s.backupPath.isEmpty()) QFile::remove(s.backupPath);
        // An old page is removed only if the new pages do not reuse its value, no row names it any
        // more and it is a writable file; a query error keeps it.
        for (const QString& old : oldFiles) {
            const QString path = StoreFilePath(in_.imageRoot, old);
            if (path.isEmpty() || imageValues.contains(old, Qt::CaseInsensitive)) continue;
            try {
                if (db_.scalar(QStringLiteral("SELECT count(*) FROM image WHERE Image = ?"), {old}).toInt() > 0)
                    continue;
            } catch (const DbError&) {
                continue;
            }
            const QFileInfo info(path);
            if (info.isFile() && info.isWritable()) QFile::remove(path);
        }
        // Cleared so the caller's list no longer points at the placed files.
        staged.clear();
        return Outcome::Written;
    }

    Database& db_;
    const XmlImportInput& in_;
    const ExchangePrompts& p_;
    XmlImportResult& res_;
    QString step_, number_;
};

}  // namespace

QString OverwriteQuestion(const QString& number) {
    return QStringLiteral("Document ") + number + QStringLiteral(" exists.  Would you like to overwrite?");
}

// Adds the city when missing, then the city's subdivision when both are given; an empty city adds
// neither.
void AddCitySub(Database& db, const QString& city, const QString& sub) {
    if (!city.isEmpty())
        db.exec(QStringLiteral("INSERT INTO City (City) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM City WHERE City = ?)"),
                {city, city});
    if (city.isEmpty() || sub.isEmpty()) return;
    db.exec(QStringLiteral("INSERT INTO Subdivision (City, Subdivision) SELECT ?, ? WHERE NOT EXISTS "
                           "(SELECT 1 FROM Subdivision WHERE City = ? AND Subdivision = ?)"),
            {city, sub, city, sub});
}

// The folder must exist and must not be protected; both refusals give NoFolder, with different
// messages.
XmlImportResult RunXmlImport(Database& db, const XmlImportInput& in, const ExchangePrompts& p) {
    XmlImportResult res;
    if (in.folder.isEmpty() || !QFileInfo(in.folder).isDir()) {
        p.tell(kXmlNoImportFolder, MsgIcon::Exclamation);
        res.outcome = XmlImportOutcome::NoFolder;
        return res;
    }
    if (IsProtectedFolder(in.folder, in.imageRoot, in.dataPath)) {
        p.tell(kXmlProtectedFolder, MsgIcon::Exclamation);
        res.outcome = XmlImportOutcome::NoFolder;
        return res;
    }
    QStringList files;
    // Files are taken in name order; a name must end in lowercase "xml", so "a.XML" is left out,
    // and links are skipped.
    for (const QFileInfo& f : QDir(in.folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (f.fileName().endsWith(QLatin1String("xml"), Qt::CaseSensitive) && !f.isSymLink())
            files << f.absoluteFilePath();
    ImportRun run(db, in, p, res);
    int position = 0;
    for (const QString& f : std::as_const(files)) {
        ++position;
        // Inside the loop files holds at least one name, so the percentage never divides by zero:
        // the 2nd of 8 shows 25.
        p.showCount(position * 100 / files.size());
        run.file(f);
    }
    return res;
}

// Offers deletion only after a completed run with no errors or skips, and not on a read-only
// medium; returns whether the user agreed.
bool OfferImportDelete(const XmlImportResult& result, const QString& folder, const ExchangePrompts& p) {
    if (result.outcome != XmlImportOutcome::Completed || !result.errors.isEmpty()) return false;
    const QStorageInfo medium(folder);
    if (medium.isValid() && medium.isReadOnly()) return false;
    if (p.ask(kXmlDeleteOffer, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) return false;
    p.setBusy(true);
    // Files read are deleted xml first, then tif, matching the suffix without case; page files
    // with other suffixes and read-only files stay.
    for (const char* suffix : {".xml", ".tif"})
        for (const QString& f : result.readFiles) {
            const QFileInfo info(f);
            if (f.endsWith(QLatin1String(suffix), Qt::CaseInsensitive) && info.isFile() && info.isWritable())
                QFile::remove(f);
        }
    p.setBusy(false);
    return true;
}

}  // namespace orv
