/*
 * Fills a journal's heading values from the dialog's values and the clock. Lays out the landscape
 * page and the page-header band that prints the heading: rules, county, title, criteria, date,
 * time, range, page number, the ten fee captions and a Total caption. Positions and sizes are in
 * twips. The right-hand block of criteria, range and page number starts 4500 twips in from
 * `fullWidth`. Each fee caption gets a font shrunk until its widest word fits the column.
 */
#include "JournalHeading.h"

#include "core/Format.h"
#include "platform/report/TwipMetrics.h"

namespace orv {

using report::Section;

JournalHeading JournalHeading::from(const ReportParams& p, const QDateTime& now, QString title, QString county) {
    JournalHeading h;
    h.title = std::move(title);
    h.county = std::move(county);
    h.criteria = p.sReportCriteria;
    h.date = QStringLiteral("Date ") + ShortDate(now.date());
    h.time = QStringLiteral("Time ") + Format(QVariant(now.time()), QStringLiteral("hh:mm AM/PM"));
    h.rangeFrom = p.Text1;
    h.rangeTo = p.Text2;
    // A start number replaces the dates in the shown range even when NumberEnd is empty, so the
    // heading then shows an empty end.
    if (!p.NumberStart.isEmpty()) {
        h.rangeFrom = p.NumberStart;
        h.rangeTo = p.NumberEnd;
    }
    return h;
}

QFont JournalFont(double points, bool bold) {
    QFont f(QStringLiteral("Franklin Gothic Medium"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont CaptionFont(const QString& caption, int width, const report::TwipMetrics& metrics) {
    // Two lines of the caption's words show in its box; a word wider than
    // the column would run into the next caption, so the caption takes a
    // smaller size, down to 5.5 points.
    QFont f = JournalFont(7);
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Tries 7, 6.5, 6 and 5.5 points and stops at the first size where every word fits. If none
    // fits, the font stays at 5.5, the last size set, and the word still overflows.
    for (double pt = 7; pt >= 5.5; pt -= 0.5) {
        f.setPointSizeF(pt);
        bool fits = true;
        for (const QString& w : words)
            if (metrics.width(w, f) > width) fits = false;
        if (fits) break;
    }
    return f;
}

void SetJournalPage(report::PageSetup& page, bool legal) {
    page.paper = QPageSize(legal ? QPageSize::Legal : QPageSize::Letter);
    page.orientation = QPageLayout::Landscape;
    page.margins = QMargins(400, 1000, 860, 200);
    page.printWidth = legal ? 18690 : 14580;
}

void BuildJournalHeader(Section& s, const JournalHeading& h, const FeeColumns& cols, int fullWidth, int captionTop) {
    auto font = [](report::Control& c, double pt = 8, bool bold = false) { c.font = JournalFont(pt, bold); };
    s.line(QStringLiteral("Line3"), {0, 180}, {fullWidth, 180});
    font(s.label(QStringLiteral("lblCounty"), {180, 270, 2700, 270}, h.county), 10, true);
    auto& title = s.label(QStringLiteral("Label1"), {4995, 270, 4410, 360}, h.title);
    font(title, 12, true);
    title.align = Qt::AlignHCenter;
    auto& crit = s.field(QStringLiteral("fldCriteria"), {fullWidth - 4500, 270, 4440, 270});
    crit.text = h.criteria;
    font(crit);
    font(s.label(QStringLiteral("lblDate"), {180, 540, 2700, 270}, h.date));
    font(s.label(QStringLiteral("lblTime"), {2970, 540, 1890, 270}, h.time));
    // With fullWidth 14400, r is 9900: the range start sits at 9900, the dash at 11250, the range
    // end at 11610, "Page" at 13050 and the page number at 13590, ending at 14310.
    const int r = fullWidth - 4500;
    font(s.label(QStringLiteral("lblRg1"), {r, 540, 1260, 270}, h.rangeFrom));
    font(s.label(QStringLiteral("Label18"), {r + 1350, 540, 270, 270}, QStringLiteral("-")));
    font(s.label(QStringLiteral("lblRg2"), {r + 1710, 540, 1260, 270}, h.rangeTo));
    font(s.label(QStringLiteral("Label2"), {r + 3150, 540, 540, 270}, QStringLiteral("Page")));
    font(s.pageNumber(QStringLiteral("txtPageCount"), {r + 3690, 540, 720, 270}));
    s.line(QStringLiteral("Line1"), {0, 900}, {fullWidth, 900});
    report::TwipMetrics metrics;
    // Labels lblChrg1 to lblChrg10 sit at cols.left(n). A heading whose caption list is shorter
    // than ten falls back to "Chrg1" for the missing ones.
    for (int n = 1; n <= 10; ++n) {
        const QString caption = h.captions.value(n - 1, QStringLiteral("Chrg1"));
        auto& l = s.label(QStringLiteral("lblChrg%1").arg(n), {cols.left(n), captionTop, cols.width, kCaptionHeight},
                          caption);
        l.font = CaptionFont(caption, cols.width, metrics);
        l.align = Qt::AlignRight;
    }
    auto& total = s.label(QStringLiteral("Label20"), {cols.totalLeft, captionTop, cols.totalWidth, 270}, QStringLiteral("Total"));
    font(total);
    total.align = Qt::AlignRight;
    s.line(QStringLiteral("Line2"), {0, 1530}, {fullWidth, 1530});
}

}  // namespace orv
