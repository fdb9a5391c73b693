#pragma once
// A test run with the entry window loaded and a user logged in the simple
// way (user name, department and caption set, the window shown and enabled),
// for the tests of the entry window's commands.
#include <QApplication>
#include <gtest/gtest.h>

#include "core/AppWindows.h"
#include "core/Startup.h"
#include "entry/EntryPlaceholders.h"
#include "entry/EntryWindows.h"
#include "entry/MTFORM1.h"
#include "support/TestRun.h"
#include "ui_MTFORM1.h"

namespace orv::test {

class EntryFixture : public ::testing::Test {
protected:
    TestRun t;
    MTFORM1* form = nullptr;
    bool programEnded = false;

    EntryFixture() {
        RegisterEntryWindows();
        t.ctx().sCountyName = GetCountyName();
        EndProgramHook() = [this] { programEnded = true; };
    }

    ~EntryFixture() override { CloseAllPlaceholders(); }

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
        form->ui->TextRNumber->setFocus();
        QApplication::processEvents();
        return form;
    }

    // Runs a query and gives the first column of the first row as text.
    QString sql(const QString& query, const Params& params = {}) { return sqlText(t.db(), query, params); }
};

}  // namespace orv::test
