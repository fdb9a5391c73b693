/*
 * Prints return-address labels for a reception range and year, either several across a sheet or
 * one per label printer page. Both paths first check GetQuery's refusal, then run a distinct-name
 * query whose count goes to the confirm prompt, then run the row query. A row becomes a label only
 * when its name line is non-empty and differs from the name before it. Sheet printing collects
 * rows of labels, defers page breaks until a row is actually drawn, and ends the document once.
 * Single printing ends a document after each label. A database error kills the open document and
 * reports how many labels were already counted.
 */
#include "ReturnLabels.h"

#include "platform/Database.h"

namespace orv {

using print::DirectPrinter;
using print::End;
using print::Item;
using print::Tab;

namespace {

constexpr int kLineStep = 240;       // a sixth of an inch between a label's lines
constexpr int kAfterLabel = 720;     // after a label's fourth line: the next row one inch lower
constexpr int kPageBottom = 14400;   // ten inches: a row ending lower ends the page
constexpr int kSingleWidth = 7200, kSingleHeight = 1560, kSingleTop = 150;

struct Label {
    QString lines[4];   // name, address lines 1 to 3
};

Label labelOf(const Row& row) {
    return {{text(row, QStringLiteral("ReturnTo")), text(row, QStringLiteral("Add1")), text(row, QStringLiteral("Add2")),
             text(row, QStringLiteral("Add3"))}};
}

void setLabelFont(DirectPrinter& p, double points) {
    p.setFontSize(points);
    p.setFontName(kReturnLabelFace);
    p.setFontSize(points);
    p.setFontBold(false);
}

LabelRun refused(const ReturnQuery& q) {
    LabelRun r;
    // Any refusal other than NoRange is reported as NotBuilt.
    r.outcome = q.refusal == ReturnQuery::Refusal::NoRange ? LabelRun::Outcome::NoRange : LabelRun::Outcome::NotBuilt;
    return r;
}

// The distinct-name count of the prompt, then the rows to label; nothing
// when the clerk cancels.
std::optional<Rows> confirmedRows(Database& db, const ReturnRange& range, int year, const CountPrompt& confirm) {
    // Both queries run again on every call, so each copy asks the clerk to confirm again with a
    // fresh count.
    const ReturnQuery names = GetQuery(range, true, year);
    if (!confirm(db.select(names.sql, names.params).size())) return std::nullopt;
    const ReturnQuery rows = GetQuery(range, false, year);
    return db.select(rows.sql, rows.params);
}

// One row of a sheet: the four lines of each label at its text column.
void drawRow(DirectPrinter& p, const SheetLayout& layout, const QList<Label>& row) {
    // Each pass prints one text line of all labels in the row: it tabs to each column stop with
    // End::Stay, skipping the text but still tabbing for empty slots. Then it returns to x 0 and
    // steps down. A full row therefore advances 3·240 + 720 = 1440.
    for (int line = 0; line < 4; ++line) {
        for (int c = 0; c < layout.across; ++c) {
            // columns needs at least `across` entries, since every column index up to across is
            // read even when the row is short.
            QList<Item> items{Tab{layout.columns.at(c)}};
            const QString t = c < row.size() ? row.at(c).lines[line] : QString();
            if (!t.isEmpty()) items << t;
            p.print(items, End::Stay);
        }
        p.setCurrentX(0);
        p.setCurrentY(p.currentY() + (line < 3 ? kLineStep : kAfterLabel));
    }
}

// The returned count is what had been counted before the error, although the document is
// discarded.
LabelRun failed(DirectPrinter& p, const QString& error, int labels) {
    p.killDoc();
    return {LabelRun::Outcome::Failed, error, labels};
}

}  // namespace

const SheetLayout& ThreeUpSheet() {
    static const SheetLayout l{3, 10, 620, {3, 48, 95}};
    return l;
}

const SheetLayout& TwoUpSheet() {
    static const SheetLayout l{2, 12, 720, {2, 61}};
    return l;
}

QString LabelCountText(qint64 count) {
    return QStringLiteral("There are  %1 labels to print!").arg(count);
}

LabelRun PrintLabelSheets(DirectPrinter& p, const SheetLayout& layout, Database& db, const ReturnRange& range,
                          int copies, int year, const CountPrompt& confirm) {
    LabelRun result;
    const ReturnQuery check = GetQuery(range, false, year);
    // A refused selection returns before anything is drawn or sent, so no document is ended.
    if (!check.ok()) return refused(check);
    bool pageUsed = false;      // a label stands on the current page
    bool breakPending = false;  // the next row opens a new page
    try {
        for (int copy = 0; copy < copies; ++copy) {
            setLabelFont(p, layout.points);
            // Later copies do not break the page at once; the break waits for a row to draw, so a
            // copy that yields no labels adds no blank page.
            if (pageUsed) {
                breakPending = true;   // each further copy on a fresh page
            } else {
                p.setCurrentX(0);
                p.setCurrentY(layout.top);
            }
            const std::optional<Rows> rows = confirmedRows(db, range, year, confirm);
            if (!rows) {
                result.outcome = LabelRun::Outcome::Ended;
                // Cancelling ends the copies but still falls through to endDoc, so rows already
                // drawn for earlier copies are sent.
                break;
            }
            QString last;
            for (qsizetype i = 0; i < rows->size();) {
                QList<Label> row;
                for (; i < rows->size() && row.size() < layout.across; ++i) {
                    const Label l = labelOf(rows->at(i));
                    // Only consecutive duplicates are dropped, and last starts empty for each
                    // copy. For example, names A, A, B, A give three labels: A, B, A.
                    if (l.lines[0].isEmpty() || l.lines[0] == last) continue;
                    row << l;
                    last = l.lines[0];
                }
                if (row.isEmpty()) break;   // the rest of the selection gives no label
                if (breakPending) {
                    p.newPage();
                    p.setCurrentY(layout.top);
                    breakPending = false;
                }
                drawRow(p, layout, row);
                result.labels += int(row.size());
                pageUsed = true;
                // For a top of 600, row n ends at 600 + 1440·n: 13560 after nine rows (under
                // 14400) and 15000 after ten, so the page ends after ten rows.
                if (p.currentY() > kPageBottom) {
                    breakPending = true;
                    pageUsed = false;
                }
            }
        }
    } catch (const DbError& e) {
        return failed(p, e.description(), result.labels);
    }
    // One document carries all copies; a failed send reports every label drawn so far as counted.
    const report::Result sent = p.endDoc();
    if (!sent.ok) return {LabelRun::Outcome::Failed, sent.error, result.labels};
    return result;
}

LabelRun PrintSingleLabels(DirectPrinter& p, Database& db, const ReturnRange& range, int copies, int year,
                           const std::function<bool()>& choosePrinter, const CountPrompt& confirm) {
    LabelRun result;
    try {
        for (int copy = 0; copy < copies; ++copy) {
            // The printer is chosen again before each copy; declining ends the run with what has
            // already been sent.
            if (!choosePrinter()) {
                result.outcome = LabelRun::Outcome::Ended;
                return result;
            }
            p.setPaper(kSingleWidth, kSingleHeight);
            setLabelFont(p, 12);
            const ReturnQuery check = GetQuery(range, false, year);
            if (!check.ok()) return refused(check);
            const std::optional<Rows> rows = confirmedRows(db, range, year, confirm);
            if (!rows) {
                result.outcome = LabelRun::Outcome::Ended;
                return result;
            }
            QString previous;
            for (const Row& row : *rows) {
                const Label l = labelOf(row);
                if (!l.lines[0].isEmpty() && l.lines[0] != previous) {
                    p.setCurrentX(0);
                    p.setCurrentY(kSingleTop);
                    for (const QString& line : l.lines) {
                        // An empty address line still advances one print line, so the lines below
                        // it keep their positions.
                        if (line.isEmpty()) p.print();
                        else p.print({line});
                    }
                    // Each label is sent as its own document, so earlier labels stay printed even
                    // if a later send fails.
                    const report::Result sent = p.endDoc();
                    if (!sent.ok) return {LabelRun::Outcome::Failed, sent.error, result.labels};
                    ++result.labels;
                }
                // Unlike the sheet path, previous also takes empty names. For example, names A,
                // empty, A give two labels here but one on a sheet.
                previous = l.lines[0];
            }
        }
    } catch (const DbError& e) {
        return failed(p, e.description(), result.labels);
    }
    return result;
}

}  // namespace orv
