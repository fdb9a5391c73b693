// The location frame's fields left with Tab as the clerk leaves them (lot,
// block, township, range, section written in their stored forms, the TRS
// table consulted), the city's subdivision list, and the small buttons
// beside the frame.
#include <QTest>

#include "EntryFixture.h"
#include "core/Settings.h"

using namespace orv;
using namespace orv::test;

namespace {

struct Field {
    const char* name;
    const char* box;
    QString typed;
    QString stored;
};

void PrintTo(const Field& c, std::ostream* os) { *os << c.name; }

// Settings a case runs under (the demo's TRS table starts T11N R03W).
enum class Setting { Demo, NoPrefix, ThreeDigitTownships, EmptyTrs, EastRange };

}  // namespace

class LocationFields : public EntryFixture {
protected:
    void SetUp() override {
        loadEntry();
        form->activateWindow();
        ctl<QAction>("MenuNew")->trigger();
        ctl<QGroupBox>("FrameLocation")->show();
        QApplication::processEvents();
        t.dialogs().clear();
    }
    void apply(Setting s) {
        switch (s) {
        case Setting::Demo: break;
        case Setting::NoPrefix: SetPref("UseTRPrefix", "no"); break;
        case Setting::ThreeDigitTownships: run().nTwpLen = 3; break;
        case Setting::EmptyTrs: t.db().exec("DELETE FROM TRS"); break;
        case Setting::EastRange:
            t.db().exec("UPDATE TRS SET Rge = 'R03E' WHERE rowid = (SELECT min(rowid) FROM TRS)");
            break;
        }
    }
    void typeAndLeave(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        else QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QStringList subdivisionsListed() {
        auto* box = ctl<QComboBox>("TextSubdivision");
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    int trsRows(const QString& twp, const QString& rge, const QString& sec) {
        return t.db().scalar("SELECT count(*) FROM TRS WHERE Twp = ? AND Rge = ? AND Sec = ?", {twp, rge, sec}).toInt();
    }
};

class TypedLocation : public LocationFields, public ::testing::WithParamInterface<std::pair<Setting, Field>> {};

TEST_P(TypedLocation, IsStoredInItsForm) {
    const auto& [setting, c] = GetParam();
    apply(setting);
    auto* box = ctl<QLineEdit>(c.box);
    typeAndLeave(box, c.typed);
    EXPECT_EQ(box->text(), c.stored);
    EXPECT_TRUE(t.dialogs().messages().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_NE(QApplication::focusWidget(), box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedLocation,
    ::testing::Values(
        std::pair{Setting::Demo, Field{"LotOneDigit", "TextLot", "7", "00007"}},
        std::pair{Setting::Demo, Field{"LotThreeDigits", "TextLot", "123", "00123"}},
        std::pair{Setting::Demo, Field{"LotWithLetter", "TextLot", "12A", "0012A"}},
        std::pair{Setting::Demo, Field{"LotAll", "TextLot", "ALL", "00ALL"}},
        std::pair{Setting::Demo, Field{"LotFiveWithBlanks", "TextLot", "1 2 3", "1 2 3"}},
        std::pair{Setting::Demo, Field{"LotLeadingBlank", "TextLot", " 7", "00007"}},
        std::pair{Setting::Demo, Field{"LotEmpty", "TextLot", "", ""}},
        std::pair{Setting::Demo, Field{"BlockOneDigit", "TextBlock", "7", "007"}},
        std::pair{Setting::Demo, Field{"BlockTwoDigits", "TextBlock", "12", "012"}},
        std::pair{Setting::Demo, Field{"BlockLetter", "TextBlock", "A", "00A"}},
        std::pair{Setting::Demo, Field{"TwpTwoDigits", "TextTwp", "12", "T12N"}},
        std::pair{Setting::Demo, Field{"TwpOneDigit", "TextTwp", "5", "T05N"}},
        std::pair{Setting::Demo, Field{"TwpStored", "TextTwp", "T12N", "T12N"}},
        std::pair{Setting::Demo, Field{"TwpLowerCase", "TextTwp", "t12n", "T12N"}},
        std::pair{Setting::Demo, Field{"TwpNoPrefix", "TextTwp", "12N", "T12N"}},
        std::pair{Setting::Demo, Field{"TwpSouth", "TextTwp", "12S", "T12S"}},
        std::pair{Setting::Demo, Field{"TwpSouthLower", "TextTwp", "12s", "T12S"}},
        std::pair{Setting::Demo, Field{"TwpThreeDigits", "TextTwp", "123", "T23N"}},
        std::pair{Setting::Demo, Field{"TwpBlanks", "TextTwp", "  ", ""}},
        std::pair{Setting::NoPrefix, Field{"TwpWithoutPrefix", "TextTwp", "12", "12"}},
        std::pair{Setting::NoPrefix, Field{"TwpWithoutPrefixSouth", "TextTwp", "12S", "12S"}},
        std::pair{Setting::ThreeDigitTownships, Field{"TwpThreeDigitSetting", "TextTwp", "12", "T012N"}},
        std::pair{Setting::EmptyTrs, Field{"TwpWithoutTrsRows", "TextTwp", "12", "T12"}},
        std::pair{Setting::Demo, Field{"RgeTwoDigits", "TextRge", "34", "R34W"}},
        std::pair{Setting::Demo, Field{"RgeOneDigit", "TextRge", "7", "R07W"}},
        std::pair{Setting::Demo, Field{"RgeStored", "TextRge", "R34W", "R34W"}},
        std::pair{Setting::Demo, Field{"RgeLowerCase", "TextRge", "r34w", "R34W"}},
        std::pair{Setting::Demo, Field{"RgeNoPrefix", "TextRge", "34W", "R34W"}},
        std::pair{Setting::Demo, Field{"RgeTypedEast", "TextRge", "34E", "R34W"}},
        std::pair{Setting::Demo, Field{"RgeTypedEastWithPrefix", "TextRge", "R34E", "R34W"}},
        std::pair{Setting::EastRange, Field{"RgeDefaultEast", "TextRge", "34E", "R34E"}},
        std::pair{Setting::NoPrefix, Field{"RgeWithoutPrefix", "TextRge", "34E", "34"}},
        std::pair{Setting::Demo, Field{"SecOneDigit", "TextSec", "5", "05"}},
        std::pair{Setting::Demo, Field{"SecLetter", "TextSec", "a", "0A"}},
        std::pair{Setting::Demo, Field{"SecBlank", "TextSec", " ", "00"}},
        std::pair{Setting::Demo, Field{"SecTwoBlanks", "TextSec", "  ", "  "}}),
    [](const auto& info) { return std::string(info.param.second.name); });

// The combination of township, range and section is looked up in the TRS
// table; one that is not there is offered for adding.
TEST_F(LocationFields, SectionLooksUpTheTrsTable) {
    const QString offer = "TWP-RGE-SEC not in Table.. Add Now?";
    auto* twp = ctl<QLineEdit>("TextTwp");
    auto* rge = ctl<QLineEdit>("TextRge");
    auto* sec = ctl<QLineEdit>("TextSec");
    typeAndLeave(twp, "12");
    typeAndLeave(rge, "4");
    typeAndLeave(sec, "5");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());

    // Not there: No adds nothing, Yes adds it, and the next visit finds it.
    t.dialogs().answer(MsgResult::No);
    typeAndLeave(sec, "37");
    EXPECT_EQ(t.dialogs().texts(), QStringList{offer});
    EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::None);
    EXPECT_EQ(trsRows("T12N", "R04W", "37"), 0);
    t.dialogs().answer(MsgResult::Yes);
    typeAndLeave(sec, "37");
    EXPECT_EQ(trsRows("T12N", "R04W", "37"), 1);
    t.dialogs().clear();
    typeAndLeave(sec, "37");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());

    // A township with an apostrophe is looked up and added like any other.
    twp->setText("T1'N");
    t.dialogs().answer(MsgResult::Yes);
    typeAndLeave(sec, "2");
    EXPECT_EQ(t.dialogs().texts(), QStringList{offer});
    EXPECT_EQ(trsRows("T1'N", "R04W", "02"), 1);

    // Without a township: padded and upper-cased, nothing looked up.
    t.dialogs().clear();
    twp->clear();
    typeAndLeave(sec, "b");
    EXPECT_EQ(sec->text(), "0B");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
}

TEST_F(LocationFields, SubdivisionListFollowsTheCity) {
    auto* city = ctl<QComboBox>("TextCity");
    auto* sub = ctl<QComboBox>("TextSubdivision");
    const QStringList all = {"CREEKSIDE 2ND ADD", "LAKESIDE ESTATES", "NORTH HEIGHTS ADD", "ORIGINAL TOWN",
                             "RAILROAD ADD"};

    // Typing a city lists its subdivisions and empties the subdivision box.
    sub->setEditText("RAILROAD ADD");
    city->setFocus();
    QTest::keyClicks(city->lineEdit(), "MARLOW");
    EXPECT_EQ(subdivisionsListed(), (QStringList{"CREEKSIDE 2ND ADD", "NORTH HEIGHTS ADD", "ORIGINAL TOWN"}));
    EXPECT_EQ(sub->currentText(), "");

    // Picking the same city again keeps the subdivision.
    sub->setEditText("ORIGINAL TOWN");
    Q_EMIT city->activated(city->findText("MARLOW"));
    EXPECT_EQ(sub->currentText(), "ORIGINAL TOWN");
    EXPECT_EQ(subdivisionsListed().size(), 3);

    // A city with an apostrophe lists nothing and stops nothing.
    city->setEditText("O'NEILL");
    EXPECT_TRUE(subdivisionsListed().isEmpty());

    // Clearing the city: every subdivision, the subdivision box empty.
    sub->setEditText("ORIGINAL TOWN");
    ctl<QPushButton>("clrCity")->click();
    EXPECT_EQ(city->currentText(), "");
    EXPECT_EQ(sub->currentText(), "");
    EXPECT_EQ(subdivisionsListed(), all);

    // Clearing the subdivision leaves the list.
    city->setEditText("ASHFORD");
    sub->setEditText("RAILROAD ADD");
    ctl<QPushButton>("clrSub")->click();
    EXPECT_EQ(sub->currentText(), "");
    EXPECT_EQ(city->currentText(), "ASHFORD");
    EXPECT_EQ(subdivisionsListed(), QStringList{"RAILROAD ADD"});
}

TEST_F(LocationFields, TrsButtonOpensTheCodeTableOnce) {
    ctl<QPushButton>("command2")->click();
    ctl<QPushButton>("command2")->click();
    PlaceholderWindow* tables = FindPlaceholder("FrmTables");
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->message().contains("township/range/section"));
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FrmTables") ++windows;
    EXPECT_EQ(windows, 1);
}

TEST_F(LocationFields, TrsButtonIsWithheldFromTheReadOnlyUser) {
    run().sUserName = kReadOnlyUser;
    ctl<QPushButton>("command2")->setEnabled(true);
    ctl<QPushButton>("command2")->click();
    EXPECT_EQ(FindPlaceholder("FrmTables"), nullptr);
}

TEST_F(LocationFields, FrameSwapBringsBackWhatShowed) {
    auto* section = ctl<QGroupBox>("FrameSection");
    auto* ucc = ctl<QGroupBox>("FrameUCC");
    section->show();
    ucc->hide();
    QPalette marked = form->Shape1(6)->palette();
    marked.setColor(QPalette::Window, QColor(255, 255, 0));
    form->Shape1(6)->setPalette(marked);
    ctl<QPushButton>("Command15")->click();
    EXPECT_TRUE(section->isHidden());
    EXPECT_FALSE(ucc->isHidden());
    ctl<QPushButton>("Command15")->click();
    EXPECT_FALSE(section->isHidden());
    EXPECT_TRUE(ucc->isHidden());
    EXPECT_TRUE(form->CellMarked(6));
}
