// Copy from Previous Document: the frame opens on the number before the
// current one; Copy takes the ticked parts of that document into the one
// being indexed. Into a new document the rows go under the window's entry
// key (so giving the document up removes them); into a saved one they are
// stamped as its save stamps them and the document is marked for export.
#include <QTest>

#include "EntryFixture.h"
#include "entry/CopyPrevious.h"

using namespace orv;
using namespace orv::test;

// Fixture: document 000010 has one grantor; 000011 has grantors SMITH (sort 2) and O'BRIEN (sort
// 1), grantee JONES and one location row. This makes 000011 the previous number for a new
// document.
class CopyPrevious : public EntryFixture {
protected:
    void SetUp() override {
        addDocument("000010", "MTG", "FIRST NOTES", "B1", "0010");
        addParty("grantor", "000010", "ALPHA", 1);
        addDocument("000011", "WD", "THE PREVIOUS NOTES", "B2", "0011");
        addParty("grantor", "000011", "SMITH", 2);
        addParty("grantor", "000011", "O'BRIEN", 1);
        addParty("grantee", "000011", "JONES", 1);
        t.db().exec("INSERT INTO location (RNumber, City, Subdivision, Lot, Block, Twp, Rge, Sec, Legal, Sort) "
                    "VALUES ('000011', 'ASHFORD', 'RAILROAD ADD', '00007', '003', 'T12N', 'R04W', '05', 'N2', 1)");
        // Setting LASTRECORD for RECORDER to 000011 is what makes New give 000012 in the first
        // test.
        t.db().exec("UPDATE options SET OptAmt = '000011' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
        loadEntry();
        form->activateWindow();
    }
    // Hides the fixture's two-argument addDocument. Every seeded document is in RECORDER with
    // recorded date 2026-12-01.
    void addDocument(const QString& number, const QString& type, const QString& notes, const QString& book,
                     const QString& page) {
        t.db().exec("INSERT INTO document (RNumber, Type, Notes, RBook, RPage, RecDate, Department) "
                    "VALUES (?, ?, ?, ?, ?, '2026-12-01', 'RECORDER')",
                    {number, type, notes, book, page});
    }
    // INSERT…SELECT copies book, page and type from the document row, so a party gets nothing when
    // the number has no document. Kind is the table name in upper case, e.g. "GRANTOR".
    void addParty(const QString& table, const QString& number, const QString& name, int sort) {
        t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Kind, Sort, RBook, RPage, Type) "
                                   "SELECT RNumber, ?, ?, ?, RBook, RPage, Type FROM document WHERE RNumber = ?")
                        .arg(table),
                    {name, table.toUpper(), sort, number});
    }
    // All six boxes are cleared first because ticks persist between uses of the frame, as the
    // Switch test shows.
    void tick(std::initializer_list<const char*> boxes) {
        for (const char* b : {"chkCopy1", "chkCopy2", "chkSwitch", "chkCopy3", "chkCopy4", "chkCopyPrevNotes"})
            ctl<QCheckBox>(b)->setChecked(false);
        for (const char* b : boxes) ctl<QCheckBox>(b)->setChecked(true);
    }
    // Sums grantor, grantee and location rows under one owner; 000011 is seeded with 2 + 1 + 1 =
    // 4.
    int rowsUnder(const QString& owner) {
        int n = 0;
        for (const char* table : {"grantor", "grantee", "location"})
            n += t.db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber = ?").arg(table), {owner}).toInt();
        return n;
    }
    void openAndCopy() {
        ctl<QAction>("MenuCopyPrevious")->trigger();
        // If the frame stays hidden, the helper returns before Copy and prints whatever messages
        // came instead.
        ASSERT_FALSE(ctl<QGroupBox>("frmCopyPrev")->isHidden()) << t.dialogs().texts().join('|').toStdString();
        ctl<QPushButton>("Command9")->click();
    }
};

TEST_F(CopyPrevious, IntoANewDocumentUnderTheEntryKeyUntilGivenUp) {
    ctl<QAction>("MenuNew")->trigger();
    ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000012");
    ctl<QGroupBox>("FrameLocation")->show();
    ctl<QAction>("MenuCopyPrevious")->trigger();
    EXPECT_EQ(ctl<QLineEdit>("PrevNumber")->text(), "000011");
    tick({"chkCopy1", "chkCopy2", "chkCopy3", "chkCopy4", "chkCopyPrevNotes"});
    ctl<QPushButton>("Command9")->click();

    // The copies into an unsaved document are looked up under the window's entry key, not under
    // 000012.
    const QString key = form->entryKey();
    EXPECT_EQ(parties("grantor", key), (QStringList{"O'BRIEN GRANTOR 1 B2/0011 - -", "SMITH GRANTOR 2 B2/0011 - -"}));
    EXPECT_EQ(parties("grantee", key), QStringList{"JONES GRANTEE 1 B2/0011 - -"});
    EXPECT_EQ(sql("SELECT City || '/' || Lot || '/' || Legal || '/' || Sort FROM location WHERE RNumber = ?", {key}),
              "ASHFORD/00007/N2/1");
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "WD");
    EXPECT_EQ(ctl<QPlainTextEdit>("TextNotes")->toPlainText(), "THE PREVIOUS NOTES");
    // The grids and the location frame show the rows; no cell is marked.
    EXPECT_EQ(ctl<DataGrid>("DbGridGrantor")->dataControl()->rowCount(), 2);
    EXPECT_EQ(ctl<DataGrid>("DBGridGrantee")->dataControl()->rowCount(), 1);
    EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "1");
    EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "1");
    EXPECT_EQ(ctl<QComboBox>("TextCity")->currentText(), "ASHFORD");
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00007");
    EXPECT_TRUE(form->MarkedCells().isEmpty());
    EXPECT_TRUE(ctl<QGroupBox>("frmCopyPrev")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextDate"));
    EXPECT_TRUE(t.dialogs().messages().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    // The source and the number itself are untouched; no other reader sees the copies.
    EXPECT_EQ(rowsUnder("000011"), 4);
    // Zero rows under 000012 shows the copies exist only under the entry key until a save.
    EXPECT_EQ(rowsUnder("000012"), 0);

    // Given up: the copies go with the document.
    t.dialogs().answer(MsgResult::No);
    // Calling New again while this document is unsaved asks a question; the queued No gives the
    // document up. allAnswersUsed confirms the question came, and the copies under the key are
    // gone with it.
    form->MenuNew_Click();
    EXPECT_TRUE(t.dialogs().allAnswersUsed());
    EXPECT_EQ(rowsUnder(key), 0);
    EXPECT_EQ(rowsUnder("000011"), 4);
}

TEST_F(CopyPrevious, SwitchFillsTheGrantorSideFromTheGrantees) {
    ctl<QAction>("MenuNew")->trigger();
    // With Switch ticked beside the grantor box, grantee JONES arrives as a grantor of kind
    // GRANTOR, and the grantee side stays empty because chkCopy2 is not ticked.
    tick({"chkCopy1", "chkSwitch"});
    openAndCopy();
    EXPECT_EQ(parties("grantor", form->entryKey()), QStringList{"JONES GRANTOR 1 B2/0011 - -"});
    EXPECT_TRUE(parties("grantee", form->entryKey()).isEmpty());

    // The ticks stay for the next use; Previous puts the number back.
    ctl<QAction>("MenuCopyPrevious")->trigger();
    ctl<QLineEdit>("PrevNumber")->setText("000010");
    ctl<QPushButton>("Command11")->click();
    ctl<QAction>("MenuCopyPrevious")->trigger();
    EXPECT_EQ(ctl<QLineEdit>("PrevNumber")->text(), "000011");
    EXPECT_TRUE(ctl<QCheckBox>("chkCopy1")->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>("chkSwitch")->isChecked());
    ctl<QPushButton>("Command9")->click();
    // The second Copy appends SMITH and O'BRIEN? No: it appends the same JONES again, so two
    // grantors now exist.
    EXPECT_EQ(parties("grantor", form->entryKey()).size(), 2);   // copied twice, nothing replaced
}

TEST_F(CopyPrevious, IntoASavedDocumentStampsItsRowsAndMarksIt) {
    auto* number = ctl<QLineEdit>("TextRNumber");
    number->setFocus();
    number->setText("000011");
    QTest::keyClick(number, Qt::Key_Tab);
    // Typing 000011 and tabbing out loads the saved document, which opens in the locked state.
    ASSERT_EQ(form->recordState(), kStateLocked) << t.dialogs().texts().join('|').toStdString();
    ctl<QGroupBox>("FrameLocation")->show();
    ctl<QAction>("MenuCopyPrevious")->setEnabled(true);   // as the legal face leaves it
    tick({"chkCopy1", "chkCopy3"});
    openAndCopy();
    // ALPHA comes from 000010, the number before 000011. It carries the target's type WD rather
    // than the source's MTG, plus 2026-12-01; the two seeded rows keep "-" in the last field.
    EXPECT_EQ(parties("grantor", "000011"),
              (QStringList{"O'BRIEN GRANTOR 1 B2/0011 WD -", "ALPHA GRANTOR 1 B2/0011 WD 2026-12-01",
                           "SMITH GRANTOR 2 B2/0011 WD -"}));
    // Only the target is marked "C" for export; the source 000010 is left blank.
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = '000011'"), "C");
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = '000010'"), "");
    EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "1");   // the source has no legal rows
}

TEST_F(CopyPrevious, ARowTheDatabaseRefusesIsReported) {
    // The trigger aborts any grantee insert named JONES. The grantors still land, and a single
    // exclamation message carries the database's own error text.
    t.db().exec("CREATE TRIGGER refuse_jones BEFORE INSERT ON grantee WHEN NEW.Name = 'JONES' "
                "BEGIN SELECT RAISE(ABORT, 'not this one'); END");
    ctl<QAction>("MenuNew")->trigger();
    tick({"chkCopy1", "chkCopy2"});
    openAndCopy();
    EXPECT_EQ(parties("grantor", form->entryKey()).size(), 2);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_TRUE(t.dialogs().messages().first().text.contains("not this one"));
    EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::Exclamation);
}

TEST_F(CopyPrevious, NoPreviousDocument) {
    // An empty number, and 000009, which sorts below every seeded number, both have no previous
    // document; the message has no title and the frame stays hidden.
    for (const QString& current : {QString(""), QString("000009")}) {
        SCOPED_TRACE(current.toStdString());
        t.dialogs().clear();
        ctl<QLineEdit>("TextRNumber")->setText(current);
        // The action is enabled by hand so the trigger reaches the handler whatever state the
        // window left it in.
        ctl<QAction>("MenuCopyPrevious")->setEnabled(true);
        ctl<QAction>("MenuCopyPrevious")->trigger();
        ASSERT_EQ(t.dialogs().texts(), QStringList{"No Previous Record found!"});
        EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.dialogs().messages().first().title, QString());
        EXPECT_TRUE(ctl<QGroupBox>("frmCopyPrev")->isHidden());
    }
}

// Numbers compare as text; the rows of a document being entered elsewhere
// are not read.
TEST_F(CopyPrevious, EngineComparesNumbersAsTextAndSkipsEntryKeys) {
    t.db().exec("INSERT INTO document (RNumber) VALUES ('99'), ('099'), ('100')");
    // In text order, "99" sorts above "100" and "099" below it, so "099" is the greatest number
    // under "100"; seeded 000010 and 000011 sort lower still.
    EXPECT_EQ(PreviousDocumentNumber(t.db(), "100").value_or("none"), "099");
    // Every stored number sorts at or above "000010", including "099", "99" and "100", so nothing
    // is found below it.
    EXPECT_FALSE(PreviousDocumentNumber(t.db(), "000010").has_value());

    const QString elsewhere = EntryKey::make("OTHERPC", 77).text();
    t.db().exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES (?, 'PRIVATE', 1)", {elsewhere});
    CopyChoice choice;
    choice.grantor = true;
    // Copying from another workstation's entry key writes nothing, and its PRIVATE row stays where
    // it is.
    const CopyOutcome out = CopyFromDocument(t.db(), elsewhere, CopyTarget{"000012", false}, choice);
    EXPECT_EQ(out.written(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM grantor WHERE Name = 'PRIVATE'"), "1");
}
