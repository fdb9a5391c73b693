/*
 * Lays out the older index book as a banded report and fills it row by row. The constructor places
 * every heading label, detail field, sub-report and rule. reportStart() gives the sub-reports
 * their designs and resets the letter tracking. fetchData() records each row's document number and
 * sort place and sets per-row visibility and letter page breaks. format() then builds the detail's
 * sub-report sources from those recorded values and moves the group footer's rule. Because format
 * reads number_ and sort_, the row's fetchData has to run first.
 */
#include "legacy/rptIndex6.h"

#include "core/Format.h"
#include "legacy/IndexSubReports.h"
#include "locate/LocatePrintout.h"
#include "platform/Database.h"
#include "reports/IndexBook.h"

namespace orv::legacy {

using report::Field;
using report::Label;
using report::Line;
using report::RowSource;
using report::Section;
using report::SubReport;

namespace {

// Every font comes from the locate printout's font; the defaults give the detail's 8.5-point
// regular text.
QFont font(double points = 8.5, bool bold = false) { return locate::PrintoutFont(points, bold); }

}  // namespace

bool Index6ShowsFileNumber(const QVariant& fileNo) {
    // A Null file number shows. Any other value shows only when its trimmed text parses as Money
    // with nonzero units, so "0" or " 0.00 " hides it.
    if (fileNo.isNull()) return true;
    const std::optional<Money> n = Money::parse(fileNo.toString().trimmed());
    return n && n->units() != 0;
}

rptIndex6::rptIndex6(Database& db, const Index6Heading& h)
    : report::Report(QStringLiteral("Index Report")), db_(db), p_(h.printReports), mode_(h.relationMode) {
    pageSetup().paper = QPageSize(QPageSize::Letter);
    // Landscape letter, so the 14400-wide rules and labels fit inside printWidth 14490.
    pageSetup().orientation = QPageLayout::Landscape;
    pageSetup().margins = QMargins(400, 800, 860, 200);
    pageSetup().printWidth = 14490;

    // The headings: dates, or the numbers from a start number on; the
    // name columns as the sort lists them.
    const bool grantees = ListsGrantees(p_.indexOption);
    // A non-empty start number switches the range labels from Text1 and Text2 to the start and end
    // numbers.
    const bool numbers = !p_.NumberStart.isEmpty();
    Section& ph = pageHeader();
    // A height of 1455 leaves room for the lowest rule at 1440.
    ph.height = 1455;
    const struct {
        const char* name;
        QRect rect;
        QString text;
        double points;
        Qt::Alignment align;
    } labels[] = {
        {"Label1", {4995, 270, 4410, 360}, IndexTitle(p_), 14.5, Qt::AlignHCenter},
        {"lblCounty", {180, 270, 2700, 270}, h.county, 10, Qt::AlignHCenter},
        {"Label2", {13140, 540, 540, 270}, QStringLiteral("Page"), 8.5, Qt::AlignLeft},
        {"Label3", {7380, 900, 630, 270}, QStringLiteral("Doc #"), 8.5, Qt::AlignLeft},
        {"Label5", {5850, 900, 630, 270}, QStringLiteral("Type"), 8.5, Qt::AlignLeft},
        {"Label6", {0, 1170, 900, 270}, grantees ? QStringLiteral("Grantee") : QStringLiteral("Grantor"), 8.5,
         Qt::AlignLeft},
        {"Label7", {2880, 1170, 900, 270}, grantees ? QStringLiteral("Grantor") : QStringLiteral("Grantee"), 8.5,
         Qt::AlignLeft},
        {"Label8", {9810, 1170, 900, 270}, QStringLiteral("RecDate"), 8.5, Qt::AlignLeft},
        {"Label9", {8820, 1170, 810, 270}, QStringLiteral("Consider"), 8.5, Qt::AlignLeft},
        {"Label10", {10260, 900, 900, 270}, QStringLiteral("DocDate"), 8.5, Qt::AlignLeft},
        {"Label11", {8550, 900, 900, 270}, QStringLiteral("Book"), 8.5, Qt::AlignLeft},
        {"Label12", {9720, 900, 450, 270}, QStringLiteral("Page"), 8.5, Qt::AlignLeft},
        {"Label13", {7920, 1170, 630, 270}, QStringLiteral("FileNo"), 8.5, Qt::AlignLeft},
        {"Label14", {5850, 1170, 900, 270}, QStringLiteral("Desc"), 8.5, Qt::AlignLeft},
        {"Label15", {10890, 1170, 810, 270}, QStringLiteral("RecTime"), 8.5, Qt::AlignLeft},
        {"lblRg1", {9630, 540, 1530, 180}, numbers ? p_.NumberStart : p_.Text1, 8.5, Qt::AlignRight},
        {"Label18", {11250, 540, 180, 180}, QStringLiteral("-"), 8.5, Qt::AlignHCenter},
        {"lblRg2", {11520, 540, 1440, 180}, numbers ? p_.NumberEnd : p_.Text2, 8.5, Qt::AlignLeft},
        {"lblDate", {180, 540, 2700, 270}, locate::HeadingDate(h.now), 8.5, Qt::AlignHCenter},
        {"lblTime", {2970, 540, 1710, 270}, locate::HeadingTime(h.now), 8.5, Qt::AlignHCenter},
        {"Label20", {12150, 900, 720, 270}, QStringLiteral("RelsdBy"), 8.5, Qt::AlignLeft},
        {"Label21", {12510, 1170, 630, 270}, QStringLiteral("Book"), 8.5, Qt::AlignLeft},
        {"Label22", {13590, 1170, 450, 270}, QStringLiteral("Page"), 8.5, Qt::AlignLeft},
        {"Label23", {11700, 1170, 720, 270}, QStringLiteral("Relates"), 8.5, Qt::AlignLeft},
        {"lblDept", {2970, 270, 1710, 270},
         p_.Department.isEmpty() ? QString() : p_.Department + QStringLiteral(" Dept"), 10, Qt::AlignHCenter},
    };
    // All heading labels are bold, each at its own point size.
    for (const auto& l : labels) {
        Label& label = ph.label(QLatin1String(l.name), l.rect, l.text);
        label.font = font(l.points, true);
        label.align = l.align;
    }
    ph.pageNumber(QStringLiteral("txtPageCount"), {13770, 540, 450, 270}).font = font(8.5, true);
    // Three full-width rules: one above the title, one between the two caption rows and one under
    // the captions.
    for (const auto& [name, y] : {std::pair{"Line3", 180}, {"Line1", 900}, {"Line2", 1440}})
        ph.line(QLatin1String(name), {0, y}, {14400, y});

    // This group's footer only carries the rule Line5, whose height format() moves for each row.
    addGroup(QString()).height = 360;
    Section& gf = groupFooter(0);
    gf.height = 60;
    gf.line(QStringLiteral("Line5"), {0, 0}, {14130, 0});

    Section& d = detail();
    // A height of 915 holds the three 270-high lines at 0, 270 and 540, with Notes free to grow.
    d.height = 915;
    const struct {
        const char* name;
        const char* column;
        QRect rect;
        const char* format;
    } fields[] = {
        {"txtNAME", "NAME", {0, 0, 2880, 270}, ""},
        {"txtTYPE", "TYPE", {5850, 0, 1440, 270}, ""},
        {"txtUCCDesc", "UCCDesc", {5850, 270, 2070, 270}, ""},
        // One line high, so that it grows with its text.
        {"Notes", "Notes", {5850, 540, 5580, 270}, ""},
        {"Field3", "RNumber", {7380, 0, 1080, 270}, ""},
        {"txtFileNo", "FileNo", {7920, 270, 900, 270}, ""},
        {"txtRBook", "RBook", {8550, 0, 1080, 270}, ""},
        {"txtConsider", "Consider", {8820, 270, 900, 270}, "$#,##0.00;; \\"},
        {"txtRPage", "RPage", {9630, 0, 630, 270}, ""},
        {"txtRecDATE", "RecDATE", {9720, 270, 1080, 270}, ""},
        {"txtDATE", "DATE", {10260, 0, 1080, 270}, ""},
        {"txtTime", "Time", {10800, 270, 810, 270}, "h:mm AM/PM"},
        {"txtReleasedBy", "ReleasedBy", {12150, 0, 900, 270}, ""},
    };
    for (const auto& f : fields) {
        Field& field = d.field(QLatin1String(f.name), f.rect, QLatin1String(f.column), QLatin1String(f.format));
        field.font = font();
    }
    // Consider is marked as money, matching the money column the row source supplies.
    d.get<Field>(QStringLiteral("txtConsider")).money = true;
    Field& notes = d.get<Field>(QStringLiteral("Notes"));
    notes.canGrow = true;
    // Notes print only when the Notes option is ticked.
    notes.visible = p_.chkIndexNotes;
    // These only place the sub-reports; their designs come in reportStart() and their rows in
    // format().
    d.subReport(QStringLiteral("SubReport4"), {0, 270, 2880, 270});
    d.subReport(QStringLiteral("SubReport2"), {2970, 0, 2790, 360});
    d.subReport(QStringLiteral("SubReport3"), {11610, 270, 2790, 270});
    d.subReport(QStringLiteral("subRelateFrom"), {11610, 540, 2790, 270});
    // The "R" shows only on rows with a releasing document, as fetchData() decides.
    d.label(QStringLiteral("lblRel"), {14220, 0, 180, 270}, QStringLiteral("R")).font = font();

    Section& pf = pageFooter();
    pf.height = 270;
    // The footer's letter caption is filled in format() from the page header's row when letter
    // breaks are on.
    Label& letter = pf.label(QStringLiteral("lblLetter"), {6890, 0, 620, 270});
    letter.font = font(12, true);
    letter.align = Qt::AlignHCenter;
}

void rptIndex6::reportStart() {
    Section& d = detail();
    // The own side's names go under the name and the other side's beside it, with relates-to and
    // relates-from to the right. Each run attaches fresh designs.
    AttachNameList(d.get<SubReport>(QStringLiteral("SubReport2")), rptGranteeIndex());
    d.get<SubReport>(QStringLiteral("SubReport3")).setReport(std::make_unique<subRelateIndex>(mode_));
    d.get<SubReport>(QStringLiteral("subRelateFrom")).setReport(std::make_unique<subRelateFromIndex>());
    AttachNameList(d.get<SubReport>(QStringLiteral("SubReport4")), rptGrantorIndex());
    // With the letter cleared, the first row never breaks a page.
    letter_.clear();
    d.newPage = report::NewPage::None;
}

void rptIndex6::fetchData(const report::Row& row) {
    number_ = row.text(QStringLiteral("RNumber"));
    sort_ = row.value(QStringLiteral("Sort"));
    Section& d = detail();
    const QVariant releasedBy = row.value(QStringLiteral("ReleasedBy"));
    // A Null or empty ReleasedBy hides the "R".
    d.get<Label>(QStringLiteral("lblRel")).visible = !releasedBy.isNull() && !releasedBy.toString().isEmpty();
    d.get<Field>(QStringLiteral("txtFileNo")).visible = Index6ShowsFileNumber(row.value(QStringLiteral("FileNo")));
    if (!p_.chkLetter) return;
    // The first row's letter is remembered; each new first letter starts a page.
    d.newPage = report::NewPage::None;
    const QString letter = row.text(QStringLiteral("Name")).left(1).toUpper();
    // A row with an empty name neither breaks nor changes letter_, so the next row is compared
    // with the letter before it.
    if (letter.isEmpty()) return;
    if (!letter_.isEmpty() && letter != letter_) d.newPage = report::NewPage::Before;
    letter_ = letter;
}

void rptIndex6::format(Section& s, const report::Row& row) {
    if (&s == &pageHeader()) {
        // The footer letter is the upper-cased initial of the row given with the page header.
        if (p_.chkLetter)
            pageFooter().get<Label>(QStringLiteral("lblLetter")).caption = row.text(QStringLiteral("Name")).left(1).toUpper();
        return;
    }
    if (&s != &detail()) return;
    // The other side's names, and the row's own side without the row.
    const bool grantees = ListsGrantees(p_.indexOption);
    const QString own = grantees ? QStringLiteral("grantee") : QStringLiteral("grantor");
    const QString other = grantees ? QStringLiteral("grantor") : QStringLiteral("grantee");
    // The other side lists every name of the document in Sort order, with rowid breaking ties.
    s.get<SubReport>(QStringLiteral("SubReport2"))
        .setSource(RowSource::query(QStringLiteral("SELECT * FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid").arg(other),
                                    {number_}));
    // The own side leaves out the row itself. IS NOT, unlike <>, still keeps names whose Sort is
    // Null when the row's Sort is not. Example: a grantor row with Sort 2 lists the grantors with
    // Sort 1 and 3 onwards.
    s.get<SubReport>(QStringLiteral("SubReport4"))
        .setSource(RowSource::query(
            QStringLiteral("SELECT * FROM %1 WHERE RNumber = ? AND Sort IS NOT ? ORDER BY Sort, rowid").arg(own),
            {number_, sort_}));
    s.get<SubReport>(QStringLiteral("SubReport3")).setSource(RelatesToIndexRows(number_));

    // What relates to the document: its list closes when there is none,
    // and the rule under the book moves up.
    report::Services services;
    services.db = &db_;
    services.format = [](const QVariant& v, const QString& mask) { return Format(v, mask); };
    // Relate-from rows are loaded here rather than by the sub-report, so their count can size the
    // layout.
    const QList<report::Row> from = RelatesFromIndexRows(number_).load(services);
    SubReport& f = s.get<SubReport>(QStringLiteral("subRelateFrom"));
    f.setSource(RowSource::rows(from));
    // A height of 0 collapses the list when it is empty.
    f.rect.setHeight(from.isEmpty() ? 0 : 270);
    Line& rule = groupFooter(0).get<Line>(QStringLiteral("Line5"));
    // The rule goes at 630 with no relate-from rows and at 900 with them.
    const int y = from.isEmpty() ? 630 : 900;
    rule.p1.setY(y);
    rule.p2.setY(y);
    rule.rect.moveTop(y);
}

}  // namespace orv::legacy
