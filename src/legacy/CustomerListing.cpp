/*
 * Draws the customer listing straight on a DirectPrinter. It opens the main database itself, then
 * for each copy prints the heading and every address row whose name lies within the range, and
 * ends a single job for all copies. A database failure kills the job and returns its description.
 * Report3_Click runs the listing through the print dialog on legal landscape paper.
 */
#include "legacy/CustomerListing.h"

#include "core/Format.h"
#include "core/RunContext.h"
#include "core/Startup.h"

namespace orv::legacy {

using print::DirectPrinter;
using print::Tab;

report::Result PrintCustomerListing(DirectPrinter& p, const CustomerListingInput& in, int copies) {
    // A rule of 181 underscores, placed at tab 5.
    const QString rule(181, QLatin1Char('_'));
    try {
        Database db;
        db.open(joinPath(in.dataPath, kMainFile));
        // A copy count of 0 or less still prints one copy.
        for (int copy = 0; copy < std::max(1, copies); ++copy) {
            p.print();
            p.setFontName(QStringLiteral("Courier New"));
            p.setFontSize(8);
            p.print();
            p.print({Tab{90}, in.county});
            p.print({Tab{5}, QStringLiteral("DATE:"), Tab{15}, ShortDate(in.now.date()), Tab{25}, TimeText(in.now.time()),
                     Tab{50}, in.fromName, Tab{60}, QStringLiteral("-"), Tab{63}, in.toName, Tab{90},
                     QStringLiteral("CUSTOMER LISTING")});
            p.print({Tab{5}, rule});
            p.print({Tab{5}, QStringLiteral("CUSTOMER NAME"), Tab{30}, QStringLiteral("ADD1"), Tab{60},
                     QStringLiteral("ADD2"), Tab{90}, QStringLiteral("ADD3")});
            p.print({Tab{5}, rule});
            // Every copy reads the table afresh, in its own order.
            for (const Row& r : db.select(QStringLiteral("SELECT Name, Add1, Add2, Add3 FROM address ORDER BY rowid"))) {
                const QString name = text(r, QStringLiteral("Name"));
                // Compared by character code; a Null name has nothing to
                // compare and is listed.
                if (!r.isNull(QStringLiteral("Name"))) {
                    // Both bounds are inclusive and case-sensitive, so with the range "A" to "M"
                    // the name "adams" is left out.
                    if (!in.fromName.isEmpty() && QString::compare(name, in.fromName, Qt::CaseSensitive) < 0) continue;
                    if (!in.toName.isEmpty() && QString::compare(name, in.toName, Qt::CaseSensitive) > 0) continue;
                }
                p.print({Tab{5}, name, Tab{30}, text(r, QStringLiteral("Add1")), Tab{60}, text(r, QStringLiteral("Add2")),
                         Tab{90}, text(r, QStringLiteral("Add3"))});
            }
        }
    } catch (const DbError& e) {
        // Killing the job drops whatever this run had already drawn, earlier copies included.
        p.killDoc();
        return report::Result::failure(e.description());
    }
    // The job's own result is returned, whether it succeeded or failed.
    return p.endDoc();
}

PrintoutRun Report3_Click(const CustomerListingInput& in, const DialogPrinting& s) {
    // Legal landscape holds the rule's 185 columns; the printer carries the
    // rows on to the next sheet.
    return PrintThroughDialog(s, Paper{QPageSize::Legal, QPageLayout::Landscape},
                              [&](DirectPrinter& p, int copies) { return PrintCustomerListing(p, in, copies); });
}

}  // namespace orv::legacy
