/*
 * Copies page images and the main database into an export folder. RunExportCopies checks the range
 * and the path, then hands the work to a CopyRun. Its images pass selects documents, finds each
 * page's file and spreads the copies over numbered Disk folders sized by DiskLimit; its database
 * pass copies the main file into Data1. Both passes share one CopiesResult and one BusyPanel. A
 * Stop from either pass ends the run before the frame's entries are stored. Skipped items are only
 * listed, and the list is shown once at the end.
 */
#include "ExportCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include "core/FileCopy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "exchange/DatabaseCopy.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"
#include "platform/Text.h"

namespace orv {

namespace {

// The typed text is first completed with `year` when it lacks one, then read strictly as
// MM/dd/yyyy; any other result gives an invalid QDate, which ExportRange rejects.
QDate usDate(const QString& text, int year) {
    return QDate::fromString(NormalizeDate(text, year), QStringLiteral("MM/dd/yyyy"));
}

// Sums the sizes of every file under the folder, hidden and system ones and subfolders included;
// called at most once per receiving folder, after which sizes_ keeps the total.
qint64 folderBytes(const QString& folder) {
    qint64 sum = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) sum += it.nextFileInfo().size();
    return sum;
}

// Stop ends the whole run (a No, or a target already taken); Done lets it go on, even when the
// item was only skipped.
enum class Step { Done, Stop };

// The wait panel, shown once and hidden once whatever way the run ends.
class BusyPanel {
public:
    // on_ starts false, so the first set(true) shows the panel, repeats do nothing, and the
    // destructor hides it only if it is still shown.
    explicit BusyPanel(const ExchangePrompts& p) : p_(p) {}
    ~BusyPanel() { set(false); }
    void set(bool on) {
        if (on == on_) return;
        on_ = on;
        p_.setBusy(on);
    }

private:
    const ExchangePrompts& p_;
    bool on_ = false;
};

// Holds the state of one export run: the current Disk number, the restricted answers per document
// type and the byte totals per receiving folder. It writes outcomes, counts and skipped lines into
// the caller's CopiesResult.
class CopyRun {
public:
    CopyRun(Database& db, const CopiesInput& in, const ExchangePrompts& prompts, BusyPanel& busy, CopiesResult& res)
        : db_(db), in_(in), p_(prompts), busy_(busy), res_(res), limit_(DiskLimit(in.diskSize)) {}

    Step images(const CopyRange& range) {
        QString sql = QStringLiteral("SELECT RNumber, Type FROM document WHERE ");
        Params params;
        if (range.byNumber) {
            sql += QStringLiteral("RNumber >= ? AND RNumber <= ?");
            params << range.fromNumber << range.toNumber;
        } else {
            // Recording dates are stored in ISO form, with or without a time.
            sql += QStringLiteral("RecDate >= ? AND RecDate < ?");
            // The end is exclusive on the following day, so a document recorded at 14:30 on the
            // last day still falls inside, while midnight of the next day does not.
            params << range.fromDate.toString(Qt::ISODate) << range.toDate.addDays(1).toString(Qt::ISODate);
        }
        if (!in_.group.isEmpty()) {
            sql += QStringLiteral(" AND \"Group\" = ?");
            params << in_.group;
        }
        // rowid breaks ties, so documents sharing a number keep their stored order.
        sql += QStringLiteral(" ORDER BY RNumber, rowid");
        for (const Row& doc : db_.select(sql, params)) {
            const QString number = text(doc, QStringLiteral("RNumber"));
            const bool restricted = isRestricted(text(doc, QStringLiteral("Type")));
            const Rows pages =
                db_.select(QStringLiteral("SELECT Image FROM image WHERE RNumber = ? ORDER BY rowid"), {number});
            for (const Row& page : pages) {
                // Only a Stop ends the document loop; a skipped page goes on to the next one.
                if (copyToDisk(number, text(page, QStringLiteral("Image")), restricted) == Step::Stop)
                    return Step::Stop;
                // A view-restricted document gives one placeholder file.
                if (restricted) break;
            }
        }
        p_.showStatus(QStringLiteral("Done"));
        return Step::Done;
    }

    // The question comes before any folder is touched. Refusing a folder stops the run, so the
    // entries are not stored; a folder that cannot be made only adds a skipped line.
    Step database() {
        if (p_.ask(kCloseDatabase, MsgButtons::YesNo) != MsgResult::Yes) return stop(CopiesOutcome::Stopped);
        const QString folder = joinPath(in_.exportPath, QStringLiteral("Data1"));
        for (const QString& f : {in_.exportPath, folder}) {
            bool refused = false;
            if (!EnsureExportFolder(f, p_, &refused)) {
                if (refused) return stop(CopiesOutcome::Stopped);
                res_.skipped << kMainFile + QStringLiteral(": the folder ") + f + QStringLiteral(" could not be created");
                return Step::Done;
            }
        }
        const QString target = joinPath(folder, kMainFile);
        // An existing Data1 copy is never overwritten: the run stops with the exists message.
        if (QFileInfo::exists(target)) return stop(CopiesOutcome::FileExists);
        // The images pass may already have shown the panel; BusyPanel ignores the repeat.
        busy_.set(true);
        const QString source = joinPath(in_.dataPath, kMainFile);
        QString error;
        // A failed copy is only listed; the run still goes on to store the entries.
        if (!CopyDatabaseFile(source, target, &error))
            res_.skipped << kMainFile + QStringLiteral(": could not be copied (") + error + QLatin1Char(')');
        p_.showStatus(source);
        p_.showStatus(QStringLiteral("Done"));
        return Step::Done;
    }

private:
    // Only FileExists gets a message here; Stopped follows the user's own No and says nothing
    // more.
    Step stop(CopiesOutcome why) {
        res_.outcome = why;
        if (why == CopiesOutcome::FileExists) p_.tell(kCopyExists);
        return Step::Stop;
    }

    // Answers are cached under the upper-cased type, but the query uses the type as given. The
    // first instrument row wins, only an exact "YES" counts, and a type with no row gives a null
    // value and so false.
    bool isRestricted(const QString& type) {
        const auto it = restricted_.constFind(type.toUpper());
        if (it != restricted_.cend()) return *it;
        const QVariant v = db_.scalar(
            QStringLiteral("SELECT RestrictView FROM instrument WHERE Instrument = ? ORDER BY rowid LIMIT 1"), {type});
        const bool r = v.toString() == QLatin1String("YES");
        restricted_.insert(type.toUpper(), r);
        return r;
    }

    // Both spellings are tried in the data folder; an empty result means neither is a file.
    QString placeholder() const {
        for (const char* name : {"Restricted.tif", "restricted.tif"}) {
            const QString path = joinPath(in_.dataPath, QLatin1String(name));
            if (QFileInfo(path).isFile()) return path;
        }
        return {};
    }

    // Asks for a missing folder; Stop on No, false in `made` when it could
    // not be created.
    Step folder(const QString& path, bool& made) {
        bool refused = false;
        made = EnsureExportFolder(path, p_, &refused);
        return refused ? stop(CopiesOutcome::Stopped) : Step::Done;
    }

    // Each pass of the loop builds the target in Disk<disk_>. When the size limit is reached it
    // raises disk_ and tries again, and disk_ never goes back, so every later page also lands in
    // the newer folder.
    Step copyToDisk(const QString& number, const QString& stored, bool restricted) {
        const QString shown = number + QStringLiteral("  ") + stored;
        for (;;) {
            const QString disk = joinPath(in_.exportPath, QStringLiteral("Disk") + QString::number(disk_));
            // An empty path means the stored name does not map into a folder layout, so the page
            // is skipped before any folder is made.
            const QString target = StoreFilePath(disk, stored);
            if (target.isEmpty()) {
                res_.skipped << shown + QStringLiteral(": not a name in the image folder");
                return Step::Done;
            }
            // The receiving folder can lie below the Disk folder, depending on StoreFilePath.
            const QString receiving = QFileInfo(target).path();
            // Each missing folder gets its own question, from the export root down to the
            // receiving folder.
            for (const QString& f : {in_.exportPath, disk, receiving}) {
                bool made = false;
                if (folder(f, made) == Step::Stop) return Step::Stop;
                if (!made) {
                    res_.skipped << shown + QStringLiteral(": the folder ") + f + QStringLiteral(" could not be created");
                    return Step::Done;
                }
            }
            // This check comes before the source is examined, so a taken place stops the run even
            // for a page whose file is missing.
            if (QFileInfo::exists(target)) return stop(CopiesOutcome::FileExists);

            const QString own = in_.imageRoot.isEmpty() ? QString() : StoreFilePath(in_.imageRoot, stored);
            const QFileInfo ownFile(own);
            QString from = own;
            if (restricted) {
                from = placeholder();
                if (from.isEmpty()) {
                    res_.skipped << shown + QStringLiteral(": the placeholder Restricted.tif is missing");
                    return Step::Done;
                }
            } else if (own.isEmpty()) {
                res_.skipped << shown + QStringLiteral(": not a name in the image folder");
                return Step::Done;
            } else if (!ownFile.isFile()) {
                res_.skipped << shown + QStringLiteral(": the file is missing");
                return Step::Done;
            }
            // The page's own size decides the Disk folder, the placeholder's
            // where the page is missing.
            const qint64 size = ownFile.isFile() ? ownFile.size() : QFileInfo(from).size();
            // A limit of 0 ("100", "HD" or nothing chosen) turns both the size checks and the Disk
            // switching off.
            if (limit_ > 0) {
                // With "1.44" the limit is 1,440,000 bytes, so a 1,500,000-byte page can never fit
                // and is skipped.
                if (size >= limit_) {
                    res_.skipped << shown + QStringLiteral(": larger than the disk size");
                    return Step::Done;
                }
                if (!sizes_.contains(receiving)) sizes_.insert(receiving, folderBytes(receiving));
                // Totals are kept per receiving folder. Example: a folder holding 1,000,000 bytes
                // plus a 500,000-byte page gives 1,500,000 >= 1,440,000, so the page is retried in
                // the next Disk folder.
                if (sizes_.value(receiving) + size >= limit_) {
                    ++disk_;
                    res_.lastDisk = disk_;
                    continue;
                }
            }
            if (!CopyOverTarget(from, target)) {
                res_.skipped << shown + QStringLiteral(": could not be copied");
                return Step::Done;
            }
            // The size actually written is added, which can be the placeholder's size rather than
            // the page's. Folders are only tracked when a limit applies.
            if (sizes_.contains(receiving)) sizes_[receiving] += QFileInfo(target).size();
            p_.showCount(++res_.copies);
            p_.showStatus(stored);
            return Step::Done;
        }
    }

    Database& db_;
    const CopiesInput& in_;
    const ExchangePrompts& p_;
    BusyPanel& busy_;
    CopiesResult& res_;
    const qint64 limit_;
    int disk_ = 1;
    QHash<QString, bool> restricted_;
    QHash<QString, qint64> sizes_;
};

}  // namespace

// A filled Start Document chooses the number range and needs End Document as well; the two numbers
// are neither checked nor ordered. Otherwise both dates must be typed and must parse.
std::optional<CopyRange> ExportRange(const CopiesInput& in) {
    CopyRange r;
    if (!in.docS.isEmpty()) {
        if (in.docE.isEmpty()) return std::nullopt;
        r.byNumber = true;
        r.fromNumber = in.docS;
        r.toNumber = in.docE;
        return r;
    }
    if (in.dateS.isEmpty() || in.dateE.isEmpty()) return std::nullopt;
    r.fromDate = usDate(in.dateS, in.currentYear);
    r.toDate = usDate(in.dateE, in.currentYear);
    if (!r.fromDate.isValid() || !r.toDate.isValid()) return std::nullopt;
    return r;
}

// "1.44" gives 1,440,000, "640" gives 630,000,000 and "720" gives 720,000,000; any other text
// gives no limit.
qint64 DiskLimit(const QString& diskSize) {
    if (diskSize == QLatin1String("1.44")) return 1440000;
    if (diskSize == QLatin1String("640")) return 630000000;
    if (diskSize == QLatin1String("720")) return 720000000;
    return 0;
}

// The range is checked only when images are chosen, and the path whenever either part is. With
// neither part chosen, nothing is copied, but the entries are still stored.
CopiesResult RunExportCopies(Database& db, const CopiesInput& in, const ExchangePrompts& prompts) {
    CopiesResult res;
    std::optional<CopyRange> range;
    if (in.images) {
        range = ExportRange(in);
        if (!range) {
            prompts.tell(kBadRange);
            res.outcome = CopiesOutcome::BadRange;
            return res;
        }
    }
    if ((in.images || in.data) && Trim(in.exportPath).isEmpty()) {
        prompts.tell(kNoExportPath, MsgIcon::Exclamation);
        res.outcome = CopiesOutcome::NoPath;
        return res;
    }
    // Declared before the run, so its destructor hides the panel on the early Stop returns too.
    BusyPanel busy(prompts);
    CopyRun run(db, in, prompts, busy, res);
    if (in.images) {
        busy.set(true);
        if (run.images(*range) == Step::Stop) return res;
    }
    if (in.data && run.database() == Step::Stop) return res;

    // Reached only when no part stopped; the entries are stored together even when items were
    // skipped.
    Transaction tx(db);
    const std::pair<const char*, QString> prefs[] = {{"cdform_dates", in.dateS},       {"cdform_datee", in.dateE},
                                                     {"cdform_docs", in.docS},         {"cdform_doce", in.docE},
                                                     {"cdform_disksize", in.diskSize}, {"cdform_exportpath", in.exportPath}};
    for (const auto& [key, value] : prefs) WritePref(db, QLatin1String(key), EmptyIfNull(value));
    tx.commit();
    // The panel is hidden before the closing message, so the message is not shown behind it.
    busy.set(false);
    if (!res.skipped.isEmpty())
        prompts.tell(SkippedList(QStringLiteral("The export is done, but these files were not copied:"), res.skipped),
                     MsgIcon::Exclamation);
    return res;
}

}  // namespace orv
