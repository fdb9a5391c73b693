/*
 * Writes and reads one document's package file as XML, and turns stored dates and times into the
 * package's text forms and back. WritePackageDoc streams a Doc element with its InstrumentType
 * child, then adds the extended attributes, ReturnTo, Notes and the lists of parties, legal rows,
 * images and relations, each only as the PackageGroups flags ask. ReadPackageDoc walks the same
 * shape in one forward pass with a stream reader. It takes only the first Doc and, directly under
 * it, the first InstrumentType, ReturnTo and Notes, while party, legal_desc, Relation and image
 * elements are collected wherever they appear. Repeated elements that lack any attribute are
 * counted rather than kept. IsProtectedFolder compares canonical paths to keep a package out of
 * the image store and the data folder.
 */
#include "XmlPackage.h"

#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/Format.h"

namespace orv {

namespace {

// An absent value is written as an empty attribute, so the attribute is always present in the
// output and a reader gets "" for it rather than nullopt.
void attr(QXmlStreamWriter& w, const char* name, const std::optional<QString>& v) {
    w.writeAttribute(QLatin1String(name), v.value_or(QString()));
}

// Element text with every carriage return as a character reference, since a
// reader turns a bare one (and CR LF) into a line feed.
void writeTextKeepingCR(QXmlStreamWriter& w, const QString& text) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), from);
        // The length cr - from stops the piece just before the return, and -1 takes the rest of
        // the text. For "a\r\nb": cr is 1, so "a" is written, then the reference, and from becomes
        // 2; next cr is -1, so "\nb" is written and the loop ends.
        const QString piece = text.mid(from, cr < 0 ? -1 : cr - from);
        if (!piece.isEmpty()) w.writeCharacters(piece);
        if (cr < 0) break;
        // writeEntityReference wraps the name in "&" and ";", so "#13" comes out as the character
        // reference "&#13;".
        w.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
}

// Keeps an absent attribute (nullopt) apart from an empty one (""). The reader relies on this to
// count incomplete elements while still keeping elements whose attributes are present but empty.
std::optional<QString> attrOf(const QXmlStreamAttributes& a, const char* name) {
    if (!a.hasAttribute(QLatin1String(name))) return std::nullopt;
    return a.value(QLatin1String(name)).toString();
}

}  // namespace

// The number is taken as it is, so "123" gives "123.xml".
QString PackageFileName(const QString& number) { return number + QStringLiteral(".xml"); }

// Null gives "". ReadDateTime reports through hasDate whether the stored value carries a date
// part, so a value holding only a time also gives "".
QString PackageDate(const QVariant& stored) {
    if (stored.isNull()) return {};
    bool hasDate = false;
    const QDateTime dt = ReadDateTime(stored, &hasDate);
    return hasDate ? ShortDate(dt.date()) : QString();
}

// Null gives "". Only the time flag is asked for, because the date flag is passed as nullptr; a
// value with no time part gives "".
QString PackageTime(const QVariant& stored) {
    if (stored.isNull()) return {};
    bool hasTime = false;
    const QDateTime dt = ReadDateTime(stored, nullptr, &hasTime);
    return hasTime ? TimeText(dt.time()) : QString();
}

std::optional<QString> PackageDateToIso(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // "M/d/yyyy" takes one or two digits for month and day.
    const QDate d = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    // An impossible value, such as month 13 or a day past the month's end, gives an invalid date
    // and so nullopt. A valid date comes back as "yyyy-MM-dd".
    if (!d.isValid()) return std::nullopt;
    return d.toString(Qt::ISODate);
}

std::optional<QString> PackageTimeToIso(const QString& text) {
    // Upper-casing lets "pm" match the AP marker. The C locale fixes AM and PM whatever the
    // machine's language.
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty()) return std::nullopt;
    const QLocale c = QLocale::c();
    // The formats are tried in this order. "2:05 pm" fails "h:mm:ss AP", matches "h:mm AP" and
    // gives "14:05:00". "14:05" has no marker, so it fails both AP forms and matches "H:mm". Text
    // matching none of the four gives nullopt.
    for (const char* f : {"h:mm:ss AP", "h:mm AP", "H:mm:ss", "H:mm"}) {
        const QTime tm = c.toTime(t, QLatin1String(f));
        if (tm.isValid()) return tm.toString(QStringLiteral("HH:mm:ss"));
    }
    return std::nullopt;
}

// Node order is fixed: the declaration, the optional style sheet, the comment, and Doc with its
// attributes. Then come InstrumentType in every case, ReturnTo and Notes with the extended group,
// and Parties, LegalDescriptions, Images and RelatedDocs by their flags. writeEmptyElement leaves
// the element open for attributes, so each attr call after it lands on that element.
QByteArray WritePackageDoc(const PackageDoc& doc, const PackageGroups& g) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version='1.0'"));
    if (g.styleSheet)
        w.writeProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                     QStringLiteral("type='text/xsl' href='default.xsl'"));
    w.writeComment(kPackageComment);
    w.writeStartElement(QStringLiteral("Doc"));
    attr(w, "id", doc.id);
    attr(w, "pages", doc.pages);
    attr(w, "docdate", doc.docdate);
    attr(w, "recdate", doc.recdate);
    attr(w, "rectime", doc.rectime);
    // Without the extended group, consideration is absent from Doc; the header treats that absence
    // as the mark that the group is missing.
    if (g.extended) {
        attr(w, "consideration", doc.consideration);
        attr(w, "ucc", doc.ucc);
        attr(w, "ReceivedFrom", doc.receivedFrom);
        attr(w, "ReleasedBy", doc.releasedBy);
        attr(w, "FileNumber", doc.fileNumber);
        attr(w, "DateReturned", doc.dateReturned);
    }
    // InstrumentType is written even when the document has no type; its three attributes are then
    // empty.
    w.writeEmptyElement(QStringLiteral("InstrumentType"));
    attr(w, "name", doc.type);
    attr(w, "book", doc.book);
    attr(w, "page", doc.page);
    if (g.extended) {
        w.writeEmptyElement(QStringLiteral("ReturnTo"));
        attr(w, "Name", doc.returnName);
        attr(w, "Add1", doc.add1);
        attr(w, "Add2", doc.add2);
        attr(w, "Add3", doc.add3);
        w.writeStartElement(QStringLiteral("Notes"));
        // Notes that are nullopt are written as an empty element, so a Notes element exists
        // whenever the extended group is written.
        writeTextKeepingCR(w, doc.notes.value_or(QString()));
        w.writeEndElement();
    }
    if (g.parties) {
        w.writeStartElement(QStringLiteral("Parties"));
        for (const PackageParty& p : doc.parties) {
            w.writeEmptyElement(QStringLiteral("party"));
            w.writeAttribute(QStringLiteral("type"), p.type);
            w.writeAttribute(QStringLiteral("name"), p.name);
            w.writeAttribute(QStringLiteral("sort"), p.sort);
        }
        w.writeEndElement();
    }
    if (g.legals) {
        w.writeStartElement(QStringLiteral("LegalDescriptions"));
        for (const PackageLegal& l : doc.legals) {
            w.writeEmptyElement(QStringLiteral("legal_desc"));
            // The reader uses the same names in the same order, so every attribute written here is
            // one the reader asks for.
            const std::pair<const char*, const QString*> attrs[] = {
                {"city", &l.city}, {"sub", &l.sub}, {"block", &l.block}, {"lot", &l.lot}, {"twp", &l.twp},
                {"rge", &l.rge},   {"sec", &l.sec}, {"pin", &l.pin},     {"geo", &l.geo}, {"cos", &l.cos},
                {"desc", &l.desc}, {"notes", &l.notes}, {"sort", &l.sort}};
            for (const auto& [name, value] : attrs) w.writeAttribute(QLatin1String(name), *value);
        }
        w.writeEndElement();
    }
    if (g.images) {
        w.writeStartElement(QStringLiteral("Images"));
        for (const QString& f : doc.images) {
            w.writeEmptyElement(QStringLiteral("image"));
            w.writeAttribute(QStringLiteral("filename"), f);
        }
        w.writeEndElement();
    }
    if (g.related) {
        w.writeStartElement(QStringLiteral("RelatedDocs"));
        for (const PackageRelation& r : doc.relations) {
            w.writeEmptyElement(QStringLiteral("Relation"));
            // Every relation is written with the direction "To"; the reader does not look at this
            // attribute.
            w.writeAttribute(QStringLiteral("direction"), QStringLiteral("To"));
            w.writeAttribute(QStringLiteral("docid"), r.docid);
            w.writeAttribute(QStringLiteral("book"), r.book);
            w.writeAttribute(QStringLiteral("page"), r.page);
        }
        w.writeEndElement();
    }
    w.writeEndElement();   // Doc
    w.writeEndDocument();
    return out;
}

// depth counts open elements, so Doc's own children are recognised as depth == docDepth + 1. A
// second Doc is passed over, but list elements inside it are still collected.
std::optional<PackageDoc> ReadPackageDoc(const QByteArray& bytes, QString* error) {
    PackageDoc doc;
    QXmlStreamReader r(bytes);
    bool seenDoc = false, seenInstrument = false, seenReturn = false, seenNotes = false;
    int docDepth = -1, depth = 0;
    // error may be null; the reason is stored only when a place for it is given.
    auto fail = [&](const QString& why) -> std::optional<PackageDoc> {
        if (error) *error = why;
        return std::nullopt;
    };
    while (!r.atEnd()) {
        switch (r.readNext()) {
        // A DTD anywhere ends the read with nullopt, whatever else the file holds.
        case QXmlStreamReader::DTD: return fail(QStringLiteral("a document type declaration is not taken"));
        // The stream reader gives this token only for an entity it cannot resolve; character
        // references such as "&#13;" arrive as text.
        case QXmlStreamReader::EntityReference: return fail(QStringLiteral("an undeclared entity"));
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (name == u"Doc" && !seenDoc) {
                seenDoc = true;
                docDepth = depth;
                doc.id = attrOf(a, "id");
                doc.pages = attrOf(a, "pages");
                doc.docdate = attrOf(a, "docdate");
                doc.recdate = attrOf(a, "recdate");
                doc.rectime = attrOf(a, "rectime");
                doc.consideration = attrOf(a, "consideration");
                doc.ucc = attrOf(a, "ucc");
                doc.receivedFrom = attrOf(a, "ReceivedFrom");
                doc.releasedBy = attrOf(a, "ReleasedBy");
                doc.fileNumber = attrOf(a, "FileNumber");
                doc.dateReturned = attrOf(a, "DateReturned");
            } else if (seenDoc && depth == docDepth + 1 && name == u"InstrumentType" && !seenInstrument) {
                seenInstrument = true;
                doc.hasInstrument = true;
                doc.type = attrOf(a, "name");
                doc.book = attrOf(a, "book");
                doc.page = attrOf(a, "page");
            } else if (seenDoc && depth == docDepth + 1 && name == u"ReturnTo" && !seenReturn) {
                seenReturn = true;
                doc.returnName = attrOf(a, "Name");
                doc.add1 = attrOf(a, "Add1");
                doc.add2 = attrOf(a, "Add2");
                doc.add3 = attrOf(a, "Add3");
            } else if (seenDoc && depth == docDepth + 1 && name == u"Notes" && !seenNotes) {
                seenNotes = true;
                // readElementText consumes everything up to and including Notes' end element, so
                // the EndElement case never sees it; the decrement below stands in for that.
                // IncludeChildElements also joins in the text of any child elements. On an error,
                // the break ends this element, the loop stops because the reader is at its end,
                // and the hasError check below fails the read.
                const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (r.hasError()) break;
                doc.notes = text;
                --depth;
            } else if (name == u"party") {
                const auto t = attrOf(a, "type"), n = attrOf(a, "name"), s = attrOf(a, "sort");
                // A party needs all three attributes. For example, a party with a type and a name
                // but no sort adds 1 to partiesMissing.
                if (t && n && s) doc.parties << PackageParty{*t, *n, *s};
                else ++doc.partiesMissing;
            } else if (name == u"legal_desc") {
                PackageLegal l;
                const std::pair<const char*, QString*> attrs[] = {
                    {"city", &l.city}, {"sub", &l.sub}, {"block", &l.block}, {"lot", &l.lot}, {"twp", &l.twp},
                    {"rge", &l.rge},   {"sec", &l.sec}, {"pin", &l.pin},     {"geo", &l.geo}, {"cos", &l.cos},
                    {"desc", &l.desc}, {"notes", &l.notes}, {"sort", &l.sort}};
                // All thirteen attributes are required. If any one is missing, the row is dropped
                // with whatever was already copied into l, and legalsMissing grows by one.
                bool whole = true;
                for (const auto& [an, target] : attrs) {
                    const auto v = attrOf(a, an);
                    if (!v) whole = false;
                    else *target = *v;
                }
                if (whole) doc.legals << l;
                else ++doc.legalsMissing;
            } else if (name == u"Relation") {
                const auto d = attrOf(a, "docid"), b = attrOf(a, "book"), p = attrOf(a, "page");
                if (d && b && p) doc.relations << PackageRelation{*d, *b, *p};
                else ++doc.relationsMissing;
            } else if (name == u"image") {
                // A filename attribute that is present but empty is kept as an empty name; only a
                // missing attribute is counted.
                if (const auto f = attrOf(a, "filename")) doc.images << *f;
                else ++doc.imagesMissing;
            }
            break;
        }
        // An empty element such as party still produces both a start token and an end token, so
        // depth returns to its level after it.
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    // A malformed or truncated file fails with the reader's message even when a Doc was read
    // before the error; nothing partly read is returned.
    if (r.hasError()) return fail(r.errorString());
    if (!seenDoc) return fail(QStringLiteral("no Doc element"));
    return doc;
}

}  // namespace orv

namespace orv {

// canonicalFilePath resolves links and ".." and is empty for a path that does not exist. So a
// missing folder is never protected, and a missing image root or data path protects nothing.
bool IsProtectedFolder(const QString& folder, const QString& imageRoot, const QString& dataPath) {
    const QString f = QFileInfo(folder).canonicalFilePath();
    if (f.isEmpty()) return false;
    const QString root = imageRoot.isEmpty() ? QString() : QFileInfo(imageRoot).canonicalFilePath();
    const QString data = dataPath.isEmpty() ? QString() : QFileInfo(dataPath).canonicalFilePath();
    // The image root protects itself and everything under it. Appending "/" keeps a sibling such
    // as "/img2" from matching the root "/img".
    if (!root.isEmpty() && (f == root || f.startsWith(root + QLatin1Char('/')))) return true;
    // The data folder protects only itself; its subfolders are not refused.
    return !data.isEmpty() && f == data;
}

}  // namespace orv
