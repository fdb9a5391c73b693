#pragma once
// The XML document package: one file per document, named after its
// recording number with ".xml", its page images beside it under their bare
// store names. This is the file's form, written and read; the export and
// import runs (XmlExport, XmlImport) decide what goes in and where it lands.
//
// Values travel as text: dates "MM/dd/yyyy" (a reader also takes "M/d/yyyy"),
// the time "h:mm:ss AM/PM" in English whatever the machine's language,
// numbers plain ("97.5"). The writer keeps the order of nodes and
// attributes; a carriage return in the notes is written as "&#13;" so that
// it comes back. The reader refuses a document type declaration.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace orv {

// The groups a file carries besides the basic part.
struct PackageGroups {
    bool extended = false;
    bool parties = false;
    bool legals = false;
    bool related = false;
    bool images = false;
    bool styleSheet = false;   // the style-sheet instruction (never asked for by the window)
};

struct PackageParty {
    QString type;   // "Grantor" or "Grantee" as written; as found when read
    QString name;
    QString sort;
};

struct PackageLegal {
    QString city, sub, block, lot, twp, rge, sec, pin, geo, cos, desc, notes, sort;
};

struct PackageRelation {
    QString docid, book, page;
};

// One document's values in their file forms. A value the file lacks is
// nullopt when read (the writer writes every member of a group it writes).
struct PackageDoc {
    std::optional<QString> id, pages, docdate, recdate, rectime;
    // Extended group: present when `consideration` is.
    std::optional<QString> consideration, ucc, receivedFrom, releasedBy, fileNumber, dateReturned;
    std::optional<QString> returnName, add1, add2, add3, notes;
    // Instrument type.
    std::optional<QString> type, book, page;
    bool hasInstrument = false;
    QList<PackageParty> parties;
    QList<PackageLegal> legals;
    QList<PackageRelation> relations;
    QStringList images;   // bare file names
    // Repeated elements that lack one of their attributes, by step.
    int partiesMissing = 0, legalsMissing = 0, relationsMissing = 0, imagesMissing = 0;
};

// The file's bytes.
QByteArray WritePackageDoc(const PackageDoc& doc, const PackageGroups& groups);

// Reads a file's bytes; nullopt with `error` set when they are no readable
// XML document (malformed, truncated, a document type declaration, no Doc).
std::optional<PackageDoc> ReadPackageDoc(const QByteArray& bytes, QString* error = nullptr);

// Value forms.
QString PackageDate(const QVariant& stored);     // "MM/dd/yyyy", "" for Null
QString PackageTime(const QVariant& stored);     // "h:mm:ss AM", "" for Null
// ISO text of a package date or time; nullopt when the text is none.
std::optional<QString> PackageDateToIso(const QString& text);
std::optional<QString> PackageTimeToIso(const QString& text);

// The name of a document's file: its number as stored and ".xml".
QString PackageFileName(const QString& number);

inline const QString kPackageComment = QStringLiteral("Orvandel Export");

}  // namespace orv

namespace orv {
// True when `folder` may not hold a package: the image store, a folder in
// it, or the data folder (a run there would write or delete their files).
bool IsProtectedFolder(const QString& folder, const QString& imageRoot, const QString& dataPath);
}  // namespace orv
