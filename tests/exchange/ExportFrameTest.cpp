// The configuration window's export frame, offscreen: what each mode shows,
// the entries it puts back, the date and path boxes, and the buttons driven
// as the supervisor drives them: two state-network runs and the report.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/AdminFixture.h"
#include "core/Settings.h"
#include "exchange/ExportReport.h"
#include "exchange/NdrinExport.h"
#include "support/ReportKit.h"

namespace orv::test {
namespace {

using ExportFrame = AdminFixture;

// Moves the focus from one box to another, as a click or Tab does.
void leave(cdform* f, QWidget* from, QWidget* to) {
    QApplication::setActiveWindow(f);   // focus moves only in the active window
    from->setFocus();
    to->setFocus();
    // The focus-out handlers run while events are processed, so any date check or path store has
    // happened before the test looks.
    QApplication::processEvents();
}

// Mode 2 is the export frame and mode 3 the state-network frame. Each named control must be
// visible in exactly the modes its case marks, and Command17 and Text4 in neither.
TEST_F(ExportFrame, EachModeShowsItsOwnControls) {
    struct Case {
        const char* control;
        bool exportMode, ndrinMode;
    } cases[] = {
        {"Label10", true, false},  {"dateS", true, false},    {"Label11", true, false},   {"dateE", true, false},
        {"Label13", true, false},  {"docS", true, false},     {"Label12", true, false},   {"docE", true, false},
        {"Label16", true, false},  {"TextType", true, false}, {"chkImage", true, false},  {"chkData", true, false},
        {"Label15", true, false},  {"disksize", true, false}, {"Label14", true, true},    {"exportPath", true, true},
        {"Command13", true, true}, {"txtCnt", true, true},    {"txtStatus", true, false}, {"Command10", true, false},
        {"Command18", false, true}, {"Command11", true, false}, {"Command9", true, false}, {"Command12", true, true},
        {"cmdClose", true, true},  {"Text5", true, true},     {"Command17", false, false}, {"Text4", false, false},
        {"picNDRIN", false, true}, {"lblValidated", false, true}, {"txtValidated", false, true},
        {"Label18", false, true},  {"Publish", false, true},
    };
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        openMode(mode, [&](cdform* f) {
            for (const Case& c : cases)
                EXPECT_EQ(in<QWidget>(f, c.control)->isVisible(), mode == 2 ? c.exportMode : c.ndrinMode) << c.control;
            // The defaults are the same in both modes: images ticked, data not, five disk sizes,
            // and the state-network picture loaded even where it is hidden.
            EXPECT_TRUE(in<QCheckBox>(f, "chkImage")->isChecked());
            EXPECT_FALSE(in<QCheckBox>(f, "chkData")->isChecked());
            EXPECT_EQ(in<QComboBox>(f, "disksize")->count(), 5);
            EXPECT_FALSE(in<QLabel>(f, "picNDRIN")->pixmap().isNull());
        });
    }
    // Opening the frame in either mode shows no message.
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

TEST_F(ExportFrame, EachSetUpPutsBackTheEntriesOfItsMode) {
    const std::pair<const char*, const char*> prefs[] = {
        {"cdform_dates", "01/01/2026"}, {"cdform_datee", "12/31/2026"}, {"cdform_docs", "000100"},
        {"cdform_doce", "000200"},      {"cdform_disksize", "HD"},      {"cdform_exportpath", "/srv/export"},
        {"NDRIN-Path", "/srv/ndrin"}};
    // Every stored entry is set, including the state-network path, so each mode shows which key
    // its path box reads.
    for (const auto& [key, value] : prefs) SetPref(QLatin1String(key), QLatin1String(value));
    t.db().exec("DELETE FROM instrument");
    // Duplicate, empty and null groups test the group list, which shows each non-empty group once,
    // sorted, with nothing chosen.
    for (const QVariant& g : {QVariant("B"), QVariant(""), QVariant(), QVariant("A"), QVariant("B")})
        t.db().exec("INSERT INTO instrument (Instrument, \"Group\") VALUES ('X', ?)", {g});
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        openMode(mode, [&](cdform* f) {
            EXPECT_EQ(in<QLineEdit>(f, "dateS")->text(), "01/01/2026");
            EXPECT_EQ(in<QLineEdit>(f, "dateE")->text(), "12/31/2026");
            EXPECT_EQ(in<QLineEdit>(f, "docS")->text(), "000100");
            EXPECT_EQ(in<QLineEdit>(f, "docE")->text(), "000200");
            EXPECT_EQ(in<QLineEdit>(f, "exportPath")->text(), mode == 2 ? "/srv/export" : "/srv/ndrin");
            // The state-network mode has no size or group controls, so its checks end here.
            if (mode != 2) return;
            EXPECT_EQ(in<QComboBox>(f, "disksize")->currentText(), "HD");
            auto* group = in<QComboBox>(f, "TextType");
            QStringList items;
            for (int i = 0; i < group->count(); ++i) items << group->itemText(i);
            EXPECT_EQ(items, (QStringList{"A", "B"}));
            EXPECT_EQ(group->currentText(), "");
        });
    }
    // Without entries: nothing chosen, the data folder's Export folder in
    // export mode and an empty path box in state-network mode.
    t.db().exec("DELETE FROM Pref");
    // A stored size that is not in the list leaves the list with no current item.
    SetPref("cdform_disksize", "3.5");
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        openMode(mode, [&](cdform* f) {
            // In export mode the path falls back to the data folder's Export folder; the
            // state-network box stays empty.
            EXPECT_EQ(in<QLineEdit>(f, "exportPath")->text(), mode == 2 ? t.dir() + "/data/Export" : "");
            EXPECT_EQ(in<QComboBox>(f, "disksize")->currentIndex(), -1);
            EXPECT_EQ(in<QLineEdit>(f, "docS")->text(), "");
        });
    }
}

// Four digits are read as month and day of the current year, and six or eight digits carry their
// own year. A refused entry keeps what was shown, and the focus goes back to the start box.
TEST_F(ExportFrame, TheRangeDatesTakeShortFormsAndRefuseWhatIsNoDate) {
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {"0704", "07/04/2026", false},       {"070404", "07/04/2004", false}, {"07042004", "07/04/2004", false},
        {"07/04/2004", "07/04/2004", false}, {"7/4/2004", "07/04/2004", false},
        {"1399", "13/99/2026", true},        {"", "", false},                 {"7-4", "7-4", true},
    };
    openMode(2, [&](cdform* f) {
        auto* start = in<QLineEdit>(f, "dateS");
        auto* end = in<QLineEdit>(f, "dateE");
        // The end box starts empty, which the empty case shows is accepted when the focus moves
        // into it.
        end->clear();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            t.dialogs().clear();
            // An OK is queued only for entries that must be refused, so an unexpected message
            // stays unanswered.
            if (c.refused) t.dialogs().answer(MsgResult::OK);
            start->setText(QLatin1String(c.typed));
            leave(f, start, end);
            EXPECT_EQ(start->text(), c.shown);
            if (c.refused) {
                ASSERT_EQ(t.dialogs().messages().size(), 1);
                const Message m = t.dialogs().messages().first();
                EXPECT_EQ(m.text, "Please Enter a Valid Date");
                EXPECT_EQ(m.icon, MsgIcon::Exclamation);
                EXPECT_EQ(m.title, "");
                EXPECT_EQ(QApplication::focusWidget(), start);
            } else {
                EXPECT_TRUE(t.dialogs().texts().isEmpty());
            }
        }
    });
}

TEST_F(ExportFrame, ThePathBoxHoldsFiftyCharactersAndIsStoredUnderItsModesKey) {
    openMode(2, [&](cdform* f) {
        auto* path = in<QLineEdit>(f, "exportPath");
        QApplication::setActiveWindow(f);
        path->setFocus();
        path->clear();
        // Fifty characters go in without a message; the fifty-first key is refused and leaves the
        // text as it was.
        QTest::keyClicks(path, QString(50, 'a'));
        EXPECT_TRUE(t.dialogs().texts().isEmpty());
        t.dialogs().answer(MsgResult::OK);
        QTest::keyClick(path, 'b');
        EXPECT_EQ(path->text(), QString(50, 'a'));
        EXPECT_EQ(t.dialogs().texts(), QStringList{"Export path cannot exceed 50 characters in length."});
    });
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // All entries are deleted first, so a count of one shows leaving the box stored its mode's
        // key and nothing else.
        t.db().exec("DELETE FROM Pref");
        openMode(mode, [&](cdform* f) {
            auto* path = in<QLineEdit>(f, "exportPath");
            path->setText("  /srv/out  ");
            leave(f, path, in<QWidget>(f, "cmdClose"));
            EXPECT_EQ(path->text(), "  /srv/out  ");   // the box itself is not trimmed
        });
        // The value is stored trimmed, under NDRIN-Path in mode 3 and cdform_exportpath in mode 2.
        EXPECT_EQ(GetPref(mode == 3 ? "NDRIN-Path" : "cdform_exportpath"), "/srv/out");
        EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM Pref"), "1");
    }
}

TEST_F(ExportFrame, BrowseImportCancelAndClose) {
    openMode(2, [&](cdform* f) {
        auto* path = in<QLineEdit>(f, "exportPath");
        t.dialogs().answerFolder(t.dir() + "/chosen");
        // Browse puts the chosen folder in the path box.
        in<QPushButton>(f, "Command13")->click();
        EXPECT_EQ(path->text(), t.dir() + "/chosen");
        t.dialogs().answerFolder("");   // cancelled: the box keeps its folder
        in<QPushButton>(f, "Command13")->click();
        EXPECT_EQ(path->text(), t.dir() + "/chosen");
        in<QPushButton>(f, "Command11")->click();   // Import: nothing happens
        EXPECT_TRUE(f->isVisible());
        // Command9 closes the frame, and it is then gone from the open forms.
        in<QPushButton>(f, "Command9")->click();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(run().forms.find<cdform>(), nullptr);
    // Two folder dialogs were shown, the first asking for "Target Folder".
    ASSERT_EQ(t.dialogs().records().size(), 2);
    EXPECT_EQ(t.dialogs().records()[0].prompt, "Target Folder");
    openMode(3, [&](cdform* f) {
        in<QPushButton>(f, "cmdClose")->click();
        EXPECT_FALSE(f->isVisible());
    });
}

// Two state-network runs in one opening, then the report: the list holds
// both runs' numbers and the report prints them on the report printer.
TEST_F(ExportFrame, TwoRunsThenTheReportListsEveryNumberSent) {
    // Marking the demo documents as sent leaves only the documents built here for the runs.
    t.db().exec("UPDATE document SET CngSent = 'S'");
    for (const char* n : {"9000001", "9000002"}) DocBuilder(t.db(), n).set("Department", "RECORDER").write();
    const QString folder = t.dir() + "/ndrin";
    // The recording output is handed to the run, so jobs are captured instead of printed.
    auto* out = new RecordingOutput;
    run().reportOutput.reset(out);
    SetOption("PRINTERFEE", "FEE", "");
    openMode(3, [&](cdform* f) {
        in<QLineEdit>(f, "txtValidated")->setText("03/05/2026");
        in<QLineEdit>(f, "exportPath")->setText(folder);
        in<QComboBox>(f, "Publish")->setCurrentText("YES");
        // The answers are used in order: the county number, stored as NDRINCountyID, then Yes to
        // create the folder, Yes to ready and OK to complete.
        t.dialogs().answerInput("12");
        t.dialogs().answer(MsgResult::Yes);   // create the folder
        t.dialogs().answer(MsgResult::Yes);   // ready?
        t.dialogs().answer(MsgResult::OK);    // complete
        in<QPushButton>(f, "Command18")->click();
        // After the first run the count shows its two documents, Text5 the last number, and the
        // wait frame is hidden again.
        EXPECT_EQ(in<QLineEdit>(f, "txtCnt")->text(), "2");
        EXPECT_EQ(in<QLineEdit>(f, "Text5")->text(), "9000002");
        EXPECT_EQ(in<QLineEdit>(f, "txtStatus")->text(), "Done");
        EXPECT_FALSE(f->findChild<QWidget*>("frmWait")->isVisible());

        // The second run sends only 9000003. The folder now exists and the county number is
        // stored, so it asks only ready and complete.
        DocBuilder(t.db(), "9000003").write();
        t.dialogs().answer(MsgResult::Yes);
        t.dialogs().answer(MsgResult::OK);
        in<QPushButton>(f, "Command18")->click();
        // The list gathers the numbers of both runs within the one opening.
        EXPECT_EQ(f->cExportList, (QStringList{"9000001", "9000002", "9000003"}));

        // The OK answers the report's done message.
        t.dialogs().answer(MsgResult::OK);
        in<QPushButton>(f, "Command12")->click();
    });
    // One folder question over both runs, two pairs of ready and complete, then the report's done
    // message.
    EXPECT_EQ(t.dialogs().texts(),
              (QStringList{ExportFolderQuestion(folder), kNdrinReady, kNdrinComplete, kNdrinReady, kNdrinComplete,
                           kExportReportDone}));
    EXPECT_EQ(GetPref("NDRINCountyID"), "12");
    ASSERT_EQ(out->calls.size(), 1);
    const RecordingOutput::Call& job = out->calls.first();
    // The job goes to the printer named by the PRINTERFEE option.
    EXPECT_EQ(job.target.name, "FEE");
    const QStringList lines = allLines(job.pages);
    // The title stands 5 twips above the date line: one line to the reader.
    EXPECT_EQ(lines, (QStringList{"Marlow County", "DATE: 12/13/2026 10:30:00 AM Export Report Page 1",
                                  "Document Count Date Range Document Range",
                                  "1",   // the second run's count; the range boxes are empty
                                  "Exported Documents:", "9000001", "9000002", "9000003",
                                  "Validation Date: 03/05/2026"}));
    EXPECT_EQ(job.pages.at(0).layout.pageSize().id(), QPageSize::Letter);
    // The list stays with the window: a new opening starts empty.
    openMode(3, [&](cdform* f) { EXPECT_TRUE(f->cExportList.isEmpty()); });
}

TEST_F(ExportFrame, TheReportNeedsThePrinterNamedExactly) {
    auto* out = new RecordingOutput;
    run().reportOutput.reset(out);
    // The option names "fee" while the printer is "FEE", so the name does not match and nothing is
    // printed.
    SetOption("PRINTERFEE", "fee", "");
    openMode(2, [&](cdform* f) {
        t.dialogs().answer(MsgResult::OK);
        in<QPushButton>(f, "Command12")->click();
    });
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages()[0].text, "Printer Device Name fee not found!");
    EXPECT_EQ(t.dialogs().messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.dialogs().messages()[0].title, "");
    EXPECT_TRUE(out->calls.isEmpty());

    // Without the option the current printer serves, its paper as it is.
    t.dialogs().clear();
    // With the option gone, the report goes to the current printer and shows only its done
    // message.
    t.db().exec("DELETE FROM options WHERE OptDesc = 'PRINTERFEE'");
    openMode(2, [&](cdform* f) {
        t.dialogs().answer(MsgResult::OK);
        in<QPushButton>(f, "Command12")->click();
    });
    ASSERT_EQ(out->calls.size(), 1);
    EXPECT_EQ(out->calls[0].target.name, run().printers->currentPrinter());
    EXPECT_EQ(t.dialogs().texts(), QStringList{kExportReportDone});
}

}  // namespace
}  // namespace orv::test
