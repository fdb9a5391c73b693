// Return-address labels drawn on a recording printer: the sheets three and
// two across, and the single labels one job each.
#include <cmath>

#include "ReturnFixture.h"
#include "platform/report/TwipMetrics.h"
#include "reports/ReturnLabels.h"

namespace orv {
namespace {

using print::DirectPrinter;
using print::RecordingTarget;
using LabelOutcome = LabelRun::Outcome;
using test::kYear;

// The texts a page holds, with their places.
struct LabelText {
    QString text;
    double x, y;
};
// Keeps only text items whose text is not empty, in the page's item order. A blank address line
// therefore leaves no entry, and the line after it takes the blank line's index.
QList<LabelText> placed(const report::Page& page) {
    QList<LabelText> out;
    for (const report::Item& it : page.items)
        if (it.kind == report::Item::Kind::Text && !it.text.isEmpty()) out << LabelText{it.text, it.rect.x(), it.rect.y()};
    return out;
}
// Returns the first placed text equal to the string, or nothing. If the same text appears twice,
// only the one earlier in item order is found.
std::optional<LabelText> at(const report::Page& page, const QString& text) {
    for (const LabelText& p : placed(page))
        if (p.text == text) return p;
    return std::nullopt;
}

// The helpers share target, metrics, range, counts and choices. sheets and singles each build a
// new DirectPrinter over the same RecordingTarget, so jobs and prompt counts pile up across calls
// until a test clears them.
class ReturnLabels : public test::ReturnFixture {
protected:
    // Names in order, all on 03/01/2005, numbers from 000001.
    void names(const QStringList& list) {
        // Numbers count up from 1 and are padded to six digits, so the third name gets "000003". A
        // null QString becomes a null QVariant (no ReturnTo at all), while "" stays an
        // empty-string value. The address lines are "Line1 <name>", "Line2" and "Line3".
        int n = 0;
        for (const QString& name : list)
            add({QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')), "2005-03-01",
                 name.isNull() ? QVariant() : QVariant(name), "Line1 " + name, "Line2", "Line3"});
    }
    LabelRun sheets(const SheetLayout& layout, int copies = 1, QList<bool> answers = {}) {
        DirectPrinter p(target, metrics);
        return PrintLabelSheets(p, layout, t.db(), range, copies, kYear, prompt(answers));
    }
    LabelRun singles(int copies = 1, QList<bool> answers = {}) {
        DirectPrinter p(target, metrics);
        // The printer-choice callback counts its calls in choices and always accepts here.
        return PrintSingleLabels(p, t.db(), range, copies, kYear, [this] { return ++choices, true; }, prompt(answers));
    }
    // Records each count it is asked about and answers from the front of the list in order. Once
    // the list is used up it answers true. The lambda is mutable so takeFirst can consume its own
    // copy of answers.
    CountPrompt prompt(QList<bool> answers) {
        return [this, answers](qint64 count) mutable {
            counts << count;
            return answers.isEmpty() ? true : answers.takeFirst();
        };
    }
    // The print column of an x position in the layout's font.
    int column(double x, double points) {
        QFont f(kReturnLabelFace);
        f.setPointSizeF(points);
        return int(std::lround(x / metrics.averageCharWidth(f))) + 1;
    }
    // Covers every six-digit number, so each document that names() adds falls inside the range.
    ReturnRange range{"000001", "999999"};
    report::TwipMetrics metrics;
    RecordingTarget target;
    QList<qint64> counts;
    int choices = 0;
};

// The count handed to the prompt is checked separately from the labels and need not match them.
// "SMITH"/"Smith" gives two labels but a count of 1. Two nameless documents plus ADAMS give one
// label but a count of 3.
TEST_F(ReturnLabels, OneLabelPerRunOfEqualNamesAcrossTheFirstRow) {
    struct Case {
        const char* name;
        QStringList names;
        QStringList labels;   // names on row 1, left to right
        qint64 count;
    };
    const Case cases[] = {
        {"JONES, SMITH, SMITH", {"JONES", "SMITH", "SMITH"}, {"JONES", "SMITH"}, 2},
        {"letter case counts", {"SMITH", "Smith"}, {"SMITH", "Smith"}, 1},
        {"a trailing blank counts", {"SMITH", "SMITH "}, {"SMITH", "SMITH "}, 2},
        {"no name, no label, though counted", {QString(), "", "ADAMS"}, {"ADAMS"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives across all cases, so each case starts from an empty document table and
        // cleared recordings.
        t.db().exec("DELETE FROM document");
        target.jobs.clear();
        counts.clear();
        names(c.names);
        const LabelRun r = sheets(ThreeUpSheet());
        EXPECT_EQ(r.outcome, LabelOutcome::Done);
        EXPECT_EQ(counts, QList<qint64>{c.count});
        ASSERT_EQ(target.jobs.size(), 1);
        ASSERT_EQ(target.jobs[0].count(), 1);
        const report::Page& page = target.jobs[0].at(0);
        QStringList row1;
        QList<int> columns;
        for (const LabelText& p : placed(page))
            if (p.y == 620) {
                row1 << p.text;
                columns << column(p.x, 10);
            }
        EXPECT_EQ(row1, c.labels);
        // mid keeps only as many expected columns as there are labels: the one-label case compares
        // against {3} alone.
        EXPECT_EQ(columns, (QList<int>{3, 48, 95}).mid(0, c.labels.size()));
    }
}

// The two SMITH documents make one label, which carries the address that sorts first as text ("2
// Oak St" before "9 Elm St"). On the two-up sheet each line is 240 below the previous one,
// starting at the top of 720.
TEST_F(ReturnLabels, ALabelsLinesKeepTheirPlaces) {
    add({"000001", "2005-03-01", "JONES", "1 Main St", {}, "Marlow"});
    add({"000002", "2005-03-01", "SMITH", "9 Elm St", "Apt 2", "Marlow"});
    add({"000003", "2005-03-01", "SMITH", "2 Oak St", "Apt 3", "Marlow"});   // the address that sorts first: 2 Oak St
    sheets(TwoUpSheet());
    ASSERT_EQ(target.jobs.size(), 1);
    const report::Page& page = target.jobs[0].at(0);
    EXPECT_EQ(at(page, "1 Main St")->y, 720 + 240);
    EXPECT_EQ(at(page, "Marlow")->y, 720 + 720);   // the empty second line stays blank
    EXPECT_EQ(at(page, "2 Oak St")->y, 720 + 240);
    // The second label on the two-up sheet starts in column 61 at 12 points.
    EXPECT_EQ(column(at(page, "2 Oak St")->x, 12), 61);
    EXPECT_FALSE(at(page, "9 Elm St"));
}

// A sheet holds 30 labels on the three-up layout and 20 on two-up. One name more than fits forces
// a second page. The names are padded to two digits (NAME01 … NAME31) so that their text order
// matches the order they were added.
TEST_F(ReturnLabels, TheNameAfterAFullPageStandsTopLeftOnTheNext) {
    struct Case {
        const SheetLayout& layout;
        int perPage;
    };
    for (const Case& c : {Case{ThreeUpSheet(), 30}, Case{TwoUpSheet(), 20}}) {
        SCOPED_TRACE(c.perPage);
        t.db().exec("DELETE FROM document");
        target.jobs.clear();
        QStringList list;
        for (int i = 1; i <= c.perPage + 1; ++i) list << QStringLiteral("NAME%1").arg(i, 2, 10, QLatin1Char('0'));
        names(list);
        EXPECT_EQ(sheets(c.layout).labels, c.perPage + 1);
        ASSERT_EQ(target.jobs.size(), 1);
        ASSERT_EQ(target.jobs[0].count(), 2);
        const auto last = at(target.jobs[0].at(1), list.last());
        ASSERT_TRUE(last);
        EXPECT_EQ(last->y, c.layout.top);
        EXPECT_EQ(column(last->x, c.layout.points), c.layout.columns.first());
        // The label that spills over is its name plus three address lines, which makes four texts
        // on the second page.
        EXPECT_EQ(placed(target.jobs[0].at(1)).size(), 4);
        EXPECT_TRUE(at(target.jobs[0].at(0), list.at(c.perPage - 1)));

        // A full page and no more: no empty page after it.
        t.db().exec("DELETE FROM document WHERE ReturnTo = ?", {list.last()});
        target.jobs.clear();
        sheets(c.layout);
        EXPECT_EQ(target.jobs[0].count(), 1);
    }
}

// Two copies of two labels prompt once per copy, each time with the count 2. Both copies go into
// the same job, each on its own page.
TEST_F(ReturnLabels, EachCopyOnAFreshPageAndCancelKeepsTheCopiesDone) {
    names({"JONES", "SMITH"});
    EXPECT_EQ(sheets(ThreeUpSheet(), 2).outcome, LabelOutcome::Done);
    EXPECT_EQ(counts, (QList<qint64>{2, 2}));
    ASSERT_EQ(target.jobs.size(), 1);
    ASSERT_EQ(target.jobs[0].count(), 2);
    for (int page = 0; page < 2; ++page) EXPECT_EQ(at(target.jobs[0].at(page), "SMITH")->y, 620) << page;

    target.jobs.clear();
    // With answers true then false for three copies, the first copy prints, the second is refused,
    // and the run ends with that one page kept in the job.
    EXPECT_EQ(sheets(ThreeUpSheet(), 3, {true, false}).outcome, LabelOutcome::Ended);
    ASSERT_EQ(target.jobs.size(), 1);
    EXPECT_EQ(target.jobs[0].count(), 1);

    target.jobs.clear();
    // Refusing the only prompt ends the run before any job is sent.
    EXPECT_EQ(sheets(ThreeUpSheet(), 1, {false}).outcome, LabelOutcome::Ended);
    EXPECT_TRUE(target.jobs.isEmpty());
}

// The name is checked to be wider than 47 average characters, which reaches past the next label's
// start: column 3 + 47 passes column 48. The next label keeps column 48 but drops one line.
TEST_F(ReturnLabels, ALongNameMovesTheNextLabelDown) {
    const QString longName = QString("ABSTRACT AND TITLE COMPANY OF THE WESTERN COUNTIES");
    names({longName, "SMITH"});
    sheets(ThreeUpSheet());
    const report::Page& page = target.jobs[0].at(0);
    QFont f(kReturnLabelFace);
    f.setPointSizeF(10);
    const double line = metrics.lineHeight(f);
    ASSERT_GT(metrics.width(longName, f), 47 * metrics.averageCharWidth(f));
    EXPECT_EQ(at(page, longName)->y, 620);
    EXPECT_NEAR(at(page, "SMITH")->y, 620 + line, 0.5);
    EXPECT_EQ(column(at(page, "SMITH")->x, 10), 48);
    // The long first address line moves the rest down once more.
    EXPECT_NEAR(at(page, "Line1 SMITH")->y, 620 + 240 + 2 * line, 0.5);
}

// A refused range gives the same outcome from both the sheet and single-label paths. Neither
// prompts nor sends a job.
TEST_F(ReturnLabels, RefusedRangesAndFailures) {
    names({"JONES"});
    struct Case {
        const char* name;
        ReturnRange range;
        LabelOutcome outcome;
    };
    const Case cases[] = {
        {"no range", {"", "", "", ""}, LabelOutcome::NoRange},
        {"only an end number", {"", "000009"}, LabelOutcome::NotBuilt},
        {"a start date without an end", {"", "", "03/01/2005", ""}, LabelOutcome::NotBuilt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // range is the fixture member that sheets() and singles() pass on, so assigning it changes
        // both calls.
        range = c.range;
        EXPECT_EQ(sheets(ThreeUpSheet()).outcome, c.outcome);
        EXPECT_EQ(singles().outcome, c.outcome);
        EXPECT_TRUE(counts.isEmpty());
        EXPECT_TRUE(target.jobs.isEmpty());
    }
    range = {"000001", "000009"};
    target.refuseWith = "The printer LABEL is out of paper";
    // A printer refusal comes back as Failed, with the printer's message in error.
    const LabelRun r = sheets(ThreeUpSheet());
    EXPECT_EQ(r.outcome, LabelOutcome::Failed);
    EXPECT_EQ(r.error, "The printer LABEL is out of paper");
    // Renaming the table makes the selection itself fail. The run reports Failed and no job
    // reaches the printer.
    t.db().exec("ALTER TABLE document RENAME TO document_gone");
    target.refuseWith.clear();
    EXPECT_EQ(sheets(ThreeUpSheet()).outcome, LabelOutcome::Failed);
    EXPECT_TRUE(target.jobs.isEmpty());
}

// Document 000005 is returned, so A's label uses "1 Elm St". Document 000004 has no name and gets
// no label. That leaves two labels, A and B, each sent as its own job on a 7200 × 1560 page.
TEST_F(ReturnLabels, SingleLabelsOneJobEachOnTheirPaper) {
    add({"000001", "2005-03-01", "A", "1 Elm St", {}, "Marlow"});
    add({"000002", "2005-03-01", "A", "2 Oak St"});
    add({"000003", "2005-03-01", "B", "3 Ash St"});
    add({"000004", "2005-03-01", {}});
    add({"000005", "2005-03-01", "A", "0 First St", {}, {}, "2005-03-09"});   // returned: not labelled
    const LabelRun r = singles();
    EXPECT_EQ(r.outcome, LabelOutcome::Done);
    EXPECT_EQ(counts, QList<qint64>{3});
    ASSERT_EQ(target.jobs.size(), 2);
    for (const report::PageList& job : target.jobs) {
        ASSERT_EQ(job.count(), 1);
        EXPECT_EQ(job.at(0).sizeTwips(), QSizeF(7200, 1560));
    }
    const QList<LabelText> a = placed(target.jobs[0].at(0));
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].text, "A");
    EXPECT_EQ(a[0].y, 150);
    EXPECT_EQ(a[0].x, 0);
    EXPECT_EQ(a[1].text, "1 Elm St");
    QFont f(kReturnLabelFace);
    f.setPointSizeF(12);
    // Name at 150, then one line height per line: the third address line sits at 150 + 3 lines
    // even though the second line is empty.
    EXPECT_NEAR(a[2].y, 150 + 3 * metrics.lineHeight(f), 0.5);   // the empty second line keeps its place
    EXPECT_EQ(a[2].text, "Marlow");
    EXPECT_FALSE(target.jobs[0].at(0).items.first().font.bold());
    EXPECT_EQ(placed(target.jobs[1].at(0)).first().text, "B");
}

// With three copies and answers true then false, the printer is chosen before each copy that is
// started, which makes two choices. Only the first set (A and B) is printed.
TEST_F(ReturnLabels, SingleLabelCopiesChooseThePrinterEachRun) {
    names({"A", "B"});
    EXPECT_EQ(singles(3, {true, false}).outcome, LabelOutcome::Ended);
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(counts.size(), 2);
    EXPECT_EQ(target.jobs.size(), 2);   // one set

    target.jobs.clear();
    choices = 0;
    DirectPrinter p(target, metrics);
    // If the printer choice is declined, the run ends after that single choice, with no jobs.
    const LabelRun none = PrintSingleLabels(p, t.db(), range, 2, kYear, [this] { return ++choices, false; }, prompt({}));
    EXPECT_EQ(none.outcome, LabelOutcome::Ended);
    EXPECT_EQ(choices, 1);
    EXPECT_TRUE(target.jobs.isEmpty());
}

}  // namespace
}  // namespace orv
