// The one check of typed text against the table model's declared widths.
#include <gtest/gtest.h>

#include "core/FieldWidths.h"
#include "platform/Database.h"

using namespace orv;

namespace {

// Each case gives a table, the typed values as column, value, field name and an optional box
// limit, and the expected refusal, which is empty when the values are accepted.
TEST(FieldWidths, TheFirstTextLongerThanItsColumnIsRefusedByItsFieldsName) {
    struct Case {
        const char* name;
        QString table;
        QList<TypedValue> values;
        QString refusal;
    };
    // address.Name holds 50 characters, so x50 fits exactly and x51 is one over.
    const QString x50(50, 'X'), x51(51, 'X');
    // Table and column names match regardless of case, an empty field name falls back to the
    // column name, the column's width wins over a box limit, a box limit applies only where the
    // column has none, and null, numbers and unknown tables pass unchecked.
    const Case cases[] = {
        {"to the last character", "address", {{"Name", x50, "Name"}}, ""},
        {"one over", "address", {{"Name", x51, "Name"}}, "\"Name\" holds 51 characters, but only 50 can be stored there."},
        {"names in another case", "ADDRESS", {{"name", x51, "Customer"}},
         "\"Customer\" holds 51 characters, but only 50 can be stored there."},
        {"the first of two", "address", {{"Add1", QString(31, 'a'), "Add1"}, {"Name", x51, "Name"}},
         "\"Add1\" holds 31 characters, but only 30 can be stored there."},
        {"no field name: the column", "location", {{"Twp", "123456", ""}},
         "\"Twp\" holds 6 characters, but only 5 can be stored there."},
        {"a column without a width", "address", {{"Phone", QString(500, '9'), "Phone"}}, ""},
        {"a box's own limit where the column has none", "certificate", {{"RNumber", "12345678901", "Certificate No", 10}},
         "\"Certificate No\" holds 11 characters, but only 10 can be stored there."},
        {"the column's width before a box's limit", "address", {{"Name", x50, "Name", 10}}, ""},
        {"Null and numbers are not measured", "address", {{"Name", QVariant(), "Name"}, {"Add1", 1234567890123456789LL, "Add1"}}, ""},
        {"an unknown table", "nowhere", {{"Name", x51, "Name"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WidthRefusal returns the text, and CheckWidths throws it as a DbError numbered
        // kFieldTooLong with " Nothing was saved." appended.
        EXPECT_EQ(WidthRefusal(c.table, c.values), c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(CheckWidths(c.table, c.values));
            continue;
        }
        try {
            CheckWidths(c.table, c.values);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), kFieldTooLong);
            EXPECT_EQ(e.description(), c.refusal + " Nothing was saved.");
        }
    }
}

}  // namespace
