/*
 * Builds the reception-number index for each period of a run. ReceptionIndexSelection turns the
 * dialog's parameters into one SQL query: either the documents in number order, or one row per
 * grantor or grantee name with the other side's first party and party count. rptIndex4 lays out a
 * landscape legal-size page. reportStart shows either the per-document sub-lists or the two flat
 * name fields, and sets the section heights to match. For each detail row, fetchData stores the
 * row's reception number, and format then reads it to feed the sub-lists or fill the name text.
 * BuildReceptionIndex runs this report once per period, and pdfIndex wraps it as the run that
 * Preview and Print start.
 */
#include "ReceptionIndex.h"

#include "PartyNameReports.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "platform/Database.h"
#include "rptLegalEdit.h"

namespace orv {

using report::Field;
using report::RowSource;
using report::Section;
using report::SubReport;

namespace {
// The right end of every rule across the header and the detail, 120 short of the 18660 print
// width.
const int kFull = 18540;
}

JournalQuery ReceptionIndexSelection(const ReportParams& p, const JournalPeriod& period) {
    IndexConditions c = IndexFilters(p, period, QStringLiteral("d"), QStringLiteral("d.RNumber"));
    // The subquery drops any document that has at least one location row, whichever listing is
    // chosen.
    if (p.chkExcludeDocsWithLegals) c.where << QStringLiteral("d.RNumber NOT IN (SELECT RNumber FROM location)");
    JournalQuery q;
    q.params = c.params;
    // Every option except 8 and 9 gives the plain document list; rowid breaks ties between equal
    // numbers in stored order.
    if (p.indexOption != 8 && p.indexOption != 9) {
        q.sql = QStringLiteral("SELECT d.* FROM document d WHERE ") + c.sql() +
                QStringLiteral(" ORDER BY d.RNumber, d.rowid");
        return q;
    }
    // Option 8 lists grantor names and takes its first party from the grantee table; option 9
    // swaps the two tables and the two column aliases.
    const bool grantors = p.indexOption == 8;
    const QString listed = grantors ? QStringLiteral("grantor") : QStringLiteral("grantee");
    const QString other = grantors ? QStringLiteral("grantee") : QStringLiteral("grantor");
    const QString listedAs = grantors ? QStringLiteral("Grantor") : QStringLiteral("Grantee");
    const QString otherAs = grantors ? QStringLiteral("Grantee") : QStringLiteral("Grantor");
    // The join yields one output row per listed name, so a document with three grantors appears
    // three times in a grantor listing. In the subquery, "o.Sort IS NULL" sorts rows with a null
    // Sort after all numbered ones. For example, grantees (NULL, "A"), (2, "B") and (1, "C") give
    // "C". The filter SQL is appended after arg(), so a percent sign inside it is never
    // substituted.
    q.sql = QStringLiteral(
                "SELECT d.*, n.Name AS %3, "
                "(SELECT o.Name FROM %2 o WHERE o.RNumber = d.RNumber ORDER BY o.Sort IS NULL, o.Sort, o.rowid "
                "LIMIT 1) AS %4, (SELECT COUNT(*) FROM %2 o WHERE o.RNumber = d.RNumber) AS OtherCount "
                "FROM document d JOIN %1 n ON n.RNumber = d.RNumber WHERE ")
                .arg(listed, other, listedAs, otherAs) +
            c.sql() + QStringLiteral(" ORDER BY n.Name, d.RNumber, n.rowid");
    return q;
}

// noLegals_ is fixed here from the option, so reportStart and format must agree with the query
// that ReceptionIndexSelection built for the same option.
rptIndex4::rptIndex4(const JournalHeading& h, Database& db, int option, QStringList extraCaptions)
    : Report(QStringLiteral("rptIndex4")),
      db_(db),
      option_(option),
      noLegals_(option == 8 || option == 9),
      captions_(std::move(extraCaptions)) {
    while (captions_.size() < 3) captions_ << QString();
    report::PageSetup& ps = pageSetup();
    ps.paper = QPageSize(QPageSize::Legal);
    ps.orientation = QPageLayout::Landscape;
    ps.margins = QMargins(400, 1000, 860, 200);
    ps.printWidth = 18660;

    Section& ph = pageHeader();
    auto label = [&](const char* name, QRect r, const QString& text, double points = 8,
                     bool bold = true) -> report::Label& {
        report::Label& l = ph.label(QString::fromLatin1(name), r, text);
        l.font = JournalFont(points, bold);
        return l;
    };
    ph.line(QStringLiteral("Line3"), {0, 180}, {kFull, 180});
    label("lblCounty", {0, 270, 5400, 270}, h.county, 10);
    label("Label1", {5400, 240, 7200, 330}, QStringLiteral("Reception Number Index Report"), 12).align =
        Qt::AlignHCenter;
    Field& criteria = ph.field(QStringLiteral("fldCriteria"), {12600, 270, 5940, 270});
    criteria.font = JournalFont(8);
    criteria.align = Qt::AlignRight;
    criteria.text = h.criteria;
    label("Label19", {0, 540, 450, 270}, QStringLiteral("Date"), 8, false);
    label("lblDate", {450, 540, 1350, 270}, h.date.mid(5), 8, false);
    label("lblTime", {1890, 540, 1800, 270}, h.time.mid(5), 8, false);
    label("lblRg1", {7200, 540, 1800, 270}, h.rangeFrom, 8, false).align = Qt::AlignRight;
    label("Label18", {9090, 540, 180, 270}, QStringLiteral("-"), 8, false);
    label("lblRg2", {9360, 540, 1800, 270}, h.rangeTo, 8, false);
    label("Label2", {16920, 540, 630, 270}, QStringLiteral("Page"), 8, false);
    ph.pageNumber(QStringLiteral("txtPageCount"), {17550, 540, 990, 270}).font = JournalFont(8);
    ph.line(QStringLiteral("Line1"), {0, 900}, {kFull, 900});
    label("Label3", {0, 990, 1170, 270}, QStringLiteral("Doc #"));
    label("Label4", {1170, 990, 1170, 270}, QStringLiteral("Rec Date"));
    label("Label5", {2340, 990, 2250, 270}, QStringLiteral("Type"));
    label("Label6", {4590, 990, 1440, 270}, QStringLiteral("Grantor"));
    label("Label7", {11160, 990, 1440, 270}, QStringLiteral("Grantee"));
    label("Label20", {17550, 990, 990, 270}, QStringLiteral("Amount")).align = Qt::AlignRight;
    // The legal captions over the legal rows, which start at 900.
    label("lblPin", {900, 1260, 1170, 270}, captions_.at(0));
    label("lblGeo", {2070, 1260, 1170, 270}, captions_.at(1));
    label("lblCos", {3240, 1260, 1170, 270}, captions_.at(2));
    label("Label14", {4410, 1260, 1080, 270}, QStringLiteral("City"));
    label("Label13", {5490, 1260, 1080, 270}, QStringLiteral("SubDiv"));
    label("Label11", {6570, 1260, 540, 270}, QStringLiteral("BLK"));
    label("Label12", {7110, 1260, 540, 270}, QStringLiteral("LOT"));
    label("Label8", {7650, 1260, 540, 270}, QStringLiteral("TWP"));
    label("Label9", {8190, 1260, 540, 270}, QStringLiteral("RGE"));
    label("Label10", {8730, 1260, 540, 270}, QStringLiteral("SEC"));
    label("Label15", {9270, 1260, 900, 270}, QStringLiteral("Legal"));
    ph.line(QStringLiteral("linHeaderEnd"), {0, 1530}, {kFull, 1530});

    Section& d = detail();
    auto field = [&](const char* name, QRect r, const char* column, const QString& format = {}) -> Field& {
        Field& f = d.field(QString::fromLatin1(name), r, column ? QString::fromLatin1(column) : QString(), format);
        f.font = JournalFont();
        return f;
    };
    field("Field3", {0, 90, 1170, 270}, "RNumber");
    field("txtRecDATE", {1170, 90, 1170, 270}, "RecDATE");
    field("txtTYPE", {2340, 90, 2250, 270}, "TYPE");
    // Each sub-report shares its place with a flat field drawn over it (SubReport1 with
    // fldGrantor, SubReport2 with fldGrantee); reportStart makes exactly one of each pair visible.
    d.subReport(QStringLiteral("SubReport1"), {4620, 90, 6480, 270});
    field("fldGrantor", {4620, 90, 6360, 270}, nullptr);
    d.subReport(QStringLiteral("SubReport2"), {11160, 90, 6420, 270});
    field("fldGrantee", {11160, 90, 6360, 270}, nullptr);
    Field& consider = field("txtConsider", {17550, 90, 990, 270}, "Consider", QStringLiteral("$###,##0.00;; \\"));
    consider.money = true;
    consider.align = Qt::AlignRight;
    // The legal rows sit on a second detail line starting at x 900, under the legal captions of
    // the page header.
    d.subReport(QStringLiteral("SubReport3"), {900, 360, 17730, 270});
    d.line(QStringLiteral("Line5"), {0, 630}, {kFull, 630});
}

// In a name listing the second detail line and the legal caption row are not used. The header's
// closing rule moves up 300 (from 1530 to 1230), the header shrinks from 1575 to 1175, and the
// detail shrinks from 660 to 330.
void rptIndex4::reportStart() {
    Section& d = detail();
    AttachNameList(d.get<SubReport>(QStringLiteral("SubReport1")), std::make_unique<rptGrantor>());
    AttachNameList(d.get<SubReport>(QStringLiteral("SubReport2")), std::make_unique<rptGrantee>());
    d.get<SubReport>(QStringLiteral("SubReport3")).setReport(std::make_unique<rptLegalEdit>(db_, true, captions_));
    for (const char* list : {"SubReport1", "SubReport2", "SubReport3"}) d.control(QString::fromLatin1(list)).visible = !noLegals_;
    d.get<Field>(QStringLiteral("fldGrantor")).visible = noLegals_;
    d.get<Field>(QStringLiteral("fldGrantee")).visible = noLegals_;
    Section& ph = pageHeader();
    report::Line& end = ph.get<report::Line>(QStringLiteral("linHeaderEnd"));
    const int y = noLegals_ ? 1230 : 1530;
    end.p1.setY(y);
    end.p2.setY(y);
    // The rule's bounding rectangle is moved along with its end points so that both agree.
    end.rect.moveTop(y);
    ph.height = noLegals_ ? 1175 : 1575;
    d.height = noLegals_ ? 330 : 660;
}

// format reads this stored number when it queries the sub-lists, so fetchData must run first for
// each row.
void rptIndex4::fetchData(const report::Row& row) { sCurrentRNumber = row.text(QStringLiteral("RNumber")); }

void rptIndex4::format(Section& s, const report::Row& row) {
    if (&s != &detail()) return;
    // Document mode: each detail row re-points the three sub-reports at that document's grantors,
    // grantees and legal rows.
    if (!noLegals_) {
        // Names in the order they were written; legal rows by Sort.
        const auto names = [&](const char* table) {
            return RowSource::query(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY rowid")
                                        .arg(QString::fromLatin1(table)),
                                    {sCurrentRNumber});
        };
        s.get<SubReport>(QStringLiteral("SubReport1")).setSource(names("grantor"));
        s.get<SubReport>(QStringLiteral("SubReport2")).setSource(names("grantee"));
        s.get<SubReport>(QStringLiteral("SubReport3")).setSource(DocumentLegals(sCurrentRNumber));
        return;
    }
    // OtherCount counts the other side's parties, and only the first is shown. For example, in a
    // grantor listing (option 8) of a document with grantees X and Y, the grantee prints as "X
    // (more...)".
    const bool more = row.value(QStringLiteral("OtherCount")).toLongLong() >= 2;
    QString grantor = row.text(QStringLiteral("Grantor")), grantee = row.text(QStringLiteral("Grantee"));
    if (more && option_ == 8) grantee += kMore;
    if (more && option_ == 9) grantor += kMore;
    s.get<Field>(QStringLiteral("fldGrantor")).text = grantor;
    s.get<Field>(QStringLiteral("fldGrantee")).text = grantee;
}

IndexPages BuildReceptionIndex(const ReportParams& p) {
    // The lambda builds a new report for each period it receives, with the extra legal captions
    // read from the data connection each time.
    return BuildIndexPages(p, [&](const JournalPeriod& period) {
        Database& db = run().cnData;
        rptIndex4 report(IndexHeading(p, kReceptionIndexTitle), db, p.indexOption, ExtraLegalCaptions(db));
        const JournalQuery q = ReceptionIndexSelection(p, period);
        report.setSource(RowSource::query(q.sql, q.params));
        return report.run(ReportServices());
    });
}

PeriodRefusal pdfIndex(const ReportParams& p, QWidget* owner) {
    return RunIndexReport(p, owner, [&] { return BuildReceptionIndex(p); }, kReceptionIndexPreviewKey,
                          kReceptionIndexTitle);
}

}  // namespace orv
