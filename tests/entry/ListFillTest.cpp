// A drop-down filled again from a data source: whatever it held before and
// however its text came there, it ends with the source's items, no item
// chosen, and the text it showed standing as a newly set text (cursor at
// the end, nothing selected, no undo history, not modified).
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "entry/DataControl.h"
#include "entry/ListFill.h"

using namespace orv;

namespace {

// How the box's text came to be there before the refill.
enum class Text { Set, Typed, Chosen };

struct Refill {
    const char* name;
    QStringList before;
    Text how;
    QString text;   // set or typed; for Chosen, the item chosen
    QStringList after;
};

void PrintTo(const Refill& r, std::ostream* os) { *os << r.name; }

RowSet rowsOf(const QStringList& names) {
    RowSet s;
    s.columns = {"City", "Subdivision"};
    for (const QString& n : names) {
        s.rows << QVariantList{"MARLOW", n};
        s.rowIds << -1;
    }
    return s;
}

QStringList itemsOf(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

}  // namespace

class ListRefill : public ::testing::TestWithParam<Refill> {};

TEST_P(ListRefill, EndsWithTheSourcesItemsAndTheShownText) {
    const Refill& c = GetParam();
    QComboBox box;
    box.setEditable(true);
    box.addItems(c.before);
    box.setCurrentIndex(-1);
    switch (c.how) {
    case Text::Set: box.setEditText(c.text); break;
    case Text::Typed:
        box.setEditText(QString());
        box.lineEdit()->insert(c.text);
        box.lineEdit()->setCursorPosition(0);
        break;
    case Text::Chosen: box.setCurrentIndex(box.findText(c.text)); break;
    }
    const QString shown = box.currentText();
    DataControl source(QStringLiteral("DataSubdivision"));
    source.show(QStringLiteral("SELECT * FROM Subdivision"), {}, rowsOf(c.after));
    QSignalSpy edits(&box, &QComboBox::editTextChanged);
    QSignalSpy indexes(&box, &QComboBox::currentIndexChanged);

    FillList(&box, source, QStringLiteral("Subdivision"));

    EXPECT_EQ(itemsOf(box), c.after);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), shown);
    const QLineEdit* line = box.lineEdit();
    EXPECT_EQ(line->cursorPosition(), shown.size());
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_FALSE(line->isUndoAvailable());
    EXPECT_FALSE(line->isModified());
    // The refill raises no change of the box's text or choice.
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(indexes.count(), 0);
}

const QStringList kMarlow = {"CREEKSIDE 2ND ADD", "NORTH HEIGHTS ADD", "ORIGINAL TOWN"};
const QStringList kAll = {"CREEKSIDE 2ND ADD", "LAKESIDE ESTATES", "NORTH HEIGHTS ADD", "ORIGINAL TOWN",
                          "RAILROAD ADD"};

INSTANTIATE_TEST_SUITE_P(
    ListFill, ListRefill,
    ::testing::Values(Refill{"Same", kMarlow, Text::Set, "ORIGINAL TOWN", kMarlow},
                      Refill{"Longer", kMarlow, Text::Set, "", kAll},
                      Refill{"Shorter", kAll, Text::Set, "LAKESIDE", kMarlow},
                      Refill{"OtherSameLength", {"A", "B", "C"}, Text::Set, "B", kMarlow},
                      Refill{"ToEmpty", kMarlow, Text::Set, "X", {}},
                      Refill{"FromEmpty", {}, Text::Set, "X", kMarlow},
                      Refill{"EmptyToEmpty", {}, Text::Set, "", {}},
                      Refill{"TypedText", kMarlow, Text::Typed, "NORTH", kAll},
                      Refill{"TypedTextSameItems", kMarlow, Text::Typed, "NORTH", kMarlow},
                      Refill{"ChosenItem", kAll, Text::Chosen, "RAILROAD ADD", kMarlow},
                      Refill{"ChosenItemSameItems", kMarlow, Text::Chosen, "ORIGINAL TOWN", kMarlow}),
    [](const ::testing::TestParamInfo<Refill>& i) { return std::string(i.param.name); });
