// Captions of buttons, labels, group boxes and tabs show whole at the
// program's font on every window a clerk or the supervisor opens, in the
// states that show other frames.
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include "admin/TRS.h"
#include "admin/cdform.h"
#include "admin/frmAEConfig.h"
#include "admin/frmCitySubUtils.h"
#include "app/ScreenFixture.h"
#include "core/FrmLogin.h"
#include "core/frmSplash.h"
#include "entry/FrmCopy.h"
#include "entry/TablesOpener.h"
#include "imaging/FrmImagePrt.h"
#include "imaging/frmMain.h"
#include "reports/Printform1.h"
#include "reports/frmPT55.h"

using namespace orv;
using namespace orv::test;

namespace {

// Adds helpers to ScreenFixture's loaded entry window: one checks every visible top-level window,
// one closes all but the entry window, and one drives windows whose opening call blocks until they
// close.
class Captions : public ScreenFixture {
protected:
    // Every shown window, checked whole.
    void checkWindows(const std::string& when) {
        // Pending show and layout events are handled first, so the sizes measured are the ones the
        // windows draw at.
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Popup menus are top-level widgets too, and they are left out of the check.
            if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
            // An empty list means nothing is cut. The message carries the state, the object name
            // and the title, so a failure names its window.
            EXPECT_EQ(CutCaptions(w), QStringList())
                << when << ": " << w->objectName().toStdString() << " \"" << w->windowTitle().toStdString() << '"';
        }
    }
    void closeWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != form) w->close();
        // close() on a window that deletes itself only posts the deletion. Flushing DeferredDelete
        // here removes such windows before the next step looks at the top-level list.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Opens a window whose opening returns only when it closes: `act` runs
    // while it is shown, then it is closed.
    void whileModal(const std::function<void()>& open, const std::function<void()>& act) {
        // The flag and the callback live in shared pointers because timers still hold copies of
        // the callback after this function returns.
        auto done = std::make_shared<bool>(false);
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [done, poll, act] {
            if (*done) return;
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                QTimer::singleShot(5, *poll);
                return;
            }
            *done = true;
            act();
            // If `act` left the modal window open, closing it here lets `open()` return.
            if (QWidget* still = QApplication::activeModalWidget()) still->close();
        };
        // The first poll is queued before `open()` because `open()` returns only when its window
        // closes; the poll then runs inside that window's event loop.
        QTimer::singleShot(0, *poll);
        open();
        *done = true;
        *poll = nullptr;
    }
    // Finds the named child of type T. When it is missing, it records a non-fatal failure and
    // returns null.
    template <class T> T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
};

TEST_F(Captions, TheEntryWindowInEachOfItsStates) {
    checkWindows("blank");
    ctl<QAction>("MenuNew")->trigger();
    checkWindows("a new document");
    // The entry window is unloaded and loaded again for admin before the saved document is shown.
    run().forms.unload<MTFORM1>();
    loadEntry(QStringLiteral("admin"));
    showDocument(kNumber);
    checkWindows("a locked document");
    ctl<QAction>("MenuSaveAdd")->trigger();
    checkWindows("an unlocked document");
}

TEST_F(Captions, LocateInEachSearchAndItsResults) {
    auto* w = run().forms.get<FrmFind2>();
    w->show();
    auto* type = in<QComboBox>(w, "srchOpt1");
    // Each search type in srchOpt1 can show other frames, so each one is selected and checked.
    for (int i = 0; i < type->count(); ++i) {
        type->setCurrentIndex(i);
        checkWindows("Locate: " + type->itemText(i).toStdString());
    }
    type->setCurrentIndex(type->findText("Name"));
    // SMITH matches the fixture's "SMITH JOHN GRANTOR" and "SMITH JOHN GRANTEE" names, so the
    // search has results to show.
    in<QLineEdit>(w, "StartName")->setText("SMITH");
    in<QPushButton>(w, "Command6")->click();
    checkWindows("Locate: the result of a Name search");
}

TEST_F(Captions, TheTablesWindowsViews) {
    for (const char* command : {"Instruments", "MenuName", "city", "subdivision", "MenuCharges", "MenuTSR",
                                "MenuDepartment", "MenuCashCode"}) {
        // Each command opens one of the Tables window's views. Closing after each check leaves
        // only one Tables window shown at a time.
        OpenTables(form, QLatin1String(command));
        checkWindows(std::string("Tables: ") + command);
        closeWindows();
    }
}

TEST_F(Captions, ThePrintReportsDialogForEveryReport) {
    showDocument(kNumber);
    appWindows().printReports(form);
    QApplication::processEvents();
    Printform1* dialog = nullptr;
    // The visible Printform1 is looked up among the top-level windows. The later loops need its
    // tab bars and radio buttons.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Printform1*>(w); p && p->isVisible()) dialog = p;
    ASSERT_TRUE(dialog);
    checkWindows("Print Reports");
    for (QTabBar* bar : dialog->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i) {
            bar->setCurrentIndex(i);
            checkWindows("Print Reports: " + bar->tabText(i).toStdString());
        }
    for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
        // Only radio buttons shown within the dialog are clicked. A click can show other controls,
        // so each choice is checked after it is made.
        if (!choice->isVisibleTo(dialog)) continue;
        choice->click();
        checkWindows("Print Reports: " + choice->objectName().toStdString());
    }
}

TEST_F(Captions, TheSupervisorsWindows) {
    appWindows().optionsWindow(form);
    QApplication::processEvents();
    // The options window is taken to be the active modal widget once optionsWindow returns.
    auto* options = QApplication::activeModalWidget();
    ASSERT_TRUE(options);
    if (auto* tree = options->findChild<QTreeWidget*>("tvwMain")) {
        // The iterator visits every item, children included, and selecting each one shows its
        // page.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            tree->setCurrentItem(*it);
            checkWindows("Options: " + (*it)->text(0).toStdString());
        }
    }
    closeWindows();
    for (int mode = 0; mode <= 5; ++mode)
        whileModal([&] { LoadFormMode(mode, form); }, [&] { checkWindows("configuration mode " + std::to_string(mode)); });
    closeWindows();
    appWindows().advancedToolbar(form);
    checkWindows("Advanced");
    closeWindows();
    appWindows().classesWindow(form);
    checkWindows("Classes");
    closeWindows();
    ShowTrsBuilder();
    checkWindows("TRS");
    closeWindows();
    ShowCitySubUtils(form, {});
    checkWindows("City/Subdivision Utils");
    closeWindows();
    ShowAEConfig(form);
    checkWindows("archive link");
    closeWindows();
}

TEST_F(Captions, TheReportAndAccountWindows) {
    showDocument(kNumber);
    const struct {
        const char* what;
        std::function<void()> open;
    } windows[] = {
        {"Post Return Dates", [&] { appWindows().postReturnDates(form); }},
        {"Lien", [&] { appWindows().lienReport(form); }},
        {"Table Reports", [&] { appWindows().tableReports(form); }},
        {"PT 55", [&] { appWindows().pt55Window(form); }},
        {"PT 55 captions", [&] { appWindows().pt55Headers(form); }},
        {"Certificates", [&] { appWindows().certificatesWindow(form); }},
        {"Customers", [&] { appWindows().customerWindow(form); }},
        {"Receipt", [&] { appWindows().receiptWindow(form, ReceiptHandOff{"12/31/2026", "12:59 PM", "31.00", kNumber, "SMITH JOHN"}); }},
        {"Copy", [&] { ShowCopyWindow(form); }},
        {"Login", [&] { ShowLogin(form); }},
    };
    // Each window is opened, checked and closed in turn, so each check sees only that window and
    // the entry window.
    for (const auto& w : windows) {
        w.open();
        checkWindows(w.what);
        if (std::string(w.what) == "PT 55")
            if (QTabBar* bar = OpenPT55() ? OpenPT55()->findChild<QTabBar*>() : nullptr)
                for (int i = 0; i < bar->count(); ++i) {
                    bar->setCurrentIndex(i);
                    checkWindows("PT 55: " + bar->tabText(i).toStdString());
                }
        closeWindows();
    }
}

TEST_F(Captions, TheImageWindows) {
    showDocument(kNumber);
    QWidget* screen = appWindows().imageScreen();
    ASSERT_TRUE(screen);
    screen->show();
    checkWindows("Image Screen");
    // The image screen stays shown while the Print Images window opens, so both are checked
    // together.
    ShowImagePrint();
    checkWindows("Print Images");
    closeWindows();
}

}  // namespace
