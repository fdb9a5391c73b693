#include "XmlExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/FileCopy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"
#include "platform/Money.h"

namespace orv {

namespace {

QString numberForm(const QVariant& v) { return v.isNull() ? QString() : NumberText(v.toDouble()); }
QString sortForm(const QVariant& v) { return NumberText(Val(v.toString())); }
QString textForm(const Row& r, const char* column) { return text(r, QLatin1String(column)); }

std::optional<QDate> boxDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

// The bare name of a stored image value: the text after its last separator.
QString bareName(const QString& stored) {
    const qsizetype cut = std::max(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/')));
    return stored.mid(cut + 1);
}

// The "*.xml" and "*.tif" files of a folder (as a file listing on the
// office's old platform matched them: without regard to case).
QFileInfoList packageFiles(const QString& folder, const QString& pattern) {
    return QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class ExportRun {
public:
    ExportRun(Database& db, const XmlExportInput& in, const ExchangePrompts& p, XmlExportResult& res)
        : db_(db), in_(in), p_(p), res_(res) {}

    void tag() {
        QString sql = QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) SELECT RNumber, ? FROM document WHERE ");
        Params params{in_.exportClass};
        if (in_.byNumber) {
            sql += QStringLiteral("RNumber >= ? AND RNumber <= ?");
            params << in_.startDoc << in_.endDoc;
        } else {
            // Recording dates are stored in ISO form, with or without a time.
            sql += QStringLiteral("RecDate >= ? AND RecDate < ?");
            params << boxDate(in_.startDate)->toString(Qt::ISODate)
                   << boxDate(in_.endDate)->addDays(1).toString(Qt::ISODate);
        }
        sql += QStringLiteral(" AND RNumber NOT IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)");
        params << in_.exportClass;
        Transaction tx(db_);
        res_.tagged = db_.exec(sql, params);
        tx.commit();
    }

    void writeAll() {
        const QString inExport =
            QStringLiteral(" FROM document WHERE RNumber IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)");
        res_.total = db_.scalar(QStringLiteral("SELECT count(*)") + inExport, {in_.exportClass}).toInt();
        const Rows docs = db_.select(QStringLiteral("SELECT *") + inExport + QStringLiteral(" ORDER BY RNumber, rowid"),
                                     {in_.exportClass});
        int n = 0;
        for (const Row& doc : docs) {
            ++n;
            p_.showCount(res_.total > 0 ? std::min(100, n * 100 / res_.total) : 100);
            const QString number = text(doc, QStringLiteral("RNumber"));
            p_.showDocument(number);
            QString why;
            if (writeDocument(doc, number, &why)) {
                pending_ << number;
                if (pending_.size() >= std::max(1, in_.batch)) flush();
            } else {
                res_.failed << number + QStringLiteral(": ") + why;
            }
        }
        flush();
    }

private:
    bool writeDocument(const Row& d, const QString& number, QString* why) {
        if (number.isEmpty() || number.contains(QLatin1Char('/')) || number.contains(QLatin1Char('\\'))) {
            *why = QStringLiteral("its number cannot name a file");
            return false;
        }
        PackageDoc doc;
        doc.id = number;
        doc.pages = numberForm(d.value(QStringLiteral("Pages")));
        doc.docdate = PackageDate(d.value(QStringLiteral("Date")));
        doc.recdate = PackageDate(d.value(QStringLiteral("RecDate")));
        doc.rectime = PackageTime(d.value(QStringLiteral("Time")));
        doc.type = textForm(d, "Type");
        doc.book = textForm(d, "RBook");
        doc.page = textForm(d, "RPage");
        const PackageGroups& g = in_.groups;
        if (g.extended) {
            const QVariant consider = d.value(QStringLiteral("Consider"));
            doc.consideration =
                consider.isNull() ? QString() : NumberText(double(Money::fromColumn(consider).units()) / 10000.0);
            doc.ucc = textForm(d, "UCCDesc");
            doc.receivedFrom = textForm(d, "ReceivedFrom");
            doc.releasedBy = textForm(d, "ReleasedBy");
            doc.fileNumber = textForm(d, "FileNo");
            doc.dateReturned = PackageDate(d.value(QStringLiteral("Returned")));
            doc.returnName = textForm(d, "ReturnTo");
            doc.add1 = textForm(d, "Add1");
            doc.add2 = textForm(d, "Add2");
            doc.add3 = textForm(d, "Add3");
            doc.notes = textForm(d, "Notes");
        }
        if (g.parties) {
            const std::pair<const char*, const char*> sides[] = {{"grantor", "Grantor"}, {"grantee", "Grantee"}};
            for (const auto& [table, side] : sides) {
                const QString type = QLatin1String(side);
                const Rows rows = db_.select(
                    QStringLiteral("SELECT Name, Sort FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid")
                        .arg(QLatin1String(table)),
                    {number});
                for (const Row& r : rows)
                    doc.parties << PackageParty{type, textForm(r, "Name"), sortForm(r.value(QStringLiteral("Sort")))};
            }
        }
        if (g.legals) {
            const Rows rows = db_.select(
                QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY Sort, rowid"), {number});
            for (const Row& r : rows)
                doc.legals << PackageLegal{textForm(r, "City"), textForm(r, "Subdivision"), textForm(r, "Block"),
                                           textForm(r, "Lot"),  textForm(r, "Twp"),         textForm(r, "Rge"),
                                           textForm(r, "Sec"),  textForm(r, "Pin"),         textForm(r, "Geo"),
                                           textForm(r, "CoS"),  textForm(r, "Legal"),       textForm(r, "LegalLong"),
                                           sortForm(r.value(QStringLiteral("Sort")))};
        }
        if (g.images) {
            const Rows rows = db_.select(
                QStringLiteral("SELECT DISTINCT Image FROM image WHERE RNumber = ? ORDER BY Image"), {number});
            for (const Row& r : rows) {
                const QString stored = textForm(r, "Image");
                // Only files under the image root travel.
                const QString source = StoreFilePath(in_.imageRoot, stored);
                if (source.isEmpty() || !QFileInfo(source).isFile()) continue;
                const QString bare = bareName(stored);
                if (bare.isEmpty() || bare == QLatin1String("..") || bare == QLatin1String(".")) continue;
                if (!CopyOverTarget(source, joinPath(in_.folder, bare))) {
                    *why = QStringLiteral("the page ") + stored + QStringLiteral(" could not be copied");
                    return false;
                }
                doc.images << bare;
            }
        }
        if (g.related) {
            const Rows rows = db_.select(
                QStringLiteral("SELECT RelateToNumber, RelateToBook, RelateToPage FROM relateto WHERE RNumber = ? "
                               "ORDER BY rowid"),
                {number});
            for (const Row& r : rows)
                doc.relations << PackageRelation{textForm(r, "RelateToNumber"), textForm(r, "RelateToBook"),
                                                 textForm(r, "RelateToPage")};
        }
        QSaveFile file(joinPath(in_.folder, PackageFileName(number)));
        if (!file.open(QIODevice::WriteOnly) || file.write(WritePackageDoc(doc, g)) < 0 || !file.commit()) {
            *why = QStringLiteral("its file could not be saved (") + file.errorString() + QLatin1Char(')');
            return false;
        }
        return true;
    }

    // The written documents leave "Export" and carry one "Previously Exported".
    void flush() {
        if (pending_.isEmpty()) return;
        try {
            Transaction tx(db_);
            for (const QString& number : std::as_const(pending_)) {
                db_.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE RNumber = ? AND ClassID = ?"),
                         {number, in_.exportClass});
                db_.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE RNumber = ? AND ClassID = ?"),
                         {number, in_.previousClass});
                db_.exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)"),
                         {number, in_.previousClass});
            }
            tx.commit();
            res_.written << pending_;
        } catch (const DbError& e) {
            for (const QString& number : std::as_const(pending_))
                res_.failed << number + QStringLiteral(": written, but its classes could not be changed (") +
                                   e.description() + QLatin1Char(')');
        }
        pending_.clear();
    }

    Database& db_;
    const XmlExportInput& in_;
    const ExchangePrompts& p_;
    XmlExportResult& res_;
    QStringList pending_;
};

}  // namespace

XmlExportResult RunXmlExport(Database& db, const XmlExportInput& in, const ExchangePrompts& p) {
    XmlExportResult res;
    if (in.folder.isEmpty() || !QFileInfo(in.folder).isDir() ||
        IsProtectedFolder(in.folder, in.imageRoot, in.dataPath)) {
        p.tell(kXmlBadPath, MsgIcon::Exclamation);
        res.outcome = XmlExportOutcome::BadPath;
        return res;
    }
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
        if (in.byNumber || in.byDate) run.tag();
        run.writeAll();
    } catch (const DbError& e) {
        res.failed << QStringLiteral("The run stopped: ") + e.description();
    }
    p.setBusy(false);
    if (!res.failed.isEmpty()) p.tell(SkippedList(kXmlNotExported, res.failed), MsgIcon::Exclamation);
    p.tell(kXmlDone, MsgIcon::Information);
    p.showCount(0);
    return res;
}

}  // namespace orv
