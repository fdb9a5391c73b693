// The selection of the Post Return Dates window and posting the returned
// date, over one set of documents.
#include "ReturnFixture.h"
#include "reports/ReturnPosting.h"

namespace orv {
namespace {

using test::ReturnFixture;
using test::sqlText;
using Refusal = ReturnQuery::Refusal;
using PostOutcome = PostResult::Outcome;
using test::kYear;

// Runs the query's SQL with its bound parameters and returns the given column as text for each
// row, in result order.
QStringList selected(Database& db, const ReturnQuery& q, const QString& column) {
    QStringList out;
    for (const Row& r : db.select(q.sql, q.params)) out << text(r, column);
    return out;
}

// With kYear 2026, four digits read as MMDD in that year, so "0315" becomes 03/15/2026. Two-digit
// years 29 and below go to 20xx and 30 and above to 19xx: "123129" is 2029 and "010130" is 1930.
// Eight digits and day-first forms are refused. "1399" is still reformatted to 13/99/2026 but is
// not a valid date.
TEST(ReturnDates, TheShortFormsOfTheDateBoxes) {
    struct Case {
        const char* typed;
        const char* shown;
        bool date;
    };
    const Case cases[] = {
        {"0315", "03/15/2026", true},     {"031505", "03/15/2005", true}, {"7/4/05", "07/04/2005", true},
        {"3/5/1929", "03/05/1929", true}, {"123129", "12/31/2029", true}, {"010130", "01/01/1930", true},
        {"abc", "abc", false},            {"03152005", "03152005", false}, {"1399", "13/99/2026", false},
        {"", "", false},                  {"31/12/2005", "31/12/2005", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ReturnDate d = ReadReturnDate(c.typed, kYear);
        EXPECT_EQ(d.text, c.shown);
        EXPECT_EQ(d.valid(), c.date);
    }
    // The iso form is yyyy-mm-dd, the form stored in the Returned column.
    EXPECT_EQ(ReadReturnDate("031505", kYear).iso, "2005-03-15");
}

class ReturnSelection : public ReturnFixture {};

// Rows come in ReturnTo order, and two SMITH documents come out by address text: 000103 "1 Elm St"
// before 000102 "2 Oak St". Numbers compare as text, so "000101" falls below "100" and that range
// is empty. In selection a start date overrides the number range.
TEST_F(ReturnSelection, RangesGiveTheirDocumentsInReturnToOrderOrARefusal) {
    seed();
    struct Case {
        const char* name;
        ReturnRange range;
        bool distinct;
        Refusal refusal;
        QStringList rows;   // RNumber in order, or the distinct names (sorted)
    };
    const Case cases[] = {
        {"a number range leaves returned documents out", {"000101", "000104"}, false, Refusal::None,
         {"000101", "000103", "000102"}},
        {"Reprint keeps them", {"000101", "000104", "", "", true}, false, Refusal::None,
         {"000104", "000101", "000103", "000102"}},
        {"numbers compare as text", {"100", "200"}, false, Refusal::None, {}},
        {"a start number alone selects nothing", {"000101", ""}, false, Refusal::None, {}},
        {"an end number alone builds nothing", {"", "000104"}, false, Refusal::NotBuilt, {}},
        {"no range", {"", "", "", "03/31/2005"}, false, Refusal::NoRange, {}},
        {"a date range", {"", "", "03/01/2005", "03/03/2005"}, false, Refusal::None, {"000101", "000103", "000102"}},
        {"a start date wins over numbers", {"000150", "000200", "03/01/2005", "03/03/2005"}, false, Refusal::None,
         {"000101", "000103", "000102"}},
        {"short forms in the range", {"", "", "3/4/05", "030405", true}, false, Refusal::None, {"000104"}},
        {"a start date without an end date", {"", "", "03/01/2005", ""}, false, Refusal::BadDates, {}},
        {"a start date that is no date", {"", "", "abc", "03/31/2005"}, false, Refusal::BadDates, {}},
        {"an apostrophe is a value", {"0'1", "0'9"}, false, Refusal::None, {}},
        {"a name with an apostrophe", {"000150", "000150"}, false, Refusal::None, {"000150"}},
        {"distinct names, empty and missing ones counted", {"000101", "000200"}, true, Refusal::None,
         {"", "JONES", "O'BRIEN", "SMITH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReturnQuery q = GetQuery(c.range, c.distinct, kYear);
        EXPECT_EQ(q.refusal, c.refusal);
        // A refused query carries no SQL, so nothing is run against the database.
        if (!q.ok()) {
            EXPECT_TRUE(q.sql.isEmpty());
            continue;
        }
        // Distinct queries have no ORDER BY, so their names are sorted here before comparing. The
        // others are compared in the query's own order.
        EXPECT_EQ(q.sql.contains("ORDER BY"), !c.distinct);
        QStringList got = selected(t.db(), q, c.distinct ? "ReturnTo" : "RNumber");
        if (c.distinct) got.sort();
        EXPECT_EQ(got, c.rows);
    }
}

class ReturnPost : public ReturnFixture {};

// Posting differs from selection in several ways. The number range wins over dates here. A start
// number without an end number falls back to the dates. A start number alone is NoRange rather
// than an empty result. Reprint does not let an existing returned date be overwritten.
TEST_F(ReturnPost, PostsTheDateOfTheRangeAndNeverOverwritesOne) {
    struct Case {
        const char* name;
        ReturnRange range;
        const char* postDate;
        PostOutcome outcome;
        QStringList posted;   // numbers that carry the posted date afterwards
        // Most cases post 03/15/2005. The short form "0315" takes kYear and gives 2026-03-15.
        const char* iso = "2005-03-15";
    };
    const Case cases[] = {
        {"a number range", {"000101", "000104"}, "03/15/2005", PostOutcome::Posted, {"000101", "000102", "000103"}},
        {"Reprint changes nothing", {"000101", "000104", "", "", true}, "03/15/2005", PostOutcome::Posted,
         {"000101", "000102", "000103"}},
        {"numbers win over dates", {"000101", "000101", "04/01/2005", "04/02/2005"}, "03/15/2005", PostOutcome::Posted,
         {"000101"}},
        {"a date range without an end number", {"000150", "", "03/02/2005", "030305"}, "03/15/2005", PostOutcome::Posted,
         {"000102", "000103"}},
        {"the post date's short form", {"000150", "000150"}, "0315", PostOutcome::Posted, {"000150"}, "2026-03-15"},
        {"all returned already", {"000104", "000104"}, "03/15/2005", PostOutcome::Posted, {}},
        {"no documents", {"000900", "000999"}, "03/15/2005", PostOutcome::NoDocuments, {}},
        {"no range", {"", "", "", "03/31/2005"}, "03/15/2005", PostOutcome::NoRange, {}},
        {"a start number alone", {"000101", ""}, "03/15/2005", PostOutcome::NoRange, {}},
        {"an end number alone", {"", "000104"}, "03/15/2005", PostOutcome::NoRange, {}},
        {"a start date alone", {"", "", "03/01/2005", ""}, "03/15/2005", PostOutcome::NoRange, {}},
        {"a start date that is no date", {"", "", "abc", "03/31/2005"}, "03/15/2005", PostOutcome::NoRange, {}},
        {"a post date that is no date", {"000101", "000104"}, "abc", PostOutcome::BadPostDate, {}},
        {"eight digits are no date here", {"000101", "000104"}, "03152005", PostOutcome::BadPostDate, {}},
        {"an empty post date", {"000101", "000104"}, "", PostOutcome::BadPostDate, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reseeds from empty, so dates posted by one case do not count as already
        // returned in the next.
        t.db().exec("DELETE FROM document");
        seed();
        const PostResult r = PostReturnDates(t.db(), c.range, c.postDate, kYear);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.written, c.posted.size());
        for (const char* n : {"000101", "000102", "000103", "000150", "000200"})
            EXPECT_EQ(returned(n), c.posted.contains(n) ? QString(c.iso) : QString()) << n;
        EXPECT_EQ(returned("000104"), "2005-03-10");
        // Only the returned date changes.
        EXPECT_EQ(sqlText(t.db(), "SELECT COUNT(*) FROM document WHERE CngSent = 'S'"), "6");
    }
}

// A Returned value of "" is treated like a missing one: the document is selected and gets the
// posted date.
TEST_F(ReturnPost, AnEmptyReturnedTextCountsAsNotReturned) {
    add({"000101", "2005-03-01", "JONES", {}, {}, {}, ""});
    const ReturnRange range{"000101", "000101"};
    EXPECT_EQ(selected(t.db(), GetQuery(range, false, kYear), "RNumber"), QStringList{"000101"});
    EXPECT_EQ(PostReturnDates(t.db(), range, "03/15/2005", kYear).written, 1);
    EXPECT_EQ(returned("000101"), "2005-03-15");
}

// The trigger aborts the update of 000103 only. The thrown DbError leaves 000101 and 000102
// unposted as well, and no transaction is left open, so the whole post is undone together.
TEST_F(ReturnPost, AFailurePartWayPostsNothing) {
    seed();
    t.db().exec(
        "CREATE TRIGGER refuse103 BEFORE UPDATE ON document WHEN NEW.RNumber = '000103' "
        "BEGIN SELECT RAISE(ABORT, 'document 000103 is locked'); END");
    EXPECT_THROW(PostReturnDates(t.db(), {"000101", "000103"}, "03/15/2005", kYear), DbError);
    for (const char* n : {"000101", "000102", "000103"}) EXPECT_EQ(returned(n), "") << n;
    EXPECT_FALSE(t.db().inTransaction());
}

}  // namespace
}  // namespace orv
