/*
 * Builds the two relation sub-reports that sit inside an edit-list entry, and the row sources that
 * feed them. RelationList gives both the same frame: no page header or footer, one group whose
 * header holds the captions, and 270-high detail rows. format hides that header when the source
 * row is empty. subRelateHd and subRelateFromHd add only their own captions and bound columns.
 * RelatesTo selects the relateto rows that a document points to; RelatesFrom selects the rows that
 * point back to it.
 */
#include "RelationReports.h"

#include "JournalHeading.h"

namespace orv {

using report::Section;

RelationList::RelationList(const QString& title, int width) : Report(title) {
    pageSetup().printWidth = width;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // A single group with an empty key; its header carries the captions and has no footer height.
    addGroup(QString()).height = 270;
    groupFooter(0).height = 0;
    detail().height = 270;
}

void RelationList::format(Section& s, const report::Row& row) {
    // Only the group header is shown or hidden here; detail rows are left as they are.
    if (&s != &groupHeader(0)) return;
    // Decided afresh for every embedding: the heading stands only over rows.
    s.visible = !row.isEmpty();
}

namespace {
void headingCaption(Section& s, const char* name, QRect r, const char* text) {
    s.label(QString::fromLatin1(name), r, QString::fromLatin1(text)).font = JournalFont(8, true);
}
void column(Section& s, const char* name, QRect r, const char* bound) {
    s.field(QString::fromLatin1(name), r, QString::fromLatin1(bound)).font = JournalFont();
}
}  // namespace

subRelateHd::subRelateHd() : RelationList(QStringLiteral("subRelateHd"), 4035) {
    Section& h = groupHeader(0);
    headingCaption(h, "Label2", {0, 0, 1800, 270}, "Relates To:  Number");
    headingCaption(h, "Label3", {2070, 0, 540, 270}, "Book");
    headingCaption(h, "Label4", {3150, 0, 450, 270}, "Page");
    Section& d = detail();
    // The number column starts at 990, inside the 1800-wide caption, so the value prints after the
    // caption's "Number" text.
    column(d, "txtRelateToNumber", {990, 0, 900, 270}, "RelateToNumber");
    column(d, "txtRelateToBook", {2070, 0, 1080, 270}, "RelateToBook");
    column(d, "txtRelateToPage", {3150, 0, 630, 270}, "RelateToPage");
}

subRelateFromHd::subRelateFromHd() : RelationList(QStringLiteral("subRelateFromHd"), 4920) {
    Section& h = groupHeader(0);
    headingCaption(h, "Label2", {0, 0, 1980, 270}, "Relates From:  Number");
    headingCaption(h, "Label3", {2160, 0, 540, 270}, "Book");
    headingCaption(h, "Label4", {3330, 0, 450, 270}, "Page");
    Section& d = detail();
    column(d, "txtRNumber", {1260, 0, 810, 270}, "RNumber");
    column(d, "Field1", {2160, 0, 990, 270}, "RBook");
    column(d, "Field2", {3330, 0, 810, 270}, "RPage");
}

// The relation's columns by name: these queries run once for every row of a
// book, and a query that names its columns is kept prepared without asking
// the database whether its columns changed.
report::RowSource RelatesTo(const QString& number) {
    return report::RowSource::query(
        QStringLiteral("SELECT RNumber, RelateToBook, RelateToPage, RelateToNumber, RBook, RPage "
                       "FROM relateto WHERE RNumber = ? ORDER BY rowid"),
        {number});
}

// Every column is aliased to the names that RelatesTo uses, so both sources expose the same column
// set.
report::RowSource RelatesFrom(const QString& number) {
    return report::RowSource::query(
        QStringLiteral("SELECT r.RNumber AS RNumber, r.RelateToBook AS RelateToBook, r.RelateToPage AS RelateToPage, "
                       "r.RelateToNumber AS RelateToNumber, r.RBook AS RBook, r.RPage AS RPage "
                       "FROM relateto r WHERE r.RelateToNumber = ? AND EXISTS "
                       "(SELECT 1 FROM document d WHERE d.RNumber = r.RNumber) ORDER BY r.rowid"),
        {number});
}

}  // namespace orv
