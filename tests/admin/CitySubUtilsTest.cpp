// The city and subdivision utilities: lists, counts over saved documents,
// renaming in one city only, in one transaction.
#include <QListWidget>
#include <QPushButton>

#include "admin/CitySubdivisions.h"
#include "admin/frmCitySubUtils.h"
#include "core/RunContext.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

class CitySub : public ::testing::Test {
protected:
    TestRun t;
    CitySub() {
        // The fixture empties the three tables and adds three cities. Doubled quotes put
        // apostrophes into names such as O'Dell.
        for (const char* table : {"City", "Subdivision", "location"}) t.db().exec(QString("DELETE FROM ") + table);
        t.db().exec("INSERT INTO City (City) VALUES ('Elm'), ('O''Dell'), ('Ash')");
        t.db().exec("INSERT INTO Subdivision (City, Subdivision) VALUES ('Elm', 'Park'), ('Ash', 'Park'), "
                    "('O''Dell', 'Kelly''s Addn'), ('Elm', 'Acre')");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    void saved(const QString& number) {
        t.db().exec("INSERT INTO document (RNumber) VALUES (?)", {number});
    }
    // Taking the city as a QVariant lets a test store a NULL city.
    void legal(const QString& number, const QVariant& city, const QString& sub) {
        t.db().exec("INSERT INTO location (RNumber, City, Subdivision) VALUES (?, ?, ?)", {number, city, sub});
    }
    QString subdivisions() {
        return sqlText(t.db(), "SELECT group_concat(s, ',') FROM (SELECT City || '/' || Subdivision AS s FROM "
                               "Subdivision ORDER BY rowid)");
    }
    // coalesce shows a NULL city as "~", so NULL and empty cities read differently.
    QString legals() {
        return sqlText(t.db(), "SELECT group_concat(s, ',') FROM (SELECT RNumber || ':' || coalesce(City, '~') || '/' || "
                               "Subdivision AS s FROM location ORDER BY rowid)");
    }
};

TEST_F(CitySub, ListsByName) {
    EXPECT_EQ(ListCities(t.db()), (QStringList{"Ash", "Elm", "O'Dell"}));
    // The city is matched regardless of case ("elm" finds Elm), and names come back sorted. A city
    // without subdivisions gives an empty list.
    EXPECT_EQ(ListSubdivisions(t.db(), "elm"), (QStringList{"Acre", "Park"}));
    EXPECT_EQ(ListSubdivisions(t.db(), "O'Dell"), QStringList{"Kelly's Addn"});
    t.db().exec("INSERT INTO City (City) VALUES ('Bare')");
    EXPECT_TRUE(ListSubdivisions(t.db(), "Bare").isEmpty());
}

// Only documents present in the document table count, so the two "~ABCD-1-xyz" rows count nowhere.
// In Elm, 000001 has two rows but counts once. The only orphaned city is "Nowhere" (000002), since
// empty and NULL cities are not orphaned; that gives 1 for every case.
TEST_F(CitySub, CountsSavedDocumentsOnce) {
    for (const char* n : {"000001", "000002", "000003", "000004", "000005"}) saved(n);
    legal("000001", "Elm", "Park");
    legal("000001", "Elm", "Acre");          // two rows, one document
    legal("000002", "Nowhere", "X");         // orphaned city
    legal("000003", "", "X");                // empty city: neither
    legal("000004", QVariant(), "X");        // Null city: not orphaned
    legal("000005", "O'Dell", "Kelly's Addn");
    legal("~ABCD-1-xyz", "Elm", "Park");     // a document being entered elsewhere
    legal("~ABCD-1-xyz", "Gone", "Park");
    struct Case { QString city; qint64 inCity; };
    const Case cases[] = {{"Elm", 1}, {"elm", 1}, {"O'Dell", 1}, {"", 1}, {"Ash", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city.toStdString());
        const CityCounts n = CountCityDocuments(t.db(), c.city);
        EXPECT_EQ(n.inCity, c.inCity);
        EXPECT_EQ(n.orphaned, 1);
    }
}

// A rename changes subdivision names in the chosen city that match regardless of case, so PARK
// also changes. It keeps the new name's spaces as typed and leaves Ash/Park alone.
TEST_F(CitySub, RenamesInTheSelectedCityOnly) {
    legal("000001", "Elm", "Park");
    legal("000002", "Elm", "PARK");    // differs in case only: changed too
    legal("000003", "Ash", "Park");
    struct Step { QString city, from, to; SubdivisionRename result; QString subdivisions, legals; };
    const Step steps[] = {
        {"Elm", "Park", " Green Park ", SubdivisionRename::Renamed,
         "Elm/ Green Park ,Ash/Park,O'Dell/Kelly's Addn,Elm/Acre",
         "000001:Elm/ Green Park ,000002:Elm/ Green Park ,000003:Ash/Park"},
        {"Elm", "Acre", " green park ", SubdivisionRename::Exists,
         "Elm/ Green Park ,Ash/Park,O'Dell/Kelly's Addn,Elm/Acre", ""},
        {"O'Dell", "Kelly's Addn", "Kelly's 2nd", SubdivisionRename::Renamed,
         "Elm/ Green Park ,Ash/Park,O'Dell/Kelly's 2nd,Elm/Acre", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to.toStdString());
        EXPECT_EQ(RenameSubdivision(t.db(), s.city, s.from, s.to), s.result);
        EXPECT_EQ(subdivisions(), s.subdivisions);
        if (!s.legals.isEmpty()) {
            EXPECT_EQ(legals(), s.legals);
        }
    }
}

// The trigger makes the location update throw. An unchanged Subdivision table shows that both
// tables change in one transaction.
TEST_F(CitySub, ARenameThatFailsChangesNeitherTable) {
    legal("000001", "Elm", "Park");
    t.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON location BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(RenameSubdivision(t.db(), "Elm", "Park", "New"), DbError);
    EXPECT_EQ(subdivisions(), "Elm/Park,Ash/Park,O'Dell/Kelly's Addn,Elm/Acre");
}

TEST_F(CitySub, TheWindow) {
    legal("000001", "Elm", "Park");
    saved("000001");
    bool reloaded = false;
    frmCitySubUtils* w = ShowCitySubUtils(nullptr, [&] { reloaded = true; });
    ASSERT_TRUE(w);
    auto* cities = w->findChild<QListWidget*>("lstCity");
    auto* subs = w->findChild<QListWidget*>("lstSubdiv");
    EXPECT_EQ(cities->count(), 3);
    EXPECT_EQ(subs->count(), 0);
    EXPECT_EQ(w->windowTitle(), "City/Subdivision Utilities");

    // Nothing selected: Change Subdivision does nothing.
    w->cmdUpdateSubdiv_Click();
    // Cities are sorted, so row 1 is Elm. Its subdivisions are Acre and Park.
    cities->setCurrentRow(1);
    w->LoadSubdivs();
    ASSERT_EQ(subs->count(), 2);
    subs->setCurrentRow(1);   // Park

    // An emptied input does nothing and shows no box. "acre" is refused as existing, and "Meadow"
    // renames the row and prints "Done!"; that makes two boxes from three clicks.
    t.dialogs().answerInput(QString());   // emptied: nothing happens
    w->cmdUpdateSubdiv_Click();
    t.dialogs().answerInput("acre");
    t.dialogs().answer(MsgResult::OK);
    w->cmdUpdateSubdiv_Click();
    t.dialogs().answerInput("Meadow");
    t.dialogs().answer(MsgResult::OK);
    w->cmdUpdateSubdiv_Click();
    EXPECT_EQ(t.dialogs().texts(), (QStringList{"Subdivision already exists.", "Done!"}));
    EXPECT_EQ(t.dialogs().records().first().prompt, "What would you like to change the name to?");
    EXPECT_EQ(subs->item(1)->text(), "Meadow");
    EXPECT_EQ(legals(), "000001:Elm/Meadow");

    t.dialogs().answer(MsgResult::OK);
    // The statistics box counts the one saved document in Elm and no orphans, shown with the
    // Information icon.
    w->cmdStats_Click();
    EXPECT_EQ(t.dialogs().texts().last(),
              "Documents containing selected city: 1\r\nDocuments with an orphaned city: 0");
    EXPECT_EQ(t.dialogs().messages().last().icon, MsgIcon::Information);

    // Close calls the callback given to ShowCitySubUtils.
    w->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_TRUE(reloaded);
}

}  // namespace
