/*
 * Builds the Total by Day journal. Rows group on RecDate and the detail has no height, so each
 * group footer prints the date, ten group-scope sums of the fee lines and a total that format
 * derives from those sums.
 */
#include "rptFeeDay.h"

#include <cmath>

#include "core/Format.h"

namespace orv {

using report::Field;
using report::Scope;
using report::Section;
using report::Summary;

namespace {
constexpr FeeColumns kDayCols{3420, 990, 13320, 990};
}  // namespace

rptFeeDay::rptFeeDay(const JournalHeading& given) : Report(QStringLiteral("rptFeeDay")) {
    SetJournalPage(pageSetup());
    JournalHeading h = given;
    h.time.replace(QStringLiteral("Time "), QStringLiteral("Time"));   // this layout joins the word and the time
    Section& ph = pageHeader();
    ph.height = 1575;
    BuildJournalHeader(ph, h, kDayCols, kJournalWidth, 1170);
    // A caption over the date column, placed in the heading's caption row at 1170.
    ph.label(QStringLiteral("Label4"), {180, 1170, 1200, 270}, QStringLiteral("Rec Date")).font = JournalFont(8, true);

    addGroup(QStringLiteral("RecDate")).height = 0;
    detail().height = 0;
    detail().label(QStringLiteral("lblCrg"), {0, 0, 0, 0});
    Section& day = groupFooter(0);
    day.height = 405;
    // The footer shows the date of its group, read from the RecDATE column.
    day.field(QStringLiteral("Field6"), {180, 60, 1200, 270}, QStringLiteral("RecDATE")).font = JournalFont();
    for (int n = 1; n <= 10; ++n) {
        Field& f = day.summary(QStringLiteral("txtCharge%1").arg(n), {kDayCols.left(n), 60, kDayCols.width, 270},
                               QStringLiteral("Charge%1").arg(n), Summary::Sum, Scope::Group, kFeeCellFormat);
        f.money = true;
        f.font = JournalFont();
        f.align = Qt::AlignRight;
    }
    // A placeholder; format replaces it for each day.
    Field& total = day.field(QStringLiteral("txtTotal1"), {kDayCols.totalLeft, 60, kDayCols.totalWidth, 270});
    total.text = QStringLiteral("0.00");
    total.font = JournalFont();
    total.align = Qt::AlignRight;
    day.line(QStringLiteral("Line5"), {0, 375}, {kJournalWidth, 375});
}

void rptFeeDay::format(Section& s, const report::Row&) {
    // Only the day footer is filled.
    if (&s != &groupFooter(0)) return;
    // The day total adds the day sums as the line prints them (in cents).
    Money total;
    for (int n = 1; n <= 10; ++n) {
        const Money m = s.get<Field>(QStringLiteral("txtCharge%1").arg(n)).summaryMoney();
        // Each sum is rounded to cents before it is added: 10050 units (100.5 cents) becomes 101
        // cents. The day total therefore equals the sum of the printed cells.
        total += Money::fromCents(std::llround(double(m.units()) / 100.0));
    }
    s.get<Field>(QStringLiteral("txtTotal1")).text = Format(total, QStringLiteral("##,##0.00;; \\"));
}

}  // namespace orv
