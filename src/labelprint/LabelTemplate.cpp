/*
 * Prints a label template file found in the data folder's labels folder. The whole file first has
 * its placeholders filled from the record and from the creator's initials, and is then split into
 * CR LF lines. A first pass over all lines applies the paper size, condense and one-per-page
 * directives, wherever they stand in the file. A second pass runs once per copy: it fills the
 * per-copy page placeholders, applies the font directives in line order, prints each text line and
 * ends one print job per copy. Malformed directives, unreadable files, bad numbers and failed jobs
 * all throw TemplateError.
 */
#include "LabelTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "LabelText.h"
#include "core/Format.h"
#include "core/Helpers.h"
#include "platform/Database.h"

namespace orv::labels {

using print::End;
using print::Tab;

// For "[FONTSIZE=10]" the "=" is at 9 and the "]" is at 12, so the value is mid(10, 2) = "10".
// "[X=]" gives an empty value, and a "]" that stands before the "=" throws.
QString GetDirectiveValue(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
    if (close < 0 || close < eq + 1) throw TemplateError("directive line without a value: " + line.toStdString());
    return line.mid(eq + 1, close - eq - 1);
}

// Takes two lookups: the document's creator, then that user's full name. A missing row or an empty
// value at either step gives "". Database errors are not caught here. "Mary Ann Smith" gives
// "MAS". The name is trimmed, so no blank stands last, and i + 1 never runs past the end.
QString GetCreatorInitials(const Database& db, const LabelRecord& r) {
    const Row doc = db.first(QStringLiteral("SELECT DocCreator FROM Document WHERE RNumber = ?"), {r.docid});
    const QString creator = doc.isEmpty() ? QString() : text(doc, QStringLiteral("DocCreator"));
    if (creator.isEmpty()) return {};
    const Row user = db.first(QStringLiteral("SELECT FullName FROM CDDrive WHERE UserName = ?"), {creator});
    const QString full = user.isEmpty() ? QString() : text(user, QStringLiteral("FullName")).trimmed();
    if (full.isEmpty()) return {};
    QString initials(full.at(0));
    for (qsizetype i = 0; i + 1 < full.size(); ++i)
        if (full.at(i) == QLatin1Char(' ')) initials += full.at(i + 1);
    return initials;
}

namespace {

bool startsWith(const QString& line, const char* head) { return line.startsWith(QLatin1String(head), Qt::CaseInsensitive); }

// Only "TRUE", in any case, counts as true; "1" or "yes" is false.
bool isTrue(const QString& v) { return v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

// Whole-file placeholders, in the order they are replaced.
QList<std::pair<QString, QString>> placeholders(const LabelRecord& r, const QString& initials) {
    // Each key is replaced case-insensitively over the whole file, in list order, directive lines
    // included. A value that holds a later key therefore has that key filled too. Keys keep their
    // closing brace, so "{page}" never matches inside "{pagecount}".
    QList<std::pair<QString, QString>> list = {
        {"{docid}", r.docid},
        {"{recdate}", r.recdate},
        {"{recdate.long}", LongDateShortDay(r.recdate)},
        {"{rectime}", r.rectime},
        {"{book}", r.book},
        {"{county}", r.county},
        {"{countyseat}", r.countyseat},
        {"{dept}", r.dept},
        {"{fees}", r.fees},
        {"{fileno}", r.fileno},
        {"{page}", r.page},
        {"{pagecount}", r.pagecount},
        // The return-to name goes in before the clerk: a name that holds
        // "{clerk}" prints the clerk's name there.
        {"{returnto}", r.returnto},
        {"{clerk}", r.clerk},
        {"{returnadd1}", r.returnadd1},
        {"{returnadd2}", r.returnadd2},
        {"{returnadd3}", r.returnadd3},
        {"{charged}", r.charged ? QStringLiteral("chg") : QString()},
        {"{instrument}", r.instrument},
        {"{customer}", r.customer},
        {"{customeradd1}", r.customeradd1},
        {"{customeradd2}", r.customeradd2},
        {"{customeradd3}", r.customeradd3},
        {"{lastpage}", r.lastpage},
        {"{initials}", initials},
        {"{date}", r.date.isValid() ? ShortDate(r.date) : QString()},
        {"{consideration}", r.consideration},
    };
    // charges[0] through charges[9] fill {charge1} through {charge10}.
    for (int i = 1; i <= 10; ++i) list.append({QStringLiteral("{charge%1}").arg(i), r.charges[i - 1]});
    return list;
}

// The template's file, when `name` is a plain file name inside the folder.
QString templatePath(const QString& dataPath, const QString& name) {
    // Refusing separators and "." or ".." keeps the path directly inside the labels folder.
    // Directories and hidden files are refused too, and the empty result makes the caller print
    // nothing.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString path = QDir(dataPath).filePath(QStringLiteral("labels/") + name);
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile() || fi.isHidden()) return {};
    return path;
}

}  // namespace

void PrintLabelTemplate(const QString& name, const LabelRecord& r, print::DirectPrinter& p, const Database& db,
                        const QString& dataPath) {
    // The initials are looked up before the file is checked, so a database error is thrown even
    // when the template does not exist.
    const QString initials = GetCreatorInitials(db, r);
    const QString path = templatePath(dataPath, name);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw TemplateError("cannot read " + path.toStdString());
    // Latin-1 maps each byte to one character, so the bytes are never rejected as bad text.
    QString all = QString::fromLatin1(file.readAll());
    for (const auto& [key, value] : placeholders(r, initials)) all.replace(key, value, Qt::CaseInsensitive);

    // Only CR LF splits lines; a file with bare LF line ends stays a single line.
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();   // a final CR LF ends the last line

    // Each WIDTH or HEIGHT line sends both current sizes to setPaper, so a later line overrides an
    // earlier one. A value of 4 inches gives 4 × 1440 = 5760 twips.
    int width = p.pageWidth(), height = p.pageHeight();
    long condense = 0;
    bool onePerPage = false;
    for (const QString& line : lines) {
        if (startsWith(line, "[WIDTH=") || startsWith(line, "[HEIGHT=")) {
            const int twips = static_cast<int>(std::lround(Val(GetDirectiveValue(line)) * 1440));
            // A size of 0 or less leaves the printer's own.
            if (twips > 0) (startsWith(line, "[WIDTH=") ? width : height) = twips;
            p.setPaper(width, height);
        } else if (startsWith(line, "[CONDENSE=")) {
            // Rounded to a whole number and taken off every line's advance. With a text height of
            // 240 and CONDENSE=20, each line moves down 220.
            condense = std::lround(Val(GetDirectiveValue(line)));
        } else if (startsWith(line, "[ONEPERPAGE=")) {
            onePerPage = isTrue(GetDirectiveValue(line));
        }
    }

    int copies = 1;
    // One-per-page prints one copy per page, using the page count rounded half to even ("2.5"
    // gives 2, "3.5" gives 4). A count of 0 or less prints no job at all. Without the directive
    // there is exactly one copy.
    if (onePerPage) {
        bool ok = false;
        const double n = QLocale().toDouble(r.pagecount.trimmed(), &ok);
        if (!ok) throw TemplateError("page count is not a number");
        copies = static_cast<int>(std::max<long long>(0, RoundHalfEven(n)));
    }

    // Copy 3 of a page "007" fills {pageno} with "3" and {currentpage} with "009".
    for (int copy = 1; copy <= copies; ++copy) {
        const QString pageNo = QString::number(copy);
        const QString currentPage = CopyPageText(r.page, copy);
        // Each copy starts again at the top left of its own job.
        p.setCurrentX(0);
        p.setCurrentY(0);
        // The line is taken by value, so the per-copy replacements never carry over into the next
        // copy's lines.
        for (QString line : lines) {
            line.replace(QLatin1String("{pageno}"), pageNo, Qt::CaseInsensitive);
            line.replace(QLatin1String("{currentpage}"), currentPage, Qt::CaseInsensitive);
            if (startsWith(line, "[FONTNAME=")) {
                p.setFontName(GetDirectiveValue(line));
            } else if (startsWith(line, "[FONTSIZE=")) {
                bool ok = false;
                const double size = QLocale().toDouble(GetDirectiveValue(line).trimmed(), &ok);
                if (!ok) throw TemplateError("font size is not a number");
                p.setFontSize(size);
            } else if (startsWith(line, "[FONTBOLD=")) {
                p.setFontBold(isTrue(GetDirectiveValue(line)));
            } else if (!line.startsWith(QLatin1Char('['))) {
                if (!line.isEmpty()) p.print({Tab{3}, line}, End::Stay);
                // An empty line prints nothing but still moves down by the height of "X", so blank
                // lines keep their spacing.
                const double advance = p.textHeight(line.isEmpty() ? QStringLiteral("X") : line) - condense;
                p.setCurrentX(0);
                p.setCurrentY(p.currentY() + advance);
            }
        }
        // Each copy is sent as its own job. A failure throws, and the copies already sent stay
        // sent.
        const report::Result sent = p.endDoc();
        if (!sent.ok) throw TemplateError(sent.error.toStdString());
    }
}

}  // namespace orv::labels
