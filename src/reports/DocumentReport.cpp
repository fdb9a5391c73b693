/*
 * Prints the document report for one recorded document number, in Franklin Gothic Medium at fixed
 * column offsets. print draws the heading per copy and passes each matching row to document.
 * document prints the document line, its parties beside the return-to address, then the fee and
 * description fields, relations, notes, legal descriptions and images. Lines that can run past
 * kPageTest call pageTest first, which starts a page and repeats the heading. PrintDocumentReport
 * chooses the printer, runs the report and shows any failure; RegisterReports installs this
 * group's report entry points in appWindows.
 */
#include "DocumentReport.h"
#include "FormRtn.h"
#include "PrintLien.h"
#include "PrintedRules.h"
#include "Printform1.h"
#include "frmTableReports.h"
#include "frmPT55.h"

#include "core/AppWindows.h"
#include "core/Format.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Text.h"
#include "platform/report/TwipMetrics.h"

namespace orv {

using print::DirectPrinter;
using print::End;
using print::Tab;

namespace {

// print sets this face again at the start of each copy.
const QString kFace = QStringLiteral("Franklin Gothic Medium");

// Prints a text at an offset (the margin added).
void at(DirectPrinter& p, int offset, const QString& text, End end = End::Stay) {
    p.print({Tab{offset + DocumentReport::kMargin}, text}, end);
}

// The rule of 181 underscores at offset 5, as far as the page reaches.
QString rule(const DirectPrinter& p) { return RuleToEdge(p, 5 + DocumentReport::kMargin, QStringLiteral("_"), 181); }

// Null dates print blank; others go through Format with the "mm/dd/yyyy" mask.
QString dateText(const QVariant& v) {
    if (v.isNull()) return QString();
    return Format(v, QStringLiteral("mm/dd/yyyy"));
}

}  // namespace

DocumentReport::DocumentReport(const Database& db, QString countyName, QDateTime now)
    : db_(db), county_(std::move(countyName)), now_(std::move(now)) {}

// Splits text into lines of about 100 characters, breaking at a blank where it can. Trace for 150
// characters whose first blank is at 96: the window ends at 100, and the scan back stops at 95
// because position 96 is blank. Line one is 1 to 95, the next starts at 97, and its window reaches
// the end, so the last 54 characters form line two.
QStringList DocumentReport::wrapLines(const QString& source) {
    constexpr qsizetype kWidth = 100;
    QString text = source;
    // Carriage returns and line feeds become blanks, so they act as ordinary break points.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList out;
    const qsizetype len = text.size();
    // 1-based positions as the rule is stated.
    qsizetype start = 1, end = std::min(kWidth, len);
    auto ch = [&](qsizetype pos) { return text.at(pos - 1); };
    while (start <= len) {
        if (end >= len) {
            out << text.mid(start - 1);
            break;
        }
        qsizetype brk = end;
        while (brk >= start && ch(brk + 1) != QLatin1Char(' ')) --brk;
        if (brk < start) {
            // No blank to break at: the run is cut at the width.
            out << text.mid(start - 1, end - start + 1);
            start = end + 1;
        } else {
            out << text.mid(start - 1, brk - start + 1);
            // brk is the last character before the blank, so the next line starts two places on,
            // dropping that blank.
            start = brk + 2;
        }
        end = std::min(start + kWidth, len);
    }
    return out;
}

void DocumentReport::wrapped(DirectPrinter& p, const QString& text, int offset) {
    for (const QString& line : wrapLines(text)) at(p, offset, line, End::LineEnd);
}

// pageTest calls this again on each new page, so the page number shown is the printer's running
// count.
void DocumentReport::header(DirectPrinter& p, const QString& number) {
    p.setFontBold(true);
    p.setFontSize(8);
    at(p, 5, QStringLiteral("DOCUMENT:"));
    at(p, 19, number);
    p.setFontSize(10);
    // Centred about offset 56 in the larger font's columns.
    const int half = int(RoundHalfEven(county_.size() / 2.0));
    at(p, 56 - half, county_, End::LineEnd);
    p.setFontSize(8);
    at(p, 5, QStringLiteral("DATE:"));
    at(p, 12, ShortDate(now_.date()));
    at(p, 30, TimeText(now_.time()));
    at(p, 63, QStringLiteral("DOCUMENT REPORT"));
    at(p, 140, QStringLiteral("Page:"));
    at(p, 146, Format(QVariant(p.page()), QStringLiteral("###")), End::LineEnd);
    p.setFontBold(false);
    at(p, 5, rule(p), End::LineEnd);
    p.print();
    // Each caption offset matches the field the document line prints beneath it.
    const struct {
        int offset;
        const char* text;
    } heads[] = {{5, "DOC #"}, {20, "DocDATE"}, {35, "RecDATE"}, {50, "RecHOUR"},
                 {67, "DocType"}, {95, "BOOK"}, {105, "PAGE"}};
    for (const auto& h : heads) at(p, h.offset, QString::fromLatin1(h.text));
    at(p, 135, QStringLiteral("RETURNED"), End::LineEnd);
    at(p, 7, QStringLiteral("GRANTORS"));
    at(p, 50, QStringLiteral("GRANTEES"));
    at(p, 95, QStringLiteral("RETURN TO NAME & ADDRESS"), End::LineEnd);
    at(p, 5, rule(p), End::LineEnd);
}

void DocumentReport::pageTest(DirectPrinter& p, const QString& number) {
    if (p.currentY() > kPageTest) {
        p.newPage();
        header(p, number);
    }
}

// Every copy repeats the heading and the document within the one print job.
void DocumentReport::print(DirectPrinter& p, const QString& number, int copies) {
    for (int copy = 1; copy <= copies; ++copy) {
        p.setFontName(kFace);
        p.setFontSize(8);
        header(p, number);
        // Both bounds are the same number, so only rows whose RNumber compares equal to it are
        // selected.
        const Rows docs = db_.select(
            QStringLiteral("SELECT RNumber FROM document WHERE RNumber >= ? AND RNumber <= ? ORDER BY RNumber"),
            {number, number});
        for (const Row& d : docs) document(p, number, text(d, QStringLiteral("RNumber")));
    }
}

void DocumentReport::document(DirectPrinter& p, const QString& shown, const QString& rnumber) {
    // Only the first row with this number is printed; with none, nothing is.
    const Row d = db_.first(QStringLiteral("SELECT * FROM document WHERE RNumber = ?"), {rnumber});
    if (d.isEmpty()) return;
    auto val = [&](const char* column) { return d.value(QLatin1String(column)); };
    auto str = [&](const char* column) { return text(d, QLatin1String(column)); };

    // The document line.
    pageTest(p, shown);
    at(p, 5, str("RNumber"));
    at(p, 20, dateText(val("Date")));
    at(p, 35, dateText(val("RecDate")));
    at(p, 50, val("Time").isNull() ? QString() : Format(val("Time"), QStringLiteral("hh:mm AM/PM")));
    at(p, 67, str("Type"));
    at(p, 95, str("RBook"));
    at(p, 105, str("RPage"));
    at(p, 135, dateText(val("Returned")), End::LineEnd);

    // Parties beside the return-to block.
    auto names = [&](const char* table) {
        QStringList out;
        for (const Row& r : db_.select(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY Sort")
                                           .arg(QLatin1String(table)),
                                       {rnumber}))
            out << text(r, QStringLiteral("Name"));
        return out;
    };
    const QStringList grantors = names("grantor"), grantees = names("grantee");
    QStringList returnTo(4);
    {
        const QVariant parts[] = {val("ReturnTo"), val("Add1"), val("Add2"), val("Add3")};
        bool complete = true;
        QString joined;
        for (const QVariant& v : parts) {
            complete = complete && !v.isNull();
            joined += v.toString();
        }
        // The return-to block prints only when the name and all three address lines are non-Null
        // and not all empty; otherwise its four lines stay blank.
        if (complete && !joined.isEmpty())
            for (int i = 0; i < 4; ++i) returnTo[i] = RTrim(parts[i].toString());
    }
    int counter = 2;
    qsizetype gi = 0, ge = 0;
    while (!(counter > 5 && gi >= grantors.size() && ge >= grantees.size())) {
        pageTest(p, shown);
        if (gi < grantors.size()) at(p, 7, grantors.at(gi));
        if (ge < grantees.size()) at(p, 50, grantees.at(ge));
        if (counter >= 2 && counter <= 5) at(p, 95, returnTo.at(counter - 2), End::LineEnd);
        ++counter;
        if (gi < grantors.size()) ++gi;
        if (ge < grantees.size()) ++ge;
    }
    p.print();

    // Received from, file number, consideration, description.
    if (!str("ReceivedFrom").isEmpty()) {
        at(p, 85, QStringLiteral("From:"));
        at(p, 95, str("ReceivedFrom"), End::LineEnd);
    }
    // FileNo prints only when Val reads a non-zero number from it.
    if (Val(str("FileNo")) != 0) {
        at(p, 10, QStringLiteral("FileNo:"));
        at(p, 18, str("FileNo"));
    }
    const Money consider = Money::fromColumn(val("Consider"));
    // A consideration equal to a default Money prints nothing.
    if (consider != Money()) {
        at(p, 39, QStringLiteral("Consider:"));
        at(p, 50, Format(consider, QStringLiteral("$##,###,###.00")));
    }
    if (!str("UCCDesc").isEmpty()) {
        at(p, 85, QStringLiteral("Desc:"));
        at(p, 95, str("UCCDesc"), End::LineEnd);
    }
    p.print();

    // Relates to and from.
    bool headed = false;
    // The Book, Page and Number captions print once, before whichever relation list comes first.
    auto heading = [&] {
        at(p, 70, QStringLiteral("Book"));
        at(p, 80, QStringLiteral("Page"));
        at(p, 90, QStringLiteral("Number"), End::LineEnd);
        headed = true;
    };
    const Rows to = db_.select(QStringLiteral("SELECT * FROM relateto WHERE RNumber = ? "
                                              "ORDER BY RelateToBook, RelateToPage"),
                               {rnumber});
    if (!to.isEmpty()) {
        heading();
        at(p, 55, QStringLiteral("RELATE TO:"));
        for (const Row& r : to) {
            pageTest(p, shown);
            at(p, 70, text(r, QStringLiteral("RelateToBook")));
            at(p, 80, text(r, QStringLiteral("RelateToPage")));
            at(p, 90, text(r, QStringLiteral("RelateToNumber")), End::LineEnd);
        }
    }
    // Rows of a document still being entered elsewhere (kept under its
    // window's entry key) are not yet a relation.
    const Rows from = db_.select(QStringLiteral("SELECT * FROM relateto WHERE RelateToNumber = ? "
                                                "AND RNumber NOT LIKE '~%' ORDER BY RelateToBook, RelateToPage"),
                                 {rnumber});
    if (!from.isEmpty()) {
        if (!headed) heading();
        at(p, 53, QStringLiteral("RELATE FROM:"));
        for (const Row& r : from) {
            // Relate-from rows hold the other document's number; its book and page come from
            // document, and a row whose document is gone is skipped.
            const Row other = db_.first(QStringLiteral("SELECT RBook, RPage, RNumber FROM document WHERE RNumber = ?"),
                                        {text(r, QStringLiteral("RNumber"))});
            if (other.isEmpty()) continue;
            at(p, 70, text(other, QStringLiteral("RBook")));
            at(p, 80, text(other, QStringLiteral("RPage")));
            at(p, 90, text(other, QStringLiteral("RNumber")), End::LineEnd);
        }
    }

    // Notes.
    wrapped(p, str("Notes"), 20);
    p.print();

    // Legal descriptions.
    QString captions[3] = {QStringLiteral("Pin"), QStringLiteral("Geo"), QStringLiteral("CoS")};
    for (int i = 0; i < 3; ++i) {
        // Options GRIDLBL1 to GRIDLBL3, when present, rename the Pin, Geo and CoS captions.
        const Row o = OptionRow(db_, QStringLiteral("GRIDLBL%1").arg(i + 1));
        if (!o.isEmpty()) captions[i] = text(o, QStringLiteral("OptVal"));
    }
    const Rows legals =
        db_.select(QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY Sort"), {rnumber});
    if (!legals.isEmpty()) {
        const struct {
            int offset;
            const char* text;
        } heads[] = {{10, "Lot"}, {15, "Blk"}, {20, "City"}, {51, "Subdivision"}, {92, "Twp"}, {100, "Rge"}, {108, "Sec"}};
        for (const auto& h : heads) at(p, h.offset, QString::fromLatin1(h.text));
        at(p, 120, QStringLiteral("Legal"), End::LineEnd);
    }
    for (const Row& l : legals) {
        pageTest(p, shown);
        // Each legal field prints only when non-Null; Sec ends the line unless a Legal value
        // follows it.
        auto present = [&](const char* c) { return !l.value(QLatin1String(c)).isNull(); };
        auto lt = [&](const char* c) { return text(l, QLatin1String(c)); };
        if (present("Lot")) at(p, 10, lt("Lot"));
        if (present("Block")) at(p, 15, lt("Block"));
        if (present("City")) at(p, 20, RTrim(lt("City")));
        if (present("Subdivision")) at(p, 51, lt("Subdivision"));
        if (present("Twp")) at(p, 92, lt("Twp"));
        if (present("Rge")) at(p, 100, lt("Rge"));
        if (present("Sec")) at(p, 108, lt("Sec"), present("Legal") ? End::Stay : End::LineEnd);
        if (present("Legal")) at(p, 120, lt("Legal"), End::LineEnd);
        // The Pin, Geo and CoS line prints when any of the three has text, and then shows all
        // three captions.
        if (!lt("Pin").isEmpty() || !lt("Geo").isEmpty() || !lt("CoS").isEmpty()) {
            at(p, 20, RTrim(captions[0]) + QStringLiteral(": ") + lt("Pin"));
            at(p, 51, RTrim(captions[1]) + QStringLiteral(": ") + lt("Geo"));
            at(p, 92, RTrim(captions[2]) + QStringLiteral(": ") + lt("CoS"), End::LineEnd);
        }
        if (!lt("LegalLong").isEmpty()) wrapped(p, lt("LegalLong"), 20);
    }

    // Images.
    const Rows images = db_.select(QStringLiteral("SELECT Image FROM image WHERE RNumber = ? ORDER BY Image"), {rnumber});
    // This blank line prints even when there are no images.
    p.print();
    if (!images.isEmpty()) {
        at(p, 5, QStringLiteral("Images"), End::LineEnd);
        for (const Row& i : images) at(p, 5, text(i, QStringLiteral("Image")), End::LineEnd);
    }
}

void PrintDocumentReport(const QString& number, int copies) {
    RunContext& r = run();
    QString device;
    bool setPaper = false;
    const Row option = OptionRow(r.cnData, QStringLiteral("PRINTERFEE"));
    if (!option.isEmpty()) {
        const QString wanted = text(option, QStringLiteral("OptVal"));
        // A PRINTERFEE printer that isn't installed stops the report before any job opens.
        if (!r.printers->printers().contains(wanted)) {
            MsgBox(report::printerNotFoundText(wanted), MsgButtons::OK, MsgIcon::Exclamation, QString());
            return;
        }
        // The report's own printer for this job; the program's current
        // printer stays as it was.
        device = wanted;
        setPaper = true;
    } else {
        device = r.printers->currentPrinter();
    }
    // Zero or negative copies print nothing, but only after the printer choice has been checked.
    if (copies < 1) return;
    report::TwipMetrics metrics;
    print::OutputSink sink(ReportOut(), report::PrintTarget::printer(device, QStringLiteral("Document ") + number));
    DirectPrinter p(sink, metrics);
    if (setPaper) {
        // Letter portrait, 12240 by 15840 twips (8.5 by 11 inches at 1440 per inch), set only for
        // the PRINTERFEE printer.
        p.setPaper(12240, 15840);
        p.setPaperSize(QPageSize::Letter);
        p.setOrientation(QPageLayout::Portrait);
    }
    try {
        DocumentReport(r.cnData, r.sCountyName, r.clock->now()).print(p, number, copies);
    } catch (const DbError& e) {
        // A database failure abandons the partly drawn job and shows its description.
        p.killDoc();
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString());
        return;
    }
    // endDoc sends the job; a failure to send is shown to the user.
    const report::Result sent = p.endDoc();
    if (!sent.ok) MsgBox(sent.error, MsgButtons::OK, MsgIcon::Exclamation, QString());
}

// Other windows reach these reports through appWindows, so this must run before they are used.
void RegisterReports() {
    RegisterReturnPosting();
    RegisterLienReport();
    appWindows().printDocumentReport = &PrintDocumentReport;
    appWindows().printReports = &ShowPrintReports;
    appWindows().tableReports = &ShowTableReports;
    RegisterPT55();
}

}  // namespace orv
