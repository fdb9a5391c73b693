// The Customer Charge tab of the Print Reports dialog runs the charge reports:
// a refusal's message and the box it fills, the wait frame gone afterwards,
// and a preview of the chosen layout.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "ChargeReportsFixture.h"
#include "core/AppWindows.h"
#include "reports/Printform1.h"

namespace orv {
namespace {

class ChargeDialog : public test::ChargeReportsFixture {
protected:
    void SetUp() override {
        county();
        RegisterChargeReports();
        form = new Printform1();
        form->show();
        QApplication::setActiveWindow(form);
        ctl<QTabBar>("tsReports")->setCurrentIndex(3);
    }
    void TearDown() override { delete form; }
    template <class T> T* ctl(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Printform1* form = nullptr;
};

TEST_F(ChargeDialog, RefusalsFillTheirBoxAndAPreviewShowsTheLayout) {
    t.dialogs().setLenient(true);
    ctl<QLineEdit>("Text1")->setText("01/01/2005");
    ctl<QLineEdit>("Text2")->setText("01/31/2005");
    ctl<QPushButton>("cmdPreview")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Customer!"});
    EXPECT_TRUE(ctl<QComboBox>("Customer")->hasFocus() || ctl<QComboBox>("Customer")->lineEdit()->hasFocus());
    EXPECT_TRUE(output->calls.isEmpty());

    t.dialogs().clear();
    ctl<QComboBox>("Customer")->setEditText("O'HARA LAW");
    ctl<QRadioButton>("optCCLayout2")->click();   // Statement
    ctl<QPushButton>("cmdPreview")->click();
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisible());
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(output->calls.at(0).key, kChargePreviewKey);
    EXPECT_EQ(test::items(output->calls.at(0).pages.at(0), "Label1").first(), "CUSTOMER STATEMENT");
    EXPECT_EQ(test::items(output->calls.at(0).pages.at(0), "txtCust"), QStringList{"O'HARA LAW"});

    ctl<QCheckBox>("custAll")->setChecked(true);
    ctl<QLineEdit>("Text2")->clear();
    ctl<QPushButton>("cmdPreview")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Number or Date Range!"});
    EXPECT_EQ(output->calls.size(), 1);
}

// The hidden "Customer Charge" and "Customer Charge 2" buttons run the Detail
// and the Summary whatever the layout option shows, with the values as they
// stand; the option itself is left as it was.
TEST_F(ChargeDialog, TheHiddenButtonsRunTheDetailAndTheSummary) {
    ctl<QLineEdit>("Text1")->setText("01/01/2005");
    ctl<QLineEdit>("Text2")->setText("01/31/2005");
    ctl<QComboBox>("Customer")->setEditText("O'HARA LAW");
    ctl<QCheckBox>("chkPrtPre")->setChecked(true);
    ctl<QRadioButton>("optCCLayout2")->click();   // Statement
    struct Case {
        const char* button;
        const char* itemOfItsLayout;
        const char* itemOfTheOther;
    };
    const Case cases[] = {{"Command2", "lblCust", "lblAmountDue"}, {"Command7", "lblAmountDue", "lblCust"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        output->calls.clear();
        ctl<QPushButton>(c.button)->click();
        EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
        EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisible());
        ASSERT_EQ(output->calls.size(), 1);
        EXPECT_EQ(output->calls.at(0).kind, test::RecordingOutput::Call::Kind::Preview);
        const report::Page& page = output->calls.at(0).pages.at(0);
        EXPECT_FALSE(test::items(page, c.itemOfItsLayout).isEmpty());
        EXPECT_TRUE(test::items(page, c.itemOfTheOther).isEmpty());
        EXPECT_NE(test::items(page, "Label1").value(0), "CUSTOMER STATEMENT");
        EXPECT_TRUE(ctl<QRadioButton>("optCCLayout2")->isChecked());
    }
}

}  // namespace
}  // namespace orv
