// The Lien Report window driven offscreen: its lists, date boxes, lookup,
// the Lien Report command's messages and preview, and the two printouts'
// commands with the print dialog.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "LienFixture.h"
#include "core/AppWindows.h"
#include "core/Settings.h"
#include "reports/LienSearch.h"
#include "reports/PrintLien.h"
#include "reports/UccAbstract.h"
#include "reports/rptLien.h"

namespace orv {
namespace {

using test::RecordingOutput;

// Each test gets a fresh, shown PrintLien window, with the run's report output swapped for a
// recorder so that previews and printouts are captured as calls that can be inspected.
class LienWindow : public test::LienFixture {
protected:
    void SetUp() override {
        auto out = std::make_unique<RecordingOutput>();
        // Keep a non-owning pointer before the move hands the recorder to the context, which keeps
        // it alive for the whole test.
        output = out.get();
        t.ctx().reportOutput = std::move(out);
        // The recorder is installed before the window exists, so it is already in place for every
        // command the test clicks.
        w = new PrintLien();
        w->show();
    }
    void TearDown() override { delete w; }
    // Finds a child control by object name. EXPECT_TRUE rather than ASSERT lets this helper return
    // a value, and the failure message names the control that was not found.
    template <class T> T* ctl(const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QLineEdit* box(const char* name) { return ctl<QLineEdit>(name); }
    // Collects the text of every item in list order, whether selected or not.
    QStringList entries(const char* list) {
        QStringList out;
        QListWidget* l = ctl<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // Sets the selection of each item whose text matches entry exactly; text that is not in the
    // list changes nothing.
    void select(const char* list, const QString& entry, bool on = true) {
        for (QListWidgetItem* it : ctl<QListWidget>(list)->findItems(entry, Qt::MatchExactly)) it->setSelected(on);
    }
    // The default range covers March 2005, which holds the 2005-03-01 documents the tests add.
    void criteria(const QString& name, const QString& from = "03/01/2005", const QString& to = "03/31/2005") {
        box("Text1")->setText(name);
        box("SDate")->setText(from);
        box("EDate")->setText(to);
    }
    // Keeps only the Preview calls, in the order they were made, so printouts never count as
    // previews.
    QList<RecordingOutput::Call> previews() {
        QList<RecordingOutput::Call> out;
        for (const auto& c : output->calls)
            if (c.kind == RecordingOutput::Call::Kind::Preview) out << c;
        return out;
    }
    RecordingOutput* output = nullptr;
    PrintLien* w = nullptr;
};

// Selecting groups fills List2 with their instrument types, and a click on a type removes it from
// the chosen types.
TEST_F(LienWindow, GroupsFillTheTypesAndAClickRemovesOne) {
    EXPECT_EQ(entries("List3"), (QStringList{"MTG", "TAX", "UCC"}));
    select("List3", "TAX");
    select("List3", "MTG");
    EXPECT_EQ(entries("List2"), (QStringList{"LIEN", "MORTGAGE", "FED TAX LIEN", "STATE TAX LIEN"}));
    // Row 1 is MORTGAGE, so it leaves types() and the other three keep their order.
    w->List2_Click(1);
    EXPECT_EQ(w->types(), (QStringList{"LIEN", "FED TAX LIEN", "STATE TAX LIEN"}));
    select("List3", "UCC");   // the whole selection again: the removed type is back
    EXPECT_EQ(entries("List2"), (QStringList{"LIEN", "MORTGAGE", "FED TAX LIEN", "STATE TAX LIEN", "UCC"}));
    // Clears the types and the group selection but keeps the groups themselves, and hides
    // Command4.
    w->Command10_Click();
    EXPECT_TRUE(entries("List2").isEmpty());
    EXPECT_EQ(entries("List3"), (QStringList{"MTG", "TAX", "UCC"}));
    EXPECT_TRUE(ctl<QListWidget>("List3")->selectedItems().isEmpty());
    EXPECT_TRUE(ctl<QPushButton>("Command4")->isHidden());
}

// Four-, six- and eight-digit entries and slashed dates are rewritten as MM/DD/YYYY. For example,
// 031505 becomes 03/15/2005 and 1/2/2005 becomes 01/02/2005. An empty box stays empty without a
// message. Month 13 and letters stay as typed and raise one message.
TEST_F(LienWindow, DateBoxesTakeShortFormsAndRefuseOtherText) {
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    };
    const Case cases[] = {{"0315", "03/15/2026", false},   {"031505", "03/15/2005", false},
                          {"03152005", "03/15/2005", false}, {"1/2/2005", "01/02/2005", false},
                          {"", "", false},                  {"13452005", "13452005", true},
                          {"abcd", "abcd", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages are cleared for each case, so texts() holds only this case's message. An OK
        // answer is queued only when a message box is expected.
        t.dialogs().clear();
        if (c.refused) t.dialogs().answer(MsgResult::OK);
        box("EDate")->setText(c.typed);
        // The handler is called directly with the box, which is how it knows which date box to
        // check.
        w->DateBox_LostFocus(box("EDate"));
        EXPECT_EQ(box("EDate")->text(), c.shown);
        EXPECT_EQ(t.dialogs().texts(), c.refused ? QStringList{"Please Enter a Valid Date"} : QStringList{});
    }
}

// The lookup refuses an empty name. Given a prefix that contains an apostrophe, it lists matching
// grantors. A double-click copies the chosen row into Text1.
TEST_F(LienWindow, TheLookupListsGrantorsAndAPickTakesTheName) {
    add({"000101", "2005-03-01", "LIEN", {"O'BRIEN"}, {"O'BRIEN GRANTEE"}});
    add({"000102", "2005-03-01", "LIEN", {"O'BRIEN"}, {}});
    t.dialogs().answer(MsgResult::OK);
    // Text1 is still empty, so the warning comes first and the queued OK closes it.
    w->Command1_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Starting Name!"});
    EXPECT_TRUE(ctl<QListWidget>("GrantorLook")->isHidden());
    box("Text1")->setText("O'B");
    w->Command1_Click();
    EXPECT_FALSE(ctl<QListWidget>("GrantorLook")->isHidden());
    // Both documents have grantor O'BRIEN, so the name is listed once for each document rather
    // than once in all.
    EXPECT_EQ(entries("GrantorLook"), (QStringList{"O'BRIEN", "O'BRIEN"}));
    w->GrantorLook_DblClick(0);
    EXPECT_EQ(box("Text1")->text(), "O'BRIEN");
}

// Command9 checks several things in turn. With no start date, or no end date, it gives the range
// message. If dates are set but no type is chosen, it asks for a type. If nothing matches, it asks
// a Yes/No question: No shows nothing, and Yes previews a report saying no documents were found.
TEST_F(LienWindow, TheCommandChecksInOrderAndOffersAnEmptyReport) {
    add({"000101", "2005-03-01", "LIEN", {"SMITH"}, {}});
    t.dialogs().answer(MsgResult::OK);
    // No dates are set yet, so the range check fires and focus moves to the start date.
    w->Command9_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Date Range"});
    EXPECT_EQ(w->focusWidget(), box("SDate"));
    criteria("SMITH", "03/01/2005", "");
    t.dialogs().answer(MsgResult::OK);
    w->Command9_Click();
    criteria("SMITH");
    t.dialogs().answer(MsgResult::OK);
    w->Command9_Click();
    // MTG supplies the types, and NOBODY matches nothing, so the run reaches the final question.
    select("List3", "MTG");
    criteria("NOBODY");
    t.dialogs().answer(MsgResult::No);
    w->Command9_Click();
    t.dialogs().answer(MsgResult::Yes);
    w->Command9_Click();
    const QString question = "No documents found.  Would you like to display the report anyway?";
    EXPECT_EQ(t.dialogs().texts(), (QStringList{"Please Enter a Valid Date Range", "Please Enter a Valid Date Range",
                                                "Please Select an Instrument Type", question, question}));
    const auto q = t.dialogs().messages().last();
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    // Only the Yes answer produced a preview.
    ASSERT_EQ(previews().size(), 1);
    EXPECT_TRUE(test::find(previews()[0].pages.at(0), "No documents found."));
    // The wait frame and the busy cursor are both undone once the run ends.
    EXPECT_TRUE(ctl<QWidget>("frmWait")->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The query fails at the database rather than returning no rows, so the window shows one message
// that is not the empty-report question, and makes no preview.
TEST_F(LienWindow, AQueryThatFailsSaysSoAndShowsNoReport) {
    select("List3", "MTG");
    criteria("SMITH");
    t.db().exec("ALTER TABLE grantee RENAME TO grantee_gone");
    t.dialogs().answer(MsgResult::OK);
    w->Command9_Click();
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_FALSE(t.dialogs().texts()[0].startsWith("No documents found."));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(ctl<QWidget>("frmWait")->isHidden());
}

// lienfooter.txt in the data path is a template whose {grantor}, {clerk} and {datetime} get filled
// in.
TEST_F(LienWindow, TheReportPreviewsWithTheFooterFilledIn) {
    add({"000101", "2005-03-01", "LIEN", {"SMITH"}, {"BANK"}});
    // The clerk value is padded with spaces, and the footer shows it trimmed as "JANE DOE".
    SetOption("CLERK", "", " JANE DOE ");
    QFile f(t.ctx().sDataPath + "/lienfooter.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Search of {grantor} by {clerk} on {datetime}");
    f.close();
    select("List3", "MTG");
    criteria("SMITH");
    ctl<QRadioButton>("optGrantor")->setChecked(true);
    // Debug mode copies the query text to the clipboard and shows one Debug Mode note, which the
    // queued OK closes.
    t.ctx().bDebug = true;
    t.dialogs().answer(MsgResult::OK);
    w->Command9_Click();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages()[0].text, "Query text copied to clipboard");
    EXPECT_EQ(t.dialogs().messages()[0].title, "Debug Mode");
    // The expected query is built from the same criteria: the dates in ISO form, the grantor side,
    // and MTG's two types LIEN and MORTGAGE.
    const SqlStatement q = LienQuery({"SMITH", "2005-03-01", "2005-03-31", LienCriteria::Side::Grantor, false,
                                      {"LIEN", "MORTGAGE"}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), DebugText(q));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0].key, kLienPreviewKey);
    EXPECT_EQ(previews()[0].title, "Index Report");
    const report::Page& page = previews()[0].pages.at(0);
    EXPECT_EQ(test::items(page, "Field3"), QStringList{"000101"});
    EXPECT_EQ(test::items(page, "fldFooter"), QStringList{"Search of SMITH by JANE DOE on 12/13/26 10:30:00 AM"});
}

// Command5 adds the name's UCC file numbers, or the AddUCC text exactly as typed, and then clears
// the box. Command2 refuses a non-numeric entry before any print dialog appears.
TEST_F(LienWindow, TheAbstractRefusesAnEntryThatIsNoNumberBeforeTheDialog) {
    // The FileNo value 00123 is what Command5 picks up for SMITH.
    add({"000101", "2005-03-01", "UCC", {"SMITH"}, {"BANK"}, QString(), {}, {{"FileNo", "00123"}}});
    box("Text1")->setText("SMITH");
    w->Command5_Click();                 // the name's file numbers
    box("AddUCC")->setText("12A");
    w->Command5_Click();                 // typed, as typed
    EXPECT_EQ(w->fileNumbers(), (QStringList{"00123", "12A"}));
    EXPECT_TRUE(box("AddUCC")->text().isEmpty());
    t.dialogs().answer(MsgResult::OK);
    w->Command2_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{BadFileNumberText("12A")});
    EXPECT_TRUE(output->calls.isEmpty());
    // Row 1 is 12A, and Command6 removes the current row.
    ctl<QListWidget>("List1")->setCurrentRow(1);
    w->Command6_Click();
    EXPECT_EQ(w->fileNumbers(), QStringList{"00123"});
    t.dialogs().answerPrint(false);      // Cancel: nothing printed
    w->Command2_Click();
    EXPECT_TRUE(output->calls.isEmpty());
    // The current printer is set first so the test can check that printing to a file leaves it
    // unchanged.
    t.printers().setCurrentPrinter("Office Laser");
    const QString file = t.path("abstract.pdf");
    t.dialogs().answerPrintToFile(file);
    w->Command2_Click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(output->calls[0].target.kind, report::PrintTarget::Kind::Chosen);
    EXPECT_EQ(output->calls[0].target.name, file);
    // BANK is the grantee, and it appears as the secured party.
    EXPECT_TRUE(test::allLines(output->calls[0].pages).contains("Secured: BANK"));
    EXPECT_EQ(t.printers().currentPrinter(), "Office Laser");
}

// The bureau printout needs both dates and puts focus on SDate when a date is missing. A search
// with no results prints nothing, and each matching line is repeated once per copy.
TEST_F(LienWindow, TheBureauNeedsDatesAndSaysWhenNothingIsFound) {
    t.dialogs().answer(MsgResult::OK);
    criteria("", "03/01/2005", "");
    w->Command3_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Date Range"});
    EXPECT_EQ(w->focusWidget(), box("SDate"));
    criteria("");
    // Both the print dialog and the no-records message can appear in this run, so an answer is
    // queued for each.
    t.dialogs().answerPrint(true);
    t.dialogs().answer(MsgResult::OK);
    w->Command3_Click();
    EXPECT_EQ(t.dialogs().texts().last(), "Whoops! No Records found for this Search.");
    EXPECT_TRUE(output->calls.isEmpty());
    add({"000101", "2005-03-01", "UCC", {"SMITH"}, {"BANK"}});
    // The dialog asks for two copies, and the recorded pages then hold the "SMITH BANK" line
    // twice, one per copy.
    t.dialogs().onPrintDialog = [](QPrinter* p) { p->setCopyCount(2); };
    t.dialogs().answerPrintToFile(t.path("bureau.pdf"));
    w->Command3_Click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(output->calls[0].target.name, t.path("bureau.pdf"));
    EXPECT_EQ(test::allLines(output->calls[0].pages).filter("SMITH BANK").size(), 2);
}

// Registering fills appWindows().lienReport. Calling it with no parent opens a visible PrintLien,
// which the context's forms can find, titled Lien Report.
TEST_F(LienWindow, TheEntryWindowsHookOpensTheWindow) {
    RegisterLienReport();
    ASSERT_TRUE(appWindows().lienReport);
    appWindows().lienReport(nullptr);
    PrintLien* shown = t.ctx().forms.find<PrintLien>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Lien Report");
}

}  // namespace
}  // namespace orv
