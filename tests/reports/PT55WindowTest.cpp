// The PT 55 window over the real entry window: opened for the document the
// entry window shows (or refused without one), filled from it, the two
// address sets kept across tabs, the focus passing from page to page, and
// printouts refused once the entry window shows another document. The
// captions window stores what is typed, cut to the column's 200 characters.
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>

#include "core/ReportRun.h"
#include "platform/report/PreviewWindow.h"
#include "entry/EntryFixture.h"
#include "reports/DocumentReport.h"
#include "reports/frmPT55.h"
#include "reports/frmPT55Headers.h"
#include "reports/frmTableReports.h"
#include "support/ReportKit.h"

namespace orv {
namespace {

// A shown top-level window by its objectName.
QWidget* FindTopLevel(const char* name) {
    // Only visible windows count, so a hidden window with the same name is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Fixture over the real entry window with a recording report output, so each printout becomes an
// entry in output->calls. The reports are registered so that the Table Reports window lists PT 55.
class PT55WindowTest : public test::EntryFixture {
protected:
    PT55WindowTest() {
        auto out = std::make_unique<test::RecordingOutput>();
        output = out.get();
        t.ctx().reportOutput = std::move(out);
        RegisterReports();
    }
    // Deletes any PT 55 window still open so that none outlives the test.
    ~PT55WindowTest() override {
        if (frmPT55* w = OpenPT55()) delete w;
    }

    // A saved document with its parties and `locations` location rows.
    void seed(const QString& number, const QString& recDate, const QString& type, const QStringList& grantors,
              const QStringList& grantees, int locations = 0) {
        // Each seeded document has the document date 2005-03-01, book B7, page 0042 and Consider
        // 15000000. The window shows that amount as 1500 and the form prints it as $1,500. An
        // empty recording date is stored as Null.
        t.db().exec("INSERT INTO document (RNumber, Date, RecDate, Type, Department, RBook, RPage, Consider) "
                    "VALUES (?, '2005-03-01', ?, ?, 'RECORDER', 'B7', '0042', 15000000)",
                    {number, recDate.isEmpty() ? QVariant() : QVariant(recDate), type});
        // Sort numbers from 1 keep the parties in the order given; the counter restarts for the
        // grantee side.
        int sort = 0;
        for (const QString& g : grantors)
            t.db().exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES (?, ?, ?)", {number, g, ++sort});
        sort = 0;
        for (const QString& g : grantees)
            t.db().exec("INSERT INTO grantee (RNumber, Name, Sort) VALUES (?, ?, ?)", {number, g, ++sort});
        // Each lot is the row number padded to five digits, so the rows print as "00001 003
        // QUILLFEN" and so on.
        for (int i = 1; i <= locations; ++i)
            t.db().exec("INSERT INTO location (RNumber, Lot, Block, City, Sort) VALUES (?, ?, '003', 'QUILLFEN', ?)",
                        {number, QStringLiteral("%1").arg(i, 5, 10, QChar('0')), i});
    }
    // Types the number and runs the box's lost-focus handler, which loads the document. The assert
    // stops the test if the entry window did not take it.
    void show(const QString& number) {
        ctl<QLineEdit>("TextRNumber")->setText(number);
        form->TextRNumber_LostFocus();
        ASSERT_EQ(form->sShownRNumber, number);
    }
    frmPT55* open() {
        // F9 in the number box opens or raises the PT 55 window. Processing events lets it show
        // before OpenPT55 looks for it, which gives null when none is open.
        QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_F9);
        QApplication::processEvents();
        return OpenPT55();
    }
    template <class T> T* box(QWidget* w, const char* name) { return test::control<T>(w, name); }
    QString text(QWidget* w, const char* name) { return box<QLineEdit>(w, name)->text(); }
    void tab(frmPT55* w, const char* key) {
        w->selectTab(QLatin1String(key));
        QApplication::processEvents();
    }
    // The form page of the last printout.
    report::Page printed() {
        if (output->calls.isEmpty()) {
            ADD_FAILURE() << "nothing printed";
            return {};
        }
        return output->calls.last().pages.at(0);
    }
    static QString label(const report::Page& p, const char* name) { return test::items(p, name).value(0); }
    // The Table Reports window with its "PT 55 Report" entry chosen.
    QWidget* tableReportsOnPT55() {
        ShowTableReports(form);
        QWidget* reports = FindTopLevel("frmTableReports");
        if (!reports) return nullptr;
        auto* list = box<QListWidget>(reports, "lvwReports");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == "PT55") list->setCurrentRow(i);
        return reports;
    }
    test::RecordingOutput* output = nullptr;
};

// With no document shown, F9 gives only an information message titled PT 55 Report, and no window
// opens.
TEST_F(PT55WindowTest, WithoutADocumentOnlyTheMessageShows) {
    loadEntry();
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages().at(0).text, "No current record.");
    EXPECT_EQ(t.dialogs().messages().at(0).title, "PT 55 Report");
    EXPECT_EQ(t.dialogs().messages().at(0).icon, MsgIcon::Information);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "frmPT55");
    // The same from the Table Reports window's entry.
    QWidget* reports = tableReportsOnPT55();
    ASSERT_NE(reports, nullptr);
    box<QPushButton>(reports, "cmdPreview")->click();
    EXPECT_EQ(OpenPT55(), nullptr);
    // Preview from Table Reports gives the same message a second time and prints nothing.
    EXPECT_EQ(t.dialogs().texts(), QStringList({"No current record.", "No current record."}));
    EXPECT_TRUE(output->calls.isEmpty());
    reports->close();
}

// Each case opens the window on a document with its own recording date, with the type set in the
// entry window's type box. MoYr is the recording date's month and two-digit year ("12/99" for
// 1999-12-31) and empty without a date. A type equal to WARRANTY DEED in any letter case marks
// txtWarrantyDeed; any other type, even with a trailing blank, goes into txtOther as typed.
TEST_F(PT55WindowTest, OpensFilledFromTheShownDocument) {
    struct Case {
        const char* name;
        QString recDate;   // stored
        QString type;
        const char* moYr;
        const char* warranty;
        const char* other;
    };
    const Case cases[] = {
        {"warranty deed", "2005-03-08", "WARRANTY DEED", "03/05", "X", ""},
        {"any letter case", "1999-12-31", "Warranty Deed", "12/99", "X", ""},
        {"a blank after it", "2005-03-08", "WARRANTY DEED ", "03/05", "", "WARRANTY DEED "},
        {"no recording date", "", "QUIT CLAIM DEED", "", "", "QUIT CLAIM DEED"},
    };
    // Seeded before loadEntry so the entry window opens on a document; the cases use numbers from
    // 000002 on.
    seed("000001", "", "", {"  ADAMS  ", "BAKER"}, {});
    loadEntry();
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QStringLiteral("%1").arg(++n, 6, 10, QChar('0'));
        seed(number, c.recDate, "", {"  ADAMS  ", "BAKER"}, {});
        show(number);
        // The type is only typed into the entry window, never stored, so the window takes the type
        // the entry window shows.
        ctl<QComboBox>("ListType")->setEditText(c.type);
        frmPT55* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // Opened by F9, the window belongs to the entry window and does not block the rest of the
        // application.
        EXPECT_EQ(w->parentWidget(), form);
        EXPECT_NE(w->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(text(w, "txtMoYr"), c.moYr);
        EXPECT_EQ(text(w, "txtWarrantyDeed"), c.warranty);
        EXPECT_EQ(text(w, "txtOther"), c.other);
        EXPECT_EQ(text(w, "txtStatedConsideration"), "1500");
        EXPECT_EQ(box<QLabel>(w, "lblDocDate")->text(), "03/01/2005");
        // The names come back trimmed: "  ADAMS  " becomes ADAMS.
        EXPECT_EQ(w->grantorNames(), QStringList({"ADAMS", "BAKER"}));
        EXPECT_TRUE(w->granteeNames().isEmpty());
        for (const char* b : {"txtSeqNo", "txtParcelNo", "txtRN", "txt20", "txtTransferFee", "txtMiscLine"})
            EXPECT_EQ(text(w, b), "") << b;
        EXPECT_EQ(w->selectedTab(), "header");
        // F9 again brings the open window forward without filling it again.
        box<QLineEdit>(w, "txtSeqNo")->setText("KEEP");
        EXPECT_EQ(open(), w);
        EXPECT_EQ(text(w, "txtSeqNo"), "KEEP");
        w->close();
        // Closing schedules the window's deletion. Delivering deferred deletes destroys it before
        // the next case opens a fresh one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenPT55(), nullptr);
    }
}

// The document is added through the entry window, and its grantors are typed into the grid. The
// window and the printout take the names and date the entry window shows, not the saved 000020's.
TEST_F(PT55WindowTest, ANewDocumentGivesTheNamesItsWindowShows) {
    seed("000020", "2005-03-08", "DEED", {"SAVED ELSEWHERE"}, {});
    loadEntry();
    addDocument("03/09/2005", "DEED");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "NEWMAN");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "OLDMAN");
    ASSERT_FALSE(ctl<QLineEdit>("TextRNumber")->text().trimmed().isEmpty());
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->grantorNames(), QStringList({"NEWMAN", "OLDMAN"}));
    box<QPushButton>(w, "cmdPreview")->click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(label(printed(), "lblGrantor2"), "OLDMAN");
    EXPECT_EQ(label(printed(), "lblDocDate"), "03/09/2005");
}

// Both address tabs share the grid flexGrantorAddress and the boxes txtName and txtAddress1.
// Switching tabs fills them from that side's list, and what is typed goes into the current row of
// the side shown, where it stays across tab changes.
TEST_F(PT55WindowTest, AddressesAreKeptAcrossTabsAndPrinted) {
    seed("000007", "2005-03-08", "WARRANTY DEED", {"ADAMS", "BAKER", "CLARK"}, {"DAVIS"}, 2);
    loadEntry();
    show("000007");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    auto* grid = box<QTableWidget>(w, "flexGrantorAddress");
    tab(w, "grantoradd");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Name");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Address 1");
    EXPECT_EQ(grid->item(2, 1)->text(), "CLARK");
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(text(w, "txtName"), "ADAMS");
    box<QLineEdit>(w, "txtAddress1")->setText("1 MAIN ST");
    grid->setCurrentCell(2, 1);
    EXPECT_EQ(text(w, "txtName"), "CLARK");
    box<QLineEdit>(w, "txtName")->setText("CLARK TRUST");
    tab(w, "granteeadd");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(text(w, "txtName"), "DAVIS");
    box<QLineEdit>(w, "txtAddress1")->setText("9 ELM");
    tab(w, "misc");
    tab(w, "grantoradd");
    EXPECT_EQ(grid->item(0, 2)->text(), "1 MAIN ST");
    EXPECT_EQ(grid->item(2, 1)->text(), "CLARK TRUST");
    // Typed and printed without leaving the tab.
    grid->setCurrentCell(1, 1);
    box<QLineEdit>(w, "txtAddress1")->setText("2 OAK");
    box<QLineEdit>(w, "txtTransferFee")->setText("12.5");
    box<QPushButton>(w, "cmdPrint")->click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(output->calls.at(0).kind, test::RecordingOutput::Call::Kind::Dialog);
    // Three grantors do not fit, so the printout is the form plus one attachment page.
    ASSERT_EQ(output->calls.at(0).pages.count(), 2);
    const report::Page p = printed();
    EXPECT_EQ(label(p, "lblGrantor1"), "ADAMS");
    EXPECT_EQ(label(p, "lblGrantorAdd1"), "1 MAIN ST");
    EXPECT_EQ(label(p, "lblGrantor2"), "[More... see attachment]");
    EXPECT_EQ(label(p, "lblGrantee1"), "DAVIS");
    EXPECT_EQ(label(p, "lblGranteeAdd1"), "9 ELM");
    EXPECT_EQ(label(p, "lblTransferFee"), "$12.50");
    EXPECT_EQ(label(p, "lblStatedConsideration"), "$1,500");
    EXPECT_EQ(label(p, "lblBook"), "B7");
    EXPECT_EQ(label(p, "lblPage"), "0042");
    EXPECT_EQ(label(p, "lblRecordDate"), "03/08/2005");
    EXPECT_EQ(label(p, "lblLegalLine1"), "00001 003 QUILLFEN");
    EXPECT_EQ(label(p, "lblLegalLine2"), "00002 003 QUILLFEN");
    EXPECT_EQ(label(p, "lblWarrantyDeed"), "X");
    // The attachment holds BAKER's address typed just before printing and the edited name CLARK
    // TRUST.
    const QStringList attached = test::items(output->calls.at(0).pages.at(1), "fldGrantor");
    EXPECT_TRUE(attached.contains("2 OAK")) << attached.join('|').toStdString();
    EXPECT_TRUE(attached.contains("CLARK TRUST")) << attached.join('|').toStdString();
    // The entry window and the database keep the names as entered.
    EXPECT_EQ(sql("SELECT Name FROM grantor WHERE RNumber = '000007' AND Sort = 3"), "CLARK");
}

// With no grantees, the grantee tab shows an empty, disabled grid and empty, disabled boxes.
TEST_F(PT55WindowTest, AnEmptySideDisablesAndClearsTheBoxes) {
    seed("000008", "2005-03-08", "DEED", {"ADAMS"}, {});
    loadEntry();
    show("000008");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    tab(w, "grantoradd");
    EXPECT_EQ(text(w, "txtName"), "ADAMS");
    tab(w, "granteeadd");
    auto* grid = box<QTableWidget>(w, "flexGrantorAddress");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(grid->isEnabled());
    for (const char* b : {"txtName", "txtAddress1"}) {
        EXPECT_EQ(text(w, b), "") << b;
        EXPECT_FALSE(box<QLineEdit>(w, b)->isEnabled()) << b;
    }
    // Text set into the disabled box is not stored: the grantee list stays empty, and the boxes
    // are enabled again on the grantor tab.
    box<QLineEdit>(w, "txtName")->setText("TYPED");
    tab(w, "grantoradd");
    EXPECT_EQ(w->grantorAddresses().value(0).Name, "ADAMS");
    EXPECT_TRUE(w->granteeAddresses().isEmpty());
    EXPECT_TRUE(box<QLineEdit>(w, "txtName")->isEnabled());
}

// Each case puts the focus on Preview, shows a tab, then sends the focus with a Tab reason to one
// of the pic widgets. It checks which tab ends up shown and which control holds the focus.
TEST_F(PT55WindowTest, TheFocusTrapLeadsFromPageToPage) {
    seed("000009", "2005-03-08", "DEED", {"ADAMS"}, {"BAKER"});
    loadEntry();
    show("000009");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    struct Case {
        const char* tab;
        const char* focused;   // gets the focus
        const char* shownTab;
        const char* focus;     // has it afterwards ("" : the trap keeps it)
    };
    // picTabStop leads from the grantor address tab to the grantee tab's grid and from there to
    // Print, and keeps the focus itself on the header and misc tabs. Each page widget shows its
    // own tab and passes the focus to that page's first control.
    const Case cases[] = {
        {"grantoradd", "picTabStop", "granteeadd", "flexGrantorAddress"},
        {"granteeadd", "picTabStop", "granteeadd", "cmdPrint"},
        {"header", "picTabStop", "header", "picTabStop"},
        {"misc", "picTabStop", "misc", "picTabStop"},
        {"granteeadd", "picHeader", "header", "txtSeqNo"},
        {"header", "picMisc", "misc", "txtWarrantyDeed"},
        {"misc", "picAddress", "grantoradd", "flexGrantorAddress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.focused);
        box<QPushButton>(w, "cmdPreview")->setFocus();
        tab(w, c.tab);
        box<QWidget>(w, c.focused)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w->selectedTab(), c.shownTab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        // The page of the tab shown stands in the window; the others are parked.
        const QString page = QString(c.shownTab).startsWith("grant") ? "picAddress"
                             : QString(c.shownTab) == "misc"         ? "picMisc"
                                                                     : "picHeader";
        // A page counts as shown when its x position lies inside the window's width; the other
        // pages sit beyond it.
        for (const char* name : {"picHeader", "picMisc", "picAddress"})
            EXPECT_EQ(box<QWidget>(w, name)->x() < w->width(), page == name) << name;
    }
    // Tab from the last box of the header goes on to the misc page.
    tab(w, "header");
    box<QLineEdit>(w, "txt20")->setFocus(Qt::TabFocusReason);
    // Tab out of txt20 moves to the misc tab and focuses txtWarrantyDeed.
    QTest::keyClick(box<QLineEdit>(w, "txt20"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w->selectedTab(), "misc");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtWarrantyDeed");
}

// Return in a box prints through the print dialog, and Preview records a preview under the key
// rptPT55.
TEST_F(PT55WindowTest, EnterPrintsEscClosesAndAPreviewGoesWithTheWindow) {
    seed("000010", "2005-03-08", "DEED", {"ADAMS"}, {"BAKER"});
    loadEntry();
    show("000010");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    box<QLineEdit>(w, "txtSeqNo")->setFocus();
    QTest::keyClick(box<QLineEdit>(w, "txtSeqNo"), Qt::Key_Return);
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(output->calls.at(0).kind, test::RecordingOutput::Call::Kind::Dialog);
    box<QPushButton>(w, "cmdPreview")->click();
    ASSERT_EQ(output->calls.size(), 2);
    EXPECT_EQ(output->calls.at(1).kind, test::RecordingOutput::Call::Kind::Preview);
    EXPECT_EQ(output->calls.at(1).key, "rptPT55");

    // A real preview, owned by the window, closes with it.
    t.ctx().reportOutput = std::make_unique<report::ReportOutput>();
    box<QPushButton>(w, "cmdPreview")->click();
    QPointer<report::PreviewWindow> preview = ReportOut().openPreview("rptPT55");
    ASSERT_FALSE(preview.isNull());
    QPointer<frmPT55> alive(w);
    // Escape closes the window. Delivering deferred deletes destroys it, and its preview is then
    // gone or hidden.
    QTest::keyClick(box<QLineEdit>(w, "txtSeqNo"), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(preview.isNull() || !preview->isVisible());
}

// The county's picture of its paper form lies in the data folder's config
// folder as pt55.png; the form page prints it under the values. Without it
// the values print alone.
TEST_F(PT55WindowTest, TheCountysPictureOfThePaperFormPrintsUnderTheValues) {
    seed("000011", "2005-03-08", "DEED", {"ADAMS"}, {"BAKER"});
    loadEntry();
    show("000011");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    auto images = [](const report::Page& p) {
        int n = 0;
        for (const report::Item& it : p.items) n += it.kind == report::Item::Kind::Image;
        return n;
    };
    // The first preview runs before any picture file exists, so the form page has no image.
    box<QPushButton>(w, "cmdPreview")->click();
    EXPECT_EQ(images(printed()), 0);

    // The picture is looked for under the running instance's data path.
    const QString folder = run().sDataPath + "/config";
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(1600, 1000, QImage::Format_RGB32);   // 8 x 5 inches at 200 dots per inch
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(folder + "/pt55.png"));
    // The picture is read at print time, so a second preview from the same open window takes it.
    box<QPushButton>(w, "cmdPreview")->click();
    const report::Page form = printed();
    ASSERT_EQ(images(form), 1);
    EXPECT_EQ(form.items.first().kind, report::Item::Kind::Image);   // under everything else
    EXPECT_EQ(label(form, "lblGrantor1"), "ADAMS");
}

// The window keeps the document it was opened for. Once the entry window shows 000012, Print,
// Preview and Export PDF each show a message naming 000011 and produce nothing.
TEST_F(PT55WindowTest, AnEntryWindowOnAnotherDocumentRefusesThePrintout) {
    seed("000011", "2005-03-08", "DEED", {"ADAMS"}, {"BAKER"}, 1);
    seed("000012", "2006-04-09", "DEED", {"OTHER"}, {"PEOPLE"}, 3);
    loadEntry();
    show("000011");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    show("000012");
    // A file is chosen for the export, so only the refusal keeps never.pdf from being written.
    t.dialogs().answerFile(t.path("never.pdf"));
    for (const char* b : {"cmdPrint", "cmdPreview", "cmdExportPDF"}) {
        SCOPED_TRACE(b);
        box<QPushButton>(w, b)->click();
        ASSERT_FALSE(t.dialogs().messages().isEmpty());
        EXPECT_TRUE(t.dialogs().messages().last().text.contains("no longer shows document 000011"))
            << t.dialogs().messages().last().text.toStdString();
    }
    EXPECT_TRUE(output->calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(t.path("never.pdf")));
    // The window keeps what it was filled with.
    EXPECT_EQ(w->grantorNames(), QStringList({"ADAMS"}));
    // Back on its document it prints again.
    show("000011");
    box<QPushButton>(w, "cmdPreview")->click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(label(printed(), "lblLegalLine1"), "00001 003 QUILLFEN");
    EXPECT_EQ(label(printed(), "lblLegalLine2"), "");
}

TEST_F(PT55WindowTest, ExportWritesThePdfAtTheChosenPathAndCancelWritesNothing) {
    seed("000013", "2005-03-08", "DEED", {"ADAMS", "BAKER", "CLARK"}, {"DAVIS"}, 6);
    loadEntry();
    show("000013");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    // The real output writes the PDF to disk. The first export answers an empty path, which writes
    // nothing and shows no message; the second writes to the exact path chosen.
    t.ctx().reportOutput = std::make_unique<report::ReportOutput>();
    t.dialogs().answerFile(QString());
    box<QPushButton>(w, "cmdExportPDF")->click();
    t.dialogs().answerFile(t.path("form"));   // no extension is added
    box<QPushButton>(w, "cmdExportPDF")->click();
    EXPECT_TRUE(t.dialogs().messages().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(t.path("form")));
    const QString text = test::pdfText(t.path("form"));
    // Six rows put rows 5 and 6 on a single attachment page, so 00006 prints there.
    EXPECT_TRUE(text.contains(QRegularExpression("Attachment: +1 +of +1"))) << text.toStdString();
    EXPECT_TRUE(text.contains("00006 003 QUILLFEN")) << text.toStdString();
}

// Print from Table Reports opens the PT 55 window instead of printing, owned by the Table Reports
// window and modal to the whole application.
TEST_F(PT55WindowTest, TheTableReportsEntryOpensTheWindowModalToIt) {
    seed("000014", "2005-03-08", "DEED", {"ADAMS"}, {"BAKER"});
    loadEntry();
    show("000014");
    QWidget* reports = tableReportsOnPT55();
    ASSERT_NE(reports, nullptr);
    box<QPushButton>(reports, "cmdPrint")->click();
    frmPT55* w = OpenPT55();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), reports);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(output->calls.isEmpty());
    w->close();
    reports->close();
}

// The captions window shows the nine stored captions, empty at first, and writes all nine to Pref
// on OK. A notes caption typed with 250 characters is stored cut to 200.
TEST_F(PT55WindowTest, CaptionsAreStoredAsTypedCutTo200AndUsedByTheNextPrintout) {
    seed("000015", "2005-03-08", "DEED", {"ADAMS"}, {"BAKER"}, 1);
    // The notes column shows under the caption "Notes" and is read by its name.
    t.db().exec("UPDATE location SET LegalLong = 'EXCEPT\r\nROAD' WHERE RNumber = '000015'");
    loadEntry();
    show("000015");
    frmPT55* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(appWindows().pt55Headers);
    appWindows().pt55Headers(form);
    auto* h = qobject_cast<frmPT55Headers*>(FindTopLevel("frmPT55Headers"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->windowModality(), Qt::ApplicationModal);
    for (const char* b : {"txtLot", "txtBlock", "txtCity", "txtSub", "txtTwp", "txtRge", "txtSec", "txtLegal", "txtNotes"})
        EXPECT_EQ(text(h, b), "") << b;
    box<QLineEdit>(h, "txtLot")->setText("Lot ");
    box<QLineEdit>(h, "txtNotes")->setText(QString(250, 'n'));
    box<QPushButton>(h, "cmdOK")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // All nine rows are written, including the seven left empty.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Pref WHERE Pref LIKE 'PT55_LBL_%'"), "9");
    EXPECT_EQ(sql("SELECT Prefval1 FROM Pref WHERE Pref = 'PT55_LBL_NOTES'"), QString(200, 'n'));
    EXPECT_EQ(sql("SELECT Prefval1 FROM Pref WHERE Pref = 'PT55_LBL_LOT'"), "Lot ");
    // The open window's next printout takes them; the one-line box shows
    // what its width holds of the long caption's line.
    box<QPushButton>(w, "cmdPreview")->click();
    // The default template leaves five empty columns between the city and the notes, giving six
    // blanks. The long notes caption makes the line longer than the one-line label holds, so the
    // label may show only the line's start.
    const QString cut = label(printed(), "lblLegalLine1");
    EXPECT_TRUE(cut.startsWith("Lot 00001 003 QUILLFEN")) << cut.toStdString();
    EXPECT_TRUE(("Lot 00001 003 QUILLFEN" + QString(6, ' ') + QString(200, 'n') + "EXCEPT ROAD").startsWith(cut));
    appWindows().pt55Headers(form);
    h = qobject_cast<frmPT55Headers*>(FindTopLevel("frmPT55Headers"));
    ASSERT_NE(h, nullptr);
    box<QLineEdit>(h, "txtNotes")->setText("Notes: ");
    box<QPushButton>(h, "cmdOK")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    box<QPushButton>(w, "cmdPreview")->click();
    // With the short caption the whole line prints, and the notes' CR LF has become one blank.
    EXPECT_EQ(label(printed(), "lblLegalLine1"), "Lot 00001 003 QUILLFEN" + QString(6, ' ') + "Notes: EXCEPT ROAD");

    // Cancel keeps what is stored.
    appWindows().pt55Headers(form);
    h = qobject_cast<frmPT55Headers*>(FindTopLevel("frmPT55Headers"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(text(h, "txtLot"), "Lot ");
    box<QLineEdit>(h, "txtLot")->setText("CHANGED");
    // Cancel closes the window without writing, so PT55_LBL_LOT keeps "Lot ".
    box<QPushButton>(h, "cmdCancel")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sql("SELECT Prefval1 FROM Pref WHERE Pref = 'PT55_LBL_LOT'"), "Lot ");
}

}  // namespace
}  // namespace orv
