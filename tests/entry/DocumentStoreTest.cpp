/*
 * Tests for the document store: saving a typed record and reading it back, the order of the save's
 * refusals, the out-of-sequence question and the LASTRECORD rows, rollback on failure, rows
 * entered under an entry key, restricted and department checks, the location view and short dates.
 * Each test opens its own TestRun database. The tests expect it to start with customer 2, the WD
 * instrument in group DEEDS, the restricted DD214, and LASTRECORD rows for RECORDER at 000000 and
 * UCC at 500000. Saves go through SaveDocument with options built by `as`, and results are checked
 * through LoadDocument or through SQL on the stored columns.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "entry/DocumentStore.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;
using orv::test::sqlText;

namespace {

// Builds the options a save runs under. When no callback is given, any out-of-sequence question
// adds a non-fatal test failure and answers No, so a test that passes none also asserts that the
// save asks nothing.
SaveOptions as(const QString& user, const QString& dept, std::function<bool(const QString&)> confirm = {}) {
    SaveOptions o;
    o.userName = user;
    o.department = dept;
    // The default callback still returns false after recording the failure, so the save goes on as
    // if the clerk had answered No.
    o.confirmOutOfSequence = confirm ? confirm : [](const QString& q) -> bool {
        ADD_FAILURE() << "unexpected question: " << q.toStdString();
        return false;
    };
    return o;
}

// What a clerk types for a new document: every box filled.
DocumentRecord typed(const QString& number) {
    // Charges 3 to 9 are left empty so the tests can see how empty fee boxes are stored (0) and
    // shown ("0.00"). Class ids are not set here; each test adds its own.
    DocumentRecord r;
    r.rNumber = number;
    r.docDate = "11/30/2026";
    r.recDate = "12/13/2026";
    r.recTime = "02:45 PM";
    r.type = "WD";
    r.pages = "3";
    r.rBook = "12";
    r.rPage = "0043";
    // The filled lines add up to the paid amount: 20.00 + 1.00 + 12.50 = 33.50.
    r.charges = {"20.00", "1.00", "", "", "", "", "", "", "", "12.50"};
    r.paid = "33.50";
    r.exempt = true;
    r.charged = true;
    r.returnTo = "HOLM LAW OFFICE";
    r.add1 = "302 3RD AVE";
    r.add2 = "ASHFORD ND 58420";
    r.add3 = "ATTN: K. HOLM";
    r.receivedFrom = "PRAIRIE ABSTRACT & TITLE";
    r.returned = "12/20/2026";
    // Customer 2 is the customer whose name, address and charge flag the round-trip test expects
    // from the customer table.
    r.custId = "2";
    // The embedded line break checks that multi-line notes come back unchanged.
    r.notes = "First line\nSecond line";
    r.uccDesc = "Farm equipment";
    // Gives the money conversion a fraction: 125000.5 is stored as 1250005000 ten-thousandths.
    r.consider = "125000.5";
    r.fromBook = "B7";
    r.fromPage = "P9";
    r.fromNumber = "000011";
    r.fileNo = "F-77";
    r.releasedBy = "000099";
    return r;
}

// Rows the grids and the location frame write as they are entered.
void enterChildRows(Database& db, const QString& number) {
    // John has Sort 2 and is inserted before Mary with Sort 1, so a load in insertion order would
    // fail the check that parties come back by Sort.
    db.exec("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, 'SMITH JOHN', 'GRANTOR', 2)", {number});
    db.exec("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, 'SMITH MARY', 'GRANTOR', 1)", {number});
    db.exec("INSERT INTO grantee (RNumber, Name, Kind, Sort) VALUES (?, 'NYGAARD ERIK', 'GRANTEE', 1)", {number});
    db.exec("INSERT INTO relateto (RNumber, RelateToBook, RelateToPage, RelateToNumber) VALUES (?, '9', '0012', '000050')",
            {number});
    db.exec("INSERT INTO location (RNumber, City, Subdivision, Lot, Block, Twp, Rge, Sec, Legal, LegalLong, Pin, Geo, "
            "CoS, Sort) VALUES (?, 'MARLOW', 'ORIGINAL TOWN', '00004', '002', 'T11N', 'R03W', '14', 'NW4NW4,N2NE4', "
            "'Beginning at the corner', 'P-1', 'G-2', 'C-3', 2)",
            {number});
    // This second location is inserted after the first but has Sort 1, so it must be loaded first.
    db.exec("INSERT INTO location (RNumber, Twp, Rge, Sec, Legal, Sort) VALUES (?, 'T12N', 'R04W', '01', 'ALL', 1)", {number});
    // Class ids run opposite to their names (3 Zoning, 7 Agricultural), so a load ordered by name
    // gives {7, 3} and not {3, 7}.
    db.exec("INSERT INTO Classes (ClassID, ClassName) VALUES (3, 'Zoning'), (7, 'Agricultural')");
}

// Reads one value through Database::scalar and converts it to int, for count(*) queries.
int count(Database& db, const QString& sql, const Params& p = {}) { return db.scalar(sql, p).toInt(); }

// The LASTRECORD row of a department holds the department in OptVal and the last saved number in
// OptAmt.
QString lastRecord(Database& db, const QString& dept) {
    return sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = ?", {dept});
}

}  // namespace

// Saves a fully typed new document with child rows and classes, then loads it and compares every
// field, the stamped child rows and the stored column forms.
TEST(DocumentStore, SaveThenLoadGivesBackEveryValueTyped) {
    TestRun t;
    Database& db = t.db();
    enterChildRows(db, "000001");
    DocumentRecord rec = typed("000001");
    rec.classIds = {3, 7};
    // 000001 directly follows RECORDER's 000000, so the save asks nothing. The callback from `as`
    // would fail the test if it asked.
    const SaveResult s = SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER"));
    ASSERT_TRUE(s.saved()) << s.notice.text.toStdString();
    EXPECT_TRUE(s.lastRecordAdvanced);
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000001");   // in sequence: no question

    const LoadResult l = LoadDocument(db, "000001", false);
    ASSERT_EQ(l.status, LoadResult::Status::Loaded);
    const DocumentRecord& r = l.record;
    const DocumentRecord in = typed("000001");
    EXPECT_EQ(r.rNumber, in.rNumber);
    EXPECT_EQ(r.docDate, in.docDate);
    EXPECT_EQ(r.recDate, in.recDate);
    EXPECT_EQ(r.recTime, in.recTime);
    EXPECT_EQ(r.type, in.type);
    EXPECT_EQ(r.pages, in.pages);
    EXPECT_EQ(r.rBook, in.rBook);
    EXPECT_EQ(r.rPage, in.rPage);
    // Empty fee boxes come back as "0.00", and every line is shown with two decimals.
    const std::array<QString, 10> shownCharges = {"20.00", "1.00", "0.00", "0.00", "0.00",
                                                  "0.00",  "0.00", "0.00", "0.00", "12.50"};
    EXPECT_EQ(r.charges, shownCharges);
    // Only the lines with a non-zero amount come back checked: 1, 2 and 10.
    const std::array<bool, 10> checked = {true, true, false, false, false, false, false, false, false, true};
    EXPECT_EQ(r.chargeChecked, checked);
    // The total is worked out on load from the stored lines (20.00 + 1.00 + 12.50), since `typed`
    // sets no total.
    EXPECT_EQ(r.total, "33.50");
    EXPECT_EQ(r.paid, "33.50");
    EXPECT_TRUE(r.exempt);
    EXPECT_TRUE(r.charged);
    EXPECT_EQ(r.returnTo, in.returnTo);
    EXPECT_EQ(r.add1, in.add1);
    EXPECT_EQ(r.add2, in.add2);
    EXPECT_EQ(r.add3, in.add3);
    EXPECT_EQ(r.receivedFrom, in.receivedFrom);
    EXPECT_EQ(r.returned, in.returned);
    EXPECT_EQ(r.custId, "2");
    EXPECT_EQ(r.custName, "PRAIRIE ABSTRACT & TITLE");   // the customer block from the customer table
    EXPECT_EQ(r.custAdd1, "14 MAIN ST");
    EXPECT_EQ(r.custAdd2, "MARLOW ND 58401");
    EXPECT_TRUE(r.custCrg);
    EXPECT_EQ(r.notes, in.notes);
    EXPECT_EQ(r.uccDesc, in.uccDesc);
    EXPECT_EQ(r.consider, "125000.5");
    EXPECT_EQ(r.fromBook, in.fromBook);
    EXPECT_EQ(r.fromPage, in.fromPage);
    EXPECT_EQ(r.fromNumber, in.fromNumber);
    EXPECT_EQ(r.fileNo, in.fileNo);
    EXPECT_EQ(r.releasedBy, in.releasedBy);
    EXPECT_EQ(r.cngSent, "");
    // Department and creator are not typed by the clerk. They come from the save options.
    EXPECT_EQ(r.department, "RECORDER");
    EXPECT_EQ(r.docCreator, "clerk");
    // The group is taken from the instrument, and WD belongs to DEEDS.
    EXPECT_EQ(r.group, "DEEDS");

    // Parties in Sort order, stamped with the document's date, type, book and page.
    ASSERT_EQ(r.grantors.size(), 2);
    EXPECT_EQ(r.grantors[0].name, "SMITH MARY");
    EXPECT_EQ(r.grantors[1].name, "SMITH JOHN");
    // Each party row, grantor or grantee, carries the parent document's values and not its own.
    for (const PartyRow& p : r.grantors + r.grantees) {
        EXPECT_EQ(p.recDate, "12/13/2026");
        EXPECT_EQ(p.type, "WD");
        EXPECT_EQ(p.rBook, "12");
        EXPECT_EQ(p.rPage, "0043");
    }
    ASSERT_EQ(r.grantees.size(), 1);
    ASSERT_EQ(r.relations.size(), 1);
    EXPECT_EQ(r.relations[0].relateToNumber, "000050");
    EXPECT_EQ(r.relations[0].relateToPage, "0012");
    ASSERT_EQ(r.locations.size(), 2);
    EXPECT_EQ(r.locations[0].legal, "ALL");   // Sort 1 first
    const LocationRow& loc = r.locations[1];
    EXPECT_EQ(loc.city, "MARLOW");
    EXPECT_EQ(loc.subdivision, "ORIGINAL TOWN");
    EXPECT_EQ(loc.lot, "00004");
    EXPECT_EQ(loc.block, "002");
    EXPECT_EQ(loc.twp, "T11N");
    EXPECT_EQ(loc.rge, "R03W");
    EXPECT_EQ(loc.sec, "14");
    EXPECT_EQ(loc.legal, "NW4NW4,N2NE4");
    EXPECT_EQ(loc.legalLong, "Beginning at the corner");
    EXPECT_EQ(loc.pin, "P-1");
    EXPECT_EQ(loc.geo, "G-2");
    EXPECT_EQ(loc.coS, "C-3");
    EXPECT_EQ(r.classIds, (QList<int>{7, 3}));   // by name
    EXPECT_EQ(r.classNames, "Agricultural, Zoning");

    // Stored forms: ISO dates and time, money in ten-thousandths.
    EXPECT_EQ(sqlText(db, "SELECT Date || ' ' || RecDate || ' ' || Time || ' ' || Returned FROM document"),
              "2026-11-30 2026-12-13 14:45:00 2026-12-20");
    // Money is multiplied by 10000: the empty Charge3 becomes 0, 12.50 becomes 125000 and 125000.5
    // becomes 1250005000.
    EXPECT_EQ(sqlText(db, "SELECT Charge3 || '/' || Charge10 || '/' || Consider FROM document"), "0/125000/1250005000");
    // A new save leaves UCC, titleno and CngSent NULL, as none of them is set by the record.
    EXPECT_EQ(count(db, "SELECT count(*) FROM document WHERE UCC IS NULL AND titleno IS NULL AND CngSent IS NULL"), 1);
}

// Saves a document with nearly every box empty or masked and checks which columns become NULL,
// blank or zero. It also checks what the save writes back into the record it was given.
TEST(DocumentStore, EmptyBoxesAreStoredAsTheOfficeExpects) {
    TestRun t;
    Database& db = t.db();
    // NOGRP is an instrument with no group, so the stored Group is the empty string and not NULL.
    db.exec("INSERT INTO instrument (Instrument) VALUES ('NOGRP')");
    DocumentRecord rec;
    rec.rNumber = "000001";
    rec.type = "NOGRP";
    // The untouched input masks count as empty, so Date and Time are stored as NULL like the boxes
    // never filled.
    rec.docDate = "__/__/____";
    rec.recTime = "__:__ __";
    rec.custName = "HOLM LAW OFFICE";
    rec.custAdd1 = "302 3RD AVE";
    ASSERT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER")).saved());
    for (const char* column : {"Date", "RecDate", "Time", "Returned", "fromnumber", "Pages", "CustID"})
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM document WHERE \"%1\" IS NULL").arg(column)), 1)
            << column;
    // The brackets make the single space visible: an empty file number is stored as one blank, not
    // as NULL or ''.
    EXPECT_EQ(sqlText(db, "SELECT '[' || FileNo || ']' FROM document"), "[ ]");
    EXPECT_EQ(count(db, "SELECT count(*) FROM document WHERE \"Group\" = ''"), 1);
    EXPECT_EQ(count(db, "SELECT count(*) FROM document WHERE Paid = 0 AND Charge1 = 0 AND Charge10 = 0"), 1);
    // The window shows the zeros and the return-to block taken from the customer block.
    EXPECT_EQ(rec.paid, "0");
    EXPECT_EQ(rec.charges[4], "0");
    EXPECT_EQ(rec.returnTo, "HOLM LAW OFFICE");
    EXPECT_EQ(rec.add1, "302 3RD AVE");
    EXPECT_EQ(sqlText(db, "SELECT ReturnTo FROM document"), "HOLM LAW OFFICE");
}

// Saves once, then updates four times from each earlier CngSent value. Every update must mark the
// row "C", keep the first creator and take the updating clerk's department.
TEST(DocumentStore, UpdateSetsChangedAndKeepsTheCreator) {
    TestRun t;
    Database& db = t.db();
    DocumentRecord rec = typed("000001");
    ASSERT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER")).saved());
    for (const char* before : {"S", "N", "R", ""}) {
        // Sets the sent flag directly, as an export would, before each edit is loaded and saved
        // again.
        db.exec("UPDATE document SET CngSent = ?", {QString(before)});
        DocumentRecord edit = LoadDocument(db, "000001", false).record;
        edit.notes = "changed";
        edit.custId.clear();   // an empty customer label keeps the stored customer
        ASSERT_TRUE(SaveDocument(db, edit, SaveMode::Update, as("admin", "UCC")).saved());
        EXPECT_EQ(sqlText(db, "SELECT CngSent FROM document"), "C") << before;
    }
    // Four updates by "admin" still leave the creator of the first save.
    EXPECT_EQ(sqlText(db, "SELECT DocCreator FROM document"), "clerk");
    EXPECT_EQ(sqlText(db, "SELECT Department FROM document"), "UCC");
    EXPECT_EQ(sqlText(db, "SELECT Notes FROM document"), "changed");
    EXPECT_EQ(sqlText(db, "SELECT CustID FROM document"), "2");
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000001");   // an update never moves the sequence
    // Neither department's row moves: an update in UCC leaves UCC's 500000 untouched as well.
    EXPECT_EQ(lastRecord(db, "UCC"), "500000");
}

// Each case breaks its own field and, in the first two, the fields checked after it too. The
// notice and focus then show which check comes first: date, instrument present, number, instrument
// known.
TEST(DocumentStore, TheFourChecksInOrder) {
    TestRun t;
    Database& db = t.db();
    // Only the number check gives its notice a title. Only the unknown instrument leaves no box to
    // focus and asks for the instrument lookup.
    struct Case {
        const char* name;
        std::function<void(DocumentRecord&)> change;
        const char* text;
        std::optional<QString> title;
        EntryField focus;
        bool lookup;
    };
    const Case cases[] = {
        {"bad date first", [](DocumentRecord& r) { r.docDate = "13/45/2026"; r.type.clear(); r.rNumber.clear(); },
         "Please Enter a Valid Date", QString(), EntryField::TextDate, false},
        {"instrument before number", [](DocumentRecord& r) { r.type.clear(); r.rNumber.clear(); },
         "Please Enter a Valid Instrument or add this to your Instrument Table", QString(), EntryField::ListType, false},
        {"number", [](DocumentRecord& r) { r.rNumber = "   "; }, "Please Enter a Receiving Number", QString("Title"),
         EntryField::TextRNumber, false},
        {"unknown instrument", [](DocumentRecord& r) { r.type = "XYZ"; }, "Please Enter a Valid Instrument Type",
         QString(), EntryField::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentRecord rec = typed("000001");
        c.change(rec);
        // Kept to show that a refused save writes nothing back into the record, unlike a
        // successful one.
        const DocumentRecord before = rec;
        const SaveResult s = SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER"));
        EXPECT_EQ(s.status, SaveResult::Status::Refused);
        EXPECT_EQ(s.notice.text, QString(c.text));
        EXPECT_EQ(s.notice.title, c.title);
        EXPECT_EQ(s.notice.icon, MsgIcon::Exclamation);
        EXPECT_EQ(s.focus, c.focus);
        EXPECT_EQ(s.openInstrumentLookup, c.lookup);
        EXPECT_EQ(rec.paid, before.paid);
    }
    // No refused case stored a row or moved RECORDER's sequence.
    EXPECT_EQ(count(db, "SELECT count(*) FROM document"), 0);
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000000");
}

// RECORDER's last number is 000000, so 000005 skips numbers and 000003 falls below a raised
// 000009. Both ask the same single question. Yes sets LASTRECORD to the saved number, even when
// that lowers it. No keeps it. The document is saved either way.
TEST(DocumentStore, OutOfSequenceYesAndNo) {
    struct Case {
        const char* name;
        const char* number;
        bool answer;
        const char* lastAfter;
    };
    const Case cases[] = {
        {"Yes", "000005", true, "000005"},
        {"No", "000005", false, "000000"},
        {"Yes to a lower number", "000003", true, "000003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun t;
        Database& db = t.db();
        // Only the "lower number" case raises the sequence first, so that 000003 is below the last
        // number.
        if (QString(c.number) == "000003")
            db.exec("UPDATE options SET OptAmt = '000009' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
        // Every question is recorded, so the check can also show that exactly one question was
        // asked.
        QStringList asked;
        DocumentRecord rec = typed(c.number);
        const SaveResult s = SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER", [&](const QString& q) {
                                              asked << q;
                                              return c.answer;
                                          }));
        ASSERT_TRUE(s.saved());
        EXPECT_EQ(asked, QStringList{"RecordNumber is out of sequence, Update LastRecord in Options Table?"});
        EXPECT_EQ(lastRecord(db, "RECORDER"), QString(c.lastAfter));
        EXPECT_EQ(count(db, "SELECT count(*) FROM document WHERE RNumber = ?", {c.number}), 1);
        // The UCC row never moves, whatever the RECORDER clerk answers.
        EXPECT_EQ(lastRecord(db, "UCC"), "500000");
    }
}

// Covers sequence rows that do not belong to the saving clerk's department. None of these saves
// passes a callback, so each one must also ask nothing.
TEST(DocumentStore, SequenceRowsThatAreNotTheClerks) {
    TestRun t;
    Database& db = t.db();
    // ADDNEXT "NO": no question, no row moves.
    db.exec("UPDATE options SET OptVal = 'NO' WHERE OptDesc = 'ADDNEXT'");
    DocumentRecord a = typed("000009");
    // With ADDNEXT set to NO, 000009 is saved without a question although it skips numbers, and
    // RECORDER stays at 000000.
    ASSERT_TRUE(SaveDocument(db, a, SaveMode::New, as("clerk", "RECORDER")).saved());
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000000");
    db.exec("UPDATE options SET OptVal = 'YES' WHERE OptDesc = 'ADDNEXT'");
    // A department without a row: saved, and no row is made.
    DocumentRecord b = typed("000010");
    ASSERT_TRUE(SaveDocument(db, b, SaveMode::New, as("clerk", "DEEDS")).saved());
    // Only the two seeded LASTRECORD rows exist after the DEEDS save, so no row was made for
    // DEEDS.
    EXPECT_EQ(count(db, "SELECT count(*) FROM options WHERE OptDesc = 'LASTRECORD'"), 2);
    // A clerk without a department never moves another department's row...
    DocumentRecord c = typed("000001");
    ASSERT_TRUE(SaveDocument(db, c, SaveMode::New, as("clerk", "")).saved());
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000000");
    // ...and advances the department-less row when there is one.
    db.exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('LASTRECORD', '', '000020')");
    DocumentRecord d = typed("000021");
    ASSERT_TRUE(SaveDocument(db, d, SaveMode::New, as("clerk", "")).saved());
    EXPECT_EQ(lastRecord(db, ""), "000021");
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000000");
}

// Makes the last write of a save fail, for a new document and then for an update, and checks that
// every table is as before. It also checks that the caller's record is not changed and that no
// transaction is left open.
TEST(DocumentStore, ASaveThatFailsPartWayLeavesNoRowChanged) {
    TestRun t;
    Database& db = t.db();
    enterChildRows(db, "000001");
    // The class rows are the last write of a save; make them fail.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON DocumentClasses BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    // Lists every row of the five tables the save writes, in rowid order, with "~" after each NULL
    // value. A NULL written where an empty string stood therefore shows up as a change.
    auto snapshot = [&] {
        QStringList s;
        for (const char* table : {"document", "grantor", "grantee", "options", "DocumentClasses"})
            for (const Row& r : db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                QStringList v;
                for (int i = 0; i < r.count(); ++i) v << r.value(i).toString() + (r.value(i).isNull() ? "~" : "");
                s << QString(table) + ':' + v.join('|');
            }
        return s;
    };
    const QStringList before = snapshot();
    DocumentRecord rec = typed("000001");
    rec.classIds = {3};
    const SaveResult s = SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER"));
    EXPECT_EQ(s.status, SaveResult::Status::Failed);
    EXPECT_TRUE(s.notice.text.contains("disk I/O error")) << s.notice.text.toStdString();
    EXPECT_EQ(s.notice.icon, MsgIcon::Critical);
    // The grantor rows from enterChildRows would have been stamped with the document's values, and
    // LASTRECORD would have advanced. Both are rolled back.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rec.paid, "33.50");
    // Charge 4 keeps its empty text, where a successful save would have written "0" back.
    EXPECT_EQ(rec.charges[3], "");   // the window keeps what was typed
    EXPECT_FALSE(db.inTransaction());

    // The same for an update.
    db.exec("DROP TRIGGER refuse");
    DocumentRecord saved = typed("000001");
    ASSERT_TRUE(SaveDocument(db, saved, SaveMode::New, as("clerk", "RECORDER")).saved());
    // The trigger is made again only after the successful save, so the failed update is the one
    // that meets it.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON DocumentClasses BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const QStringList stored = snapshot();
    saved.notes = "edited";
    saved.rBook = "99";
    saved.classIds = {7};
    EXPECT_EQ(SaveDocument(db, saved, SaveMode::Update, as("clerk", "RECORDER")).status, SaveResult::Status::Failed);
    // The changed notes, book and class must all be rolled back, including the restamping of child
    // rows with book 99.
    EXPECT_EQ(snapshot(), stored);
}

// Saves 000001, then resets RECORDER's sequence to 000000 so that a second 000001 looks next in
// line and asks nothing. The second save must be refused before anything is written.
TEST(DocumentStore, ANumberSavedMeanwhileIsRefusedWithoutChangingAnything) {
    TestRun t;
    Database& db = t.db();
    DocumentRecord first = typed("000001");
    ASSERT_TRUE(SaveDocument(db, first, SaveMode::New, as("clerk", "RECORDER")).saved());
    db.exec("UPDATE options SET OptAmt = '000000' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    DocumentRecord second = typed("000001");
    second.notes = "other";
    const SaveResult s = SaveDocument(db, second, SaveMode::New, as("clerk", "RECORDER"));
    EXPECT_EQ(s.status, SaveResult::Status::AlreadyExists);
    EXPECT_EQ(s.notice.text, "Document already exists!");
    // The refused save did not advance the sequence it had just found in order.
    EXPECT_EQ(lastRecord(db, "RECORDER"), "000000");
    EXPECT_EQ(count(db, "SELECT count(*) FROM document"), 1);
    EXPECT_EQ(sqlText(db, "SELECT Notes FROM document"), first.notes);
    // The unique index stands behind the check.
    EXPECT_THROW(db.exec("INSERT INTO document (RNumber) VALUES ('000001')"), DbError);
}

// An update of a number with no stored row reports NotFound with an empty title and inserts
// nothing.
TEST(DocumentStore, UpdateOfADocumentDeletedMeanwhile) {
    TestRun t;
    DocumentRecord rec = typed("000001");
    const SaveResult s = SaveDocument(t.db(), rec, SaveMode::Update, as("clerk", "RECORDER"));
    EXPECT_EQ(s.status, SaveResult::Status::NotFound);
    EXPECT_EQ(s.notice.text, "Document Not Found");
    EXPECT_EQ(s.notice.title, QString());
    EXPECT_EQ(count(t.db(), "SELECT count(*) FROM document"), 0);
}

// Loads use the box text as given. Trailing blanks are dropped, but leading blanks, a shorter
// number and quote characters find nothing. An all-blank box is NotFound, while only a truly empty
// box is Empty, so emptiness is judged before the trailing blanks are dropped.
TEST(DocumentStore, LoadFindsTheNumberAsText) {
    TestRun t;
    Database& db = t.db();
    DocumentRecord rec = typed("000123");
    // 000123 is out of sequence after 000000, so the callback answers No to the question instead
    // of failing the test.
    ASSERT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER", [](const QString&) { return false; })).saved());
    struct Case {
        const char* box;
        LoadResult::Status status;
    };
    const Case cases[] = {
        {"000123", LoadResult::Status::Loaded},
        {"000123  ", LoadResult::Status::Loaded},   // trailing blanks are ignored
        {" 000123", LoadResult::Status::NotFound},  // leading ones are not
        {"123", LoadResult::Status::NotFound},
        {"   ", LoadResult::Status::NotFound},
        {"000123' OR '1'='1", LoadResult::Status::NotFound},
        {"", LoadResult::Status::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const LoadResult l = LoadDocument(db, c.box, false);
        EXPECT_EQ(l.status, c.status);
        // Only NotFound is checked for its notice, which carries no icon.
        if (c.status == LoadResult::Status::NotFound) {
            EXPECT_EQ(l.notice.text, "Document not found!");
            EXPECT_EQ(l.notice.icon, MsgIcon::None);
        }
    }
}

// Loads a row written straight into the table to check how stored money, a missing paid amount, a
// bad date and an unknown customer are shown.
TEST(DocumentStore, FeeLinesAndCustomerAsShown) {
    TestRun t;
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type, Charge1, Charge2, Paid, CustID, Consider, Date) "
            "VALUES ('000001', 'WD', 0, 125000, NULL, 99, 2500000, 'not a date')");
    const DocumentRecord r = LoadDocument(db, "000001", false).record;
    EXPECT_EQ(r.charges[0], "0.00");
    EXPECT_FALSE(r.chargeChecked[0]);
    // 125000 ten-thousandths are shown as "12.50" and checked.
    EXPECT_EQ(r.charges[1], "12.50");
    EXPECT_TRUE(r.chargeChecked[1]);
    EXPECT_EQ(r.charges[2], "");   // Null: empty and unchecked
    EXPECT_FALSE(r.chargeChecked[2]);
    // The total counts only the non-NULL lines: 0 + 12.50.
    EXPECT_EQ(r.total, "12.50");
    EXPECT_EQ(r.paid, "");
    // 2500000 / 10000 = 250, and the consideration is shown without forced decimals, unlike the
    // fee lines.
    EXPECT_EQ(r.consider, "250");
    // A stored date that does not parse is shown as an empty box.
    EXPECT_EQ(r.docDate, "");
    EXPECT_EQ(r.custId, "99");
    EXPECT_EQ(r.custName, "");   // no such customer: the block stays empty
    EXPECT_TRUE(r.locations.isEmpty());
}

// With the read-only flag set, a DD214 document loads as Restricted and shows only its number and
// type. Notes, parties and locations stay empty. The same document loads in full without the flag.
TEST(DocumentStore, ARestrictedDocumentIsWithheldFromTheReadOnlyUser) {
    TestRun t;
    Database& db = t.db();
    enterChildRows(db, "000001");
    DocumentRecord rec = typed("000001");
    rec.type = "DD214";
    ASSERT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER")).saved());

    const LoadResult l = LoadDocument(db, "000001", true);
    EXPECT_EQ(l.status, LoadResult::Status::Restricted);
    EXPECT_EQ(l.notice.text, "This Document is restricted!");
    EXPECT_EQ(l.record.type, "DD214");
    EXPECT_EQ(l.record.rNumber, "000001");
    EXPECT_EQ(l.record.notes, "");
    EXPECT_TRUE(l.record.grantors.isEmpty());
    EXPECT_TRUE(l.record.locations.isEmpty());   // the location frame and cells are withheld too

    const LoadResult full = LoadDocument(db, "000001", false);
    EXPECT_EQ(full.status, LoadResult::Status::Loaded);
    EXPECT_EQ(full.record.locations.size(), 2);
}

// The middle part of a key is the process id in base 36: 2n9c is 2*46656 + 23*1296 + 9*36 + 12 =
// 123456. Two keys made with the same computer and process still differ.
TEST(DocumentStore, EntryKeysNameTheirComputerAndProcess) {
    const EntryKey a = EntryKey::make("RECORDER-PC2", 123456);
    const EntryKey b = EntryKey::make("RECORDER-PC2", 123456);
    EXPECT_NE(a.text(), b.text());
    EXPECT_LE(a.text().size(), 20);
    EXPECT_TRUE(QRegularExpression("^~[0-9a-z]{4}-2n9c-[0-9a-z]{4}$").match(a.text()).hasMatch()) << a.text().toStdString();
    const auto back = EntryKey::parse(a.text());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->processId(), 123456);
    // The computer part ignores case: a key made for "RECORDER-PC2" carries the same tag as
    // "recorder-pc2".
    EXPECT_EQ(back->computer(), EntryKey::computerTag("recorder-pc2"));
    EXPECT_NE(EntryKey::computerTag("RECORDER-PC2"), EntryKey::computerTag("RECORDER-PC3"));
    // Parse rejects receiving numbers, short or upper-case parts, extra or empty parts and the
    // empty string, so only key-shaped text is taken for a key.
    for (const char* other : {"000123", "~abc", "~ABCD-1-abcd", "~abcd-1-abcd-x", "", "~abcd--abcd"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(EntryKey::parse(other).has_value());
    }
    // The longest process id a workstation gives still fits the number column.
    EXPECT_LE(EntryKey::make("PC", 4194304).text().size(), 20);
}

namespace {
// One row in every child table under `owner`, marked with `mark`.
void rowsUnder(Database& db, const QString& owner, const QString& mark) {
    // The mark is written in a text column of each of the five tables, so ownersOf can find every
    // row by it whatever RNumber it has.
    for (const char* table : {"grantor", "grantee"})
        db.exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Sort) VALUES (?, ?, 1)").arg(table), {owner, mark});
    db.exec("INSERT INTO relateto (RNumber, RelateToBook, RelateToNumber) VALUES (?, ?, '000050')", {owner, mark});
    db.exec("INSERT INTO location (RNumber, Legal, Sort) VALUES (?, ?, 1)", {owner, mark});
    db.exec("INSERT INTO image (RNumber, Image) VALUES (?, ?)", {owner, mark});
}
// How many child rows carry the mark, and under which numbers.
QStringList ownersOf(Database& db, const QString& mark) {
    // Returns one RNumber per marked row, so five equal entries mean every child table still holds
    // its row under that number.
    QStringList out;
    for (const char* q : {"SELECT RNumber FROM grantor WHERE Name = ?", "SELECT RNumber FROM grantee WHERE Name = ?",
                          "SELECT RNumber FROM relateto WHERE RelateToBook = ?", "SELECT RNumber FROM location WHERE Legal = ?",
                          "SELECT RNumber FROM image WHERE Image = ?"})
        for (const Row& r : db.select(q, {mark})) out << text(r, "RNumber");
    return out;
}
}  // namespace

// Giving up an entry deletes the five rows under that exact key text. Rows under another
// computer's key with the same process id stay. So do rows under a saved number and rows under the
// key in upper case.
TEST(DocumentStore, GivingUpDeletesExactlyTheRowsUnderTheKey) {
    TestRun t;
    Database& db = t.db();
    const QString mine = EntryKey::make("PC1", 4242).text();
    const QString theirs = EntryKey::make("PC2", 4242).text();
    rowsUnder(db, mine, "MINE");
    rowsUnder(db, theirs, "THEIRS");
    rowsUnder(db, "000001", "SAVED");
    rowsUnder(db, mine.toUpper(), "LOOKALIKE");   // not the key: numbers compare exactly here
    EXPECT_EQ(AbandonEntry(db, mine), 5);
    EXPECT_TRUE(ownersOf(db, "MINE").isEmpty());
    EXPECT_EQ(ownersOf(db, "THEIRS"), QStringList(5, theirs));
    EXPECT_EQ(ownersOf(db, "SAVED"), QStringList(5, "000001"));
    EXPECT_EQ(ownersOf(db, "LOOKALIKE").size(), 5);
    // Only a key is ever given up this way.
    EXPECT_EQ(AbandonEntry(db, "000001"), 0);
    EXPECT_EQ(ownersOf(db, "SAVED").size(), 5);
}

// Rows entered under an entry key stay under the key when the proposed number turns out to be
// taken. The next successful save moves them to its number and stamps them with the document's
// book, page and type.
TEST(DocumentStore, TheSaveGivesTheEnteredRowsTheNumberAndATakenNumberKeepsThem) {
    TestRun t;
    Database& db = t.db();
    const QString key = EntryKey::make("PC1", 4242).text();
    const QString other = EntryKey::make("PC2", 77).text();
    rowsUnder(db, key, "MINE");
    rowsUnder(db, other, "THEIRS");
    // Another workstation saved the proposed number meanwhile.
    db.exec("INSERT INTO document (RNumber, Type) VALUES ('000001', 'WD')");
    // The callback answers No, because 000002 skips numbers after 000000.
    SaveOptions o = as("clerk", "RECORDER", [](const QString&) { return false; });
    o.entryKey = key;
    DocumentRecord rec = typed("000001");
    EXPECT_EQ(SaveDocument(db, rec, SaveMode::New, o).status, SaveResult::Status::AlreadyExists);
    EXPECT_EQ(ownersOf(db, "MINE"), QStringList(5, key));
    // The clerk's next number takes them along, stamped.
    rec = typed("000002");
    const SaveResult s = SaveDocument(db, rec, SaveMode::New, o);
    ASSERT_TRUE(s.saved());
    EXPECT_EQ(ownersOf(db, "MINE"), QStringList(5, "000002"));
    EXPECT_EQ(sqlText(db, "SELECT RBook || '/' || RPage || '/' || Type FROM grantor WHERE Name = 'MINE'"), "12/0043/WD");
    EXPECT_EQ(ownersOf(db, "THEIRS"), QStringList(5, other));
    // The existing 000001 gets none of the keyed rows, though the refused save proposed that
    // number.
    EXPECT_EQ(sqlText(db, "SELECT count(*) FROM grantor WHERE RNumber = '000001'"), "0");
    // What the window shows after the save: its rows under the number.
    EXPECT_EQ(s.shown.grantors.size(), 1);
    EXPECT_EQ(s.shown.relations.size(), 1);
    EXPECT_EQ(s.shown.locations.size(), 1);
}

// Cleanup at start removes rows only under this computer's keys whose process is no longer alive.
// The computer name is matched without case ("pc1" against "PC1"). A key that a saved document
// carries as its number keeps its rows.
TEST(DocumentStore, RowsOfRunsThatEndedAreRemovedByTheirOwnComputerOnly) {
    TestRun t;
    Database& db = t.db();
    const QString dead = EntryKey::make("PC1", 10).text();
    const QString alive = EntryKey::make("PC1", 11).text();
    const QString elsewhere = EntryKey::make("PC2", 10).text();
    const QString adopted = EntryKey::make("PC1", 12).text();
    rowsUnder(db, dead, "DEAD");
    rowsUnder(db, alive, "ALIVE");
    rowsUnder(db, elsewhere, "ELSEWHERE");
    rowsUnder(db, adopted, "ADOPTED");
    rowsUnder(db, "000001", "SAVED");
    // A saved document that carries a key's text keeps its rows whatever happens.
    db.exec("INSERT INTO document (RNumber, Type) VALUES (?, 'WD')", {adopted});
    // The callback reports which process ids are still running. Here only 11 is, so only the DEAD
    // key (process 10 on PC1) is cleaned.
    const int removed = RemoveAbandonedEntries(db, "pc1", [](qint64 pid) { return pid == 11; });
    EXPECT_EQ(removed, 5);
    EXPECT_TRUE(ownersOf(db, "DEAD").isEmpty());
    for (const char* kept : {"ALIVE", "ELSEWHERE", "ADOPTED", "SAVED"}) {
        SCOPED_TRACE(kept);
        EXPECT_EQ(ownersOf(db, kept).size(), 5);
    }
    // The other computer removes its own at its next start.
    EXPECT_EQ(RemoveAbandonedEntries(db, "PC2", [](qint64) { return false; }), 5);
    EXPECT_TRUE(ownersOf(db, "ELSEWHERE").isEmpty());
}

// The keyed relateto row already points at 000050 but hangs under an entry key, so RelatesFrom
// ignores it. Only a relation from a saved document counts.
TEST(DocumentStore, RowsOfADocumentBeingEnteredAreSeenByNoReader) {
    TestRun t;
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type) VALUES ('000050', 'MTG')");
    rowsUnder(db, EntryKey::make("PC2", 7).text(), "KEYED");
    EXPECT_FALSE(RelatesFrom(db, "000050"));
    db.exec("INSERT INTO document (RNumber, Type) VALUES ('000051', 'REL')");
    db.exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000051', '000050')");
    EXPECT_TRUE(RelatesFrom(db, "000050"));
}

// Two workstations load the same row. The update compares the stored row with the one shown to the
// workstation. The second save, still holding the first view, is refused with nothing written.
// After a reload it goes through and keeps the first change. A change of CngSent alone does not
// refuse a save.
TEST(DocumentStore, AnUpdateOfARowChangedElsewhereIsRefusedAndWritesNothing) {
    TestRun t;
    Database& db = t.db();
    DocumentRecord rec = typed("000001");
    ASSERT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER", [](const QString&) { return true; })).saved());
    // A grantor added after the save lets the test see that A's update restamps child rows with
    // the new book.
    db.exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES ('000001', 'SMITH JOHN', 1)");
    LoadResult shownA = LoadDocument(db, "000001", false);
    // A copy of the row as both workstations were first shown it, taken before A's save.
    const RowSet shownB = shownA.shown.document;

    // Workstation A corrects book and page.
    DocumentRecord a = shownA.record;
    a.rBook = "13";
    a.rPage = "0001";
    SaveOptions oa = as("clerk", "RECORDER");
    oa.shownRow = &shownA.shown.document;
    const SaveResult savedA = SaveDocument(db, a, SaveMode::Update, oa);
    ASSERT_TRUE(savedA.saved());

    // Workstation B adds a note to what it was shown: refused, nothing written.
    DocumentRecord b = shownA.record;
    b.notes = "B's note";
    SaveOptions ob = as("clerk", "RECORDER");
    ob.shownRow = &shownB;
    const SaveResult refusedB = SaveDocument(db, b, SaveMode::Update, ob);
    EXPECT_EQ(refusedB.status, SaveResult::Status::Changed);
    EXPECT_TRUE(refusedB.notice.text.contains("changed at another workstation")) << refusedB.notice.text.toStdString();
    EXPECT_EQ(sqlText(db, "SELECT RBook || '/' || RPage FROM document WHERE RNumber = '000001'"), "13/0001");
    // A's new book reached the child row too, and B's refused save did not undo it.
    EXPECT_EQ(sqlText(db, "SELECT RBook FROM grantor WHERE RNumber = '000001'"), "13");
    EXPECT_EQ(sqlText(db, "SELECT Notes FROM document WHERE RNumber = '000001'"), rec.notes);

    // After a reload B's update goes through, keeping A's correction.
    LoadResult again = LoadDocument(db, "000001", false);
    DocumentRecord b2 = again.record;
    b2.notes = "B's note";
    ob.shownRow = &again.shown.document;
    ASSERT_TRUE(SaveDocument(db, b2, SaveMode::Update, ob).saved());
    EXPECT_EQ(sqlText(db, "SELECT RBook || '/' || Notes FROM document WHERE RNumber = '000001'"), "13/B's note");

    // The export marking the document sent meanwhile is no change of its data.
    LoadResult third = LoadDocument(db, "000001", false);
    db.exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    ob.shownRow = &third.shown.document;
    // Only the sent flag changed since the load, so the row counts as unchanged.
    EXPECT_TRUE(SaveDocument(db, third.record, SaveMode::Update, ob).saved());
}

// Another connection holds an exclusive lock longer than the 50 ms busy timeout. The save reports
// Busy and writes nothing, then succeeds once the lock is released.
TEST(DocumentStore, ABusyDatabaseIsReportedAsBusyAndNothingIsWritten) {
    TestRun t;
    Database& db = t.db();
    db.setBusyTimeout(50);
    Database other;
    other.open(db.fileName());
    other.exec("BEGIN EXCLUSIVE");
    DocumentRecord rec = typed("000001");
    const SaveResult busy = SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER", [](const QString&) { return true; }));
    EXPECT_EQ(busy.status, SaveResult::Status::Busy);
    other.exec("COMMIT");
    EXPECT_EQ(sqlText(db, "SELECT count(*) FROM document"), "0");
    // The record is typed again before the retry, so the retry does not start from what the failed
    // save left in it.
    rec = typed("000001");
    EXPECT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER", [](const QString&) { return true; })).saved());
}

// The save's reads before its write lock share one read transaction, and the
// load reads in one too: neither holds the file while a question waits for the
// clerk, and both work inside a transaction the caller holds.
TEST(DocumentStore, NoLockIsHeldWhileTheClerkIsAskedAndReadsWorkInsideATransaction) {
    TestRun t;
    Database& db = t.db();
    Database other;
    other.open(db.fileName());
    other.setBusyTimeout(50);
    bool otherSaved = false;
    DocumentRecord rec = typed("000005");
    const SaveResult s = SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER", [&](const QString&) {
                                          // While the clerk is asked, the saving connection has no
                                          // transaction open.
                                          EXPECT_FALSE(db.inTransaction());
                                          // Another workstation commits while the question is open.
                                          other.exec("BEGIN IMMEDIATE");
                                          other.exec("UPDATE options SET OptAmt = '500001' WHERE OptDesc = 'LASTRECORD' "
                                                     "AND OptVal = 'UCC'");
                                          other.exec("COMMIT");
                                          otherSaved = true;
                                          return true;
                                      }));
    EXPECT_TRUE(s.saved());
    EXPECT_TRUE(otherSaved);
    EXPECT_FALSE(db.inTransaction());
    // The save that followed did not overwrite the row the other connection changed while the
    // question was open.
    EXPECT_EQ(lastRecord(db, "UCC"), "500001");

    // A load inside the caller's transaction reads in it and leaves it open.
    db.begin();
    const LoadResult in = LoadDocument(db, "000005", false);
    EXPECT_EQ(in.status, LoadResult::Status::Loaded);
    EXPECT_TRUE(db.inTransaction());
    db.commit();
    // On its own it leaves no transaction behind, found or not.
    for (const char* number : {"000005", "999999"}) {
        // The result is ignored here. Only the transaction state after the load matters.
        LoadDocument(db, number, false);
        EXPECT_FALSE(db.inTransaction()) << number;
        // BEGIN IMMEDIATE on the other connection with its 50 ms timeout would throw if the load
        // had kept a lock.
        other.exec("BEGIN IMMEDIATE");
        other.exec("COMMIT");
    }
}

// Checks that a locked document may be edited only by members of its stored department, compared
// with case. An unlocked or new document may be edited by anyone.
TEST(DocumentStore, OnlyTheDocumentsDepartmentMayUnlockIt) {
    TestRun t;
    Database& db = t.db();
    DocumentRecord rec = typed("000001");
    ASSERT_TRUE(SaveDocument(db, rec, SaveMode::New, as("clerk", "RECORDER")).saved());
    // The number is looked up with its surrounding blanks dropped.
    EXPECT_EQ(DocumentDepartment(db, " 000001 "), "RECORDER");
    EXPECT_TRUE(CheckDepartment(db, "000001", true, "RECORDER").allowed);
    EXPECT_TRUE(CheckDepartment(db, "000001", false, "UCC").allowed);   // already unlocked or being added
    const DepartmentCheck c = CheckDepartment(db, "000001", true, "UCC");
    EXPECT_FALSE(c.allowed);
    EXPECT_EQ(c.notice.text, "You must be logged in as a member of the RECORDER department to edit this document.");
    EXPECT_EQ(c.notice.icon, MsgIcon::Information);
    // "recorder" does not match the stored "RECORDER".
    EXPECT_FALSE(CheckDepartment(db, "000001", true, "recorder").allowed);   // case counts
}

// Loads three location rows and views each one by its 1-based position. The view gives the row,
// the count and the bounds, and the cells taken from the row's Legal text. The third row has no
// Legal and no cells.
TEST(DocumentStore, TheLocationFrameShowsOneRowAndItsCells) {
    TestRun t;
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type) VALUES ('000001', 'WD'), ('000002', 'WD')");
    db.exec("INSERT INTO location (RNumber, City, Lot, Legal, Sort) VALUES ('000001', 'MARLOW', '12', 'N2N2', 1), "
            "('000001', NULL, '00004', 'NE4,S2SW4,', 2), ('000001', 'ASHFORD', NULL, NULL, 3)");
    const QList<LocationRow> rows = LoadDocument(db, "000001", false).record.locations;
    ASSERT_EQ(rows.size(), 3);

    // The load shows the first row; a row-and-column name marks its cells
    // there as it does when scrolling.
    LocationView v = ViewLocation(rows, 1);
    EXPECT_EQ(v.position, 1);
    EXPECT_EQ(v.total, 3);
    EXPECT_EQ(v.minimum, 1);
    EXPECT_EQ(v.maximum, 3);
    EXPECT_EQ(v.row.city, "MARLOW");
    EXPECT_EQ(v.row.lot, "12");   // shown as stored
    // A trailing comma in a Legal text, as in the second row, still gives that row its cells.
    EXPECT_EQ(v.cells.list(), (QList<int>{1, 2, 5, 6}));

    v = ViewLocation(rows, 2);
    // A NULL city is shown as an empty string.
    EXPECT_EQ(v.row.city, "");
    EXPECT_EQ(v.cells.list(), (QList<int>{5, 6, 7, 8, 15, 16}));
    v = ViewLocation(rows, 3);
    EXPECT_EQ(v.row.legal, "");
    EXPECT_TRUE(v.cells.isEmpty());

    // A document without rows.
    v = ViewLocation(LoadDocument(db, "000002", false).record.locations, 1);
    // With no rows, position, total and maximum are all 0, whatever position was asked for.
    EXPECT_EQ(v.position, 0);
    EXPECT_EQ(v.total, 0);
    EXPECT_EQ(v.maximum, 0);
    EXPECT_TRUE(v.cells.isEmpty());
}

// A date without a year takes the year of the given day and fails without one. A six-digit date
// carries its own two-digit year (26 gives 2026). Empty and masked boxes give the empty string. An
// impossible date fails in both calls.
TEST(DocumentStore, ShortDatesTakeTheYearOfTheDayGiven) {
    const QDate today(2026, 12, 13);
    struct Case { const char* box; std::optional<QString> withToday, without; };
    const Case cases[] = {
        {"12/01/2026", "2026-12-01", "2026-12-01"}, {"12012026", "2026-12-01", "2026-12-01"},
        {"120126", "2026-12-01", "2026-12-01"},     {"1201", "2026-12-01", std::nullopt},
        {"12/01", "2026-12-01", std::nullopt},      {"", "", ""},
        {"__/__/____", "", ""},                     {"13/45/2026", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(BoxDateToIso(c.box, today), c.withToday);
        // Called without a day, the short forms "1201" and "12/01" give no date.
        EXPECT_EQ(BoxDateToIso(c.box), c.without);
    }
}
