// The Copy window: a new document started from the names, legal rows and
// return-to block of the document shown (under the window's entry key until
// its save), or those names and rows added to another saved document.
#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "entry/FrmCopy.h"
#include "entry/IndexCopy.h"

using namespace orv;
using namespace orv::test;

// Fixture for the Copy window tests. Each test starts on source document 000123, shown locked,
// with a known set of names, legal rows, a relation and a class. The counting helpers let a test
// show that a command added nothing, or added exactly the expected rows.
class IndexCopy : public EntryFixture {
protected:
    void SetUp() override {
        // The source: 000123, the department's last number, with names on
        // both sides (one with a wrong Kind, one with none), legal rows,
        // a relation, a class and a return-to block.
        addDocument("000123", "WD", "12", "0100", "3");
        // The return-to name, address and customer are read back after a copy. The name and
        // address are kept only when Check3 is ticked. The returned date is always blanked. The
        // customer id 7 stays in both cases.
        t.db().exec("UPDATE document SET ReturnTo = 'RETURN NAME', Add1 = 'PO BOX 1', Returned = '2026-11-02', "
                    "CustID = 7 WHERE RNumber = '000123'");
        addParty("grantor", "000123", "SMITH", 2, "GRANTOR");
        // ADAMS is stored under grantor with Kind GRANTEE. Copies expect GRANTOR, which shows that
        // Kind is taken from the side written to and not from the source row.
        addParty("grantor", "000123", "ADAMS", 1, "GRANTEE");
        // JONES has an empty Kind, and the copy fills it in with the side written to (GRANTEE).
        addParty("grantee", "000123", "JONES", 1, "");
        // Six legal rows cover the padding cases, sorted 1 to 6: short digits, letters, blanks
        // only, empty strings, a lot already five long, and a NULL lot. Later tests expect
        // 00007|005, 00ALL|0012, 00000|-, ||, 12345|001 and -|012.
        addLegal("000123", "7", "5", 1);
        addLegal("000123", "ALL", "0012", 2);
        addLegal("000123", "   ", nullptr, 3);
        addLegal("000123", "", "", 4);
        addLegal("000123", "12345", "1", 5);
        addLegal("000123", nullptr, "12", 6);
        // This relation and the class below stay with the source. rowsUnder of the copy's key
        // expects 6 legal rows and neither of these.
        t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000123', '000050')");
        t.db().exec("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES ('000123', 3)");
        // With the last recorder number at 000123, a new document proposes 000124.
        t.db().exec("UPDATE options SET OptAmt = '000123' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
        loadEntry();
        showSource();
    }

    // Adds a saved recorder document with a fixed recording date and CngSent 'S'. The append tests
    // expect an append to turn that flag into 'C' and a failed append to leave it alone.
    void addDocument(const QString& number, const QString& type, const QString& book, const QString& page,
                     const QString& pages) {
        t.db().exec("INSERT INTO document (RNumber, Type, RBook, RPage, Pages, RecDate, Department, CngSent) "
                    "VALUES (?, ?, ?, ?, ?, '2026-12-01', 'RECORDER', 'S')",
                    {number, type, book, page, pages});
    }
    void addParty(const QString& table, const QString& number, const QString& name, int sort, const QString& kind) {
        // Book and page are written as 'B' and 'P' plus the owner's number. This makes a copied
        // row's stamp show where it came from: B000123/P000123 until a save stamps it with the new
        // document's book and page.
        t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Kind, Sort, RBook, RPage, Type) "
                                   "VALUES (?, ?, ?, ?, 'B' || ?, 'P' || ?, 'WD')")
                        .arg(table),
                    {number, name, kind, sort, number, number});
    }
    void addLegal(const QString& number, const char* lot, const char* block, int sort) {
        // A null pointer becomes SQL NULL and an empty string stays an empty string. legals()
        // reports the first as "-" and the second as nothing.
        t.db().exec("INSERT INTO location (RNumber, City, Lot, Block, Legal, Sort) VALUES (?, 'ASHFORD', ?, ?, 'N2', ?)",
                    {number, lot ? QVariant(QString(lot)) : QVariant(), block ? QVariant(QString(block)) : QVariant(),
                     sort});
    }

    // The entry window on the source, locked; a new document left first.
    void showSource(const QString& number = "000123") {
        // An unsaved new document from an earlier step is given up first. Queuing No before
        // MenuNew_Click answers the prompt so that its rows are discarded.
        if (form->recordState() == kStateNew) {
            t.dialogs().answer(MsgResult::No);
            form->MenuNew_Click();
        }
        ctl<QLineEdit>("TextRNumber")->setText(number);
        // The number is loaded only when the box's lost-focus handler runs, so the handler is
        // called directly after setText.
        form->TextRNumber_LostFocus();
        ASSERT_EQ(form->sShownRNumber, number);
        // Prompts raised while loading are cleared, so a later texts() check sees only the
        // messages of the command under test.
        t.dialogs().clear();
    }

    // Copy > From, then the ticks (by objectName).
    FrmCopy* openCopy(std::initializer_list<const char*> ticks = {}) {
        ctl<QAction>("MenuCopyFrom")->trigger();
        // A null result means the window did not open, for example when the number box is empty.
        FrmCopy* w = run().forms.find<FrmCopy>();
        if (!w) return nullptr;
        for (const char* b : ticks) control<QCheckBox>(w, b)->setChecked(true);
        return w;
    }
    FrmCopy* openWindow() {
        // Deleting windows scheduled with deleteLater first means a closed Copy window is not
        // found again. A null result then means the window really closed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return run().forms.find<FrmCopy>();
    }
    void copyNew(std::initializer_list<const char*> ticks) {
        FrmCopy* w = openCopy(ticks);
        ASSERT_NE(w, nullptr);
        // command1 copies into a new document, Command3 appends to the number in Text1, and
        // command2 cancels.
        control<QPushButton>(w, "command1")->click();
    }
    void append(std::initializer_list<const char*> ticks, const QString& target) {
        FrmCopy* w = openCopy(ticks);
        ASSERT_NE(w, nullptr);
        control<QLineEdit>(w, "Text1")->setText(target);
        control<QPushButton>(w, "Command3")->click();
    }

    // Legal rows under an owner: "lot|block|sort", a missing value as "-".
    QStringList legals(const QString& owner) {
        QStringList out;
        for (const Row& r :
             t.db().select("SELECT Lot, Block, Sort FROM location WHERE RNumber = ? ORDER BY Sort, rowid", {owner})) {
            QStringList cells;
            // NULL shows as "-" and an empty string as nothing, so the two cases differ in the
            // joined text.
            for (int c = 0; c < 3; ++c) cells << (r.value(c).isNull() ? "-" : r.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }
    int rowsUnder(const QString& owner) {
        int n = 0;
        // Counts five tables, DocumentClasses included. For 000123 that is 3 names, 6 legal rows,
        // 1 relation and 1 class, the 3 + 6 + 2 checked after an append.
        for (const char* table : {"grantor", "grantee", "location", "relateto", "DocumentClasses"})
            n += t.db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber = ?").arg(table), {owner}).toInt();
        return n;
    }
    int allRows() {
        int n = 0;
        // Counts all owners in four tables, without DocumentClasses. Any row a command adds or
        // removes anywhere changes this total.
        for (const char* table : {"grantor", "grantee", "location", "relateto"})
            n += t.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
        return n;
    }
    QString box(const char* name) { return ctl<QLineEdit>(name)->text(); }
};

// ---------------------------------------------------------------- the window

TEST_F(IndexCopy, OpensOnceBesideTheEntryWindowAndCancelChangesNothing) {
    FrmCopy* w = openCopy();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "Copy");
    for (const char* b : {"Check1", "Check2", "Check3", "Check4", "chkSwitch"})
        EXPECT_FALSE(control<QCheckBox>(w, b)->isChecked()) << b;
    EXPECT_EQ(control<QPushButton>(w, "Command3")->text(), "Append  to Document");
    control<QCheckBox>(w, "Check1")->setChecked(true);
    // Again: the same window, ticks kept.
    EXPECT_EQ(openCopy(), w);
    EXPECT_TRUE(control<QCheckBox>(w, "Check1")->isChecked());

    const int before = allRows();
    // Cancel closes the window, copies nothing and leaves the source shown and locked.
    control<QPushButton>(w, "command2")->click();
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(box("TextRNumber"), "000123");
    EXPECT_EQ(form->recordState(), kStateLocked);

    // The close box is Cancel; a new opening starts unticked.
    w = openCopy({"Check2"});
    // Closing with the window's close box behaves like Cancel. The next opening starts with every
    // box unticked.
    w->close();
    EXPECT_EQ(openWindow(), nullptr);
    w = openCopy();
    EXPECT_FALSE(control<QCheckBox>(w, "Check2")->isChecked());
    EXPECT_EQ(allRows(), before);

    // Without a number in the box nothing opens.
    w->close();
    openWindow();
    // With no number in the entry window there is nothing to copy from, so Copy > From opens
    // nothing.
    ctl<QLineEdit>("TextRNumber")->clear();
    EXPECT_EQ(openCopy(), nullptr);
}

// ---------------------------------------------------------------- into a new document

TEST_F(IndexCopy, NewDocumentNumberBookAndPageAsAddProposesThem) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char *number, *book, *page;
        QStringList messages;
    };
    // Removes every row with that description and inserts one again only when val is given. A null
    // val therefore stands for a missing option row.
    auto opt = [this](const char* desc, const char* val, const char* amt) {
        t.db().exec("DELETE FROM options WHERE OptDesc = ?", {desc});
        if (val) t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, ?)", {desc, val, amt});
    };
    // The page is the source page plus a step. With the 3 pages, 0100 + 3 gives 0103. AFBOOK's
    // amount of 2 replaces the page count, giving 0102. If AFBOOK is NO or absent, no book or page
    // is proposed. With RLENGTH 4, the next number 12345 has five characters, so no number is
    // proposed and a message is shown. With no LASTRECORD row and only UCC documents, numbering
    // starts at 000001.
    const Case cases[] = {
        {"pages added", [] {}, "000124", "12", "0103", {}},
        {"page step", [&] { opt("AFBOOK", "YES", "2"); }, "000124", "12", "0102", {}},
        {"AFBOOK NO", [&] { opt("AFBOOK", "NO", ""); }, "000124", "", "", {}},
        {"no AFBOOK row", [&] { opt("AFBOOK", nullptr, nullptr); }, "000124", "", "", {}},
        {"ADDNEXT NO and the county rule do not apply",
         [&] {
             opt("ADDNEXT", "NO", "");
             t.ctx().sCountyName = "VARDEN COUNTY";
         },
         "000124", "12", "0103", {}},
        {"number too long for RLENGTH",
         [&] {
             opt("RLENGTH", "", "4");
             t.db().exec("UPDATE options SET OptAmt = '12344' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
         },
         "", "", "",
         {"The next recording number 12345 does not fit in 4 characters. Please type the number."}},
        {"nothing at all",
         [&] {
             t.db().exec("DELETE FROM options WHERE OptDesc = 'LASTRECORD'");
             t.db().exec("UPDATE document SET Department = 'UCC'");
         },
         "000001", "", "", {}},
    };
    const QString county = t.ctx().sCountyName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same options, department and county, so a case's changes do
        // not carry into the next one.
        t.db().exec("DELETE FROM options WHERE OptDesc IN ('AFBOOK', 'ADDNEXT', 'RLENGTH', 'LASTRECORD')");
        t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('AFBOOK', 'YES', ''), ('ADDNEXT', 'YES', ''), "
                    "('RLENGTH', '', '6'), ('LASTRECORD', 'RECORDER', '000123')");
        t.db().exec("UPDATE document SET Department = 'RECORDER'");
        t.ctx().sCountyName = county;
        c.setUp();
        showSource();
        copyNew({"Check1"});

        EXPECT_EQ(t.dialogs().texts(), c.messages);
        EXPECT_EQ(box("TextRNumber"), c.number);
        EXPECT_EQ(box("RBook"), c.book);
        EXPECT_EQ(box("RPage"), c.page);
        EXPECT_EQ(form->recordState(), kStateNew);
        // The rows come whatever the number.
        EXPECT_EQ(parties("grantor", form->entryKey()).size(), 2);
        EXPECT_EQ(openWindow(), nullptr);
        // Focus goes to the Doc Date when a number was proposed and back to the number box when it
        // was not.
        EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>(*c.number ? "TextDate" : "TextRNumber"));
    }
}

TEST_F(IndexCopy, AnExistingNumberStopsTheCopyWithTheWindowOpen) {
    // 000124 is the number the copy would propose, so the copy stops on it.
    addDocument("000124", "MTG", "12", "0103", "1");
    FrmCopy* w = openCopy({"Check1", "Check2", "Check3"});
    control<QPushButton>(w, "command1")->click();

    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document 000124 already exists!"});
    EXPECT_EQ(box("TextRNumber"), "");
    // Neither the entry key nor an empty owner receives a row, so the stop happens before anything
    // is copied.
    EXPECT_EQ(rowsUnder(form->entryKey()), 0);
    EXPECT_EQ(rowsUnder(""), 0);
    // Emptied, in the adding state, book and page proposed; the Copy window waits with its ticks.
    EXPECT_EQ(form->recordState(), kStateNew);
    EXPECT_EQ(box("TextPages"), "");
    EXPECT_EQ(box("RBook"), "12");
    EXPECT_EQ(openWindow(), w);
    EXPECT_TRUE(control<QCheckBox>(w, "Check3")->isChecked());
}

TEST_F(IndexCopy, NewDocumentRowsByTheTicks) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> ticks;
        QStringList grantors, grantees;
    };
    // Kind follows the side written to; Sort, book and page the source row.
    const QString smith = "SMITH GRANTOR 2 B000123/P000123 - -", adams = "ADAMS GRANTOR 1 B000123/P000123 - -";
    const QString jonesGrantor = "JONES GRANTOR 1 B000123/P000123 - -";
    const QString jones = "JONES GRANTEE 1 B000123/P000123 - -", smithGrantee = "SMITH GRANTEE 2 B000123/P000123 - -",
                  adamsGrantee = "ADAMS GRANTEE 1 B000123/P000123 - -";
    // Switch moves each ticked side to the other one: grantors become grantees and grantees become
    // grantors. Switch alone ticks no side and copies nothing.
    const Case cases[] = {
        {"grantors", {"Check1"}, {adams, smith}, {}},
        {"grantees", {"Check2"}, {}, {jones}},
        {"both", {"Check1", "Check2"}, {adams, smith}, {jones}},
        {"switched grantors", {"Check1", "chkSwitch"}, {jonesGrantor}, {}},
        {"switched grantees", {"Check2", "chkSwitch"}, {}, {adamsGrantee, smithGrantee}},
        {"switched both", {"Check1", "Check2", "chkSwitch"}, {jonesGrantor}, {adamsGrantee, smithGrantee}},
        {"switch alone", {"chkSwitch"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showSource();
        copyNew(c.ticks);
        const QString key = form->entryKey();
        EXPECT_EQ(parties("grantor", key), c.grantors);
        EXPECT_EQ(parties("grantee", key), c.grantees);
        // The grids are refreshed to show the rows just copied under the entry key.
        EXPECT_EQ(ctl<DataGrid>("DbGridGrantor")->dataControl()->rowCount(), c.grantors.size());
        EXPECT_EQ(ctl<DataGrid>("DBGridGrantee")->dataControl()->rowCount(), c.grantees.size());
        EXPECT_TRUE(legals(key).isEmpty());
        EXPECT_EQ(rowsUnder("000124"), 0);
    }
}

TEST_F(IndexCopy, NewDocumentLegalRowsAndTheWindow) {
    // Pages typed on the source are not carried over: the new document's Pages box is empty.
    ctl<QLineEdit>("TextPages")->setText("3");
    copyNew({"Check3", "Check4"});
    const QString key = form->entryKey();
    // Lots padded to five, blocks to three; longer ones, empty and missing kept.
    EXPECT_EQ(legals(key), (QStringList{"00007|005|1", "00ALL|0012|2", "00000|-|3", "||4", "12345|001|5", "-|012|6"}));
    EXPECT_EQ(rowsUnder(key), 6);   // no relation, no class
    // The location panel shows the first copied row of 6, which is why its lot is 00007.
    EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "1");
    EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "6");
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00007");
    EXPECT_TRUE(ctl<QPushButton>("LocationSaveAdd")->isHidden());
    EXPECT_FALSE(ctl<QPushButton>("LocationSaveEdit")->isHidden());
    EXPECT_EQ(ctl<DataGrid>("GridRelate")->dataControl()->rowCount(), 0);

    // The window: a new document with today's recording date, the return-to
    // block kept but its returned date, the customer as it was.
    EXPECT_EQ(form->recordState(), kStateNew);
    EXPECT_EQ(box("TextRNumber"), "000124");
    EXPECT_EQ(box("TextRecDate"), run().clock->today().toString("MM/dd/yyyy"));
    EXPECT_EQ(box("TextPages"), "");
    EXPECT_EQ(box("RtnDate"), "");
    EXPECT_EQ(ctl<QComboBox>("TextReturn")->currentText(), "RETURN NAME");
    EXPECT_EQ(box("TextAdd1"), "PO BOX 1");
    EXPECT_EQ(ctl<QLabel>("CustId")->text(), "7");
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "");
    EXPECT_TRUE(ctl<QWidget>("TextDate")->isEnabled());
    EXPECT_TRUE(form->cDocClassList.isEmpty());
    EXPECT_TRUE(form->menuStateWaiting());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>("TextDate"));

    // Unticked: the return-to block goes too.
    showSource();
    copyNew({});
    EXPECT_EQ(ctl<QComboBox>("TextReturn")->currentText(), "");
    EXPECT_EQ(box("TextAdd1"), "");
    EXPECT_EQ(ctl<QLabel>("CustId")->text(), "7");
    EXPECT_EQ(rowsUnder(form->entryKey()), 0);
}

TEST_F(IndexCopy, NewDocumentRowsStayUnderTheEntryKeyUntilTheSave) {
    copyNew({"Check1", "Check2", "Check3"});
    const QString key = form->entryKey();
    // 9 rows: two grantors, one grantee and six legal rows.
    ASSERT_EQ(rowsUnder(key), 9);
    EXPECT_EQ(rowsUnder("000124"), 0);

    // Saved: the rows are the document's, stamped; the source keeps its classes.
    type(ctl<QLineEdit>("TextDate"), "12/01/2026");
    typeInstrument("MTG");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), kStateLocked) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(rowsUnder(key), 0);
    EXPECT_EQ(parties("grantee", "000124"),
              QStringList{"JONES GRANTEE 1 12/0103 MTG " + run().clock->today().toString("yyyy-MM-dd")});
    EXPECT_EQ(legals("000124").size(), 6);
    EXPECT_EQ(sql("SELECT group_concat(ClassID) FROM DocumentClasses WHERE RNumber = '000123'"), "3");
    EXPECT_EQ(sql("SELECT count(*) FROM DocumentClasses WHERE RNumber = '000124'"), "0");

    // A second copy given up with Add's No leaves no row.
    showSource();
    copyNew({"Check1", "Check2", "Check3"});
    ASSERT_EQ(rowsUnder(form->entryKey()), 9);
    // No to the new-document prompt discards the copied rows, and 000125 is never given any.
    t.dialogs().answer(MsgResult::No);
    form->MenuNew_Click();
    EXPECT_EQ(rowsUnder(form->entryKey()), 0);
    EXPECT_EQ(rowsUnder("000125"), 0);
}

TEST_F(IndexCopy, ACommandAsksAboutANewDocumentEnteredMeanwhile) {
    FrmCopy* w = openCopy({"Check1"});
    // The clerk starts another document in the entry window and types a name.
    EntryFixture::addDocument("03/15/2026", "WD");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "TYPED");
    const QString key = form->entryKey();
    ASSERT_EQ(parties("grantor", key).size(), 1);

    // Yes: the command ends, the document and its row stay.
    t.dialogs().answer(MsgResult::Yes);
    // Yes to the not-saved prompt ends the command: nothing is copied, the typed row stays, and
    // the window stays open.
    control<QPushButton>(w, "command1")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{kNotSaved});
    EXPECT_EQ(parties("grantor", key).size(), 1);
    EXPECT_EQ(openWindow(), w);

    // No: its rows go before anything is copied.
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::No);
    // No throws away the typed document and its row, and then the copy goes ahead under a new
    // entry key.
    control<QPushButton>(w, "command1")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{kNotSaved});
    EXPECT_FALSE(parties("grantor", form->entryKey()).join(' ').contains("TYPED"));
    EXPECT_FALSE(parties("grantor", key).join(' ').contains("TYPED"));
    EXPECT_EQ(sql("SELECT count(*) FROM grantor WHERE Name = 'TYPED'"), "0");
}

// ---------------------------------------------------------------- appending

TEST_F(IndexCopy, AppendRefusesABadTargetAndChangesNothing) {
    addDocument("000050", "MTG", "9", "0009", "1");
    // An empty or blank target, or the source's own number even with trailing spaces, asks for a
    // valid number. A number no document holds, whatever its characters, is reported as not found.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"", "Please Enter a Valid Number to Append To"},
                 {"   ", "Please Enter a Valid Number to Append To"},
                 {"000123", "Please Enter a Valid Number to Append To"},
                 {"000123  ", "Please Enter a Valid Number to Append To"},
                 {"999999", "Document not found!"},
                 {"0'; DROP TABLE grantor; --", "Document not found!"}};
    const int before = allRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        t.dialogs().clear();
        append({"Check1", "Check2", "Check3"}, c.typed);
        EXPECT_EQ(t.dialogs().texts(), QStringList{c.message});
        EXPECT_EQ(t.dialogs().messages().value(0).icon, MsgIcon::Exclamation);
        FrmCopy* w = openWindow();
        ASSERT_NE(w, nullptr);
        // After a refusal the focus returns to the target box and no table, shown field or CngSent
        // flag has changed.
        EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "Text1"));
        EXPECT_EQ(allRows(), before);
        EXPECT_EQ(box("TextRNumber"), "000123");
        EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "WD");
        EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = '000050'"), "S");
    }
}

TEST_F(IndexCopy, AppendAddsNamesAndLegalRowsAfterTheTargetsOwn) {
    addDocument("000050", "MTG", "9", "0009", "1");
    addParty("grantor", "000050", "ZED", 4, "GRANTOR");
    // The target's legal positions 1, 2 and 5 leave a gap. Appended rows start after the highest
    // position, at 6, not after the count of 3.
    for (int sort : {1, 2, 5}) addLegal("000050", "1", "1", sort);
    t.db().exec("DELETE FROM location WHERE RNumber = '000123' AND Sort > 2");
    // Append padding: 12A becomes 0012A and " 12 " is trimmed to 00012. " 1234" and 123456 are
    // five or more long and are kept untrimmed. Blocks are not padded in this path, unlike a
    // new-document copy.
    addLegal("000123", "12A", "7", 3);
    addLegal("000123", " 12 ", "7", 4);
    addLegal("000123", " 1234", "7", 5);
    addLegal("000123", "123456", "7", 6);
    t.db().exec("UPDATE document SET ReturnTo = 'TARGET RETURN' WHERE RNumber = '000050'");

    // The trailing space in the target number is ignored. Switch is ticked to show that it has no
    // effect on appends.
    append({"Check1", "Check2", "Check3", "chkSwitch"}, "000050 ");
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    // Names in name order after the side's highest position, stamped as the
    // target's save stamps them; "Switch <" plays no part.
    EXPECT_EQ(parties("grantor", "000050"),
              (QStringList{"ZED GRANTOR 4 B000050/P000050 WD -", "ADAMS GRANTOR 5 9/0009 MTG 2026-12-01",
                           "SMITH GRANTOR 6 9/0009 MTG 2026-12-01"}));
    EXPECT_EQ(parties("grantee", "000050"), QStringList{"JONES GRANTEE 1 9/0009 MTG 2026-12-01"});
    // Legal rows after the highest position in use; lots padded, blocks as they are.
    EXPECT_EQ(legals("000050"), (QStringList{"1|1|1", "1|1|2", "1|1|5", "00007|5|6", "00ALL|0012|7", "0012A|7|8",
                                             "00012|7|9", " 1234|7|10", "123456|7|11"}));
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = '000050'"), "C");
    // The source is untouched.
    EXPECT_EQ(rowsUnder("000123"), 3 + 6 + 2);

    // The target shows, locked, with its own return-to block; the Copy window is gone.
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_EQ(box("TextRNumber"), "000050");
    EXPECT_EQ(form->sShownRNumber, "000050");
    EXPECT_EQ(form->recordState(), kStateLocked);
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "MTG");
    EXPECT_EQ(ctl<QComboBox>("TextReturn")->currentText(), "TARGET RETURN");
    EXPECT_EQ(ctl<DataGrid>("DbGridGrantor")->dataControl()->rowCount(), 3);
    EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "9");
    EXPECT_TRUE(form->MarkedCells().isEmpty());

    // Nothing ticked: nothing added, the target not marked.
    t.db().exec("UPDATE document SET CngSent = 'S'");
    showSource();
    // With no box ticked nothing is added and CngSent stays 'S', but the target is still loaded.
    append({}, "000050");
    EXPECT_EQ(legals("000050").size(), 9);
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = '000050'"), "S");
    EXPECT_EQ(box("TextRNumber"), "000050");
}

// ---------------------------------------------------------------- failures and rights

TEST_F(IndexCopy, ARefusedRowLeavesNoneOfTheCommandsRows) {
    addDocument("000050", "MTG", "9", "0009", "1");
    // The trigger refuses lot 12345, the fifth source row, after earlier rows of the same command
    // have already gone in.
    t.db().exec("CREATE TRIGGER refuse_lot BEFORE INSERT ON location WHEN NEW.Lot = '12345' "
                "BEGIN SELECT RAISE(ABORT, 'lot refused'); END");
    const int before = allRows();

    // A single refusal rolls back every row of the append and keeps CngSent 'S'. The database's
    // message is shown, and the window stays open on the source.
    append({"Check1", "Check2", "Check3"}, "000050");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"lot refused"});
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = '000050'"), "S");
    EXPECT_EQ(box("TextRNumber"), "000123");
    ASSERT_NE(openWindow(), nullptr);
    control<QPushButton>(openWindow(), "command2")->click();

    t.dialogs().clear();
    // The new-document copy fails in the same way: no rows anywhere, but the window is left in the
    // adding state.
    copyNew({"Check1", "Check2", "Check3"});
    EXPECT_EQ(t.dialogs().texts(), QStringList{"lot refused"});
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(form->recordState(), kStateNew);
}

TEST_F(IndexCopy, TheReadOnlyUserCopiesNothingAfterALogin) {
    addDocument("000050", "MTG", "9", "0009", "1");
    FrmCopy* w = openCopy({"Check1", "Check2", "Check3"});
    control<QLineEdit>(w, "Text1")->setText("000050");
    // The user changes after the window opened, so the rights are checked when each command runs.
    // Neither command copies or changes the shown document.
    run().sUserName = kReadOnlyUser;
    const int before = allRows();
    control<QPushButton>(w, "command1")->click();
    control<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(box("TextRNumber"), "000123");
    EXPECT_EQ(form->recordState(), kStateLocked);
}

// ---------------------------------------------------------------- the engine

TEST_F(IndexCopy, EngineReadsSavedDocumentsOnly) {
    // Rows under a number no document holds (another window's entry key) are not copied.
    const QString other = EntryKey::make("OTHER-PC", 5).text();
    addParty("grantor", other, "KEYED", 1, "GRANTOR");
    IndexCopyChoice all;
    all.grantors = all.grantees = all.legal = true;
    EXPECT_EQ(CopyIntoNewDocument(t.db(), other, "~OWN", all).total(), 0);
    EXPECT_EQ(CopyIntoNewDocument(t.db(), "000123", "~OWN", all).total(), 9);
    // A target found by its stored number, whatever the case typed.
    addDocument("AB100", "MTG", "", "", "");
    // The typed number is matched without regard to case or trailing spaces. The number returned
    // is the stored one, AB100.
    const AppendTarget found = FindAppendTarget(t.db(), "ab100 ", "000123");
    EXPECT_EQ(found.status, AppendTarget::Status::Found);
    EXPECT_EQ(found.number, "AB100");
    EXPECT_EQ(FindAppendTarget(t.db(), other, "000123").status, AppendTarget::Status::NotFound);
}
