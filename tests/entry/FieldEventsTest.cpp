// The watcher of a control's focus: its handlers run as the focus moves
// between the controls of a window, and none runs once the window has
// released its controls on its way out.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "entry/FieldEvents.h"

using namespace orv;

TEST(FieldEvents, HandlersRunUntilTheWindowReleasesItsControls) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    QStringList ran;
    FieldEvents::of(first)->gotFocus = [&] { ran << "got"; };
    FieldEvents::of(first)->lostFocus = [&] { ran << "lost"; };
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    second->setFocus(Qt::TabFocusReason);
    ran.clear();

    first->setFocus(Qt::TabFocusReason);
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ran, QStringList({"got", "lost"}));

    first->setFocus(Qt::TabFocusReason);
    FieldEvents::releaseAll(&window);
    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ran, QStringList({"got", "lost", "got"}));
    EXPECT_TRUE(first->hasFocus());   // the controls themselves go on as before
}
