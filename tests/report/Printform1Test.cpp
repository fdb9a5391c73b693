// The Print Reports dialog offscreen: the date shorthand, the number boxes
// emptied by Start Date, the enabling rules of the tabs and index options
// (which never change a value), the criteria line and the parameter block.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "reports/IndexBook.h"
#include "reports/Printform1.h"
#include "reports/ReceptionIndex.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

// The clock is set before the form is built, so any date the form takes from the clock, such as
// the year for shorthand, is fixed.
class Printform1Test : public ::testing::Test {
protected:
    Printform1Test() {
        t.clock().set(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
        form = new Printform1();
        // The form is shown so that isVisible() reflects the frames and hidden controls, not just
        // an unshown window.
        form->show();
    }
    ~Printform1Test() override { delete form; }
    // A missing control is reported by name, but the test continues with the null pointer.
    template <class T> T* ctl(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The focus event is sent straight to the widget. This runs the form's focus handlers
    // offscreen, where no window gets real focus.
    void focus(QWidget* w, QEvent::Type type) {
        QFocusEvent e(type);
        QApplication::sendEvent(w, &e);
    }
    // Typing and then leaving the box triggers the box's focus-out handling, where the shorthand
    // is expanded and checked.
    void leave(const char* box, const QString& text) {
        auto* b = ctl<QLineEdit>(box);
        b->setText(text);
        focus(b, QEvent::FocusOut);
    }

    // The TestRun is declared before the form, so it is built first. The destructor's body deletes
    // the form while the TestRun is still alive.
    test::TestRun t;
    Printform1* form = nullptr;
};

TEST_F(Printform1Test, DateShorthandAndValidation) {
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    };
    // Four digits are month and day, with the year from the fixed clock. Six digits add a
    // two-digit year and eight add a full one. "13452005" is reformatted as 13/45/2005 but raises
    // the message. An empty box stays empty with no message.
    const Case cases[] = {
        {"0102", "01/02/2026", false},   {"010205", "01/02/2005", false}, {"01022005", "01/02/2005", false},
        {"1/2/2005", "01/02/2005", false}, {"01/02/05", "01/02/2005", false}, {"13452005", "13/45/2005", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t.dialogs().clear();
        // The OK is queued only for the case whose message box is expected to take it.
        if (c.message) t.dialogs().answer(MsgResult::OK);
        leave("Text2", QString::fromLatin1(c.typed));
        EXPECT_EQ(ctl<QLineEdit>("Text2")->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(t.dialogs().messages().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(t.dialogs().messages().first().text, "Please Enter a Valid Date");
        }
    }
}

TEST_F(Printform1Test, StartDateEmptiesTheNumbersButStartNumberKeepsTheDates) {
    ctl<QLineEdit>("Text1")->setText("01/01/2005");
    ctl<QLineEdit>("NumberStart")->setText("000101");
    ctl<QLineEdit>("NumberEnd")->setText("000199");
    // Entering Start Number leaves the dates alone. Entering Start Date then empties both number
    // boxes and the NumberStart report parameter.
    focus(ctl<QLineEdit>("NumberStart"), QEvent::FocusIn);
    EXPECT_EQ(ctl<QLineEdit>("Text1")->text(), "01/01/2005");
    EXPECT_EQ(ctl<QLineEdit>("NumberEnd")->text(), "000199");
    focus(ctl<QLineEdit>("Text1"), QEvent::FocusIn);
    EXPECT_TRUE(ctl<QLineEdit>("NumberStart")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>("NumberEnd")->text().isEmpty());
    EXPECT_EQ(t.ctx().reportParams.values().NumberStart, QString());
}

TEST_F(Printform1Test, IndexOptionsEnableTheirBoxesAndChangeNoValue) {
    ctl<QTabBar>("tsReports")->setCurrentIndex(2);
    // Expanded Format is checked once here. Each option may enable or disable the boxes, but the
    // check must survive every change.
    ctl<QCheckBox>("chkExpand")->setChecked(true);
    struct Case {
        const char* option;
        bool letter, notes, exclude, expand;
    };
    const Case cases[] = {
        {"Option3", false, false, true, false}, {"Option4", false, true, false, true},
        {"Option1", true, true, false, true},   {"Option8", false, false, true, false},
        {"Option5", false, true, false, true},  {"Option7", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ctl<QRadioButton>(c.option)->click();
        EXPECT_EQ(ctl<QCheckBox>("chkLetter")->isEnabled(), c.letter);
        EXPECT_EQ(ctl<QCheckBox>("chkIndexNotes")->isEnabled(), c.notes);
        EXPECT_EQ(ctl<QCheckBox>("chkExcludeDocsWithLegals")->isEnabled(), c.exclude);
        EXPECT_EQ(ctl<QCheckBox>("chkExpand")->isEnabled(), c.expand);
        EXPECT_TRUE(ctl<QCheckBox>("chkExpand")->isChecked());
    }
}

TEST_F(Printform1Test, TabsShowTheirFrameAndEnableTheGeneralOptions) {
    ctl<QCheckBox>("chkPdf")->setChecked(true);
    // Option3 disables Expanded Format, and the tab switch must enable it again. Only one of the
    // four frames is visible per tab, and the last tab disables both Expanded and PDF while PDF
    // stays checked.
    ctl<QRadioButton>("Option3")->click();   // Expanded Format off until the tab switch
    struct Case {
        int tab;
        const char* frame;
        bool expand, pdf;
    };
    const Case cases[] = {{3, "FrmCharge", false, false}, {2, "Frame4", true, false}, {1, "Frame3", true, true},
                          {0, "Frame2", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ctl<QTabBar>("tsReports")->setCurrentIndex(c.tab);
        for (const char* f : {"Frame2", "Frame3", "Frame4", "FrmCharge"})
            EXPECT_EQ(ctl<QWidget>(f)->isVisible(), QLatin1String(f) == QLatin1String(c.frame)) << f;
        EXPECT_EQ(ctl<QCheckBox>("chkExpand")->isEnabled(), c.expand);
        EXPECT_EQ(ctl<QCheckBox>("chkPdf")->isEnabled(), c.pdf);
        EXPECT_TRUE(ctl<QCheckBox>("chkPdf")->isChecked());
    }
    EXPECT_EQ(t.ctx().reportParams.values().tsReports, "FNR");
}

TEST_F(Printform1Test, CriteriaLine) {
    struct Case {
        const char* name;
        QString group, department, docClass, user, line;
    };
    // Pieces are joined by two blanks, except that a lone blank precedes the user. "A", "   ", "",
    // "U" gives A, two blanks, the three blanks, one blank, U. A line of only blanks comes back
    // empty, so the result is trimmed.
    const Case cases[] = {
        {"all empty", "", "", "", "", ""},
        {"group and user", "DEED", "", "", "clerk", "DEED clerk"},
        {"department and class", "", "RECORDER", "LAND", "", "RECORDER  LAND"},
        {"all four", "DEED", "RECORDER", "LAND", "clerk", "DEED  RECORDER  LAND clerk"},
        {"only user", "", "", "", "clerk", "clerk"},
        {"blanks inside stay", "A", "   ", "", "U", "A      U"},
        {"only blanks", "", "   ", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Printform1::BuildCriteria(c.group, c.department, c.docClass, c.user), c.line);
    }
}

TEST_F(Printform1Test, CustomerRuleAndClassChoice) {
    // Checking All customers empties the Customer box, and typing a customer unchecks All. A class
    // not in the list leaves the selected ID at 0 but keeps the typed text.
    ctl<QComboBox>("Customer")->setEditText("ACME TITLE");
    ctl<QCheckBox>("custAll")->setChecked(true);
    EXPECT_TRUE(ctl<QComboBox>("Customer")->currentText().isEmpty());
    ctl<QComboBox>("Customer")->setEditText("B");
    EXPECT_FALSE(ctl<QCheckBox>("custAll")->isChecked());
    ctl<QComboBox>("cboDocClass")->setEditText("NOT A CLASS");
    EXPECT_EQ(t.ctx().reportParams.values().lSelectedClassID, 0);
    EXPECT_EQ(t.ctx().reportParams.values().cboDocClass, "NOT A CLASS");
}

TEST_F(Printform1Test, PreviewRefusesAnEmptyPeriodAfterBuildingTheCriteria) {
    ctl<QComboBox>("TextType")->setEditText("DEED");
    t.dialogs().answer(MsgResult::OK);
    // The criteria line and the print-preview flag are set before the period check refuses the
    // run, so both stay set after the refusal.
    ctl<QPushButton>("cmdPreview")->click();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages().first().text, "Please Enter a Number or Date Range!");
    EXPECT_EQ(t.ctx().reportParams.values().sReportCriteria, "DEED");
    EXPECT_TRUE(t.ctx().reportParams.values().chkPrtPre);
    EXPECT_TRUE(ctl<QPushButton>("cmdPreview")->isDefault());
}

TEST_F(Printform1Test, ARefusedJournalPutsTheFocusInStartDate) {
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        t.dialogs().clear();
        ctl<QTabBar>("tsReports")->setCurrentIndex(tab);
        // With only a start number and no end or dates, the run is refused on both journal tabs.
        // The focus must move from NumberEnd to Start Date.
        ctl<QLineEdit>("NumberStart")->setText("000101");
        ctl<QLineEdit>("NumberEnd")->setFocus();
        t.dialogs().answer(MsgResult::OK);
        ctl<QPushButton>("cmdPreview")->click();
        ASSERT_EQ(t.dialogs().messages().size(), 1);
        EXPECT_EQ(t.dialogs().messages().first().text, "Please Enter a Number or Date Range!");
        EXPECT_EQ(form->focusWidget(), ctl<QLineEdit>("Text1"));
    }
}

TEST_F(Printform1Test, HiddenCommandsStayHiddenAndRunWithTheValuesAsTheyStand) {
    const char* hidden[] = {"Command1", "Command2", "Command7", "Report1", "Report2", "frmPdf"};
    auto* tabs = ctl<QTabBar>("tsReports");
    // Every tab is visited, because a tab switch could show or focus a control.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (const char* name : hidden) {
            SCOPED_TRACE(name);
            QWidget* w = ctl<QWidget>(name);
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
        }
    }
    for (const char* name : {"Command1", "Command2", "Command7", "Report1", "Report2"})
        EXPECT_FALSE(ctl<QPushButton>(name)->isDefault());

    // "Fee and Reception Edit" runs the edit list without rebuilding the
    // criteria line or setting the preview flag.
    auto out = std::make_unique<test::RecordingOutput>();
    // The raw pointer is kept before ownership moves into the context, so the recorded calls can
    // still be read.
    auto* recorded = out.get();
    t.ctx().reportOutput = std::move(out);
    ctl<QCheckBox>("chkPrtPre")->setChecked(true);
    ctl<QComboBox>("TextType")->setEditText("DEED");
    ctl<QLineEdit>("Text1")->setText("01/01/2005");
    ctl<QLineEdit>("Text2")->setText("01/31/2005");
    // Report1 runs with the values as they stand. The criteria line stays empty even though a type
    // was typed.
    ctl<QPushButton>("Report1")->click();
    ASSERT_EQ(recorded->calls.size(), 1);
    EXPECT_EQ(recorded->calls.first().kind, test::RecordingOutput::Call::Kind::Preview);
    EXPECT_EQ(recorded->calls.first().title, "Fee & Reception Edit Report");
    EXPECT_EQ(t.ctx().reportParams.values().sReportCriteria, QString());

    // "Index Reports" runs the index book of the sort chosen: the reception
    // index for the sort by reception number, the index book for the others;
    // the 8.5 x 14 sorts start nothing.
    ctl<QTabBar>("tsReports")->setCurrentIndex(2);
    struct IndexCase {
        const char* option;
        QString key;
    };
    // Option8 is expected to start no report at all, so no call is recorded.
    const IndexCase indexCases[] = {{"Option3", kReceptionIndexPreviewKey},
                                    {"Option1", kIndexBookPreviewKey},
                                    {"Option5", kIndexBookPreviewKey},
                                    {"Option7", kIndexBookPreviewKey},
                                    {"Option8", QString()}};
    for (const IndexCase& c : indexCases) {
        SCOPED_TRACE(c.option);
        recorded->calls.clear();
        t.dialogs().clear();
        ctl<QRadioButton>(c.option)->click();
        ctl<QLineEdit>("Text1")->setText("01/01/2005");
        ctl<QLineEdit>("Text2")->setText("01/31/2005");
        ctl<QCheckBox>("chkPrtPre")->setChecked(true);
        ctl<QPushButton>("Command1")->click();
        // Any message shown is joined into the failure text, to show why a run was refused.
        EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
        if (c.key.isEmpty()) {
            EXPECT_TRUE(recorded->calls.isEmpty());
            continue;
        }
        ASSERT_EQ(recorded->calls.size(), 1);
        EXPECT_EQ(recorded->calls.first().key, c.key);
        EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisible());
    }

    // Browse writes the chosen folder and the file name; OK hides the frame.
    t.dialogs().answerFolder(t.path("exports"));
    // Browse takes the queued folder and adds "IndexRpt.pdf" to it.
    ctl<QPushButton>("Command6")->click();
    EXPECT_EQ(ctl<QLineEdit>("txtExportPath")->text(), t.path("exports") + "/IndexRpt.pdf");
    ctl<QWidget>("frmPdf")->show();
    ctl<QPushButton>("Command5")->click();
    EXPECT_FALSE(ctl<QWidget>("frmPdf")->isVisible());
}

TEST_F(Printform1Test, TheEditListTabRunsTheEditList) {
    auto out = std::make_unique<test::RecordingOutput>();
    auto* recorded = out.get();
    t.ctx().reportOutput = std::move(out);
    // The PRINTERFEE option is set before the print. With Expanded checked on the edit-list tab,
    // the job is expected on Legal pages under the Expanded title.
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    ctl<QTabBar>("tsReports")->setCurrentIndex(1);
    ctl<QCheckBox>("chkExpand")->setChecked(true);
    ctl<QLineEdit>("Text1")->setText("01/01/2005");
    ctl<QLineEdit>("Text2")->setText("01/31/2005");
    ctl<QPushButton>("cmdPrint")->click();
    ASSERT_EQ(recorded->calls.size(), 1);
    EXPECT_EQ(recorded->calls.first().kind, test::RecordingOutput::Call::Kind::Print);
    EXPECT_EQ(recorded->calls.first().target.title, "Fee & Reception Edit Report Expanded");
    EXPECT_EQ(recorded->calls.first().pages.at(0).layout.pageSize().id(), QPageSize::Legal);
}

// This test has no fixture and the form is never shown. A typed Start Date reaches the report
// parameters at once, and closing and deleting the dialog closes the parameter block and brings
// its values back to empty.
TEST(Printform1Block, ClosingTheDialogBringsBackTheStartValues) {
    test::TestRun t;
    auto* form = new Printform1();
    form->findChild<QLineEdit*>("Text1")->setText("01/01/2005");
    EXPECT_EQ(t.ctx().reportParams.values().Text1, "01/01/2005");
    form->close();
    delete form;
    EXPECT_FALSE(t.ctx().reportParams.isOpen());
    EXPECT_EQ(t.ctx().reportParams.values().Text1, QString());
}

}  // namespace
}  // namespace orv
