/*
 * Turns document rows into the fixed-width byte records of the six Index files, and swaps a newly
 * written set of those files in for the previous one. The field helpers Ansi, Left, Right and Zero
 * build every record, and IndexRecord, LegalRecord and NameRecords join them into lines of fixed
 * width. PlaceIndexFiles writes a note naming the files present, moves those aside, moves the
 * ".orvnew" files in, and then removes the note. putBackPrevious is the undo for that swap, and
 * RecoverIndexFiles runs the same undo whenever a note left by an ended run still stands, so it
 * belongs before any new writing.
 */
#include "NdrinFiles.h"

#include <QFile>
#include <QFileInfo>

#include "core/FileCopy.h"
#include "core/Format.h"
#include "core/Helpers.h"
#include "platform/CodePage1252.h"
#include "platform/Text.h"

namespace orv::ndrin {

namespace {

// CR and LF left in a field are written as blanks.
QByteArray fieldBytes(const QString& value) {
    // The conversion comes first, so the replacement works on the bytes that will actually be
    // written.
    QByteArray b = Ansi(value);
    for (char& c : b)
        if (c == '\r' || c == '\n') c = ' ';
    return b;
}

QByteArray padded(const QString& value, int width, char fill, bool keepRight) {
    QByteArray b = fieldBytes(value);
    // Widths count bytes after conversion: Right("123456", 5) gives "23456", and Left("123456", 5)
    // gives "12345".
    if (b.size() > width) return keepRight ? b.right(width) : b.left(width);
    const QByteArray pad(width - b.size(), fill);
    return keepRight ? pad + b : b + pad;
}

QByteArray blanks(int width) { return QByteArray(width, ' '); }

// Something other than a folder stands at the path (a dangling link too).
bool setEntryAt(const QString& path) {
    // isSymLink is tested on its own because exists() follows the link, so a dangling link reports
    // nothing while it still holds the name.
    const QFileInfo fi(path);
    return fi.isSymLink() || (fi.exists() && !fi.isDir());
}

// Puts the files of `previous` back from beside their places and removes
// the files that the previous set did not have: every one there now came
// with the new set. The new files still waiting go too, and, when all is
// back, the note. Gives what could not be put back, one line a file.
QStringList putBackPrevious(const QString& dir, const QStringList& previous) {
    QStringList notBack;
    for (const char* n : kIndexFiles) {
        const QString name = QLatin1String(n);
        const QString path = joinPath(dir, name);
        const QString aside = path + kAsideSuffix;
        QString why;
        // A previous file needs putting back only if its aside copy stands; if the move aside
        // never happened, the file is still at its place.
        if (previous.contains(name)) {
            // Any entry at the path of a name outside the previous set can only have come in with
            // the new set.
            if (setEntryAt(aside) && !RenameOver(aside, path, &why))
                notBack << QStringLiteral("%1 could not be put back from %2 (%3).").arg(name, name + kAsideSuffix, why);
        } else if (setEntryAt(path) && !QFile::remove(path)) {
            notBack << name + QStringLiteral(" holds the records of the export that did not complete and could not be "
                                             "removed.");
        }
        // The waiting new file goes whether or not the put-back succeeded.
        QFile::remove(path + kNewSuffix);
    }
    // The note stays while anything is missing, so that RecoverIndexFiles tries again on the next
    // run.
    if (notBack.isEmpty()) QFile::remove(joinPath(dir, kSetNote));
    return notBack;
}

}  // namespace

QByteArray Ansi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Working in UCS-4 makes a character outside the BMP a single '?', not two.
    for (char32_t c : text.toUcs4()) {
        const int code = Cp1252Code(c);
        out += code < 0 ? '?' : char(code);
    }
    return out;
}

QByteArray Left(const QString& value, int width) { return padded(value, width, ' ', false); }
QByteArray Right(const QString& value, int width) { return padded(value, width, ' ', true); }
QByteArray Zero(const QString& value, int width) { return padded(value, width, '0', true); }

QByteArray CountyField(int county) { return Zero(QString::number(county), 3); }

QString Description(const QString& uccDesc, const std::optional<Money>& consider) {
    const QString desc = Trim(uccDesc);
    // Examples: "LIEN" with no amount gives "LIEN Consider:" once trimmed; an empty description
    // with 1500 gives "Consider: $1,500.00"; "X" with zero gives "X Consider: $0.00"; empty with
    // zero gives "".
    if (desc.isEmpty() && !(consider && *consider > Money())) return {};
    const QString amount = consider ? Format(*consider, QStringLiteral("$#,##0.00")) : QString();
    return Trim(desc + QStringLiteral(" Consider: ") + amount);
}

QString DateText(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QDateTime dt = ReadDateTime(stored);
    if (!dt.isValid()) return {};
    return dt.date().toString(QStringLiteral("MM/dd/yyyy"));
}

QString TimeText(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QDateTime dt = ReadDateTime(stored);
    if (!dt.isValid()) return {};
    const QTime t = dt.time();
    // Hour 0 gives 12A, 12 gives 12P, and 13 gives 01P.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2%3")
        .arg(hour, 2, 10, QChar('0'))
        .arg(t.minute(), 2, 10, QChar('0'))
        .arg(t.hour() < 12 ? QLatin1Char('A') : QLatin1Char('P'));
}

// The fields add up to 8+5+5+10+6+10+3+80+4×40+240+30+3+40+1 = 601, which equals kIndexWidth only
// when county is three bytes, as CountyField gives.
QByteArray IndexRecord(const IndexDocument& d, const QByteArray& county) {
    QByteArray r;
    r.reserve(kIndexWidth);
    r += Left(Trim(d.rnumber), 8);
    r += Right(Trim(d.rbook), 5);
    r += Right(Trim(d.rpage), 5);
    r += Left(DateText(d.recDate), 10);
    r += Left(TimeText(d.time), 6);
    r += Left(DateText(d.date), 10);
    r += Zero(Trim(d.pages), 3);
    r += Left(Description(d.uccDesc, d.consider), 80);
    r += Left(Trim(d.returnTo), 40);
    r += Left(Trim(d.add1), 40);
    r += Left(Trim(d.add2), 40);
    r += Left(Trim(d.add3), 40);
    // These are six empty 40-byte fields.
    r += blanks(6 * 40);
    r += Left(Trim(d.rnumber), 30);
    r += county;
    r += Left(Trim(d.type), 40);
    r += d.restricted ? 'Y' : ' ';
    return r;
}

QString CitySubdivision(const QString& city, const QString& subdivision) {
    // When the city is empty, the joined text begins with the dash, which is then stripped; when
    // both are empty, Trim leaves only "-".
    return StripLeading(Trim(Trim(city) + QStringLiteral(" - ") + Trim(subdivision)), QStringLiteral("-"));
}

QByteArray LegalRecord(const QString& rnumber, const QByteArray& county, const LegalRow& l) {
    QByteArray r;
    r.reserve(kLegalWidth);
    // The widths 8+3+40+20+20+20+20+4+4+50+80+4+30+6 give the 309 bytes of kLegalWidth.
    r += Left(Trim(rnumber), 8);
    r += county;
    r += Left(CitySubdivision(l.city, l.subdivision), 40);
    r += Left(StripLeading(Trim(l.lot), QStringLiteral("0")), 20);
    r += Left(StripLeading(Trim(l.block), QStringLiteral("0")), 20);
    r += blanks(20);
    r += Left(Trim(l.sec), 20);
    r += Left(RemoveTRSPrefix(l.twp), 4);
    r += Left(RemoveTRSPrefix(l.rge), 4);
    r += blanks(50);
    r += Left(Trim(Trim(l.legal) + QLatin1Char(' ') + FlattenText(l.legalLong)), 80);
    r += blanks(4);
    r += Left(Trim(l.pin), 30);
    r += Zero(Trim(l.sort), 6);
    return r;
}

QList<QByteArray> NameRecords(const QString& rnumber, const QByteArray& county, const NameSources& n) {
    QList<QByteArray> out;
    // The head is 11 bytes, and with 4×40+5+5+6 each line comes to 187 bytes.
    const QByteArray head = Left(Trim(rnumber), 8) + county;
    // Only grantors and grantees are trimmed before they reach here; relation fields go out as
    // stored.
    auto line = [&](const QString& grantor, const QString& grantee, const QString& notes, const Relation& rel) {
        QByteArray r;
        r.reserve(kNameWidth);
        r += head;
        r += Left(grantor, 40);
        r += Left(grantee, 40);
        r += Left(notes, 40);
        r += Left(rel.number, 40);
        r += Left(rel.book, 5);
        r += Left(rel.page, 5);
        // out.size() is read before the line is appended, so the sequence runs 000001, 000002 and
        // so on across all kinds. Two grantors and a grantee get 1 to 3.
        r += Zero(QString::number(out.size() + 1), 6);
        out << r;
    };
    for (const QString& g : n.grantors) line(Trim(g), {}, {}, {});
    for (const QString& g : n.grantees) line({}, Trim(g), {}, {});
    for (const Relation& rel : n.relatesTo) line({}, {}, {}, rel);
    for (const Relation& rel : n.relatedFrom) line({}, {}, {}, rel);
    const QString notes = FlattenText(n.notes);
    if (!notes.isEmpty()) line({}, {}, notes, {});
    return out;
}

// Both lines pass through fieldBytes, so a CR or LF typed into a box becomes a blank instead of a
// line break.
QByteArray ClientFile(const QString& proofDate, const QString& publish) {
    return fieldBytes(QStringLiteral("Proof date = ") + Trim(proofDate)) + kLineEnd +
           fieldBytes(QStringLiteral("Publish data = ") + Trim(publish)) + kLineEnd;
}

QByteArray AddressFile() { return kLineEnd; }

QByteArray RecCountFile(qint64 indexLines, qint64 legalLines, qint64 nameLines) {
    QByteArray out;
    const std::pair<const char*, qint64> lines[] = {
        {"INDEX", indexLines}, {"LEGAL", legalLines}, {"NAMES", nameLines}, {"ADDRESS", 0}};
    for (const auto& [label, count] : lines)
        out += Left(QLatin1String(label), 11) + Zero(QString::number(count), 8) + kLineEnd;
    return out;
}

QString RemoveTRSPrefix(const QVariant& value) {
    if (value.isNull()) return {};
    const QString s = value.toString();
    // Only one leading letter is removed: "T12" gives "12", "TT5" gives "T5", and "12N" is
    // unchanged.
    if (!s.isEmpty() && QStringLiteral("TtRr").contains(s.at(0))) return s.mid(1);
    return s;
}

QString ImageFileName(const QString& storedName) {
    QString name = storedName;
    // Whichever separator comes last wins; when there is none, cut is -1 and the name stays whole.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (cut >= 0) name = name.mid(cut + 1);
    const qsizetype len = name.size();
    QString copy;
    // For "000123-0002.tif" (15 characters), the left 6 are "000123" and the 3 from index 8 are
    // "002"; after zero-prefixing, right(12) gives "00000123.002".
    if (len >= 9)
        copy = name.left(len - 9) + QLatin1Char('.') + name.mid(len - 7, 3);
    else
        copy = len > 4 ? name.left(len - 4) : name;
    return (QStringLiteral("00000000") + Trim(copy)).right(12);
}

IndexSetResult PlaceIndexFiles(const QString& dir) {
    IndexSetResult r;
    QStringList previous;
    // Whatever stands at a file's name now, even a dangling link, counts as the previous set.
    for (const char* n : kIndexFiles)
        if (setEntryAt(joinPath(dir, QLatin1String(n)))) previous << QLatin1String(n);

    // The note says which files are the previous set, so that a run ending
    // at any later step can be undone.
    const QString note = joinPath(dir, kSetNote);
    QFile part(note + kNewSuffix);
    // One name per line; RecoverIndexFiles reads this back and keeps only lines matching a name in
    // kIndexFiles.
    const QByteArray text = previous.join(QLatin1Char('\n')).toLatin1() + '\n';
    const bool written = part.open(QIODevice::WriteOnly | QIODevice::Truncate) && part.write(text) == text.size() &&
                         part.flush();
    part.close();
    // Nothing has moved yet at this point, so dropping the partial note is the whole undo.
    if (!written || !PutInPlace(part.fileName(), note)) {
        QFile::remove(part.fileName());
        r.ok = false;
        r.failure = QStringLiteral("the file ") + note + QStringLiteral(" could not be written");
        return r;
    }

    const auto undo = [&](const QString& failure) {
        r.ok = false;
        r.failure = failure;
        r.notBack = putBackPrevious(dir, previous);
        return r;
    };
    // If the move aside fails midway, putBackPrevious returns only the files already moved, since
    // it keys on their aside copies.
    for (const QString& name : previous) {
        const QString path = joinPath(dir, name);
        QString why;
        if (!RenameOver(path, path + kAsideSuffix, &why))
            return undo(QStringLiteral("the file %1 could not be moved aside to %2 (%3)")
                            .arg(path, name + kAsideSuffix, why));
    }
    for (const char* n : kIndexFiles) {
        const QString path = joinPath(dir, QLatin1String(n));
        if (!PutInPlace(path + kNewSuffix, path))
            return undo(QStringLiteral("the file ") + path + QStringLiteral(" could not be replaced") +
                        (QFileInfo(path).isDir() ? QStringLiteral(" (a folder stands in its place)") : QString()));
    }
    // Removing the note is the commit point. Before it, any failure restores the previous set;
    // after it, the new set stands.
    if (!QFile::remove(note))
        return undo(QStringLiteral("the file ") + note + QStringLiteral(" could not be removed"));

    // The new set stands; a file left aside here is cleared by the next run.
    for (const QString& name : previous) QFile::remove(joinPath(dir, name) + kAsideSuffix);
    return r;
}

IndexSetResult RecoverIndexFiles(const QString& dir) {
    IndexSetResult r;
    const QString note = joinPath(dir, kSetNote);
    // A note never put in place: nothing was moved after it.
    QFile::remove(note + kNewSuffix);
    if (QFileInfo::exists(note)) {
        QFile f(note);
        if (!f.open(QIODevice::ReadOnly)) {
            r.ok = false;
            r.failure = QStringLiteral("the file ") + note + QStringLiteral(" could not be read (") + f.errorString() +
                        QLatin1Char(')');
            return r;
        }
        QStringList previous;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QString name = QString::fromLatin1(line.trimmed());
            for (const char* n : kIndexFiles)
                if (name == QLatin1String(n)) previous << name;
        }
        f.close();
        // A non-empty notBack leaves the note in place, so the recovery can be repeated.
        r.notBack = putBackPrevious(dir, previous);
        r.ok = r.notBack.isEmpty();
        if (!r.ok) r.failure = QStringLiteral("the files of the previous export could not all be put back");
        return r;
    }
    // No note: any swap finished; what it or a run's writing left goes.
    for (const char* n : kIndexFiles) {
        const QString path = joinPath(dir, QLatin1String(n));
        if (setEntryAt(path + kAsideSuffix)) QFile::remove(path + kAsideSuffix);
        QFile::remove(path + kNewSuffix);
    }
    return r;
}

}  // namespace orv::ndrin
