/*
 * Prints the UCC lien search abstract through a DirectPrinter and supplies the helpers around it:
 * file-number checks, the grantor file-number look-up and the look-up of a file's documents by
 * value. PrintUccAbstract draws the heading, then reads each entry as a whole number and fetches
 * its file's documents. It skips the whole file when any document is a release or a termination,
 * and otherwise prints one block for each document. The certificate comes last and the job ends. A
 * DbError anywhere kills the job instead.
 */
#include "UccAbstract.h"

#include <QPrinter>

#include "LienSearch.h"
#include "core/Format.h"

namespace orv {

using print::DirectPrinter;
using print::Tab;

namespace {

const QString kCourier = QStringLiteral("Courier New");

// A file number as the index compares it: blanks and leading zeros gone.
QString fileKey(qint64 n) {
    // The decimal text of the value, so an entry "00123" read as 123 gives "123"; zero gives an
    // empty key.
    QString s = QString::number(n);
    if (s == QLatin1String("0")) return {};
    return s;
}

// Compared upper-cased, so "Termination" or "rel of mtg" also excludes a file.
bool released(const QString& type) {
    const QString t = type.toUpper();
    return t == QLatin1String("REL OF MTG") || t == QLatin1String("TERMINATION");
}

void abstractHeading(DirectPrinter& p, const QString& name) {
    p.print();
    p.setFontName(kCourier);
    p.setFontSize(10);
    p.print();
    p.print({Tab{5}, QStringLiteral("UCC LIEN SEARCH for: "), Tab{27}, name});
    p.print();
    p.print({Tab{5}, QStringLiteral("File No"), Tab{15}, QStringLiteral("Date Filed"), Tab{30}, QStringLiteral("Amount"),
             Tab{45}, QStringLiteral("Description")});
    p.print({Tab{5}, QString(66, QLatin1Char('_'))});
    p.print();
}

void documentBlock(DirectPrinter& p, Database& db, const Row& doc) {
    // Grantees are looked up by recording number; only the first two are printed.
    const QString number = text(doc, QStringLiteral("RNumber"));
    const QStringList grantees = PartyNames(db, QStringLiteral("grantee"), number);
    p.print({Tab{8}, QStringLiteral("Type:"), Tab{15}, text(doc, QStringLiteral("Type"))});
    // value(0) yields an empty text when there are no grantees, so the Secured line still prints.
    p.print({Tab{5}, QStringLiteral("Secured:"), Tab{15}, grantees.value(0)});
    if (grantees.size() > 1) p.print({Tab{15}, grantees[1]});
    const QString fileNo = text(doc, QStringLiteral("FileNo"));
    // The file number, date and amount lines appear only when FileNo holds text.
    if (!fileNo.isEmpty()) {
        p.print({Tab{5}, QStringLiteral("Fileno"), Tab{15}, QStringLiteral("Recdate"), Tab{30}, QStringLiteral("Consider")});
        p.print({Tab{5}, fileNo, Tab{15}, Format(doc.value(QStringLiteral("RecDate"))), Tab{30},
                 PrintoutAmount(doc.value(QStringLiteral("Consider")))});
    }
    // A NULL description gives a blank line; an empty non-NULL one prints an empty text at column
    // 5.
    if (doc.isNull(QStringLiteral("UCCDesc"))) p.print();
    else p.print({Tab{5}, text(doc, QStringLiteral("UCCDesc"))});
    for (const QString& line : WrapNotes(text(doc, QStringLiteral("Notes")))) p.print({Tab{5}, line});
    p.print();
}

void certificate(DirectPrinter& p, const UccAbstractInput& in) {
    for (int i = 0; i < 6; ++i) p.print();
    p.print({Tab{10}, QStringLiteral("STATE OF WYOMING)")});
    p.print({Tab{10}, QStringLiteral("                ) ss.")});
    p.print({Tab{10}, in.county, Tab{26}, QStringLiteral(")")});
    p.print();
    p.print({Tab{10}, QStringLiteral("The undersigned hereby certifies that the chattel mortgages")});
    p.print({Tab{10}, QStringLiteral("described on this abstract correctly describe all the unreleased")});
    p.print({Tab{10}, QStringLiteral("chattel mortgages executed since ") + in.since});
    p.print({Tab{10}, QStringLiteral("filed for record in the office of the ") + in.county + QStringLiteral(" Clerk.")});
    p.print();
    const QDate d = in.now.date();
    p.print({Tab{10}, QStringLiteral("Dated this "), Tab{21}, QString::number(d.day()), Tab{28}, QStringLiteral("day of"),
             Tab{35}, double(d.month()), Tab{45}, double(d.year()), Tab{57}, QStringLiteral("at"), Tab{60},
             Format(QVariant(in.now.time()), QStringLiteral("hh:mm AM/PM"))});
    p.print();
    p.print();
    p.print({Tab{10}, QString(31, QLatin1Char('_'))});
    p.print({Tab{10}, in.county + QStringLiteral(" Clerk")});
    p.print();
    p.print({Tab{10}, QString(31, QLatin1Char('_'))});
    p.print({Tab{10}, QStringLiteral("Deputy ") + in.county + QStringLiteral(" Clerk")});
}

}  // namespace

QStringList WrapNotes(QString notes) {
    // Line breaks become blanks before wrapping, so "\r\n" becomes two blanks.
    notes.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList out;
    const qsizetype n = notes.size();
    // 1-based positions; the character at position k is notes[k - 1].
    qsizetype s = 1, e = 100;
    // Example: 150 characters with the only blank at position 91. s=1, e=100; scanning back from
    // position 101 finds that blank, so positions 1..90 go out. Then s=92, e=min(192,150)=150, and
    // e>=n takes positions 92..150. The blank itself is dropped.
    while (s <= n) {
        if (e >= n) {
            out << notes.mid(s - 1);
            break;
        }
        qsizetype b = e;
        while (b >= s && notes.at(b) != QLatin1Char(' ')) --b;
        if (b < s) {
            // No blank to break at: cut at the width.
            out << notes.mid(s - 1, e - s + 1);
            // A cut without a blank keeps every character: the next line starts right after e.
            s = e + 1;
        } else {
            out << notes.mid(s - 1, b - s + 1);
            s = b + 2;
        }
        e = std::min(s + 100, n);
    }
    return out;
}

// Money::fromColumn reads the column; a zero amount comes back as two blanks instead of "$0.00".
QString PrintoutAmount(const QVariant& consider) {
    const Money m = Money::fromColumn(consider);
    if (m.units() == 0) return QStringLiteral("  ");
    return Format(m, QStringLiteral("$#,##0.00"));
}

// After trimming, only ASCII digits are allowed, with an optional sign first. "+5" gives 5, "1 2"
// and "12A" give nothing, and toInt refuses values beyond the qint32 range.
std::optional<qint32> FileNumberValue(const QString& entry) {
    const QString t = entry.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return std::nullopt;
    }
    bool ok = false;
    const qint32 v = t.toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Returns the entry as typed, untrimmed, for the message.
std::optional<QString> FirstBadFileNumber(const QStringList& entries) {
    for (const QString& e : entries)
        if (!FileNumberValue(e)) return e;
    return std::nullopt;
}

QString BadFileNumberText(const QString& entry) {
    return QStringLiteral("The file number %1 is not a whole number.").arg(entry);
}

QStringList GrantorFileNumbers(Database& db, const QString& name) {
    QStringList out;
    // Ties within one document fall in rowid order. A name that stands twice on one document adds
    // its file number twice; nothing here removes repeats.
    const Rows rows = db.select(QStringLiteral("SELECT d.FileNo FROM grantor g JOIN document d ON d.RNumber = g.RNumber "
                                               "WHERE g.Name = ? ORDER BY g.RNumber, g.rowid"),
                                {name});
    for (const Row& r : rows) {
        const QString fileNo = text(r, QStringLiteral("FileNo"));
        const std::optional<qint32> v = FileNumberValue(fileNo);
        // Zero and non-numbers add nothing; the stored text is kept, so "00123" stays as stored.
        if (v && *v != 0) out << fileNo;
    }
    return out;
}

Rows DocumentsOfFile(Database& db, qint32 fileNumber) {
    const QString key = fileKey(fileNumber);
    // The file number's value as its index holds it, so that the look-up uses it.
    return db.select(QStringLiteral("SELECT * FROM document WHERE %1 = ? AND trim(FileNo) <> '' ORDER BY RNumber, rowid")
                         .arg(db.dialect().numberValue(QStringLiteral("FileNo"))),
                     {key});
}

report::Result PrintUccAbstract(DirectPrinter& p, Database& db, const UccAbstractInput& in) {
    try {
        abstractHeading(p, in.name);
        // An entry that is not a whole number is skipped without a message.
        for (const QString& entry : in.fileNumbers) {
            const std::optional<qint32> n = FileNumberValue(entry);
            if (!n) continue;
            const Rows docs = DocumentsOfFile(db, *n);
            bool excluded = false;
            // All documents are fetched before any is drawn, so one release anywhere in the file
            // leaves out even the documents ahead of it.
            for (const Row& d : docs) excluded = excluded || released(text(d, QStringLiteral("Type")));
            if (excluded) continue;
            for (const Row& d : docs) documentBlock(p, db, d);
        }
        certificate(p, in);
    } catch (const DbError& e) {
        // The half-drawn job is dropped, and endDoc is reached only after the certificate.
        p.killDoc();
        return report::Result::failure(e.description());
    }
    return p.endDoc();
}

void UsePrinterPaper(DirectPrinter& p, const QPrinter& printer) {
    const QPageLayout l = printer.pageLayout();
    const QSizeF pt = l.pageSize().size(QPageSize::Point);
    // Points times 20 give twips, rounded: Letter paper, 612 x 792 points, becomes 12240 x 15840.
    p.setPaper(int(pt.width() * 20 + 0.5), int(pt.height() * 20 + 0.5));
    p.setOrientation(l.orientation());
}

}  // namespace orv
