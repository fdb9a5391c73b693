// The Locate window's earlier reset handlers and panel toggles, acting on the
// live window's controls: what they show, hide, empty and focus, and what
// they leave alone.
#include "legacy/OlderLocateToggles.h"
#include "OlderLocateFixture.h"

namespace orv::legacy::test {
namespace {

// Every criteria box the window has, and those the resets empty.
const QStringList kEmptied = {"StartName", "StartDate", "EndDate", "GrantorEnd", "GranteeStart", "GranteeEnd", "DBList2",
                              "Book",      "Page",      "StartDoc", "EndDoc",    "Text1",        "Text2",      "BooKEnd",
                              "PageEnd"};
const QStringList kKept = {"block", "lot", "LotEnd", "twp", "rge", "sec", "TextLegal", "Tract", "NextRecs"};

class OlderToggles : public OlderLocate {
public:
    void SetUp() override {
        OlderLocate::SetUp();
        openLocate();
        locate->activateWindow();
        QApplication::processEvents();
    }
    QString textOf(const QString& name) {
        QWidget* w = locate->findChild<QWidget*>(name);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
        ADD_FAILURE() << "no box " << name.toStdString();
        return {};
    }
    void fillEveryBox() {
        for (const QString& name : kEmptied + kKept) typeInto(name.toLatin1().constData(), "X" + name);
    }
    bool hidden(const char* name) { return box<QWidget>(name)->isHidden(); }
};

TEST_F(OlderToggles, TheResetsEmptyTheCriteriaAndFocusTheFirstBoxOfTheirSearch) {
    struct Case {
        const char* name;
        bool (*reset)(QWidget&);
        bool forward;
        QString focus;
    };
    const Case cases[] = {
        {"grantor", ResetForGrantorSearch, true, "StartName"},
        {"grantee", ResetForGranteeSearch, true, "GranteeStart"},
        {"document number", ResetForDocNumberSearch, true, "StartDoc"},
        {"record date", ResetForRecDateSearch, false, "StartDate"},
        {"book and page", ResetForBookPageSearch, true, "Book"},
        {"name", ResetForNameSearch, false, "StartName"},
    };
    auto* types = box<QComboBox>("srchOpt1");
    types->setCurrentIndex(types->findText("Legal"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box<QLineEdit>("Tract")->setFocus();   // a box without a rule of its own on leaving
        fillEveryBox();
        box<QCheckBox>("Check1")->setChecked(true);
        box<QWidget>("frmFind")->hide();
        box<QWidget>("DbGridGrantor")->show();
        box<QWidget>("GridLegal")->show();
        for (int run = 0; run < 2; ++run) EXPECT_EQ(c.reset(*locate), c.forward);   // twice as once
        EXPECT_FALSE(hidden("frmFind"));
        EXPECT_TRUE(hidden("DbGridGrantor"));
        EXPECT_FALSE(hidden("GridLegal"));   // the live result grid keeps its place
        EXPECT_FALSE(box<QCheckBox>("Check1")->isChecked());
        for (const QString& name : kEmptied) EXPECT_EQ(textOf(name), "") << name.toStdString();
        for (const QString& name : kKept) EXPECT_EQ(textOf(name), "X" + name) << name.toStdString();
        EXPECT_EQ(types->currentText(), "Legal");
        // The hidden boxes are emptied without being shown.
        for (const char* name : {"Check1", "GrantorEnd", "GranteeEnd", "BooKEnd", "PageEnd"})
            EXPECT_TRUE(hidden(name)) << name;
        EXPECT_EQ(focused(), c.focus);
    }

    // A focus box that is disabled is emptied and stays disabled; the focus stays.
    box<QLineEdit>("Tract")->setFocus();
    fillEveryBox();
    box<QLineEdit>("Book")->setEnabled(false);
    EXPECT_TRUE(ResetForBookPageSearch(*locate));
    EXPECT_EQ(textOf("Book"), "");
    EXPECT_FALSE(box<QLineEdit>("Book")->isEnabled());
    EXPECT_EQ(focused(), "Tract");

    // The box left runs its own rule as any focus change makes it: a lot is padded.
    fillEveryBox();
    typeInto("lot", "12");
    box<QLineEdit>("lot")->setFocus();
    ResetForGrantorSearch(*locate);
    EXPECT_EQ(textOf("lot"), "00012");
}

TEST_F(OlderToggles, EmptyingTheCityLeavesTheSubdivisionListAlone) {
    t.db().exec("DELETE FROM Subdivision");
    t.db().exec("INSERT INTO Subdivision (City, Subdivision) VALUES ('CENTER', 'EAST ADDITION'), ('MILL', 'OAK PARK')");
    auto* city = box<QComboBox>("Text1");
    auto* subdivisions = box<QComboBox>("Text2");
    city->setEditText("CENTER");
    locate->ReloadSubdivisions();
    ASSERT_EQ(subdivisions->count(), 1);
    box<QLineEdit>("Tract")->setFocus();
    ResetForGranteeSearch(*locate);
    EXPECT_EQ(city->currentText(), "");
    EXPECT_EQ(subdivisions->count(), 1);   // still CENTER's

    // With the focus in the City box, leaving it reloads the list for no city.
    city->setEditText("CENTER");
    locate->ReloadSubdivisions();
    ASSERT_EQ(subdivisions->count(), 1);
    city->setFocus();
    ResetForGranteeSearch(*locate);
    EXPECT_EQ(focused(), "GranteeStart");
    EXPECT_EQ(subdivisions->count(), 2);
}

TEST_F(OlderToggles, TheSectionPickerAndPanelTogglesShowHideAndFocus) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> toggle;
        std::optional<bool> pickerShown;   // unset: left as it was
        QString focus;                     // empty: left where it was
    };
    auto legal = [](const QString& type) { return [type](QWidget& w) { ToggleSectionPickerForLegal(w, type); }; };
    const Case cases[] = {
        {"the search type Legal", legal("Legal"), true, "twp"},
        {"legal in small letters", legal("legal"), false, ""},
        {"LEGAL", legal("LEGAL"), false, ""},
        {"a blank before it", legal(" Legal"), false, ""},
        {"no type", legal(""), false, ""},
        {"another type", legal("City"), false, ""},
        {"hide, focus Twp", HideSectionPickerFocusTwp, false, "twp"},
        {"hide, focus City", HideSectionPickerFocusCity, false, "Text1"},
        {"show, focus Twp", ShowSectionPickerFocusTwp, true, "twp"},
        {"the Grid button", Command3_Click, true, ""},
        {"the button beside Clear", Command5_Click, false, ""},
        {"panels and City", SwitchPanelsFocusCity, std::nullopt, "Text1"},
        {"panels and Book", SwitchPanelsFocusBook, std::nullopt, "Book"},
        {"panels alone", SwitchPanels, std::nullopt, ""},
        {"three panels", SwitchThreePanels, std::nullopt, ""},
        {"panels and a field the window lacks", SwitchPanelsFocusField, std::nullopt, ""},
    };
    for (const bool pickerBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pickerBefore ? ", picker shown" : ", picker hidden"));
            box<QLineEdit>("StartName")->setFocus();
            fillEveryBox();
            box<QWidget>("FrameSection")->setVisible(pickerBefore);
            c.toggle(*locate);
            EXPECT_EQ(!hidden("FrameSection"), c.pickerShown.value_or(pickerBefore));
            EXPECT_EQ(focused(), c.focus.isEmpty() ? QString("StartName") : c.focus);
            for (const QString& name : kEmptied + kKept) EXPECT_EQ(textOf(name), "X" + name);
            EXPECT_FALSE(hidden("frmFind"));
        }
    }

    // Shown while the criteria frame is hidden, the picker appears with the frame.
    box<QWidget>("frmFind")->hide();
    box<QWidget>("DbGridGrantor")->show();
    Command5_Click(*locate);
    Command3_Click(*locate);
    Command3_Click(*locate);
    EXPECT_FALSE(hidden("FrameSection"));
    EXPECT_FALSE(box<QWidget>("FrameSection")->isVisible());
    ShowCriteriaFrame(*locate);
    EXPECT_TRUE(box<QWidget>("FrameSection")->isVisible());
    EXPECT_FALSE(hidden("DbGridGrantor"));   // the result grids keep their visibility
}

TEST_F(OlderToggles, TheFieldAndClockRolesAreValues) {
    fillEveryBox();
    QString field = "typed";
    ClearCriteriaField(field);
    EXPECT_EQ(field, "");
    EXPECT_FALSE(field.isNull());
    for (const QString& name : kEmptied + kKept) EXPECT_EQ(textOf(name), "X" + name);

    QString caption;
    ShowCurrentTime(caption, QTime(14, 5, 9));
    EXPECT_EQ(caption, "2:05:09 PM");
    ShowCurrentTime(caption, QTime(9, 0, 12));
    EXPECT_EQ(caption, "9:00:12 AM");
}

}  // namespace
}  // namespace orv::legacy::test
