/*
 * Tests the About window that ShowAbout opens over a visible main window named MTFORM1, with a
 * TestRun that loads no data. show() opens the window and fetches it from the context's form
 * registry as a QPointer, so a window that has been deleted reads as null. The tests check its
 * texts, size and window flags, that a second show returns the same window, that each show rereads
 * the office name, and which keys and clicks close it. gone() counts a window as closed only when
 * it is hidden, deleted once deferred deletes have run, and no longer loaded in the registry.
 */
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest/QtTest>
#include <gtest/gtest.h>

#include "core/frmSplash.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

namespace {

struct AboutFixture : ::testing::Test {
    TestRun t{TestRun::Data::None};
    QMainWindow owner;
    void SetUp() override {
        owner.setObjectName("MTFORM1");
        owner.resize(800, 600);
        owner.show();
    }
    QPointer<frmSplash> show() {
        ShowAbout(&owner);
        return t.ctx().forms.find<frmSplash>();
    }
    // EXPECT_NE records the missing name but does not stop the test, so a missing child still
    // comes back as null.
    template <class T = QLabel> T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Closed and unloaded.
    bool gone(QPointer<frmSplash>& w) {
        // Visibility is read before deferred deletes run, because a pending deleteLater keeps the
        // widget alive until then.
        const bool hidden = !w || !w->isVisible();
        // Runs any pending deleteLater so that a closed window's QPointer turns null before it is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return hidden && !w && !t.ctx().forms.isLoaded<frmSplash>();
    }
};

}  // namespace

TEST_F(AboutFixture, ShowsVersionOfficeAndWarning) {
    // The office name must be set before show(), because Label3 is filled when the window is
    // shown.
    t.ctx().sCountyName = "Marlow County";
    QPointer<frmSplash> w = show();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "About Orvandel");
    EXPECT_EQ(w->parentWidget(), &owner);
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(child(w, "Label1")->text(), "Orvandel");
    EXPECT_EQ(child(w, "lblVersion")->text(), "Version:");
    EXPECT_EQ(child(w, "lblVersionNo")->text(), "8.1.184");
    EXPECT_EQ(ProgramVersionText(), "8.1.184");
    EXPECT_EQ(child(w, "Label3")->text(), "Marlow County");
    EXPECT_FALSE(child(w, "lblNotice")->text().isEmpty());
    EXPECT_TRUE(child(w, "lblWarning")->text().contains("copyright"));
    EXPECT_TRUE(child(w, "lblWarning")->wordWrap());
    EXPECT_EQ(child<QPushButton>(w, "command1")->text(), "OK");
    EXPECT_FALSE(child(w, "Image1")->pixmap().isNull());
    EXPECT_EQ(w->size(), QSize(520, 277));
    EXPECT_TRUE(owner.isEnabled()) << "the entry window stays usable";

    // Choosing About again brings the same window forward.
    EXPECT_EQ(show(), w);
    EXPECT_EQ(t.ctx().forms.find<frmSplash>(), w.data());
}

// sCountyName is left unset here, so Label3 must come out as an empty string.
TEST_F(AboutFixture, EmptyOfficeNameShowsNothing) {
    QPointer<frmSplash> w = show();
    EXPECT_EQ(child(w, "Label3")->text(), "");
}

TEST_F(AboutFixture, KeysThatTypeACharacterCloseIt) {
    // Keys that type a character close the window, and Escape, Return and Enter do too; arrows,
    // F1, Shift and Tab leave it open.
    struct Case { Qt::Key key; bool closes; };
    const Case cases[] = {{Qt::Key_Escape, true}, {Qt::Key_Return, true},   {Qt::Key_Enter, true},
                          {Qt::Key_A, true},      {Qt::Key_5, true},        {Qt::Key_Space, true},
                          {Qt::Key_Backspace, true}, {Qt::Key_Left, false}, {Qt::Key_Down, false},
                          {Qt::Key_F1, false},    {Qt::Key_Shift, false},   {Qt::Key_Tab, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        for (const char* target : {"", "command1"}) {   // the window itself, or the focused button
            QPointer<frmSplash> w = show();
            // An empty target name sends the key to the window itself rather than to the button.
            QWidget* to = *target ? static_cast<QWidget*>(child<QPushButton>(w, target)) : w.data();
            QTest::keyClick(to, c.key);
            EXPECT_EQ(gone(w), c.closes) << QKeySequence(c.key).toString().toStdString() << " on '" << target << "'";
            // Deletes a window that stayed open (deleting null when it is already gone does
            // nothing), so the next case starts from a new window.
            delete w.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Clicks on the button, on empty background or on Frame1 close the window; clicks on the image and
// on the labels do not.
TEST_F(AboutFixture, ClicksOnButtonBackgroundAndSeparatorCloseItOthersDoNot) {
    struct Case { const char* target; bool closes; };
    const Case cases[] = {{"command1", true}, {"", true},        {"Frame1", true},     {"Image1", false},
                          {"Label1", false},  {"lblWarning", false}, {"lblVersionNo", false}, {"Label3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        QPointer<frmSplash> w = show();
        if (*c.target)
            QTest::mouseClick(w->findChild<QWidget*>(c.target), Qt::LeftButton);
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(480, 120));   // empty space right of the version
        EXPECT_EQ(gone(w), c.closes) << "click on '" << c.target << "'";
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closing with Escape and changing sCountyName before the second show proves that the texts are
// read again, not kept from the first showing.
TEST_F(AboutFixture, EveryShowingFillsItsTextsAnew) {
    t.ctx().sCountyName = "Marlow County";
    QPointer<frmSplash> w = show();
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(gone(w));
    t.ctx().sCountyName = "Ashford County";
    w = show();
    EXPECT_EQ(child(w, "Label3")->text(), "Ashford County");
}
