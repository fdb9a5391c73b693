/*
 * Older certificate procedures that fetch certificates through SelectCertificates and work out
 * navigator captions and steps over the row vector. They also turn rows into grid text and draw
 * the grid or a certificate listing straight on a DirectPrinter. The query and navigator functions
 * only return values for the caller to show. The grid printout ends one job per copy, the listing
 * one job for all copies, and both kill the job on a failure.
 */
#include "legacy/CertificateProcedures.h"

#include <QLocale>

#include "core/Format.h"
#include "reports/PrintedRules.h"

namespace orv::legacy {

using print::DirectPrinter;
using print::End;
using print::Tab;

namespace {

const QString kCourier = QStringLiteral("Courier New");

// Times are shown with an empty fallback text.
EntryTexts entryTexts(const Certificate& c) {
    return {c.name,
            c.type,
            ShownDate(c.docDate),
            ShownTime(c.docTime, QString()),
            ShownDate(c.recDate),
            ShownTime(c.recTime, QString()),
            c.number};
}

void courier8(DirectPrinter& p) {
    p.setFontName(kCourier);
    p.setFontSize(8);
}

}  // namespace

OlderLocateResult OlderLocateQuery(Database& db, const CertCriteria& c) {
    OlderLocateResult r;
    // With criteria the rows come in name order, with rowid breaking ties; without criteria they
    // come in the table's own order.
    r.rows = SelectCertificates(db, c, HasCriteria(c) ? QStringLiteral(" ORDER BY Name, rowid")
                                                      : QStringLiteral(" ORDER BY rowid"));
    if (!r.rows.empty()) r.firstName = r.rows.front().name;
    return r;
}

OneNameResult QueryByOneName(Database& db, const QString& name) {
    OneNameResult r;
    CertCriteria exact;
    // An empty name leaves the criteria empty, so every certificate is returned.
    if (!name.isEmpty()) {
        exact.startName = name;
        exact.endName = name;
    }
    r.rows = SelectCertificates(db, exact, QStringLiteral(" ORDER BY Name, rowid"));
    if (!name.isEmpty() && r.rows.empty()) {
        r.noRecords = true;
        return r;
    }
    // An empty table has no last row to move to: nothing is current.
    if (!r.rows.empty()) r.current = int(r.rows.size()) - 1;
    return r;
}

Navigator SetUpNavigator(int recordCount) {
    Navigator n;
    n.countCaption = QString::number(recordCount);
    if (recordCount <= 0) {
        n.positionCaption = QStringLiteral("0");
        return n;
    }
    n.positionCaption = QStringLiteral("1");
    n.minimum = 1;
    n.maximum = recordCount;
    n.value = n.minimum;
    return n;
}

NavigatorStep ScrollToRecord(const std::vector<Certificate>& rows, int current, const QString& positionCaption,
                             int scrollValue) {
    NavigatorStep s;
    // A caption that is not a number reads as 0. With current 2, caption "3" and scroll value 5,
    // the step moves by 2 to row 4.
    const int p = positionCaption.trimmed().toInt();
    // A move before the first row or past the last stops there.
    const int n = int(rows.size());
    // -1 means before the first row and shows empty boxes; n means past the last row and leaves
    // the boxes unset.
    s.current = std::clamp(current + (scrollValue - p), -1, n);
    if (s.current < n) {
        s.boxes = EntryTexts{};
        if (s.current >= 0) s.boxes = entryTexts(rows[size_t(s.current)]);
    }
    s.positionCaption = QString::number(scrollValue);
    return s;
}

GridText ResultGridText(const std::vector<Certificate>& rows) {
    GridText g;
    g.headings = CertificateColumns();
    for (const Certificate& c : rows) g.rows << CertificateCells(c);
    return g;
}

report::Result PrintResultGrid(DirectPrinter& p, const GridText& grid, int copies) {
    // Headings beyond the 20 slots, and their cells, are not printed.
    const int columns = std::min<int>(int(grid.headings.size()), kGridColumnSlots);
    double starts[kGridColumnSlots] = {};
    // Each heading starts 3 past the point where the previous one ended, and that start is kept so
    // the row cells line up under it. The heading is followed by two blank lines.
    auto heading = [&] {
        for (int c = 0; c < columns; ++c) {
            p.setCurrentX(p.currentX() + 3);
            starts[c] = p.currentX();
            p.print({grid.headings[c]}, End::Stay);
        }
        p.print();
        p.print();
    };
    for (int copy = 0; copy < copies; ++copy) {
        p.print();
        courier8(p);
        heading();
        for (const QStringList& row : grid.rows) {
            for (int c = 0; c < columns; ++c) {
                p.setCurrentX(starts[c]);
                p.print({c < row.size() ? row[c] : QString()}, End::Stay);
            }
            p.print();
            // After any row that ends below kGridPageBottom, a new page is started and the heading
            // is repeated.
            if (p.currentY() > kGridPageBottom) {
                p.newPage();
                heading();
            }
        }
        const report::Result sent = p.endDoc();
        if (!sent.ok) {
            p.killDoc();
            return sent;
        }
    }
    return {};
}

report::Result PrintCertificateListing(DirectPrinter& p, Database& db, const QString& county, const QDateTime& now,
                                       const QString& startName, const QString& endName, int copies) {
    std::vector<Certificate> rows;
    try {
        // Every certificate is read here, and the name range is applied while printing.
        rows = SelectCertificates(db, {}, QStringLiteral(" ORDER BY rowid"));
    } catch (const DbError& e) {
        return report::Result::failure(e.description());
    }
    // All copies go into the single job that ends after the loop.
    for (int copy = 0; copy < copies; ++copy) {
        p.print();
        courier8(p);
        // 181 underscores from column 5, as far as the page reaches.
        const QString rule = RuleToEdge(p, 5, QStringLiteral("_"), 181);
        p.print();
        p.print({Tab{90}, county});
        p.print({Tab{5}, QStringLiteral("DATE:"), Tab{15}, ShortDate(now.date()), Tab{25}, TimeText(now.time()),
                 Tab{50}, startName, Tab{60}, QStringLiteral("-"), Tab{63}, endName, Tab{90},
                 QStringLiteral("CERTIFICATE LISTING")});
        p.print({Tab{5}, rule});
        p.print({Tab{5}, QStringLiteral(" NUMBER"), Tab{30}, QStringLiteral("TYPE"), Tab{60}, QStringLiteral("NAME"),
                 Tab{90}, QStringLiteral("DATE")});
        p.print({Tab{5}, rule});
        for (const Certificate& c : rows) {
            // A Null name has nothing to compare: it is always listed.
            if (!c.nameIsNull) {
                // The comparison is by character code, so "apple" sorts after "Zebra". Both bounds
                // are inclusive.
                if (!startName.isEmpty() && QString::compare(c.name, startName, Qt::CaseSensitive) < 0) continue;
                if (!endName.isEmpty() && QString::compare(c.name, endName, Qt::CaseSensitive) > 0) continue;
            }
            p.print({Tab{5}, c.number, Tab{30}, c.type, Tab{60}, c.name, Tab{90}, ShownDate(c.docDate)});
        }
    }
    const report::Result sent = p.endDoc();
    // The job is killed only after endDoc has reported a failure, and the failure's text is
    // returned.
    if (!sent.ok) p.killDoc();
    return sent;
}

}  // namespace orv::legacy
