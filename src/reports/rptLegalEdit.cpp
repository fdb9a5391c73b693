/*
 * Builds the legal-description listing of one document's location rows, together with two helpers.
 * ExtraLegalCaptions reads up to three caption overrides from options, and DocumentLegals returns
 * the document's location rows in Sort order. rptLegalEdit prints a caption line for the group and
 * a detail per row, plus a second line of Pin, Geo and CoS shown only when the document's first
 * location row can be read. format makes that decision once per document number and caches the
 * captions. reportStart reapplies the expanded width and clears the cache.
 */
#include "rptLegalEdit.h"

#include "JournalHeading.h"
#include "core/Settings.h"
#include "platform/Database.h"

namespace orv {

using report::Field;
using report::RowSource;
using report::Section;

namespace {
// The six second-line controls, hidden and flattened at the start of every detail, then shown
// together.
const char* kSecondLine[] = {"lblPin", "txtPin", "lblGeo", "txtGeo", "lblCos", "txtCoS"};
}

QStringList ExtraLegalCaptions(Database& db) {
    // These defaults are each replaced by option GRIDLBL1 to GRIDLBL3 when that row exists and its
    // OptVal is not Null. A failing lookup keeps the default.
    QStringList out{QStringLiteral("Pin"), QStringLiteral("Geo Code"), QStringLiteral("Cert of Serv")};
    for (int i = 0; i < 3; ++i) {
        try {
            const orv::Row o = OptionRow(db, QStringLiteral("GRIDLBL%1").arg(i + 1));
            if (!o.isEmpty() && !o.value(QStringLiteral("OptVal")).isNull()) out[i] = text(o, QStringLiteral("OptVal"));
        } catch (const DbError&) {
        }
    }
    return out;
}

RowSource DocumentLegals(const QString& number) {
    // Ordering by Sort, then rowid, matches the "first row" query format uses for the captions.
    return RowSource::query(QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY Sort, rowid"), {number});
}

rptLegalEdit::rptLegalEdit(Database& db, bool expanded, QStringList extraCaptions)
    : Report(QStringLiteral("rptLegalEdit")), db_(db), expanded_(expanded), captions_(std::move(extraCaptions)) {
    while (captions_.size() < 3) captions_ << QString();
    pageSetup().printWidth = 14400;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // Empty key: a single group whose header carries the captions.
    Section& h = addGroup(QString());
    h.height = 255;
    groupFooter(0).height = 0;
    auto caption = [&](const char* name, QRect r, const char* text) {
        h.label(QString::fromLatin1(name), r, QString::fromLatin1(text)).font = JournalFont(8, true);
    };
    caption("Label1", {0, 0, 360, 270}, "Lot");
    caption("Label2", {630, 0, 360, 270}, "Blk");
    caption("lblCity", {1080, 0, 900, 270}, "City");
    caption("Label3", {4740, 0, 1260, 300}, "Subdivision");
    caption("Label4", {9240, 0, 360, 300}, "Twp");
    caption("Label5", {9840, 0, 360, 300}, "Rge");
    caption("Label6", {10440, 0, 360, 300}, "Sec");
    caption("Label7", {10920, 0, 1140, 240}, "Legal");

    Section& d = detail();
    d.height = 345;
    auto field = [&](const char* name, QRect r, const char* column) -> Field& {
        Field& f = d.field(QString::fromLatin1(name), r, column ? QString::fromLatin1(column) : QString());
        f.font = JournalFont();
        return f;
    };
    field("Field10", {0, 0, 630, 270}, "Lot");
    field("txtBlock", {630, 0, 450, 270}, "Block");
    field("Field9", {1080, 0, 3660, 300}, "City");
    field("txtSubdivision", {4740, 0, 4500, 300}, "Subdivision");
    field("Field11", {9240, 0, 600, 300}, "Twp");
    field("Field12", {9840, 0, 600, 300}, "Rge");
    field("Field13", {10440, 0, 420, 300}, "Sec");
    field("Field14", {10920, 0, 3000, 300}, "Legal");
    // The second line: stored without height, given one by the detail step.
    field("lblPin", {0, 270, 1170, 0}, nullptr).font = JournalFont(8, true);
    field("txtPin", {1170, 270, 2340, 0}, "Pin");
    field("lblGeo", {3780, 270, 1170, 0}, nullptr).font = JournalFont(8, true);
    field("txtGeo", {4950, 270, 2520, 0}, "Geo");
    field("lblCos", {8100, 270, 1170, 0}, nullptr).font = JournalFont(8, true);
    field("txtCoS", {9270, 270, 2430, 0}, "CoS");
    // canGrow lets a long legal description take more lines.
    field("txtlegalLong", {0, 300, 13920, 300}, "legalLong").canGrow = true;
    applyWidth();
}

void rptLegalEdit::applyWidth() {
    // Nothing changes in the letter layout.
    if (!expanded_) return;
    pageSetup().printWidth = 18750;
    QRect& r = detail().get<Field>(QStringLiteral("txtlegalLong")).rect;
    r.setWidth(18000);
}

void rptLegalEdit::reportStart() {
    applyWidth();
    decidedFor_.clear();
    found_ = false;
}

void rptLegalEdit::fetchData(const report::Row&) {
    // The header's height and visibility are restored for each row, undoing what format hides for
    // an empty row.
    Section& h = groupHeader(0);
    h.height = 270;
    h.visible = true;
}

void rptLegalEdit::format(Section& s, const report::Row& row) {
    if (&s == &groupHeader(0)) {
        if (row.isEmpty()) s.visible = false;   // the document has no location rows
        return;
    }
    if (&s != &detail()) return;
    const QString number = row.text(QStringLiteral("RNumber"));
    // Reset for every detail, so a document with no readable first row does not keep the previous
    // document's second line.
    for (const char* name : kSecondLine) {
        Field& f = s.get<Field>(QString::fromLatin1(name));
        f.visible = false;
        f.rect.setHeight(0);
    }
    // The query runs only when the number changes, so consecutive rows of one document share one
    // lookup.
    if (number != decidedFor_) {
        // The captions follow the document's first row in Sort order.
        decidedFor_ = number;
        found_ = false;
        try {
            const orv::Rows first = db_.select(
                QStringLiteral("SELECT Pin, Geo, CoS FROM location WHERE RNumber = ? ORDER BY Sort, rowid LIMIT 1"), {number});
            if (!first.isEmpty()) {
                found_ = true;
                const orv::Row& f = first.first();
                auto captionFor = [&](const char* column, const QString& caption) {
                    const QVariant v = f.value(QString::fromLatin1(column));
                    // A Null value is not the empty text: it keeps the caption.
                    return (!v.isNull() && v.toString().isEmpty()) ? QString() : caption + QLatin1Char(':');
                };
                // For example, an empty-text Pin drops its caption, while a Null or "123" Pin
                // gives "Pin:".
                pinCaption_ = captionFor("Pin", captions_.at(0));
                geoCaption_ = captionFor("Geo", captions_.at(1));
                cosCaption_ = captionFor("CoS", captions_.at(2));
            }
        } catch (const DbError&) {
            // The second line stays hidden for this document.
        }
    }
    // If the lookup failed or found nothing, the second line stays hidden and the detail keeps its
    // size.
    if (!found_) return;
    for (const char* name : kSecondLine) {
        Field& f = s.get<Field>(QString::fromLatin1(name));
        f.visible = true;
        f.rect.setHeight(270);
    }
    // The long legal moves below the second line (270 to 540), and the detail grows to hold all
    // three lines.
    s.get<Field>(QStringLiteral("txtlegalLong")).rect.moveTop(540);
    s.height = 930;
    s.get<Field>(QStringLiteral("lblPin")).text = pinCaption_;
    s.get<Field>(QStringLiteral("lblGeo")).text = geoCaption_;
    s.get<Field>(QStringLiteral("lblCos")).text = cosCaption_;
}

}  // namespace orv
