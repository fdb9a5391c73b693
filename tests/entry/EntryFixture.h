#pragma once
// A test run with the entry window loaded and a user logged in the simple
// way (user name, department and caption set, the window shown and enabled),
// for the tests of the entry window's commands. Every window is connected
// as the program connects them, so a command opens the real window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ProgramWindows.h"
#include "core/AppWindows.h"
#include "core/Startup.h"
#include "entry/DataGrid.h"
#include "entry/EntryWindows.h"
#include "entry/MTFORM1.h"
#include "core/Rights.h"
#include "support/TestRun.h"

namespace orv::test {

// The question when the clerk leaves a document that is not saved.
inline const QString kNotSaved = QStringLiteral("Document is not saved!\rSelect Save on main menu bar to save record?");

// A control of a window by its objectName, as other windows reach the
// entry window's controls.
template <class T> T* control(QWidget* window, const char* name) {
    T* c = qobject_cast<T*>(FindControl(window, QLatin1String(name)));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

// The shown window whose objectName is `name`, else nullptr: how a test
// finds the window of another folder that a command of the entry window opens.
inline QWidget* ShownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}
// How many shown windows are named `name`.
inline int ShownWindows(const QString& name) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) ++n;
    return n;
}
// Closes the shown windows named `name` as their close box does, and lets
// those that go when closed go.
inline void CloseWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EntryFixture : public ::testing::Test {
protected:
    TestRun t;
    MTFORM1* form = nullptr;
    bool programEnded = false;

    EntryFixture() {
        RegisterProgramWindows();
        t.ctx().sCountyName = GetCountyName();
        run().endProgram = [this] { programEnded = true; };
    }

    // A control of the loaded entry window.
    template <class T> T* ctl(const char* name) { return control<T>(form, name); }

    // Loads the entry window (its load runs) and logs `user` in with `dept`.
    // The read-only user "Visitors" gets no department and no caption.
    MTFORM1* loadEntry(const QString& user = QStringLiteral("clerk"),
                       const QString& dept = QStringLiteral("RECORDER")) {
        form = run().forms.get<MTFORM1>();
        run().sUserName = user;
        if (user != kReadOnlyUser) {
            form->sCurrentDept = dept;
            form->SetAppCaption();
        }
        form->show();
        form->setEnabled(true);
        ctl<QLineEdit>("TextRNumber")->setFocus();
        QApplication::processEvents();
        return form;
    }

    // Typing as the clerk types: into a box, the instrument box, the new-row
    // line of a grid; Add with a document date and an instrument.
    void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        else QTest::keyClicks(box, text);
    }
    void typeInstrument(const QString& text) { type(ctl<QComboBox>("ListType")->lineEdit(), text); }
    // Types into a box as the clerk does and leaves it with Tab.
    void typeAndLeave(QLineEdit* box, const QString& text) {
        box->setFocus();
        type(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // Types a name into the new-row line of a grid and presses Enter.
    void typeIntoGrid(DataGrid* grid, const QString& column, const QString& text) {
        QAbstractItemModel* m = grid->model();
        const int c = int(grid->dataControl()->columns().indexOf(column));
        ASSERT_GE(c, 0) << column.toStdString();
        const QModelIndex index = m->index(m->rowCount() - 1, c);
        grid->setFocus();
        grid->setCurrentIndex(index);
        grid->edit(index);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits a finished edit from the event loop.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addDocument(const QString& date, const QString& instrument) {
        ctl<QAction>("MenuNew")->trigger();
        type(ctl<QLineEdit>("TextDate"), date);
        typeInstrument(instrument);
    }

    // Runs a query and gives the first column of the first row as text.
    QString sql(const QString& query, const Params& params = {}) { return sqlText(t.db(), query, params); }

    // A side's rows under an owner, as "name kind sort book/page type recdate"
    // (a Null type or date as "-").
    QStringList parties(const char* table, const QString& owner) {
        QStringList out;
        for (const Row& r : t.db().select(QStringLiteral("SELECT Name, Kind, Sort, RBook, RPage, Type, RecDate FROM %1 "
                                                         "WHERE RNumber = ? ORDER BY Sort, rowid")
                                              .arg(table),
                                          {owner}))
            out << QStringLiteral("%1 %2 %3 %4/%5 %6 %7")
                       .arg(text(r, "Name"), text(r, "Kind"), text(r, "Sort"), text(r, "RBook"), text(r, "RPage"),
                            r.value("Type").isNull() ? "-" : text(r, "Type"),
                            r.value("RecDate").isNull() ? "-" : text(r, "RecDate"));
        return out;
    }
};

}  // namespace orv::test
