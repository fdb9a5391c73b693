/*
 * Builds the two small relation sub-reports that index rows embed. Both share one layout: a
 * zero-height group header with the column captions, a 270-twip detail line, and a bold mark (T or
 * F) at x 2610. RelatesToRows and RelatesFromRows load those same rows at once, so a parent can
 * size its band by them.
 */
#include "IndexRelations.h"

#include "JournalHeading.h"
#include "RelationReports.h"
#include "core/ReportRun.h"

namespace orv {

using report::Section;

namespace {

const QString kEdit = QStringLiteral("Edit");

// Page header and footer are removed, and one unnamed group is added whose header and footer have
// no height, so the captions take no space.
void relationLayout(report::Report& r, int width) {
    r.pageSetup().printWidth = width;
    r.pageHeader().height = 0;
    r.pageFooter().height = 0;
    Section& h = r.addGroup(QString());
    h.height = 0;
    r.groupFooter(0).height = 0;
    auto caption = [&](const char* name, QRect rect, const char* text) {
        h.label(QString::fromLatin1(name), rect, QString::fromLatin1(text)).font = JournalFont(8, true);
    };
    caption("Label2", {0, 0, 900, 270}, "Number");
    caption("Label3", {900, 0, 540, 270}, "Book");
    caption("Label4", {1440, 0, 450, 270}, "Page");
    r.detail().height = 270;
}

void column(Section& d, const char* name, QRect rect, const char* bound) {
    d.field(QString::fromLatin1(name), rect, QString::fromLatin1(bound)).font = JournalFont();
}

// The mark has the same name and place in both reports; only its letter differs, giving the
// relation's direction.
void mark(Section& d, const char* letter) {
    d.label(QStringLiteral("Label1"), {2610, 0, 180, 270}, QString::fromLatin1(letter)).font = JournalFont(8, true);
}

}  // namespace

subRelate::subRelate(QString headingMode) : Report(QStringLiteral("subRelate")), mode_(std::move(headingMode)) {
    relationLayout(*this, 3405);
    Section& h = groupHeader(0);
    h.label(QStringLiteral("Label5"), {2070, 0, 720, 270}, QStringLiteral("To")).font = JournalFont(8, true);
    h.visible = mode_ == kEdit;
    Section& d = detail();
    column(d, "txtRelateToNumber", {0, 0, 900, 270}, "RelateToNumber");
    column(d, "txtRelateToBook", {900, 0, 1080, 270}, "RelateToBook");
    column(d, "txtRelateToPage", {1980, 0, 630, 270}, "RelateToPage");
    mark(d, "T");
}

// The caption is renamed on every row, and the header is hidden once a non-empty row arrives; an
// empty row leaves it as it was.
void subRelate::fetchData(const report::Row& row) {
    Section& h = groupHeader(0);
    h.get<report::Label>(QStringLiteral("Label5")).caption = QStringLiteral("Relates");
    if (!row.isEmpty()) h.visible = false;
}

void subRelate::format(Section& s, const report::Row&) {
    // Outside Edit mode, the header is hidden again whenever a detail line is formatted.
    if (&s == &detail() && mode_ != kEdit) groupHeader(0).visible = false;
}

subRelateFrom::subRelateFrom() : Report(QStringLiteral("subRelateFrom")) {
    relationLayout(*this, 3060);
    groupHeader(0).label(QStringLiteral("Label5"), {2070, 0, 720, 270}, QStringLiteral("Relates")).font =
        JournalFont(8, true);
    Section& d = detail();
    column(d, "txtRNumber", {0, 0, 810, 270}, "RNumber");
    column(d, "Field1", {900, 0, 810, 270}, "RBook");
    column(d, "Field2", {1710, 0, 810, 270}, "RPage");
    mark(d, "F");
}

// The header is hidden on every fetched row, so subRelateFrom never shows its captions once it has
// rows.
void subRelateFrom::fetchData(const report::Row&) { groupHeader(0).visible = false; }

// Both functions run the query at once and return the rows as a list.
QList<report::Row> RelatesToRows(const QString& number) { return RelatesTo(number).load(ReportServices()); }

QList<report::Row> RelatesFromRows(const QString& number) { return RelatesFrom(number).load(ReportServices()); }

}  // namespace orv
