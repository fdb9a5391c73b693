/*
 * Drives the scripted dialog double that tests use in place of real message boxes and file
 * pickers, and checks how filter text becomes Qt name filters. Answers are queued with answer and
 * answerFile before the calls that use them up. Each call is recorded in order. A call that finds
 * no queued answer where it needs one is handed to onUnexpected.
 */
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"

using namespace orv;

TEST(ScriptedDialogs, RecordsEveryMessageAndAnswersFromTheQueue) {
    ScriptedDialogs d;
    QStringList unexpected;
    d.onUnexpected = [&](const QString& w) { unexpected << w; };
    // One queued answer serves the first question. The OK-only notice that follows needs no answer
    // and never reaches onUnexpected, which is why only one unexpected call is counted below.
    d.answer(MsgResult::No);
    EXPECT_EQ(d.message(nullptr, {"Title", "Quit?", MsgIcon::Question, MsgButtons::YesNo}), MsgResult::No);
    EXPECT_EQ(d.message(nullptr, {"", "Saved.", MsgIcon::Information, MsgButtons::OK}), MsgResult::OK);
    // A question nobody answered is reported and gets the first button.
    EXPECT_EQ(d.message(nullptr, {"T", "Again?", MsgIcon::Question, MsgButtons::YesNo}), MsgResult::Yes);
    ASSERT_EQ(unexpected.size(), 1);
    EXPECT_TRUE(unexpected[0].contains("Again?"));
    // messages() holds every box shown, answered or not, so there are three here though only one
    // answer was queued.
    ASSERT_EQ(d.messages().size(), 3);
    EXPECT_EQ(d.messages()[0].title, "Title");
    EXPECT_EQ(d.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(d.messages()[1].buttons, MsgButtons::OK);
    EXPECT_EQ(d.texts(), (QStringList{"Quit?", "Saved.", "Again?"}));
}

TEST(ScriptedDialogs, FileDialogsTakeQueuedPathsAndCancelWhenNoneIsQueued) {
    ScriptedDialogs d;
    int unexpected = 0;
    d.onUnexpected = [&](const QString&) { ++unexpected; };
    d.answerFile("/x/vantconf.mdb");
    FileDialogSpec spec{"Browse", "Vantconf Files|vantconf.mdb", {}, {}, true};
    EXPECT_EQ(d.openFile(nullptr, spec), "/x/vantconf.mdb");
    // The queue is empty now, so this open returns an empty path, as a cancel would, and counts as
    // unexpected.
    EXPECT_EQ(d.openFile(nullptr, spec), "");
    EXPECT_EQ(unexpected, 1);
    ASSERT_EQ(d.records().size(), 2);
    EXPECT_EQ(d.records()[0].file.title, "Browse");
    EXPECT_TRUE(d.records()[0].file.mustExist);
}

// A filter is description and pattern pairs split by bars. Semicolon-separated patterns become a
// space-separated list in parentheses, and pairs are joined with ";;". For example
// "Images|*.tif;*.tiff" gives "Images (*.tif *.tiff)".
TEST(Dialogs, FilterTextBecomesQtNameFiltersEachShownOnce) {
    const struct {
        const char* filter;
        const char* shown;
    } cases[] = {
        {"Vantconf Files|vantconf.mdb", "Vantconf Files (vantconf.mdb)"},
        {"Images|*.tif;*.tiff|All|*.*", "Images (*.tif *.tiff);;All (*.*)"},
        // A description that names its patterns already keeps them once.
        {"Adobe PDF (*.pdf)|*.pdf", "Adobe PDF (*.pdf)"},
        {"Adobe Reader PDF (*.PDF)|*.pdf", "Adobe Reader PDF (*.PDF)"},
        // One that names others gets its real ones, which Qt reads last.
        {"Text (*.txt)|*.csv", "Text (*.txt) (*.csv)"},
        // Empty patterns and a trailing separator add nothing.
        {"Image Files|*.tif;|ALL|*.*|", "Image Files (*.tif);;ALL (*.*)"},
    };
    for (const auto& c : cases) EXPECT_EQ(qtFilter(c.filter), c.shown) << c.filter;
}
