/*
 * Copies a folder's page images into the image store for a range of documents and writes one image
 * row per page. Each file is paired with a planned page, and every page is checked for a free name
 * before any copy starts. Copies are made and their sizes checked one by one. The rows are
 * inserted in one transaction. Any failure after copying begins removes the copies made so far.
 */
#include "BatchAttach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/ExportCopies.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"

namespace orv {

namespace {

// One page to file: its document number, its page name in the store, the folder file given to it,
// and the path it is copied to.
struct Planned {
    QString number, storeName, source, target;
};

}  // namespace

QString BatchPageExists(const QString& storeName) {
    return QStringLiteral("The page ") + storeName +
           QStringLiteral(" is already in the image store.  Nothing was attached.");
}

BatchResult RunBatchAttach(Database& db, const BatchInput& in, const ExchangePrompts& p) {
    BatchResult res;
    CopiesInput range;
    range.dateS = in.dateS;
    range.dateE = in.dateE;
    range.docS = in.docS;
    range.docE = in.docE;
    range.currentYear = in.currentYear;
    // An invalid range is reported before the wait panel is shown, so stop is not used here.
    const std::optional<CopyRange> r = ExportRange(range);
    if (!r) {
        p.tell(kBadRange);
        res.outcome = BatchOutcome::BadRange;
        return res;
    }
    // Every later exit goes through here, so the wait panel is always cleared before the message
    // is shown.
    auto stop = [&](BatchOutcome why, const QString& text) {
        res.outcome = why;
        res.problem = text;
        p.setBusy(false);
        p.tell(text, MsgIcon::Exclamation);
        return res;
    };
    p.setBusy(true);
    QStringList files;
    // Hidden files count, but symbolic links do not. An empty folder box yields no files and stops
    // at the count check whenever the range has pages.
    if (!in.sourceFolder.isEmpty())
        for (const QFileInfo& f : QDir(in.sourceFolder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            if (!f.isSymLink()) files << f.absoluteFilePath();

    QString sql = QStringLiteral("SELECT RNumber, Pages FROM document WHERE ");
    Params params;
    if (r->byNumber) {
        sql += QStringLiteral("RNumber >= ? AND RNumber <= ?");
        params << r->fromNumber << r->toNumber;
    } else {
        // The end bound is the day after the end date, and it excludes that day, so the whole end
        // date is included when ISO texts are compared.
        sql += QStringLiteral("RecDate >= ? AND RecDate < ?");
        params << r->fromDate.toString(Qt::ISODate) << r->toDate.addDays(1).toString(Qt::ISODate);
    }
    if (!in.group.isEmpty()) {
        sql += QStringLiteral(" AND \"Group\" = ?");
        params << in.group;
    }
    sql += QStringLiteral(" ORDER BY RNumber, rowid");

    QList<Planned> plan;
    for (const Row& doc : db.select(sql, params)) {
        const QString number = text(doc, QStringLiteral("RNumber"));
        // A Pages value that is null or not a number reads as 0 and plans no pages.
        const qlonglong pages = doc.value(QStringLiteral("Pages")).toLongLong();
        for (qlonglong page = 1; page <= pages; ++page) {
            Planned pl;
            pl.number = number;
            pl.storeName = StoreName(in.imageFolder, number, QString::number(page));
            pl.target = StoreFilePath(in.imageRoot, pl.storeName);
            plan << pl;
        }
    }
    // Only a shortfall stops the run. Three documents of two pages plan 6; a folder of 7 files
    // goes ahead, one of 5 stops.
    if (files.size() < plan.size()) return stop(BatchOutcome::TooFewFiles, kBatchCountMismatch);
    for (int i = 0; i < plan.size(); ++i) {
        plan[i].source = files[i];
        // A page with no target path is refused in the same way as one already in the store.
        if (plan[i].target.isEmpty() || QFileInfo::exists(plan[i].target))
            return stop(BatchOutcome::PageExists, BatchPageExists(plan[i].storeName));
    }

    QStringList copied;
    auto takeBack = [&] {
        for (const QString& f : std::as_const(copied)) QFile::remove(f);
    };
    for (const Planned& pl : std::as_const(plan)) {
        QDir().mkpath(QFileInfo(pl.target).path());
        if (!QFile::copy(pl.source, pl.target)) {
            takeBack();
            return stop(BatchOutcome::Failed, kBatchCountMismatch);
        }
        copied << pl.target;
        // The target is already in copied, so takeBack also removes a copy of the wrong size.
        if (QFileInfo(pl.target).size() != QFileInfo(pl.source).size()) {
            takeBack();
            return stop(BatchOutcome::Failed, kBatchCountMismatch);
        }
        p.showStatus(pl.storeName);
    }
    try {
        Transaction tx(db);
        for (const Planned& pl : std::as_const(plan))
            db.exec(QStringLiteral("INSERT INTO image (RNumber, Image, Book, Page, Instrument) VALUES (?, ?, '', '', '')"),
                    {pl.number, pl.storeName});
        tx.commit();
    } catch (const DbError&) {
        takeBack();
        return stop(BatchOutcome::Failed, kBatchCountMismatch);
    }
    res.pages = int(plan.size());
    p.showStatus(QStringLiteral("Done"));
    p.setBusy(false);
    return res;
}

}  // namespace orv
