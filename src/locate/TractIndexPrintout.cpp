/*
 * Builds the tract index rows from the Locate grid and lays out the landscape report that prints
 * them. TractRows runs first: it drops repeated grid lines and looks up each kept line's pin and
 * geo code. Its list becomes the row source of rptTract14. As each row prints, fetchData keeps the
 * row's document number in current_, and format uses that number to look up the related documents
 * on the same Database, which therefore must outlive the report.
 */
#include "locate/TractIndexPrintout.h"

#include <QSet>

#include "platform/Database.h"

namespace orv::locate {

namespace {
// The right end of the heading rule and the group footer rule, also passed to AddPageHeading;
// 18540 is where the T and F marker fields start, so the rules stop short of the 180-twip markers.
constexpr int kWidth = 18540;
}  // namespace

QList<QVariantMap> TractRows(const Database& db, const GridText& grid) {
    // An index of 0 or less counts as missing and leaves the aliquot, and below it the notes,
    // empty; line.value also gives empty text for a column past a short line's end.
    const int legal = HeadedColumn(grid, QStringLiteral("LEGAL"));
    const int notes = HeadedColumn(grid, QStringLiteral("NOTES"));
    QSet<QStringList> seen;
    QList<QVariantMap> rows;
    // Row 0 is never read as data, and r becomes the row's sort value, which keeps the rows in
    // grid order.
    for (int r = 1; r < grid.size(); ++r) {
        const QStringList& line = grid[r];
        const QString aliquot = legal > 0 ? line.value(legal) : QString();
        // The key compares as the work table's columns do: without regard to case.
        QStringList key;
        // Columns 1 and 8 to 14, followed by the aliquot, give the nine parts bound below, in the
        // order of the query's placeholders.
        for (int c : {1, 8, 9, 10, 11, 12, 13, 14}) key << line.value(c);
        key << aliquot;
        QStringList folded;
        // Only the set's key is folded, and the query binds the unfolded parts; for lines with
        // "N2" and "n2" that agree elsewhere, the first line is kept and its own spelling is
        // looked up.
        for (const QString& k : key) folded << k.toUpper();
        if (seen.contains(folded)) continue;
        seen.insert(folded);

        const Row place = db.first(QStringLiteral("SELECT Pin, Geo FROM location WHERE RNumber = ? AND City = ? "
                                                  "AND Subdivision = ? AND Block = ? AND Lot = ? AND Twp = ? "
                                                  "AND Rge = ? AND Sec = ? AND Legal = ? ORDER BY rowid LIMIT 1"),
                                   {key[0], key[1], key[2], key[3], key[4], key[5], key[6], key[7], key[8]});
        QVariantMap row = CopyGridLine(line, 0);
        row.insert(QStringLiteral("legal"), aliquot);
        row.insert(QStringLiteral("legallong"), notes > 0 ? line.value(notes) : QString());
        // An empty Row means no location matched; both keys are still inserted, as empty text.
        row.insert(QStringLiteral("Pin"), place.isEmpty() ? QString() : place.value(0).toString());
        row.insert(QStringLiteral("geo"), place.isEmpty() ? QString() : place.value(1).toString());
        row.insert(QStringLiteral("sort"), r);
        rows << row;
    }
    return rows;
}

// The two heading label rows at 900 and 1170 sit over the detail's two field rows at 180 and 450;
// the related-document fields are left unbound here and filled by format.
rptTract14::rptTract14(const Database& db, const PrintoutHeading& h, const QString& pinHeading,
                       const QString& geoHeading, QList<QVariantMap> rows)
    : report::Report(QStringLiteral("Tract Index Report")), db_(db) {
    pageSetup().paper = QPageSize(QPageSize::Legal);
    pageSetup().orientation = QPageLayout::Landscape;
    // 14 inches of paper: 18720 twips of print width with the markers, 360 on each side.
    pageSetup().margins = QMargins(360, 720, 360, 720);
    pageSetup().printWidth = 18720;
    const QFont plain = PrintoutFont(8.5, false);

    report::Section& head = pageHeader();
    AddPageHeading(head, h, QStringLiteral("Tract Index Report"), kWidth, 17370);
    auto label = [&](const char* name, QRect r, const QString& text) { AddHeadingLabel(head, name, r, text); };
    label("Label3", {0, 900, 630, 270}, QStringLiteral("Doc #"));
    label("Label34", {900, 900, 900, 270}, QStringLiteral("Type"));
    label("Label6", {2700, 900, 900, 270}, h.granteeFirst ? QStringLiteral("Grantee") : QStringLiteral("Grantor"));
    label("Label7", {5670, 900, 900, 270}, h.granteeFirst ? QStringLiteral("Grantor") : QStringLiteral("Grantee"));
    label("Label22", {8460, 900, 540, 270}, QStringLiteral("Book"));
    label("Label23", {9270, 900, 450, 270}, QStringLiteral("Page"));
    label("Label27", {9900, 900, 450, 270}, QStringLiteral("TWP"));
    label("Label28", {10620, 900, 540, 270}, QStringLiteral("RGE"));
    label("Label29", {11250, 900, 450, 270}, QStringLiteral("SEC"));
    label("Label36", {11790, 900, 630, 270}, QStringLiteral("Legal"));
    label("Label31", {16290, 900, 990, 270}, QStringLiteral("Relates To"));
    label("Label35", {720, 1170, 900, 270}, QStringLiteral("RecDate"));
    label("Label14", {2520, 1170, 630, 270}, QStringLiteral("City"));
    label("Label24", {4410, 1170, 810, 270}, QStringLiteral("SubDiv"));
    label("Label25", {7290, 1170, 540, 270}, QStringLiteral("BLK"));
    label("Label26", {7830, 1170, 450, 270}, QStringLiteral("LOT"));
    label("lblGrid1", {8460, 1170, 1170, 270}, pinHeading);
    label("lblGrid2", {9720, 1170, 810, 270}, geoHeading);
    label("Label30", {10620, 1170, 630, 270}, QStringLiteral("Notes"));
    label("Label33", {16290, 1170, 1350, 270}, QStringLiteral("Relates From"));
    head.line(QStringLiteral("Line2"), {0, 1530}, {kWidth, 1530});

    // A single group whose header and footer have zero height: the footer adds only its rule
    // Line5, drawn at its top across kWidth.
    addGroup(QString()).height = 0;
    groupFooter(0).height = 0;
    groupFooter(0).line(QStringLiteral("Line5"), {0, 0}, {kWidth, 0});

    report::Section& line = detail();
    // 825 twips hold two 270-twip text rows at 180 and 450, ending at 720, and the rule Line7 at
    // 810.
    line.height = 825;
    const struct {
        const char* name;
        const char* column;   // empty: set by the format step
        int left, top, width;
    } fields[] = {
        {"Field3", "RNumber", 0, 180, 810},       {"txtTYPE", "Type", 900, 180, 1710},
        {"name1", "grantor", 2700, 180, 2880},    {"name2", "grantee", 5670, 180, 2700},
        {"txtRBook", "RBook", 8460, 180, 720},    {"txtRPage", "RPage", 9270, 180, 540},
        {"twp", "twp", 9900, 180, 720},           {"rge", "rge", 10620, 180, 630},
        {"sec", "sec", 11340, 180, 360},          {"legal", "legal", 11790, 180, 4410},
        {"txtRelTo", "", 16290, 180, 900},        {"RTBook", "", 17190, 180, 810},
        {"RTPage", "", 18000, 180, 540},          {"lblT", "", 18540, 180, 180},
        {"txtRecDATE", "RecDate", 720, 450, 1170}, {"city", "city", 2520, 450, 1530},
        {"subdivision", "subdivision", 4410, 450, 2790}, {"block", "BLK", 7290, 450, 450},
        {"lot", "lot", 7830, 450, 540},           {"pin", "Pin", 8460, 450, 1170},
        {"geo", "geo", 9720, 450, 810},           {"txtNotes", "legallong", 10620, 450, 5580},
        {"txtRelFrom", "", 16290, 450, 900},      {"RFBook", "", 17190, 450, 810},
        {"RFPage", "", 18000, 450, 540},          {"lblF", "", 18540, 450, 180},
    };
    // Every field is 270 twips high and uses the plain 8.5-point font; an empty column leaves the
    // field unbound, for format to fill.
    for (const auto& f : fields)
        line.field(QLatin1String(f.name), {f.left, f.top, f.width, 270}, QLatin1String(f.column)).font = plain;
    line.line(QStringLiteral("Line7"), {0, 810}, {18450, 810});
    pageFooter().height = 0;
    setSource(report::RowSource::rows(std::move(rows)));
}

// format reads current_ rather than its own row argument, so it depends on this having run for the
// same row.
void rptTract14::fetchData(const report::Row& row) { current_ = row.text(QStringLiteral("RNumber")); }

// The related documents of the row's document, each look-up on its own.
void rptTract14::format(report::Section& section, const report::Row&) {
    if (&section != &detail()) return;
    auto set = [&](const char* name, const QString& text) {
        section.get<report::Field>(QLatin1String(name)).text = text;
    };
    // All eight related fields are cleared first, because format sets them row by row; without
    // this, a row with no relation would print the previous row's values.
    for (const char* name : {"txtRelTo", "RTBook", "RTPage", "lblT", "lblF", "txtRelFrom", "RFBook", "RFPage"})
        set(name, QString());
    const Database& db = db_;
    const Row to = db.first(QStringLiteral("SELECT RelateToNumber, RelateToBook, RelateToPage FROM relateto "
                                           "WHERE RNumber = ? ORDER BY rowid LIMIT 1"),
                            {current_});
    // With no relateto row, the Relates To fields and the T marker stay blank.
    if (!to.isEmpty()) {
        set("txtRelTo", to.value(0).toString());
        set("RTBook", to.value(1).toString());
        set("RTPage", to.value(2).toString());
        set("lblT", QStringLiteral("T"));
    }
    // Only saved documents relate to others: rows of a document being
    // entered elsewhere carry its entry key.
    const Row from = db.first(QStringLiteral("SELECT r.RNumber FROM relateto r WHERE r.RelateToNumber = ? AND "
                                             "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = r.RNumber) "
                                             "ORDER BY r.rowid LIMIT 1"),
                              {current_});
    // When no saved document relates to this one, the Relates From fields and the F marker stay
    // blank.
    if (from.isEmpty()) return;
    set("txtRelFrom", from.value(0).toString());
    const Row doc = db.first(
        QStringLiteral("SELECT RBook, RPage FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"), {from.value(0)});
    // If that document row is gone, the number prints without book, page or F marker.
    if (doc.isEmpty()) return;
    set("RFBook", doc.value(0).toString());
    set("RFPage", doc.value(1).toString());
    set("lblF", QStringLiteral("F"));
}

}  // namespace orv::locate
