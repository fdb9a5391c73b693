/*
 * Builds the sub-reports of an older index book: a relates-to list restyled in 8.5 pt type, a
 * two-column book-and-page list, and a relates-from list that nests that book list once per
 * relating number. All of them zero their page header and footer so only their own bands print
 * inside a parent. The relates-from list attaches its book list when a run starts, then re-points
 * it at a fresh query as each detail line formats. Two free functions supply the row sources a
 * parent hands to these lists.
 */
#include "legacy/IndexSubReports.h"

#include "locate/LocatePrintout.h"
#include "reports/RelationReports.h"

namespace orv::legacy {

using report::RowSource;
using report::Section;
using report::SubReport;

namespace {

// Every font here comes from the printout's font helper at 8.5 pt, so all the lists share one size
// and differ only in weight.
QFont font(bool bold = false) { return locate::PrintoutFont(8.5, bold); }

// A sub-report prints inside its parent's band, so zero-height page bands keep its own page header
// and footer from taking room.
void noPageBands(report::Report& r) {
    r.pageHeader().height = 0;
    r.pageFooter().height = 0;
}

}  // namespace

subRelateIndex::subRelateIndex(QString headingMode) : subRelate(std::move(headingMode)) {
    // The index book's own type: 8.5 pt, bold headings, the lines and "T" regular.
    for (const char* name : {"Label2", "Label3", "Label4", "Label5"})
        groupHeader(0).get<report::Label>(QLatin1String(name)).font = font(true);
    // The fields and the "T" label are found by name in the inherited layout and only restyled;
    // their positions and sources stay as the base report set them.
    for (const char* name : {"txtRelateToNumber", "txtRelateToBook", "txtRelateToPage"})
        detail().get<report::Field>(QLatin1String(name)).font = font();
    detail().get<report::Label>(QStringLiteral("Label1")).font = font();
}

// The two fields fill 1170 + 630 = 1800 twips of the 1890-twip print width, book on the left and
// page on the right, both one 270-twip line tall.
BookList::BookList(const QString& title, int detailHeight) : report::Report(title) {
    pageSetup().printWidth = 1890;
    noPageBands(*this);
    Section& d = detail();
    d.height = detailHeight;
    d.field(QStringLiteral("txtRBook"), {0, 0, 1170, 270}, QStringLiteral("RBook")).font = font();
    d.field(QStringLiteral("txtRPage"), {1170, 0, 630, 270}, QStringLiteral("RPage")).font = font();
}

// A detail height of 300 over 270-twip fields leaves 30 twips between lines.
subBook::subBook() : BookList(QStringLiteral("subBook"), 300) {}

subBookIndex::subBookIndex() : BookList(QStringLiteral("subBookIndex"), 270) {
    // This is the list's own source: every document in rowid order, one book-and-page line each,
    // used unless a parent sets other rows.
    setSource(RowSource::query(QStringLiteral("SELECT * FROM document ORDER BY rowid")));
}

subRelateFromIndex::subRelateFromIndex() : report::Report(QStringLiteral("subRelateFromIndex")) {
    pageSetup().printWidth = 3060;
    noPageBands(*this);
    // The group has an empty key, so every row falls in one group; its header holds the column
    // captions and is given no height.
    Section& h = addGroup(QString());
    h.height = 0;
    groupFooter(0).height = 0;
    const struct {
        const char* name;
        QRect rect;
        const char* text;
    } captions[] = {{"Label2", {0, 0, 900, 270}, "Number"},
                    {"Label3", {900, 0, 540, 270}, "Book"},
                    {"Label4", {1440, 0, 450, 270}, "Page"},
                    {"Label5", {2070, 0, 720, 270}, "Relates"}};
    // The caption "Page" ends at 1890 and "Relates" starts at 2070, leaving a 180-twip gap between
    // them.
    for (const auto& c : captions) h.label(QLatin1String(c.name), c.rect, QLatin1String(c.text)).font = font(true);
    Section& d = detail();
    d.height = 270;
    d.field(QStringLiteral("txtRNumber"), {0, 0, 810, 270}, QStringLiteral("RNumber")).font = font();
    // The nested book list sits between 900 and 2610, under the "Book" and "Page" captions, with
    // the "F" label after it.
    d.subReport(QStringLiteral("SubReport1"), {900, 0, 1710, 270});
    d.label(QStringLiteral("Label1"), {2610, 0, 180, 270}, QStringLiteral("F")).font = font();
}

void subRelateFromIndex::reportStart() {
    // A new book list is made for each run, so a run never keeps the rows of an earlier one.
    detail().get<SubReport>(QStringLiteral("SubReport1")).setReport(std::make_unique<subBook>());
}

// Every fetched row hides the caption group header again.
void subRelateFromIndex::fetchData(const report::Row&) { groupHeader(0).visible = false; }

void subRelateFromIndex::format(Section& s, const report::Row& row) {
    // Only detail lines carry the nested list; other sections format unchanged.
    if (&s != &detail()) return;
    // A row without a relating number looks up the empty number: no book, no page.
    s.get<SubReport>(QStringLiteral("SubReport1"))
        .setSource(RowSource::query(QStringLiteral("SELECT * FROM document WHERE RNumber = ? ORDER BY rowid"),
                                    {row.text(QStringLiteral("RNumber"))}));
}

// The relates-to rows are passed on unchanged from the shared relation reports.
RowSource RelatesToIndexRows(const QString& number) { return RelatesTo(number); }

// Rows whose RNumber starts with "~" are left out; a row with a null RNumber is kept by the IS
// NULL test, since NOT LIKE alone would drop it.
RowSource RelatesFromIndexRows(const QString& number) {
    return RowSource::query(QStringLiteral("SELECT * FROM relateto WHERE RelateToNumber = ? AND "
                                           "(RNumber IS NULL OR RNumber NOT LIKE '~%') ORDER BY rowid"),
                            {number});
}

}  // namespace orv::legacy
