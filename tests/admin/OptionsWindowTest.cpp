// The Options window on a real data folder: what it shows of the options and
// Pref rows, what OK writes back (in one transaction), and the Legal Format
// tags.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "admin/FrmOptions.h"
#include "admin/OptionsData.h"
#include "core/Helpers.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// Each test gets its own TestRun and at most one open FrmOptions, which the fixture deletes.
class OptionsWindow : public ::testing::Test {
public:   // the case tables reach the fixture through a reference
    TestRun t;
    FrmOptions* w = nullptr;

    OptionsWindow() {
        // Only what the schema upgrade always writes; two departments.
        t.db().exec("DELETE FROM options WHERE OptDesc <> 'DBVERSION'");
        t.db().exec("DELETE FROM Pref");
        t.db().exec("DELETE FROM Department");
        t.db().exec("INSERT INTO Department (Department) VALUES ('Main'), ('East')");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    ~OptionsWindow() override { delete w; }

    // option inserts a raw row, so a test can add duplicate keys and Null values.
    void option(const QString& key, const QVariant& val, const QVariant& amt) {
        t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, ?)", {key, val, amt});
    }
    void pref(const QString& key, const QString& value) {
        t.db().exec("INSERT INTO Pref (Pref, Prefval1) VALUES (?, ?)", {key, value});
    }
    // open deletes any earlier window before showing a new one.
    FrmOptions* open() {
        delete w;
        w = ShowOptionsWindow(nullptr);
        return w;
    }
    // A control that cannot be found adds a failure naming it.
    template <class T> T* ctl(const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
    QString box(const char* name) { return ctl<QLineEdit>(name)->text(); }
    bool checked(const char* name) { return ctl<QCheckBox>(name)->isChecked(); }
    // The grid is rendered as department=number for each row joined by commas, for example
    // "Main=512,East=".
    QString grid() {
        QStringList rows;
        auto* g = ctl<QTableWidget>("flexAutoDoc");
        for (int r = 0; r < g->rowCount(); ++r) rows << g->item(r, 1)->text() + "=" + g->item(r, 2)->text();
        return rows.join(',');
    }
    // The stored options as key:OptVal:OptAmt, by key and rowid.
    QString options(const QString& key) {
        // In SQLite, concatenating a Null gives Null and group_concat skips Null, so a row with a
        // Null column drops out; two LASTRECORD rows give "Main: East:".
        return sqlText(t.db(), "SELECT group_concat(v, ' ') FROM (SELECT OptVal || ':' || OptAmt AS v FROM options "
                               "WHERE OptDesc = ? ORDER BY rowid)",
                       {key});
    }
    QString prefValue(const QString& key) {
        return sqlText(t.db(), "SELECT group_concat(Prefval1, '|') FROM Pref WHERE Pref = ?", {key});
    }
    // Every options and Pref row is listed with Null shown as "~" and sorted, as one string to
    // compare before and after.
    QString everything() {
        return sqlText(t.db(), "SELECT group_concat(r, ';') FROM (SELECT OptDesc || '=' || coalesce(OptVal, '~') || "
                               "'/' || coalesce(OptAmt, '~') AS r FROM options UNION ALL SELECT Pref || '=' || "
                               "coalesce(Prefval1, '~') FROM Pref ORDER BY 1)");
    }
    void ok() { ctl<QPushButton>("cmdOK")->click(); }
};

// Each case writes rows, opens the window and checks what it shows.
TEST_F(OptionsWindow, ShowsWhatTheTablesHold) {
    struct Case {
        const char* name;
        std::function<void(OptionsWindow&)> setup;
        std::function<void(OptionsWindow&)> check;
    };
    const QString missing = "Custom label file is missing.  Please select another label.";
    const std::vector<Case> cases{
        {"no settings at all: the opening states and the entry window's numbering defaults", [](auto&) {},
         [](OptionsWindow& f) {
             for (const char* b : {"txtClerkName", "txtCountySeat", "txtOfficeName", "txtCustomField1", "txtLienSearch",
                                   "txtFeeReports", "txtLabel2", "txtValidated", "txtCurrentBook", "txtLegalFormat"})
                 EXPECT_EQ(f.box(b), "") << b;
             // With nothing stored, zoom shows 5, the record number length 6, and the township and
             // range lengths 2 each.
             EXPECT_EQ(f.box("txtZoom"), "5");
             EXPECT_EQ(f.box("txtRecNumLength"), "6");
             EXPECT_EQ(f.box("txtTwpLength"), "2");
             EXPECT_EQ(f.box("txtRgeLength"), "2");
             for (const char* c : {"chkPay", "chkRememberWindowPos", "chkAutoRecordTime", "chkAutoDocDate",
                                   "chkKeepTogether", "chkEnableAutoBook", "chkEnableWebExport", "chkApplicationXtender"})
                 EXPECT_FALSE(f.checked(c)) << c;
             // These three boxes are ticked when nothing is stored.
             for (const char* c : {"chkUseTRSPrefix", "chkAllowRestrictedPrint", "chkAutoIncrement"})
                 EXPECT_TRUE(f.checked(c)) << c;
             EXPECT_EQ(f.ctl<QComboBox>("cboLabel1")->currentIndex(), -1);
             EXPECT_EQ(f.ctl<QComboBox>("cboLabel2")->currentIndex(), -1);
             EXPECT_TRUE(f.ctl<QTableWidget>("flexAutoDoc")->isEnabled());
             EXPECT_FALSE(f.ctl<QLineEdit>("txtCurrentBook")->isEnabled());
             EXPECT_FALSE(f.ctl<QPushButton>("cmdAEConfig")->isEnabled());
             EXPECT_EQ(f.grid(), "Main=,East=");
         }},
        {"check tests: PAY yes, USEWINDOWPOS trimmed, UseTRPrefix no, ALLOWRESTRICTEDPRINT ' no '",
         [](OptionsWindow& f) {
             // A lower-case key and value still tick PAY; USEWINDOWPOS " yes " ticks despite the
             // blanks, " no " unticks restricted print, and AUTORECTIME " yes" with a leading
             // blank ticks.
             f.option("pay", "yes", "");
             f.option("USEWINDOWPOS", " yes ", "");
             f.pref("UseTRPrefix", "no");
             f.pref("ALLOWRESTRICTEDPRINT", " no ");
             f.pref("AX_ENABLED", "Yes");
             f.pref("AUTORECTIME", " yes");
         },
         [](OptionsWindow& f) {
             EXPECT_TRUE(f.checked("chkPay"));
             EXPECT_TRUE(f.checked("chkRememberWindowPos"));
             EXPECT_FALSE(f.checked("chkUseTRSPrefix"));
             EXPECT_FALSE(f.checked("chkAllowRestrictedPrint"));
             EXPECT_TRUE(f.checked("chkApplicationXtender"));
             EXPECT_TRUE(f.ctl<QPushButton>("cmdAEConfig")->isEnabled());
             EXPECT_TRUE(f.checked("chkAutoRecordTime"));
         }},
        {"PAY with a trailing blank is not YES; an empty UseTRPrefix checks its box",
         [](OptionsWindow& f) {
             // Here "YES " with a trailing blank does not tick PAY, an empty UseTRPrefix ticks its
             // box, and AX_ENABLED " YES" with a leading blank stays unticked.
             f.option("PAY", "YES ", "");
             f.pref("UseTRPrefix", "");
             f.pref("AX_ENABLED", " YES");
         },
         [](OptionsWindow& f) {
             EXPECT_FALSE(f.checked("chkPay"));
             EXPECT_TRUE(f.checked("chkUseTRSPrefix"));
             EXPECT_FALSE(f.checked("chkApplicationXtender"));
         }},
        {"columns: text keys in their column, Null passed over, AFBOOK both",
         [](OptionsWindow& f) {
             // CLERK is read from OptAmt, so OptVal is ignored; PRINTERFEE is read from OptVal; a
             // Null OptAmt gives an empty box; an empty TWPLEN gives an empty box rather than 2; a
             // Null IMAGEZOOM keeps 5; AFBOOK uses both columns; ADDNEXT NO unticks auto-increment
             // and disables the grid.
             f.option("CLERK", "wrong column", "Jane Doe");
             f.option("PRINTERFEE", "FEE", "ignored");
             f.option("COUNTYSEAT", "", QVariant());
             f.option("RLENGTH", "", "8");
             f.option("TWPLEN", "", "");
             f.option("AFBOOK", "yes", "3");
             f.option("ADDNEXT", "NO", "");
             f.option("IMAGEZOOM", QVariant(), "");
         },
         [](OptionsWindow& f) {
             EXPECT_EQ(f.box("txtClerkName"), "Jane Doe");
             EXPECT_EQ(f.box("txtFeeReports"), "FEE");
             EXPECT_EQ(f.box("txtCountySeat"), "");
             EXPECT_EQ(f.box("txtRecNumLength"), "8");
             EXPECT_EQ(f.box("txtTwpLength"), "");
             EXPECT_EQ(f.box("txtZoom"), "5");
             EXPECT_TRUE(f.checked("chkEnableAutoBook"));
             EXPECT_EQ(f.box("txtCurrentBook"), "3");
             EXPECT_TRUE(f.ctl<QLineEdit>("txtCurrentBook")->isEnabled());
             EXPECT_FALSE(f.checked("chkAutoIncrement"));
             EXPECT_FALSE(f.ctl<QTableWidget>("flexAutoDoc")->isEnabled());
         }},
        {"label layouts: a known code chosen, an unknown one warned about, an empty one left",
         [](OptionsWindow& f) {
             // "12pg" is in the list, while "8" is not (the list test shows it missing), so
             // DOCLABEL2 warns once with an exclamation icon and leaves that list unselected.
             f.option("DOCLABEL", "", "12pg");
             f.option("DOCLABEL2", "", "8");
             f.t.dialogs().answer(MsgResult::OK);
         },
         [missing](OptionsWindow& f) {
             EXPECT_EQ(f.ctl<QComboBox>("cboLabel1")->currentText(), "12pg");
             EXPECT_EQ(f.ctl<QComboBox>("cboLabel2")->currentIndex(), -1);
             EXPECT_EQ(f.t.dialogs().texts(), QStringList{missing});
             EXPECT_EQ(f.t.dialogs().messages().first().icon, MsgIcon::Exclamation);
         }},
        {"LASTRECORD rows by department without regard to case; a stranger's row shows nowhere",
         [](OptionsWindow& f) {
             // "MAIN" matches the Main department despite the case; North is not a department and
             // appears in no row.
             f.option("LASTRECORD", "MAIN", "512");
             f.option("LASTRECORD", "North", "77");
         },
         [](OptionsWindow& f) { EXPECT_EQ(f.grid(), "Main=512,East="); }},
        {"the Legal Format as stored", [](OptionsWindow& f) { f.pref("PT55LEGALFORMAT", "[lot]-[block]"); },
         [](OptionsWindow& f) { EXPECT_EQ(f.box("txtLegalFormat"), "[lot]-[block]"); }},
    };
    // Each case starts from emptied tables and dialogs, and every answer it queued must be used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.db().exec("DELETE FROM options WHERE OptDesc <> 'DBVERSION'");
        t.db().exec("DELETE FROM Pref");
        t.dialogs().clear();
        c.setup(*this);
        ASSERT_TRUE(open());
        c.check(*this);
        EXPECT_TRUE(t.dialogs().allAnswersUsed());
    }
}

TEST_F(OptionsWindow, ListsTheLabelTemplatesAfterTheBuiltInCodes) {
    // This makes a directory named sub.txt, which the list must not take as a template.
    QDir(t.ctx().sDataPath).mkpath("labels/sub.txt");
    // Two .txt files that differ in case and one .md file are created.
    for (const char* name : {"labels/deed.txt", "labels/NOTICE.TXT", "labels/readme.md"}) {
        QFile f(t.ctx().sDataPath + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    open();
    for (const char* list : {"cboLabel1", "cboLabel2"}) {
        auto* c = ctl<QComboBox>(list);
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        // The built-in codes come first: "1", "2", "3" at the start, no "8", "110" at index 18 and
        // "12pg" at index 22.
        EXPECT_EQ(items.mid(0, 3), (QStringList{"1", "2", "3"})) << list;
        EXPECT_FALSE(items.contains("8"));
        EXPECT_EQ(items.indexOf("110"), 18);
        EXPECT_EQ(items.indexOf("12pg"), 22);
        // After the last built-in "42" come both .txt files, upper-case NOTICE.TXT first; the
        // directory and readme.md are left out.
        EXPECT_EQ(items.mid(items.size() - 3), (QStringList{"42", "NOTICE.TXT", "deed.txt"})) << list;
    }
}

TEST_F(OptionsWindow, OkWritesEverySettingInItsColumn) {
    struct Case {
        const char* name;
        std::function<void(OptionsWindow&)> edit;
        std::vector<std::pair<QString, QString>> options;   // key -> OptVal:OptAmt
        std::vector<std::pair<QString, QString>> prefs;
    };
    // OK at once on empty tables writes every key: RLENGTH 6 lands in OptAmt while TWPLEN and
    // RGELEN land in OptVal, and LASTRECORD gets one row per department with the name in OptVal
    // and an empty OptAmt.
    const std::vector<Case> cases{
        {"OK at once on empty tables: every key, the numbering kept as the entry window reads it",
         [](auto&) {},
         {{"CLERK", ":"}, {"PRINTERFEE", ":"}, {"RLENGTH", ":6"}, {"TWPLEN", "2:"}, {"RGELEN", "2:"},
          {"IMAGEZOOM", "5:"}, {"ADDNEXT", "YES:"}, {"AFBOOK", "NO:"}, {"PAY", "NO:"}, {"WEBEXPORT", "NO:"},
          {"USEWINDOWPOS", "NO:"}, {"DOCLABEL", ":"}, {"VALIDATED", ":"}, {"LASTRECORD", "Main: East:"}},
         {{"UseTRPrefix", "YES"}, {"ALLOWRESTRICTEDPRINT", "YES"}, {"AUTORECTIME", "NO"}, {"AUTODOCDATE", "NO"},
          {"KeepTogether_FREdit", "NO"}, {"AX_ENABLED", "NO"}, {"PT55LEGALFORMAT", ""}}},
        {"numbers: zoom 075, township emptied, range abc",
         [](OptionsWindow& f) {
             // "075" is written as 75; an emptied township and "abc" are written empty; "10
             // digits" gives its leading 10, which is not above 10 and so asks nothing.
             f.ctl<QLineEdit>("txtZoom")->setText("075");
             f.ctl<QLineEdit>("txtTwpLength")->setText("");
             f.ctl<QLineEdit>("txtRgeLength")->setText("abc");
             f.ctl<QLineEdit>("txtRecNumLength")->setText("10 digits");
         },
         {{"IMAGEZOOM", "75:"}, {"TWPLEN", ":"}, {"RGELEN", ":"}, {"RLENGTH", ":10"}},
         {}},
        {"zoom 0 is written empty", [](OptionsWindow& f) { f.ctl<QLineEdit>("txtZoom")->setText("0"); },
         {{"IMAGEZOOM", ":"}}, {}},
        {"AutoBook on with the step blank", [](OptionsWindow& f) {
             // A blank step and -1 both leave AFBOOK's OptAmt empty, while 0 is kept.
             f.ctl<QCheckBox>("chkEnableAutoBook")->setChecked(true);
             f.ctl<QLineEdit>("txtCurrentBook")->setText("  ");
         }, {{"AFBOOK", "YES:"}}, {}},
        {"AutoBook on with -1", [](OptionsWindow& f) {
             f.ctl<QCheckBox>("chkEnableAutoBook")->setChecked(true);
             f.ctl<QLineEdit>("txtCurrentBook")->setText("-1");
         }, {{"AFBOOK", "YES:"}}, {}},
        {"AutoBook on with 0", [](OptionsWindow& f) {
             f.ctl<QCheckBox>("chkEnableAutoBook")->setChecked(true);
             f.ctl<QLineEdit>("txtCurrentBook")->setText("0");
         }, {{"AFBOOK", "YES:0"}}, {}},
        {"AutoBook off drops the step", [](OptionsWindow& f) {
             // With AutoBook off, the step 2 typed in the box is not written.
             f.ctl<QLineEdit>("txtCurrentBook")->setText("2");
         }, {{"AFBOOK", "NO:"}}, {}},
        {"texts as typed, the label chosen, a long Legal Format cut",
         [](OptionsWindow& f) {
             // The clerk's name is kept with its blanks, DOCLABEL2 goes into OptAmt, the
             // 250-character Legal Format is cut to 200, and UseTRPrefix becomes NO.
             f.ctl<QLineEdit>("txtClerkName")->setText(" Jane  ");
             f.ctl<QLineEdit>("txtFeeReports")->setText("FEE");
             f.ctl<QComboBox>("cboLabel2")->setCurrentText("14-1");
             f.ctl<QLineEdit>("txtLegalFormat")->setText(QString(250, 'x'));
             f.ctl<QCheckBox>("chkUseTRSPrefix")->setChecked(false);
         },
         {{"CLERK", ": Jane  "}, {"PRINTERFEE", "FEE:"}, {"DOCLABEL2", ":14-1"}},
         {{"PT55LEGALFORMAT", QString(200, 'x')}, {"UseTRPrefix", "NO"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.db().exec("DELETE FROM options WHERE OptDesc <> 'DBVERSION'");
        t.db().exec("DELETE FROM Pref");
        // A key kept in OptVal loses whatever its OptAmt held.
        option("PRINTERFEE", "", "stale");
        ASSERT_TRUE(open());
        c.edit(*this);
        ok();
        EXPECT_FALSE(w->isVisible());
        for (const auto& [key, stored] : c.options) EXPECT_EQ(options(key), stored) << key.toStdString();
        for (const auto& [key, stored] : c.prefs) EXPECT_EQ(prefValue(key), stored) << key.toStdString();
    }
}

// A length of 12 is above 10 and asks, with default button 1: No stores nothing and keeps the
// window open, Yes stores ":12" and closes; 10 asks nothing.
TEST_F(OptionsWindow, ALongDocumentNumberIsConfirmed) {
    const QString warning = "Setting a document number length of greater than 10 will cause the document number to "
                            "wrap or be truncated on reports.\r\n\r\nAre you sure you want to continue?";
    struct Case { const char* length; std::optional<MsgResult> answer; QString stored; };
    const Case cases[] = {{"12", MsgResult::No, ""}, {"12", MsgResult::Yes, ":12"}, {"10", std::nullopt, ":10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + (c.answer ? " answered" : ""));
        t.db().exec("DELETE FROM options WHERE OptDesc <> 'DBVERSION'");
        t.dialogs().clear();
        open();
        ctl<QLineEdit>("txtRecNumLength")->setText(c.length);
        if (c.answer) t.dialogs().answer(*c.answer);
        ok();
        EXPECT_EQ(options("RLENGTH"), c.stored);
        // The window stays open only when the answer was No.
        EXPECT_EQ(w->isVisible(), c.answer == MsgResult::No);
        if (c.answer) {
            ASSERT_EQ(t.dialogs().messages().size(), 1);
            EXPECT_EQ(t.dialogs().messages()[0].text, warning);
            EXPECT_EQ(t.dialogs().messages()[0].defaultButton, 1);
        } else {
            EXPECT_TRUE(t.dialogs().messages().isEmpty());
        }
    }
}

TEST_F(OptionsWindow, RememberWindowPositionsHoldsAtOnce) {
    // The flag starts false, so after OK it must be true without a reopening.
    t.ctx().bUseWindowPos = false;
    open();
    ctl<QCheckBox>("chkRememberWindowPos")->setChecked(true);
    ok();
    EXPECT_TRUE(t.ctx().bUseWindowPos);
}

// The entry window moves a department's last number on with every new
// document: OK writes a number only where the supervisor changed it and
// nobody moved it on meanwhile.
TEST_F(OptionsWindow, LastNumbersAreNeverSetBack) {
    struct Case {
        const char* name;
        QString typed;        // into Main's cell; empty: left alone
        QString meanwhile;    // another workstation's value; empty: none
        QString stored;
        bool told;
    };
    // Typed only: 600 is written. Left alone but moved on elsewhere: 513 stays and the window's
    // 512 is not written back. Both: 513 stays and one message names Main.
    const Case cases[] = {
        {"changed here only", "600", "", "MAIN:600", false},
        {"left alone, advanced elsewhere", "", "513", "MAIN:513", false},
        {"changed here and advanced elsewhere", "600", "513", "MAIN:513", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.db().exec("DELETE FROM options WHERE OptDesc <> 'DBVERSION'");
        t.dialogs().clear();
        option("LASTRECORD", "MAIN", "512");
        open();
        if (!c.typed.isEmpty()) {
            auto* g = ctl<QTableWidget>("flexAutoDoc");
            // Row 0, column 2 is Main's last number.
            g->setCurrentCell(0, 2);
            // The queued text answers the prompt that the double click raises.
            t.dialogs().answerInput(c.typed);
            w->flexAutoDoc_DblClick();
            EXPECT_EQ(g->item(0, 2)->text(), c.typed);
        }
        // Another workstation moves the number on after the window has loaded it.
        if (!c.meanwhile.isEmpty())
            t.db().exec("UPDATE options SET OptAmt = ? WHERE OptDesc = 'LASTRECORD'", {c.meanwhile});
        if (c.told) t.dialogs().answer(MsgResult::OK);
        ok();
        // The stored "MAIN" spelling is kept, and East, which had no row, gets "East:" after it.
        EXPECT_EQ(options("LASTRECORD"), c.stored + " East:");
        EXPECT_EQ(t.dialogs().messages().size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(t.dialogs().texts().first().contains("Main"));
        }
    }
}

// An empty answer and a cancelled input both leave 512 in the cell; once auto-increment is
// unticked, the disabled grid asks nothing, so only two prompts are recorded.
TEST_F(OptionsWindow, TheLastNumberCellTakesOnlyAnAnswer) {
    option("LASTRECORD", "Main", "512");
    open();
    auto* g = ctl<QTableWidget>("flexAutoDoc");
    g->setCurrentCell(0, 2);
    t.dialogs().answerInput(QString());
    w->flexAutoDoc_DblClick();
    t.dialogs().answerInput(std::nullopt);
    w->flexAutoDoc_DblClick();
    EXPECT_EQ(g->item(0, 2)->text(), "512");
    EXPECT_EQ(t.dialogs().records().first().prompt, "Enter last document number:");
    ctl<QCheckBox>("chkAutoIncrement")->setChecked(false);
    w->flexAutoDoc_DblClick();   // a disabled grid asks nothing
    EXPECT_EQ(t.dialogs().records().size(), 2);
}

TEST_F(OptionsWindow, AFailingWriteKeepsEveryRowAndTheWindow) {
    option("CLERK", "", "Old Clerk");
    option("LASTRECORD", "Main", "512");
    // The trigger aborts only the PT55LEGALFORMAT insert, so the CLERK change must be undone along
    // with it.
    t.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Pref WHEN NEW.Pref = 'PT55LEGALFORMAT' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString before = everything();
    open();
    ctl<QLineEdit>("txtClerkName")->setText("New Clerk");
    t.dialogs().answer(MsgResult::OK);
    ok();
    // No row differs from the snapshot, the window stays open with "New Clerk" typed, and the one
    // message carries the trigger's text.
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box("txtClerkName"), "New Clerk");
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().first().contains("disk full")) << t.dialogs().texts().first().toStdString();
}

TEST_F(OptionsWindow, CancelWritesNothing) {
    const QString before = everything();
    open();
    ctl<QLineEdit>("txtClerkName")->setText("Someone");
    // Cancel closes the window and leaves every row as it was.
    ctl<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(everything(), before);
}

// The tree has one expanded root with six pages, and fraNothing shows until a page is clicked; the
// sixth page shows fraPT55 under a header with a leading blank.
TEST_F(OptionsWindow, PagesAndEnablingRules) {
    open();
    auto* tree = ctl<QTreeWidget>("tvwMain");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    QStringList pages;
    for (int i = 0; i < root->childCount(); ++i) pages << root->child(i)->text(0);
    EXPECT_EQ(pages, (QStringList{"General", "Printers", "Defaults", "Advanced", "AutoDoc", "PT 55 Report"}));
    EXPECT_EQ(w->windowTitle(), "Orvandel Options");
    EXPECT_TRUE(ctl<QWidget>("fraNothing")->isVisible());
    const QRect item = tree->visualItemRect(root->child(5));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(ctl<QLabel>("lblHeader")->text(), " PT 55 Report");
    EXPECT_TRUE(ctl<QWidget>("fraPT55")->isVisible());
    EXPECT_FALSE(ctl<QWidget>("fraNothing")->isVisible());

    // Each tick enables its dependent control, and unticking auto-increment disables the grid.
    ctl<QCheckBox>("chkApplicationXtender")->setChecked(true);
    EXPECT_TRUE(ctl<QPushButton>("cmdAEConfig")->isEnabled());
    ctl<QCheckBox>("chkEnableAutoBook")->setChecked(true);
    EXPECT_TRUE(ctl<QLineEdit>("txtCurrentBook")->isEnabled());
    ctl<QCheckBox>("chkAutoIncrement")->setChecked(false);
    EXPECT_FALSE(ctl<QTableWidget>("flexAutoDoc")->isEnabled());

    // A click on a tag label puts the tag in at the caret.
    auto* format = ctl<QLineEdit>("txtLegalFormat");
    format->setText("[lot] [block]");
    // The caret sits after "[lot]", so the existing blank there is reused.
    format->setCursorPosition(5);
    QLabel* city = ctl<QLabel>("lblInsertCity");
    QTest::mouseClick(city, Qt::LeftButton, {}, city->rect().center());
    EXPECT_EQ(format->text(), "[lot] [city] [block]");
    // The caret ends at 12: it started at 5 and the text grew by 7.
    EXPECT_EQ(format->cursorPosition(), 12);
}

TEST(InsertTag, PutsOneBlankEitherSide) {
    struct Case { QString text; int caret; QString tag; QString result; int newCaret; };
    // In the first case, an empty text gets the tag alone with the caret at 5. In the last case, a
    // caret of 99 is taken as the end, 3, and "abc" (length 3) becomes "abc [twp]" (length 9), so
    // the caret is 3 + 6 = 9.
    const Case cases[] = {
        {"", 0, "[lot]", "[lot]", 5},
        {"[lot]", 5, "[block]", "[lot] [block]", 13},
        {"[lot] [block]", 5, "[city]", "[lot] [city] [block]", 12},
        // The caret moves by the change of length, so collapsed blanks move it less.
        {"[lot]   [block]", 6, "[sec]", "[lot] [sec] [block]", 10},
        {"Lot [lot]", 0, "[sub]", "[sub] Lot [lot]", 6},
        {"abc", 99, "[twp]", "abc [twp]", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " @" + std::to_string(c.caret));
        const TagInserted r = InsertTag(c.text, c.caret, c.tag);
        EXPECT_EQ(r.text, c.result);
        EXPECT_EQ(r.caret, c.newCaret);
    }
}

}  // namespace
