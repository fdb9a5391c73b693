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

#include "reports/Printform1.h"
#include "support/TestRun.h"

namespace orv {
namespace {

class Printform1Test : public ::testing::Test {
protected:
    Printform1Test() {
        t.clock().set(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
        form = new Printform1();
        form->show();
    }
    ~Printform1Test() override { delete form; }
    template <class T> T* ctl(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void focus(QWidget* w, QEvent::Type type) {
        QFocusEvent e(type);
        QApplication::sendEvent(w, &e);
    }
    void leave(const char* box, const QString& text) {
        auto* b = ctl<QLineEdit>(box);
        b->setText(text);
        focus(b, QEvent::FocusOut);
    }

    test::TestRun t;
    Printform1* form = nullptr;
};

TEST_F(Printform1Test, DateShorthandAndValidation) {
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {"0102", "01/02/2026", false},   {"010205", "01/02/2005", false}, {"01022005", "01/02/2005", false},
        {"1/2/2005", "01/02/2005", false}, {"01/02/05", "01/02/2005", false}, {"13452005", "13/45/2005", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t.dialogs().clear();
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
    ctl<QPushButton>("cmdPreview")->click();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages().first().text, "Please Enter a Number or Date Range!");
    EXPECT_EQ(t.ctx().reportParams.values().sReportCriteria, "DEED");
    EXPECT_TRUE(t.ctx().reportParams.values().chkPrtPre);
    EXPECT_TRUE(ctl<QPushButton>("cmdPreview")->isDefault());
}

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
