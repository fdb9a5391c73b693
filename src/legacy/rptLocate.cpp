/*
 * Lays out the locate printout as a banded report grouped by document number and fills the fields
 * the row source does not give. fetchData() keeps the row's document number. format() then clears
 * the previous row's values, sets book and page, looks up the party names and the first location
 * on the database by that number, and shows the location fields only when a location exists.
 * rptLocateLegal is a separate one-line layout of a location's values, bound straight to its
 * columns.
 */
#include "legacy/rptLocate.h"

#include "locate/LocatePrintout.h"
#include "platform/Database.h"

namespace orv::legacy {

using report::Field;
using report::Label;
using report::Section;

namespace {

// These names serve both as detail field names and as the SQL aliases in format(), so one loop
// clears them and one fills them.
const char* const kLegalFields[] = {"city", "subdivision", "block", "lot", "twp", "rge", "sec", "legal"};

}  // namespace

rptLocate::rptLocate(const Database& db, const LocateHeading& h)
    : report::Report(QStringLiteral("Fee & Reception Edit Report")), db_(db), searchType_(h.searchType) {
    pageSetup().paper = QPageSize(QPageSize::Letter);
    pageSetup().orientation = QPageLayout::Landscape;
    pageSetup().margins = QMargins(400, 800, 860, 200);
    pageSetup().printWidth = 14490;

    Section& head = pageHeader();
    const locate::PrintoutHeading top =
        locate::MakeHeading(h.printReports, h.searchType, h.county, h.now, locate::GridText{});
    locate::AddPageHeading(head, top, QStringLiteral("Locate"), 14400, 13320);
    // The record count given with the heading.
    head.get<Label>(QStringLiteral("rcnt")).caption = h.count;
    auto label = [&](const char* name, QRect r, const QString& text) { locate::AddHeadingLabel(head, name, r, text); };
    // A Grantee search puts grantees in the first name column and grantors in the second.
    const bool swap = h.searchType == QLatin1String("Grantee");
    label("Label3", {0, 900, 630, 270}, QStringLiteral("Doc #"));
    label("Label6", {810, 900, 900, 270}, swap ? QStringLiteral("Grantee") : QStringLiteral("Grantor"));
    label("Label7", {4230, 900, 900, 270}, swap ? QStringLiteral("Grantor") : QStringLiteral("Grantee"));
    // The recording date's caption takes the room up to "Book": at 810 twips
    // a face standing in for Franklin Gothic Medium left only "Rec" of it.
    label("Label4", {7560, 900, 990, 270}, QStringLiteral("Rec Date "));
    label("Label22", {8550, 900, 540, 270}, QStringLiteral("Book"));
    label("Label23", {9180, 900, 630, 270}, QStringLiteral("Page"));
    label("Label5", {9810, 900, 720, 270}, QStringLiteral("Type"));
    label("Label31", {11700, 900, 630, 270}, QStringLiteral("Notes"));
    label("Label14", {2790, 1260, 630, 270}, QStringLiteral("City"));
    label("Label24", {4410, 1260, 810, 270}, QStringLiteral("SubDiv"));
    label("Label25", {6210, 1260, 540, 270}, QStringLiteral("BLK"));
    label("Label26", {6750, 1260, 450, 270}, QStringLiteral("LOT"));
    label("Label27", {7350, 1260, 540, 270}, QStringLiteral("TWP"));
    label("Label28", {7920, 1260, 540, 270}, QStringLiteral("RGE"));
    label("Label29", {8490, 1260, 420, 270}, QStringLiteral("SEC"));
    label("Label30", {8910, 1260, 630, 270}, QStringLiteral("Legal"));
    head.line(QStringLiteral("Line2"), {0, 1530}, {14400, 1530});

    // Grouping on RNumber gives each document a footer rule beneath its rows.
    addGroup(QStringLiteral("RNumber")).height = 15;
    Section& footer = groupFooter(0);
    footer.height = 75;
    footer.line(QStringLiteral("Line5"), {0, 0}, {14400, 0});

    // The legal line's lot is wide enough for a five-digit lot; township,
    // range and section follow it.
    Section& d = detail();
    // Room for two 270-high lines, names above and location below.
    d.height = 555;
    const struct {
        const char* name;
        const char* column;   // empty: written for each row
        int left, top, width;
    } fields[] = {
        {"Field3", "RNumber", 0, 0, 810},     {"name1", "", 810, 0, 3420},        {"name2", "", 4230, 0, 3330},
        {"txtRecDATE", "RecDATE", 7560, 0, 1170}, {"txtRBook", "", 8730, 0, 720}, {"txtRPage", "", 9450, 0, 540},
        {"txtTYPE", "TYPE", 9990, 0, 1710},   {"txtNotes", "Notes", 11700, 0, 2610},
        {"city", "", 2790, 270, 1530},        {"subdivision", "", 4410, 270, 1800}, {"block", "", 6300, 270, 450},
        {"lot", "", 6750, 270, 540},          {"twp", "", 7350, 270, 540},        {"rge", "", 7920, 270, 540},
        {"sec", "", 8490, 270, 360},          {"legal", "", 8910, 270, 5400},
    };
    // Every field is 270 high in regular 8.5-point; fields with an empty column get their text in
    // format().
    for (const auto& f : fields)
        d.field(QLatin1String(f.name), {f.left, f.top, f.width, 270}, QLatin1String(f.column)).font =
            locate::PrintoutFont(8.5, false);
    // No page footer prints.
    pageFooter().height = 0;
}

// This number drives every lookup in format().
void rptLocate::fetchData(const report::Row& row) { number_ = row.text(QStringLiteral("RNumber")); }

void rptLocate::format(Section& s, const report::Row& row) {
    if (&s != &detail()) return;
    auto field = [&](const char* name) -> Field& { return s.get<Field>(QLatin1String(name)); };
    // Nothing of the row before stays.
    for (const char* name : {"name1", "name2", "txtRBook", "txtRPage"}) field(name).text.clear();
    for (const char* name : kLegalFields) {
        field(name).text.clear();
        // The location fields start hidden, so a document without a location shows none of them.
        field(name).visible = false;
    }

    // Book and page: the columns RBook and RPage, or BOOK and PAGE where the
    // search names them so.
    auto either = [&](const char* a, const char* b) {
        // The first column wins whenever the row has it, even when its value is empty.
        return row.has(QLatin1String(a)) ? row.text(QLatin1String(a)) : row.text(QLatin1String(b));
    };
    field("txtRBook").text = either("RBook", "BOOK");
    field("txtRPage").text = either("RPage", "PAGE");

    const bool grantee = searchType_ == QLatin1String("Grantee");
    const QString firstTable = grantee ? QStringLiteral("grantee") : QStringLiteral("grantor");
    const QString secondTable = grantee ? QStringLiteral("grantor") : QStringLiteral("grantee");
    auto firstParty = [&](const QString& table) {
        // Only the party with Sort 1 is used, the earliest by rowid on a tie; when there is none,
        // the name is empty.
        const Row r = db_.first(
            QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1").arg(table),
            {number_});
        return r.isEmpty() ? QString() : text(r, QStringLiteral("Name"));
    };
    // For Grantor and Grantee searches, the row's own Name is the party found; other search types
    // take the first grantor.
    if (grantee || searchType_ == QLatin1String("Grantor")) field("name1").text = row.text(QStringLiteral("Name"));
    else field("name1").text = firstParty(firstTable);
    // The second column always shows the other table's first party.
    field("name2").text = firstParty(secondTable);

    // Only the location with Sort 1 is shown, and its aliases match kLegalFields.
    const Row place = db_.first(QStringLiteral("SELECT City AS city, Subdivision AS subdivision, Block AS block, "
                                               "Lot AS lot, Twp AS twp, Rge AS rge, Sec AS sec, Legal AS legal "
                                               "FROM location WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1"),
                                {number_});
    // Without a location, the legal fields stay blank and hidden.
    if (place.isEmpty()) return;
    for (const char* name : kLegalFields) {
        field(name).visible = true;
        field(name).text = text(place, QLatin1String(name));
    }
}

// Lays out one line of location values with no header or footer, each field bound to its column.
rptLocateLegal::rptLocateLegal() : report::Report(QStringLiteral("ActiveReport5")) {
    // The line is wider than a portrait page: it prints across a landscape
    // one, its lot wide enough for five digits and the long description
    // ending inside the page.
    pageSetup().paper = QPageSize(QPageSize::Letter);
    pageSetup().orientation = QPageLayout::Landscape;
    // Narrower side margins than rptLocate, with a print width of 15120 for the wide line.
    pageSetup().margins = QMargins(360, 1440, 360, 1440);
    pageSetup().printWidth = 15120;
    pageHeader().height = 0;
    pageFooter().height = 0;
    Section& d = detail();
    d.height = 285;
    const struct {
        const char* name;
        const char* column;
        int left, width;
    } fields[] = {
        {"txtPin", "Pin", 0, 1230},          {"txtGeo", "Geo", 1240, 1260},
        {"txtCoS", "CoS", 2520, 1230},       {"Field9", "City", 3690, 1170},
        {"txtSubdivision", "Subdivision", 4860, 1440}, {"txtBlock", "Block", 6570, 450},
        {"Field10", "Lot", 7020, 540},       {"Field11", "Twp", 7560, 540},
        {"Field12", "Rge", 8100, 540},       {"Field13", "Sec", 8640, 360},
        {"Field14", "Legal", 9000, 3510},    {"txtlegalLong", "legalLong", 12510, 2610},
    };
    for (const auto& f : fields)
        d.field(QLatin1String(f.name), {f.left, 0, f.width, 270}, QLatin1String(f.column)).font =
            locate::PrintoutFont(8.5, false);
}

}  // namespace orv::legacy
