// The Import/Export window offscreen: its first opening, the range boxes
// that exclude each other, the settings kept in Pref, the date boxes, the
// run button, and the results list.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

#include "admin/frmImportExport.h"
#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "exchange/XmlExport.h"
#include "exchange/XmlImport.h"
#include "support/TestRun.h"

namespace orv::test {
namespace {

// Each test gets its own TestRun, and the window is held in a unique_ptr, so reopening destroys
// the previous window.
class ImportExportWindow : public ::testing::Test {
protected:
    TestRun t;
    std::unique_ptr<frmImportExport> w;
    ImportExportWindow() {
        // The department lookup always returns UCC, which cboDept is expected to show.
        appWindows().currentDept = [] { return QStringLiteral("UCC"); };
        // Classes is emptied so that the first opening has to create them.
        t.db().exec(QStringLiteral("DELETE FROM Classes"));
    }
    frmImportExport& open() {
        w = std::make_unique<frmImportExport>();
        w->show();
        QApplication::setActiveWindow(w.get());   // focus moves only in the active window
        return *w;
    }
};

TEST_F(ImportExportWindow, TheFirstOpeningMakesTheClassesAndShowsTheDefaults) {
    frmImportExport& f = open();
    EXPECT_EQ(f.windowTitle(), "Import/Export Documents");
    // The three classes get ids 1, 2 and 3 in the order they are created.
    EXPECT_EQ(f.classIds().exportId, 1);
    EXPECT_EQ(f.classIds().previouslyExportedId, 2);
    EXPECT_EQ(f.classIds().importedId, 3);
    EXPECT_EQ(sqlText(t.db(), "SELECT group_concat(ClassID || ClassName, ',') FROM Classes"),
              "1Export,2Previously Exported,3Imported");
    EXPECT_EQ(f.txtImportPath->text(), "");
    EXPECT_EQ(f.txtExportPath->text(), "");
    for (QCheckBox* b : {f.chkExportExtended, f.chkExportParties, f.chkExportLegals, f.chkExportRelated,
                         f.chkExportImages, f.chkIncludeDocRange, f.chkIncludeDateRange})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // Basic export is always ticked and cannot be unticked.
    EXPECT_TRUE(f.chkExportBasic->isChecked());
    EXPECT_FALSE(f.chkExportBasic->isEnabled());
    EXPECT_TRUE(f.optOverwrite[0]->isChecked());
    EXPECT_EQ(f.cboDept->currentText(), "UCC");
    // Tab 0 shows the import frame and labels the run button "Import"; tab 1 swaps both the frame
    // and the label.
    EXPECT_TRUE(f.fraImport->isVisible());
    EXPECT_FALSE(f.fraExport->isVisible());
    EXPECT_EQ(f.cmdImportExport->text(), "Import");
    f.tsTabs->setCurrentIndex(1);
    EXPECT_TRUE(f.fraExport->isVisible());
    EXPECT_FALSE(f.fraImport->isVisible());
    EXPECT_EQ(f.cmdImportExport->text(), "Export");
    // With no range ticked, the range boxes and their labels are disabled.
    for (QWidget* box : {(QWidget*)f.txtStartDoc, (QWidget*)f.lblStartDate}) EXPECT_FALSE(box->isEnabled());
    // A second opening finds the same classes.
    open();
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM Classes"), "3");
}

TEST_F(ImportExportWindow, OneRangeAtATimeAndTheExportClassStaysTicked) {
    frmImportExport& f = open();
    f.tsTabs->setCurrentIndex(1);
    // Ticking the date range enables its boxes and labels.
    f.chkIncludeDateRange->click();
    EXPECT_TRUE(f.txtStartDate->isEnabled());
    EXPECT_TRUE(f.lblEndDate->isEnabled());
    // Ticking the document range unticks the date range and disables its four widgets, then
    // enables the four document-range widgets.
    f.chkIncludeDocRange->click();
    EXPECT_FALSE(f.chkIncludeDateRange->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtStartDate, f.txtEndDate, f.lblStartDate, f.lblEndDate})
        EXPECT_FALSE(w->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtStartDoc, f.txtEndDoc, f.lblStartDoc, f.lblEndDoc})
        EXPECT_TRUE(w->isEnabled());
    f.chkIncludeDateRange->click();
    EXPECT_FALSE(f.chkIncludeDocRange->isChecked());
    EXPECT_FALSE(f.txtStartDoc->isEnabled());
    f.chkIncludeDateRange->click();   // unticked: neither
    EXPECT_FALSE(f.txtStartDate->isEnabled());
    // A click on the export class box leaves it ticked.
    f.chkIncludeExportClass->click();
    EXPECT_TRUE(f.chkIncludeExportClass->isChecked());

    // Dates take their form as the focus leaves.
    f.chkIncludeDateRange->click();
    // "0308" is turned into a date only when the focus leaves the box, and text that is not a date
    // is emptied.
    f.txtStartDate->setFocus();
    f.txtStartDate->setText("0308");
    f.txtEndDate->setFocus();
    f.txtEndDate->setText("no date");
    f.txtStartDate->setFocus();
    EXPECT_EQ(f.txtStartDate->text(), "03/08/2026");
    EXPECT_EQ(f.txtEndDate->text(), "");
}

// If the caption's font is smaller than the document-range box's font, the caption must fit the
// room and the same font half a point larger must not, so it shrinks no further than it has to.
TEST_F(ImportExportWindow, TheLongClassCaptionShrinksOnlyAsFarAsItsFrameNeeds) {
    frmImportExport& f = open();
    f.tsTabs->setCurrentIndex(1);
    QCheckBox* c = f.chkIncludeExportClass;
    const QString text = c->text();
    // The room is the frame's content width less 34 px.
    const int room = c->parentWidget()->contentsRect().width() - 34;
    const QFont normal = f.chkIncludeDocRange->font();
    EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(text), room);
    // The bound is checked only when the font was actually reduced.
    if (c->font().pointSizeF() < normal.pointSizeF()) {
        QFont larger = c->font();
        larger.setPointSizeF(larger.pointSizeF() + 0.5);
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(text), room)
            << c->font().pointSizeF() << " pt in " << room << " px";
    }
}

// A stored "1" ticks Parties, "2" for Legals leaves it unticked, and "7" for Overwrite falls back
// to the first option; the export then fails on a missing 220-character path, yet the settings are
// still saved and Cancel turns into Close.
TEST_F(ImportExportWindow, TheRunButtonSavesTheSettingsWhateverTheRunDid) {
    WritePref(t.db(), "XMLExportParties", "1");
    WritePref(t.db(), "XMLExportLegals", "2");     // greyed: taken as missing
    // Overwrite has no option numbered 7.
    WritePref(t.db(), "XMLOverwrite", "7");        // no option: the first
    frmImportExport& f = open();
    EXPECT_TRUE(f.chkExportParties->isChecked());
    EXPECT_FALSE(f.chkExportLegals->isChecked());
    EXPECT_TRUE(f.optOverwrite[0]->isChecked());
    f.tsTabs->setCurrentIndex(1);
    // The folder does not exist, so the export stops with kXmlBadPath.
    f.txtExportPath->setText(t.path("missing") + QString(220, 'x'));
    f.chkExportImages->setChecked(true);
    f.optOverwrite[2]->setChecked(true);
    t.dialogs().answer(MsgResult::OK);
    f.cmdImportExport->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{kXmlBadPath});
    EXPECT_EQ(f.cmdCancel->text(), "Close");
    EXPECT_EQ(GetPref("XMLExportImages"), "1");
    EXPECT_EQ(GetPref("XMLExportLegals"), "0");
    // The saved settings are Images "1", Legals "0" and Overwrite "2".
    EXPECT_EQ(GetPref("XMLOverwrite"), "2");
    // The path comes back cut to 200 characters.
    open();
    // The reopened window gets the path back cut to its first 200 characters and shows its button
    // as "Cancel" again.
    EXPECT_EQ(w->txtExportPath->text(), (t.path("missing") + QString(220, 'x')).left(200));
    EXPECT_TRUE(w->optOverwrite[2]->isChecked());
    EXPECT_EQ(w->cmdCancel->text(), "Cancel");
}

// A folder holding one malformed XML file yields one error and no success line, leaves the
// progress bar at 0 and stores the import path in Pref; once the file is removed, the run gives
// the success line and one delete offer, answered No.
TEST_F(ImportExportWindow, AnImportListsItsErrorsOrItsSuccess) {
    const QString folder = t.path("package");
    QDir().mkpath(folder);
    QFile bad(folder + "/bad.xml");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<Doc");
    bad.close();
    frmImportExport& f = open();
    f.txtImportPath->setText(folder);
    QStringList shown;
    QString success;
    // showResults is replaced so the test captures the success line and the errors instead of
    // opening the results window.
    f.showResults = [&](const QString& s, const QStringList& errors) {
        success = s;
        shown = errors;
    };
    f.cmdImportExport->click();
    EXPECT_EQ(shown, QStringList{"Error loading XML file for document bad.xml"});
    EXPECT_EQ(success, "");
    EXPECT_EQ(f.pbImport->value(), 0);
    EXPECT_EQ(GetPref("XMLImportPath"), folder);

    // An empty folder: the success line, then the offer to delete.
    QFile::remove(folder + "/bad.xml");
    t.dialogs().answer(MsgResult::No);
    f.cmdImportExport->click();
    EXPECT_EQ(success, kXmlImportSuccess);
    EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(t.dialogs().texts(), QStringList{kXmlDeleteOffer});

    // The results window: one line per error with the error icon, or the success line.
    frmImportExportResults r;
    r.cErrors = {"Error adding party for document 1", "Error , skipping existing document for document 2"};
    r.LoadErrors();
    ASSERT_EQ(r.lvwErrors->topLevelItemCount(), 2);
    EXPECT_EQ(r.lvwErrors->topLevelItem(1)->text(0), r.cErrors[1]);
    EXPECT_EQ(r.lvwErrors->topLevelItem(0)->data(0, Qt::UserRole).toString(), "error");
    r.cErrors.clear();
    r.SuccessMessage = kXmlImportSuccess;
    r.LoadErrors();
    ASSERT_EQ(r.lvwErrors->topLevelItemCount(), 1);
    EXPECT_EQ(r.lvwErrors->topLevelItem(0)->text(0), kXmlImportSuccess);
    EXPECT_EQ(r.lvwErrors->topLevelItem(0)->data(0, Qt::UserRole).toString(), "ok");
    EXPECT_EQ(r.windowTitle(), "Import/Export Results");
}

}  // namespace
}  // namespace orv::test
