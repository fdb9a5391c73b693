/*
 * Drives the certificate window by calling its click and lost-focus handlers directly, then checks
 * the visible buttons, the enabled fields, the dialog messages and the rows in the certificate
 * table. CertWindow shows a fresh FormCert over an emptied table; CertSearch adds four fixed rows
 * and opens the locate frame, and the search and report tests build on that. Report tests open the
 * preview the Report button makes and print either through the test print dialog into a PDF or to
 * a real CUPS queue. Separate tests cover the command hook that opens the window and the grid that
 * edits certificate types.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QDeadlineTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QPrinterInfo>
#include <QRadioButton>

#include "core/AppWindows.h"
#include "core/ReportRun.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/PreviewWindow.h"
#include "reports/FormCert.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

class CertWindow : public ::testing::Test {
protected:
    // Only the certificate table is emptied; certtype keeps its content, which the types grid test
    // counts on.
    void SetUp() override {
        t.db().exec("DELETE FROM certificate");
        t.dialogs().setLenient(true);
        w = new FormCert();
        w->show();
    }
    // TearDown only deletes the window, so calling TearDown and then SetUp inside one test gives a
    // fresh window on the same TestRun.
    void TearDown() override { delete w; }
    // A missing child records a failure that names it, but the null pointer is still returned to
    // the caller.
    template <class T> T* ctl(const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QLineEdit* box(const char* name) { return ctl<QLineEdit>(name); }
    QComboBox* type() { return ctl<QComboBox>("DocType"); }
    // Visible buttons with the frm1 prefix cut off by mid(4), followed by the Update button's
    // caption, which switches between &Unlock and &Update; a freshly opened window gives
    // Add,Update,Delete &Unlock.
    QString buttons() {
        QStringList shown;
        for (const char* b : {"frm1Add", "frm1Save", "frm1Update", "frm1Cancel", "frm1Delete"})
            if (!ctl<QPushButton>(b)->isHidden()) shown << QString::fromLatin1(b).mid(4);
        return shown.join(',') + " " + ctl<QPushButton>("frm1Update")->text();
    }
    // Enabled fields in a fixed order, so a locked saved record reads RNumber,Name1.
    QString enabled() {
        QStringList on;
        for (const char* b : {"DocType", "RNumber", "Name1", "DocDate", "DocTime", "RecDate", "RecTime"})
            if (ctl<QWidget>(b)->isEnabled()) on << b;
        return on.join(',');
    }
    void typeIn(const char* name, const QString& text) { box(name)->setText(text); }
    // DocType_LostFocus fills RNumber with the type's proposal, so the first save of a type stores
    // 000000 and the next stores 000001.
    void addOne(const QString& certType, const QString& name) {
        w->frm1Add_Click();
        type()->setEditText(certType);
        w->DocType_LostFocus();
        typeIn("Name1", name);
        typeIn("DocDate", "03/08/2005");
        typeIn("RecDate", "03/09/2005");
        typeIn("RecTime", "08:15 AM");
        w->frm1Save_Click();
    }
    // Rows in insertion order, separated by spaces, with a Null name shown as -; an empty table
    // gives empty text.
    QString stored() {
        return sqlText(t.db(), "SELECT group_concat(DocType || ':' || RNumber || ':' || coalesce(Name, '-'), ' ') "
                               "FROM (SELECT * FROM certificate ORDER BY rowid)");
    }

    TestRun t;
    FormCert* w = nullptr;
};

TEST_F(CertWindow, TheEntryStatesFollowTheButtons) {
    struct Step { const char* event; const char* buttons; const char* enabled; };
    struct Case { const char* name; std::vector<Step> steps; const char* stored; };
    const char* all = "DocType,RNumber,Name1,DocDate,DocTime,RecDate,RecTime";
    // Each case is a list of events, each with the buttons and enabled fields expected after it,
    // plus the table contents at the end. After a save or update the record locks to RNumber and
    // Name1; the first Update press unlocks every field and sets the caption to &Update, and the
    // second press writes. Delete answered Yes removes the shown record and leaves only RNumber
    // enabled, while No changes nothing. With no record shown, Update stays unlocked and stores
    // nothing.
    const std::vector<Case> cases{
        {"opened", {{"", "Add,Update,Delete &Unlock", all}}, ""},
        {"add, save", {{"add", "Save,Cancel &Unlock", all}, {"save BIRTH ANN", "Add,Update,Delete &Unlock", "RNumber,Name1"}},
         "BIRTH:000000:ANN"},
        {"add, cancel", {{"add", "Save,Cancel &Unlock", all}, {"cancel", "Add,Update,Delete &Unlock", all}}, ""},
        {"unlock, update", {{"save BIRTH ANN", "Add,Update,Delete &Unlock", "RNumber,Name1"},
                            {"unlock", "Add,Update,Delete &Update", all},
                            {"name BETH", "Add,Update,Delete &Update", all},
                            {"update", "Add,Update,Delete &Unlock", "RNumber,Name1"}},
         "BIRTH:000000:BETH"},
        {"delete no, delete yes", {{"save BIRTH ANN", "Add,Update,Delete &Unlock", "RNumber,Name1"},
                                   {"save BIRTH BOB", "Add,Update,Delete &Unlock", "RNumber,Name1"},
                                   {"delete no", "Add,Update,Delete &Unlock", "RNumber,Name1"},
                                   {"delete yes", "Add,Update,Delete &Unlock", "RNumber"}},
         "BIRTH:000000:ANN"},
        {"locate, pick, unlock, update",
         {{"save DEATH CAL", "Add,Update,Delete &Unlock", "RNumber,Name1"},
          {"save DEATH DAN", "Add,Update,Delete &Unlock", "RNumber,Name1"},
          {"entry", "Add,Update,Delete &Unlock", "DocType,RNumber,Name1"},
          {"locate", "Add,Update,Delete &Unlock", "DocType,RNumber,Name1"},
          {"pick 1", "Add,Update,Delete &Unlock", "RNumber,Name1"},
          {"unlock", "Add,Update,Delete &Update", all},
          {"name DANIEL", "Add,Update,Delete &Update", all},
          {"update", "Add,Update,Delete &Unlock", "RNumber,Name1"}},
         "DEATH:000000:CAL DEATH:000001:DANIEL"},
        {"update with nothing shown", {{"unlock", "Add,Update,Delete &Update", all}, {"update", "Add,Update,Delete &Update", all}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new window over an emptied table.
        TearDown();
        SetUp();
        for (const Step& s : c.steps) {
            const QString e = QString::fromLatin1(s.event);
            SCOPED_TRACE(s.event);
            // Locate runs the search through the menu and Command4; pick passes a grid row index,
            // so pick 1 opens the second found row, DEATH 000001 DAN.
            if (e == "add") w->frm1Add_Click();
            else if (e == "cancel") w->frm1Cancel_Click();
            else if (e.startsWith("save ")) addOne(e.section(' ', 1, 1), e.section(' ', 2, 2));
            else if (e == "unlock" || e == "update") w->frm1Update_Click();
            else if (e.startsWith("name ")) typeIn("Name1", e.section(' ', 1));
            else if (e == "delete no") { t.dialogs().answer(MsgResult::No); w->frm1Delete_Click(); }
            else if (e == "delete yes") { t.dialogs().answer(MsgResult::Yes); w->frm1Delete_Click(); }
            else if (e == "entry") w->MenuAdd_Click();
            else if (e == "locate") { w->MenuLocate_Click(); w->Command4_Click(); }
            else if (e.startsWith("pick ")) w->DBGridar_DblClick(e.section(' ', 1).toInt());
            EXPECT_EQ(buttons(), s.buttons);
            EXPECT_EQ(enabled(), s.enabled);
        }
        EXPECT_EQ(stored(), c.stored);
    }
}

TEST_F(CertWindow, ATakenNumberIsRefusedAndTheWindowStaysAsItWas) {
    addOne("BIRTH", "ANN");
    w->frm1Add_Click();
    type()->setEditText("BIRTH");
    w->DocType_LostFocus();
    // BIRTH already holds 000000, so the lost focus of the type proposes 000001.
    EXPECT_EQ(box("RNumber")->text(), "000001");
    typeIn("RNumber", "000000");
    typeIn("Name1", "O'HARA");
    t.dialogs().clear();
    // Saving over a taken number shows one message and leaves the window in its add state with the
    // typed text kept; retyping a free number then saves.
    w->frm1Save_Click();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages()[0].text, "Certificate 000000 of type BIRTH is already taken.");
    EXPECT_EQ(buttons(), "Save,Cancel &Unlock");
    EXPECT_EQ(box("Name1")->text(), "O'HARA");
    typeIn("RNumber", "000001");
    w->frm1Save_Click();
    EXPECT_EQ(stored(), "BIRTH:000000:ANN BIRTH:000001:O'HARA");
}

TEST_F(CertWindow, LookupEmptiesWhatANullColumnLeavesAndStepsStopAtTheEnds) {
    // The second row has only a type and a number, so every other column is Null.
    t.db().exec("INSERT INTO certificate (DocType, RNumber, Name, DocDate, DocTime, RecDate, RecTime) "
                "VALUES ('BIRTH', '000001', 'ANN', '2005-03-08', '14:05:00', '2005-03-09', '08:15:00')");
    t.db().exec("INSERT INTO certificate (DocType, RNumber) VALUES ('BIRTH', '000002')");
    type()->setEditText("BIRTH");
    typeIn("RNumber", "000001");
    // Lookup shows the stored 14:05:00 as 02:05 PM and the stored 2005-03-09 as 03/09/2005.
    w->RNumber_LostFocus();
    EXPECT_EQ(box("Name1")->text(), "ANN");
    EXPECT_EQ(box("DocTime")->text(), "02:05 PM");
    EXPECT_EQ(box("RecDate")->text(), "03/09/2005");
    // Command1 steps to the next number and Command2 to the previous one; both stop at the ends of
    // the type.
    w->Command1_Click();
    EXPECT_EQ(box("RNumber")->text(), "000002");
    EXPECT_EQ(box("Name1")->text(), "");
    EXPECT_EQ(box("DocDate")->text(), "");
    EXPECT_EQ(box("DocTime")->displayText(), "__:__ __");   // the empty pattern
    w->Command1_Click();                       // the highest: nothing changes
    EXPECT_EQ(box("RNumber")->text(), "000002");
    w->Command2_Click();
    w->Command2_Click();
    EXPECT_EQ(box("RNumber")->text(), "000001");
    EXPECT_EQ(box("Name1")->text(), "ANN");
    // An update of the second writes none of the first's values into it.
    w->Command1_Click();
    // The first press unlocks and the second writes; the row keeps Null in all three columns,
    // which reads as ---.
    w->frm1Update_Click();
    w->frm1Update_Click();
    EXPECT_EQ(sqlText(t.db(), "SELECT coalesce(Name,'-') || coalesce(DocDate,'-') || coalesce(DocTime,'-') FROM certificate "
                              "WHERE RNumber = '000002'"),
              "---");
}

TEST_F(CertWindow, DateBoxesAndTheRecDateCheck) {
    struct Case { const char* cert; const char* rec; const char* message; };
    // A RecDate before the CertDate brings the RecDate message, and so does any RecDate while the
    // CertDate is empty; 1345 is refused as a date; an empty RecDate brings no message.
    for (const Case& c : {Case{"03/08/2005", "030705", "RecDate can not be less than CertDate!"},
                          Case{"03/08/2005", "030805", ""}, Case{"", "030805", "RecDate can not be less than CertDate!"},
                          Case{"03/08/2005", "1345", "Please Enter a Valid Date"}, Case{"03/08/2005", "", ""}}) {
        SCOPED_TRACE(c.rec);
        t.dialogs().clear();
        typeIn("DocDate", c.cert);
        typeIn("RecDate", c.rec);
        w->RecDate_LostFocus();
        const auto m = t.dialogs().messages();
        EXPECT_EQ(m.isEmpty() ? QString() : m[0].text, c.message);
    }
}

TEST_F(CertWindow, DeleteWithAStartNameShowsTheFirstRemainingMatch) {
    addOne("BIRTH", "SMITH");
    addOne("DEATH", "SMITH");
    addOne("BIRTH", "JONES");
    ctl<QLineEdit>("StartName")->setText("SMITH");
    type()->setEditText("BIRTH");
    typeIn("RNumber", "000000");
    w->RNumber_LostFocus();
    t.dialogs().answer(MsgResult::Yes);
    w->frm1Delete_Click();
    // After BIRTH 000000 SMITH is deleted, the window shows the first remaining SMITH row in
    // stored order, DEATH 000000, not the next BIRTH number.
    EXPECT_EQ(box("RNumber")->text(), "000000");
    EXPECT_EQ(type()->currentText(), "DEATH");
    EXPECT_EQ(box("Name1")->text(), "SMITH");
    EXPECT_EQ(stored(), "DEATH:000000:SMITH BIRTH:000001:JONES");
}

// DocDate and RecDate both take recDate and RecTime is always 14:05:00, so the search rows differ
// only in type, number, name and date.
void insert(Database& db, const char* type, const char* number, const char* name, const char* recDate) {
    db.exec("INSERT INTO certificate (DocType, RNumber, Name, DocDate, RecDate, RecTime) VALUES (?, ?, ?, ?, ?, ?)",
            {type, number, name, recDate, recDate, "14:05:00"});
}

class CertSearch : public CertWindow {
protected:
    void SetUp() override {
        CertWindow::SetUp();
        // Stored order is DEATH 000010, BIRTH 000011, BIRTH 000009, BIRTH 000012, with dates
        // 03-09, 03-08, 03-10, 03-11; the expected orders below follow from this.
        insert(t.db(), "DEATH", "000010", "SMITH", "2005-03-09");
        insert(t.db(), "BIRTH", "000011", "SMITH JOHN", "2005-03-08");
        insert(t.db(), "BIRTH", "000009", "SMITH", "2005-03-10");
        insert(t.db(), "BIRTH", "000012", "O'BRIEN", "2005-03-11");
        w->MenuLocate_Click();
    }
    void criteria(const QStringList& texts) {   // type, start/end name, start/end date, start/end number
        ctl<QComboBox>("DBList2")->setEditText(texts.value(0));
        const char* boxes[] = {"StartName", "EndName", "StartDate", "EndDate", "StartNo", "EndNo"};
        // QStringList::value gives an empty string past the end of the list, so a short list
        // clears the remaining boxes.
        for (int i = 0; i < 6; ++i) box(boxes[i])->setText(texts.value(i + 1));
    }
    QStringList grid() {
        auto* g = ctl<QTableWidget>("DBGridar");
        QStringList out;
        // Column 1 holds the type and column 0 the number, read back as type:number.
        for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, 1)->text() + ":" + g->item(r, 0)->text();
        return out;
    }
};

TEST_F(CertSearch, LocateCriteriaAndTheEmptyResult) {
    struct Case { const char* name; QStringList criteria; QStringList found; };
    // By type then name, BIRTH runs O'BRIEN, SMITH, SMITH JOHN. SMITH to SMITH leaves out SMITH
    // JOHN, which sorts after SMITH. Numbers compare as text: 10 alone matches nothing, while
    // 000010 to 000011 catches two. O'BRIEN as start name alone keeps every name at or above it,
    // which here is all four.
    const Case cases[] = {
        {"every box empty: by type, then name", {}, {"BIRTH:000012", "BIRTH:000009", "BIRTH:000011", "DEATH:000010"}},
        {"SMITH to SMITH", {"", "SMITH", "SMITH"}, {"BIRTH:000009", "DEATH:000010"}},
        {"start number 10 as text", {"", "", "", "", "", "10"}, {}},
        {"start number with its zeros", {"", "", "", "", "", "000010", "000011"}, {"BIRTH:000011", "DEATH:000010"}},
        {"start date after end date", {"", "", "", "03/10/2005", "03/08/2005"}, {}},
        {"an apostrophe", {"", "O'BRIEN"}, {"BIRTH:000012", "BIRTH:000009", "BIRTH:000011", "DEATH:000010"}},
        {"a type nobody has", {"MARRIAGE"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        criteria(c.criteria);
        w->Command4_Click();
        const bool found = !c.found.isEmpty();
        // An empty result brings the warning and hides the grid, and a result shows it; either way
        // the locate frame stays up and the entry frame stays hidden.
        EXPECT_EQ(t.dialogs().texts(), found ? QStringList{} : QStringList{"Whoops! No Records found for this Search"});
        EXPECT_EQ(ctl<QTableWidget>("DBGridar")->isVisibleTo(w), found);
        if (found) {
            EXPECT_EQ(grid(), c.found);
        }
        EXPECT_TRUE(ctl<QWidget>("frmLoc")->isVisibleTo(w));
        EXPECT_FALSE(ctl<QWidget>("Frm1")->isVisibleTo(w));
        w->MenuLocate_Click();
    }
    // Clear keeps the order option.
    ctl<QRadioButton>("opt2")->setChecked(true);
    // Command3 empties the criteria boxes but leaves the chosen order option.
    w->Command3_Click();
    EXPECT_TRUE(ctl<QRadioButton>("opt2")->isChecked());
    EXPECT_EQ(box("StartName")->text(), "");
}

TEST_F(CertSearch, LocateAndReportOrderByTypeDifferently) {
    w->Command4_Click();
    EXPECT_EQ(grid(), (QStringList{"BIRTH:000012", "BIRTH:000009", "BIRTH:000011", "DEATH:000010"}));
    w->MenuLocate_Click();
    w->Command5_Click();   // by type alone: a type's rows as stored
    EXPECT_EQ(grid(), (QStringList{"BIRTH:000011", "BIRTH:000009", "BIRTH:000012", "DEATH:000010"}));
    // The report fills the grid but leaves it hidden.
    EXPECT_FALSE(ctl<QTableWidget>("DBGridar")->isVisibleTo(w));
    // With opt3 the rows come in date order across types: 03-08, 03-09, 03-10, 03-11.
    ctl<QRadioButton>("opt3")->setChecked(true);
    w->Command4_Click();
    EXPECT_EQ(grid(), (QStringList{"BIRTH:000011", "DEATH:000010", "BIRTH:000009", "BIRTH:000012"}));
}

TEST_F(CertSearch, TheRowPickShowsTheCertificateLocked) {
    // A Null DocTime on BIRTH 000009 shows as empty text after the pick.
    t.db().exec("UPDATE certificate SET DocTime = NULL WHERE RNumber = '000009'");
    w->frm1Add_Click();   // the buttons stay as they were
    w->MenuLocate_Click();
    criteria({"BIRTH", "SMITH", "SMITH"});
    w->Command4_Click();
    w->DBGridar_DblClick(0);
    EXPECT_TRUE(ctl<QWidget>("Frm1")->isVisibleTo(w));
    EXPECT_EQ(box("Name1")->text(), "SMITH");
    EXPECT_EQ(box("RNumber")->text(), "000009");
    EXPECT_EQ(box("DocTime")->text(), "");
    // The pick shows RecTime with seconds and an unpadded hour, unlike the 02:05 PM form that the
    // number lookup gives.
    EXPECT_EQ(box("RecTime")->text(), "2:05:00 PM");
    // The Save,Cancel buttons from Add survive the pick, while the fields lock to RNumber and
    // Name1.
    EXPECT_EQ(buttons(), "Save,Cancel &Unlock");
    EXPECT_EQ(enabled(), "RNumber,Name1");
}

TEST_F(CertSearch, DateBoxesOfTheSearch) {
    struct Case { const char* typed; const char* shown; const char* message; };
    // The search box expands the same shorthand as CertDateText, but an invalid date stays as
    // typed with a warning instead of becoming empty.
    for (const Case& c : {Case{"0301", "03/01/2026", ""}, Case{"030105", "03/01/2005", ""}, Case{"03012005", "03/01/2005", ""},
                          Case{"3/1/05", "03/01/2005", ""}, Case{"1345", "1345", "Please Enter a Valid Date"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.typed);
        t.dialogs().clear();
        box("StartDate")->setText(c.typed);
        w->StartDate_LostFocus();
        EXPECT_EQ(box("StartDate")->text(), c.shown);
        EXPECT_EQ(t.dialogs().texts().join(""), c.message);
    }
}

TEST_F(CertWindow, RecTimeCompletionInTheBox) {
    struct Case { const char* typed; const char* shown; };
    for (const Case& c : {Case{"08:15", "08:15 AM"}, Case{"12:05", "12:05 PM"}, Case{"03:00 AM", "03:00 AM"},
                          Case{"11:59 PM", "11:59 PM"}, Case{"14:00", "02:00 PM"}, Case{"00:30", "12:30 AM"}}) {
        SCOPED_TRACE(c.typed);
        // Clearing the input mask lets raw text such as 14:00 reach the box unchanged before
        // RecTime_LostFocus completes it.
        box("RecTime")->setInputMask(QString());
        box("RecTime")->setText(c.typed);
        w->RecTime_LostFocus();
        EXPECT_EQ(box("RecTime")->text(), c.shown);
    }
}

TEST_F(CertSearch, ReportPreviewPrintsThroughThePrintDialog) {
    // The county name heads the first page, which the check on the first line relies on.
    t.ctx().sCountyName = "MARLOW COUNTY";
    // Command5 reports on the CertSearch rows with every criterion empty; the wait frame is hidden
    // again by the time the preview exists.
    w->Command5_Click();
    report::PreviewWindow* preview = ReportOut().openPreview("rptCert1");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), "Certificates");
    EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisibleTo(w));
    const QStringList lines = pageLines(preview->pages().at(0));
    EXPECT_TRUE(lines.first().startsWith("MARLOW COUNTY")) << lines.first().toStdString();
    // Three lines name SMITH: DEATH 000010, BIRTH 000009 and BIRTH 000011 with SMITH JOHN.
    EXPECT_EQ(lines.filter("SMITH").size(), 3);

    // A second Report builds a fresh report on its own rows.
    criteria({"DEATH"});
    w->Command5_Click();
    preview = ReportOut().openPreview("rptCert1");
    ASSERT_TRUE(preview);
    // Only DEATH 000010 matches, so exactly one line starts with a number.
    EXPECT_EQ(pageLines(preview->pages().at(0)).filter(QRegularExpression("^0000")).size(), 1);

    // The print dialog is answered with OK, and the text is read back from the PDF the test
    // printers captured, where the row's number, type, name, both dates and 2:05 PM must appear in
    // that order.
    t.dialogs().answerPrint(true);
    preview->findChild<QPushButton*>("cmdPrint")->click();
    ASSERT_FALSE(t.printers().outputs().isEmpty());
    const QString text = pdfText(t.printers().outputs().last());
    EXPECT_TRUE(text.contains("Certificate Report"));
    EXPECT_TRUE(QRegularExpression("000010\\s+DEATH\\s+SMITH\\s+03/09/2005\\s+03/09/2005\\s+2:05 PM").match(text).hasMatch()) << text.toStdString();

    // Without a match: the warning only, no report.
    criteria({"MARRIAGE"});
    t.dialogs().clear();
    w->Command5_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Whoops! No Records found for this Search"});
}

TEST_F(CertSearch, ReportPrintsFromThePreviewOnTheFeeQueue) {
    // Skipped unless a CUPS queue named FEE exists; the system printer catalog replaces the test
    // one so the job goes to the real spooler.
    if (const QString why = CupsQueueMissing("FEE"); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    // The latest job number before printing lets the wait ignore older jobs on the queue.
    const int before = LatestCupsJob("FEE");
    w->Command5_Click();
    report::PreviewWindow* preview = ReportOut().openPreview("rptCert1");
    ASSERT_TRUE(preview);
    t.dialogs().answerPrintOn("FEE");
    preview->findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_TRUE(WaitForCompletedCupsJob("FEE", before));
}

}  // namespace

namespace {

TEST(CertWindowHook, TheCertificatesCommandShowsOneUnownedWindow) {
    TestRun t;
    // RegisterCertificates installs the certificatesWindow hook; calling it twice shows one
    // FormCert with no parent, even though an owner is passed.
    RegisterCertificates();
    ASSERT_TRUE(appWindows().certificatesWindow);
    QWidget owner;
    appWindows().certificatesWindow(&owner);
    FormCert* first = run().forms.find<FormCert>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Certificates");
    EXPECT_EQ(first->parentWidget(), nullptr);
    appWindows().certificatesWindow(&owner);
    EXPECT_EQ(run().forms.find<FormCert>(), first);
    first->MenuExit_Click();   // Exit unloads it; the command loads it afresh
    // Exit only schedules deletion, so deferred deletes are delivered here before the unload is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(run().forms.isLoaded<FormCert>());
}

}  // namespace

namespace {

TEST_F(CertWindow, TheTypesGridWritesItsRows) {
    w->MenuTable1_Click();
    auto* grid = ctl<QTableWidget>("DBGrid1");
    EXPECT_TRUE(grid->isVisibleTo(w));
    EXPECT_FALSE(ctl<QWidget>("Frm1")->isVisibleTo(w));
    ASSERT_EQ(grid->rowCount(), 4);   // the three demo types and a row to add one
    EXPECT_EQ(grid->item(0, 0)->text(), "BIRTH");
    // An edited cell is written straight to certtype; writing in the add row appends a type, and
    // the grid gains a fresh add row, five rows in all.
    grid->item(0, 0)->setText("BIRTHS");
    grid->item(3, 0)->setText("O'DEED");
    EXPECT_EQ(sqlText(t.db(), "SELECT group_concat(CertType, ',') FROM (SELECT CertType FROM certtype ORDER BY rowid)"),
              "BIRTHS,DEATH,MARRIAGE,O'DEED");
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_GE(type()->findText("O'DEED"), 0);   // the type box lists it
    // The menu item toggles: a second press hides the grid and brings back the entry frame.
    w->MenuTable1_Click();
    EXPECT_FALSE(grid->isVisibleTo(w));
    EXPECT_TRUE(ctl<QWidget>("Frm1")->isVisibleTo(w));
}

}  // namespace
