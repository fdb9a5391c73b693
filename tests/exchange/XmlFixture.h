/*
 * Gives the XML exchange tests one package folder plus helpers that fill the database before a
 * run. The constructor loads the system class ids and creates the folder at t's "package" path.
 * exportInput and importInput both point at that folder, so an export writes where a later import
 * reads. document, party, page and tag insert rows with bound parameters, and party copies fields
 * from an existing document row. writeFile places raw bytes straight into the package to feed the
 * import.
 */
#pragma once
// The XML exchange on the demo county: documents written row by row with
// real page files, the three system classes, a package folder, and a second
// main database with an image store of its own to import into.
#include <QDir>
#include <QFile>

#include "admin/SystemClasses.h"
#include "core/Schema.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/XmlExport.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlPackage.h"

namespace orv::test {

class XmlFixture : public ExchangeFixture {
protected:
    // Filled once in the constructor; exportInput, importInput and document's default tag all read
    // these ids.
    SystemClassIds classes;
    QString package;

    XmlFixture() {
        classes = LoadClassIDs(db());
        package = t.path(QStringLiteral("package"));
        // mkpath also creates missing parent folders, and it succeeds when the folder already
        // exists.
        QDir().mkpath(package);
    }

    // A document with the given columns (RNumber added), in class "Export" when asked.
    void document(const QString& number, QVariantMap columns = {}, bool tagged = true) {
        // Set after the caller's map is copied, so this RNumber wins over any RNumber passed in
        // columns.
        columns[QStringLiteral("RNumber")] = number;
        QStringList names, marks;
        Params values;
        // names, marks and values are filled in the same pass, so each quoted column lines up with
        // its bound value. QVariantMap walks its keys in sorted order, e.g. {Type, RecDate} plus
        // RNumber gives ("RNumber","RecDate","Type").
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            // The double quotes make each key an SQL identifier; only the values travel as
            // parameters.
            names << QLatin1Char('"') + it.key() + QLatin1Char('"');
            marks << QStringLiteral("?");
            values << it.value();
        }
        db().exec(QStringLiteral("INSERT INTO document (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
        // With tagged false the document gets no DocumentClasses row at all.
        if (tagged) tag(number, classes.exportId);
    }
    void tag(const QString& number, int classId) {
        db().exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)"), {number, classId});
    }
    void party(const QString& table, const QString& number, const QString& name, const QVariant& sort) {
        // Copies Type, RecDate, RBook and RPage from the document row, so document() must run
        // first. Without that row the SELECT yields nothing and no party is inserted. Kind is the
        // table name in upper case, e.g. "grantor" gives GRANTOR.
        db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                                 "SELECT RNumber, ?, Type, ?, ?, RecDate, RBook, RPage FROM document WHERE RNumber = ?")
                      .arg(table),
                  {name, table.toUpper(), sort, number});
    }
    // An image row and, unless `missing`, its page file under the image root.
    void page(const QString& number, const QString& stored, bool missing = false) {
        db().exec(QStringLiteral("INSERT INTO image (RNumber, Image) VALUES (?, ?)"), {number, stored});
        if (!missing) writePage(stored, stored.size());
    }
    QStringList classNames(const QString& number) {
        QStringList out;
        // ORDER BY 1 sorts by ClassName, so tests can compare against a fixed list.
        for (const Row& r : db().select(QStringLiteral("SELECT c.ClassName FROM DocumentClasses d JOIN Classes c ON "
                                                       "c.ClassID = d.ClassID WHERE d.RNumber = ? ORDER BY 1"),
                                        {number}))
            out << text(r, QStringLiteral("ClassName"));
        return out;
    }

    XmlExportInput exportInput(bool allGroups = true) const {
        XmlExportInput in;
        in.folder = package;
        // Sets the first five of the six flags and leaves the last one false; allGroups false
        // keeps PackageGroups' defaults.
        in.groups = allGroups ? PackageGroups{true, true, true, true, true, false} : PackageGroups{};
        in.exportClass = classes.exportId;
        in.previousClass = classes.previouslyExportedId;
        in.imageRoot = imageRoot();
        in.dataPath = run().sDataPath;
        return in;
    }
    XmlImportInput importInput(int overwrite = 1) const {
        XmlImportInput in;
        in.folder = package;
        // Picks the duplicate choice: the import tests use 0 to ask, 1 to overwrite and 2 to keep.
        in.overwrite = overwrite;
        in.department = QStringLiteral("RECORDER");
        in.importedClass = classes.importedId;
        in.imageRoot = imageRoot();
        in.dataPath = run().sDataPath;
        return in;
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(package + QLatin1Char('/') + name);
        // On failure this ASSERT returns from writeFile only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Reads the first column of the query's result as an int, e.g. a count(*).
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
};

}  // namespace orv::test
