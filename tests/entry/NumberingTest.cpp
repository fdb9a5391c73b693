/*
 * Checks how the next recording number, book and page are proposed for a new document, how a
 * number the clerk types is questioned, and how WholeNumber reads digit strings and counts them
 * on. ProposeNumber is tested as a pure function of NumberingInputs. ProposeAdd, FindLastRecord,
 * CheckTypedNumber and SaveDocument are tested against a TestRun database whose options rows
 * (LASTRECORD, RLENGTH, ADDNEXT, AFBOOK) decide each result. Questions meant for the clerk are
 * answered by scripted functions that record every text asked, so both the outcome and the exact
 * wording are compared.
 */
#include <gtest/gtest.h>

#include "entry/DocumentStore.h"
#include "entry/Numbering.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;
using orv::test::sqlText;

namespace {

// Builds inputs with a last document of the given number, book, page and page count, and an AFBOOK
// row holding exactly "YES". The width keeps its default, and the cases below expect six-digit
// results from it.
NumberingInputs lastDoc(const char* last, const char* number, const char* book, const char* page, const char* pages) {
    NumberingInputs in;
    in.lastNumber = last;
    in.haveLastDocument = true;
    in.lastDocNumber = number;
    in.lastDocBook = book;
    in.lastDocPage = page;
    in.lastDocPages = pages;
    in.haveAfBook = true;
    in.afBookValue = "YES";
    return in;
}

// Builds inputs without a last document, so only the LASTRECORD amount and the width count. AFBOOK
// stays "YES", so an empty book and page can come only from the missing document.
NumberingInputs noDoc(const char* last, int length = 6) {
    NumberingInputs in;
    in.lastNumber = last;
    in.length = length;
    in.haveAfBook = true;
    in.afBookValue = "YES";
    return in;
}

}  // namespace

// The page is the last page plus its page count (0040 + 3 = 0043, padded to four digits) unless an
// AFBOOK step is set (0040 + 1 = 0041). Only the exact text "NO" or a missing AFBOOK row empties
// book and page. Reading stops at the dash, so "2005-001" counts on from 2005 to 002006. Padding
// adds at most ten zeros, so width 15 gives 13 characters.
TEST(Numbering, ProposalTable) {
    struct Case {
        const char* name;
        NumberingInputs in;
        const char *number, *book, *page;
        bool numberTooLong, pageTooLong;
    };
    // Returns a changed copy of a base input, so each table entry varies one scenario by a single
    // field.
    auto with = [](NumberingInputs in, auto change) { change(in); return in; };
    // A number past its width is emptied and flags numberTooLong, while book and page are still
    // proposed (page 0001 + 1 = 0002). A page past four digits (12340 + 5 = 12345) empties only
    // the page and flags pageTooLong. The last document's number (000200) wins over the row's
    // (000123).
    const Case cases[] = {
        {"pages added", lastDoc("000123", "000123", "12", "0040", "3"), "000124", "12", "0043", false, false},
        {"AFBOOK step 1", with(lastDoc("000123", "000123", "12", "0040", "3"), [](auto& i) { i.afBookStep = "1"; }),
         "000124", "12", "0041", false, false},
        {"AFBOOK NO", with(lastDoc("000123", "000123", "12", "0040", "3"), [](auto& i) { i.afBookValue = "NO"; }),
         "000124", "", "", false, false},
        {"AFBOOK no, not NO", with(lastDoc("000123", "000123", "12", "0040", "3"), [](auto& i) { i.afBookValue = "no"; }),
         "000124", "12", "0043", false, false},
        {"no AFBOOK row", with(lastDoc("000123", "000123", "12", "0040", "3"), [](auto& i) { i.haveAfBook = false; }),
         "000124", "", "", false, false},
        {"last document missing", noDoc("000123"), "000124", "", "", false, false},
        {"nothing at all", noDoc(""), "000001", "", "", false, false},
        {"RLENGTH 8", noDoc("123", 8), "00000124", "", "", false, false},
        {"RLENGTH 0", noDoc("123", 0), "", "", "", true, false},
        {"RLENGTH 15: ten zeros at most", noDoc("123", 15), "0000000000124", "", "", false, false},
        {"non-digit inside", noDoc("2005-001"), "002006", "", "", false, false},
        {"at its width's end", noDoc("999999"), "", "", "", true, false},
        {"last document at its width's end", lastDoc("999999", "999999", "7", "0001", "1"), "", "7", "0002", true, false},
        {"one below the end", noDoc("999998"), "999999", "", "", false, false},
        {"page past four digits", lastDoc("000123", "000123", "12", "12340", "5"), "000124", "12", "", false, true},
        {"page at four digits", lastDoc("000123", "000123", "12", "9990", "9"), "000124", "12", "9999", false, false},
        {"short page padded", lastDoc("000123", "000123", "12", "7", "2"), "000124", "12", "0009", false, false},
        {"last document without a page", lastDoc("000123", "000123", "12", "", "3"), "000124", "12", "", false, false},
        {"number from the document, not the row",
         lastDoc("000123", "000200", "12", "0040", "3"), "000201", "12", "0043", false, false},
        {"twenty digits count on exactly", noDoc("12345678901234567899", 20), "12345678901234567900", "", "", false,
         false},
        {"twenty nines need a twenty-first digit", noDoc("99999999999999999999", 20), "", "", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NumberProposal p = ProposeNumber(c.in);
        EXPECT_EQ(p.number, QString(c.number));
        EXPECT_EQ(p.book, QString(c.book));
        EXPECT_EQ(p.page, QString(c.page));
        EXPECT_EQ(p.numberTooLong, c.numberTooLong);
        EXPECT_EQ(p.pageTooLong, c.pageTooLong);
    }
    // Even when the number is emptied, the proposal still carries the uncut next number 1000000.
    EXPECT_EQ(ProposeNumber(noDoc("999999")).nextNumber, "1000000");
}

namespace {
// Inserts a WD document for a department. Book and page default to empty and the page count to 1.
void addDoc(Database& db, const QString& number, const QString& dept, const QString& book = {},
            const QString& page = {}, int pages = 1) {
    db.exec("INSERT INTO document (RNumber, Type, Department, RBook, RPage, Pages) VALUES (?, 'WD', ?, ?, ?, ?)",
            {number, dept, book, page, pages});
}
}  // namespace

TEST(Numbering, AddProposesTheDepartmentsNextNumber) {
    TestRun t;
    Database& db = t.db();
    // The demo county: RECORDER's last number 000000, AFBOOK YES without a step.
    AddProposal a = ProposeAdd(db, "RECORDER", "MARLOW COUNTY");
    // With the demo county's 000000 the proposal is 000001, with no focus request and no notice.
    EXPECT_EQ(a.number, "000001");
    EXPECT_FALSE(a.focusNumber);
    EXPECT_TRUE(a.notices.isEmpty());

    // Raising RECORDER's row to 000123 and storing that document at page 0040 with 3 pages yields
    // 000124 in book 12 at page 0043.
    db.exec("UPDATE options SET OptAmt = '000123' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    addDoc(db, "000123", "RECORDER", "12", "0040", 3);
    a = ProposeAdd(db, "RECORDER", "MARLOW COUNTY");
    EXPECT_EQ(a.number, "000124");
    EXPECT_EQ(a.book, "12");
    EXPECT_EQ(a.page, "0043");
    // The other department follows its own row.
    EXPECT_EQ(ProposeAdd(db, "UCC", "MARLOW COUNTY").number, "500001");

    // A proposed number that is saved already ends the Add.
    addDoc(db, "000124", "RECORDER");
    // Once 000124 is stored, the proposal is marked as existing, its number is emptied, the number
    // box is asked for the focus and one notice names the number.
    a = ProposeAdd(db, "RECORDER", "MARLOW COUNTY");
    EXPECT_TRUE(a.exists);
    EXPECT_EQ(a.number, "");
    EXPECT_TRUE(a.focusNumber);
    EXPECT_EQ(a.notices, QStringList{"Document 000124 already exists!"});
}

TEST(Numbering, CountyRuleAndAddNextLeaveTheNumberToTheClerk) {
    TestRun t;
    Database& db = t.db();
    // VARDEN COUNTY gets no proposed number, and unlike the ADDNEXT case below, no focus request
    // either.
    AddProposal a = ProposeAdd(db, "RECORDER", "VARDEN COUNTY");
    EXPECT_EQ(a.number, "");
    EXPECT_FALSE(a.focusNumber);
    db.exec("UPDATE options SET OptVal = 'no' WHERE OptDesc = 'ADDNEXT'");
    EXPECT_EQ(ProposeAdd(db, "RECORDER", "MARLOW COUNTY").number, "000001");   // only "NO" counts
    db.exec("UPDATE options SET OptVal = 'NO' WHERE OptDesc = 'ADDNEXT'");
    // With "NO" the number stays empty and the number box takes the focus, so the clerk types the
    // number.
    a = ProposeAdd(db, "RECORDER", "MARLOW COUNTY");
    EXPECT_EQ(a.number, "");
    EXPECT_TRUE(a.focusNumber);
}

TEST(Numbering, WithoutARowTheLastDocumentOfTheDepartmentCounts) {
    TestRun t;
    Database& db = t.db();
    // Without the LASTRECORD and RLENGTH rows the result is still six digits, and the department's
    // own documents supply the last number.
    db.exec("DELETE FROM options WHERE OptDesc = 'LASTRECORD'");
    db.exec("DELETE FROM options WHERE OptDesc = 'RLENGTH'");
    EXPECT_EQ(ProposeAdd(db, "RECORDER", "").number, "000001");
    addDoc(db, "000041", "RECORDER", "3", "0100", 2);
    addDoc(db, "000090", "UCC", "4", "0200", 2);
    addDoc(db, "000042", "RECORDER", "3", "0102", 4);
    // RECORDER's last document is 000042 (page 0102, 4 pages), so UCC's 000090 is passed over and
    // the proposal is 000043 at page 0106.
    const AddProposal a = ProposeAdd(db, "RECORDER", "");
    EXPECT_EQ(a.number, "000043");
    EXPECT_EQ(a.page, "0106");
    // A clerk without a department, and no department-less row: all documents.
    EXPECT_EQ(ProposeAdd(db, "", "").number, "000091");
}

TEST(Numbering, AClerkWithoutDepartmentUsesOnlyTheDepartmentlessRow) {
    TestRun t;
    Database& db = t.db();
    // RECORDER's row comes first; it is never the row of a clerk without department.
    EXPECT_FALSE(FindLastRecord(db, "").found);
    // A row whose OptVal is empty is the department-less row. Once it is present it is found, and
    // its 000777 counts on to 000778.
    db.exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('LASTRECORD', '', '000777')");
    const LastRecordRow r = FindLastRecord(db, "");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.amount, "000777");
    EXPECT_EQ(ProposeAdd(db, "", "").number, "000778");
    // The department name is compared without regard to case, as stored text is.
    EXPECT_EQ(FindLastRecord(db, "recorder").amount, "000000");
}

TEST(Numbering, ANumberThatDoesNotFitIsLeftToTheClerk) {
    TestRun t;
    Database& db = t.db();
    db.exec("UPDATE options SET OptAmt = '999999' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    const AddProposal a = ProposeAdd(db, "RECORDER", "");
    EXPECT_EQ(a.number, "");
    EXPECT_TRUE(a.focusNumber);
    EXPECT_FALSE(a.exists);
    ASSERT_EQ(a.notices.size(), 1);
    EXPECT_EQ(a.notices[0], "The next recording number 1000000 does not fit in 6 characters. Please type the number.");
    // Never the wrapped number 000000.
    addDoc(db, "000000", "RECORDER");
    // A stored 000000 leaves exists false.
    EXPECT_FALSE(ProposeAdd(db, "RECORDER", "").exists);
}

namespace {
// Scripted answers for CheckTypedNumber. Each question text is recorded, the answers are taken in
// order, and OK is given once they run out.
struct Asked {
    QStringList texts;
    QList<MsgResult> answers;
    AskFn fn() {
        return [this](const QString& text, MsgButtons) {
            texts << text;
            return answers.isEmpty() ? MsgResult::OK : answers.takeFirst();
        };
    }
};
// These texts are compared word for word, including the two blanks before the width and the \r
// between the two sentences.
const QString kLength6 = "Record Length should be  6 Characters!\rChange RecordNumber?";
const QString kSequence = "Record Number is out of sequence!\rChange RecordNumber?";
}  // namespace

TEST(Numbering, TypedNumberCheck) {
    TestRun t;
    Database& db = t.db();
    // RECORDER's last number is 123 and document 000120 is stored. So 000124 is in sequence, since
    // leading zeros are ignored, and 000125 is not.
    db.exec("UPDATE options SET OptAmt = '123' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    addDoc(db, "000120", "RECORDER");
    struct Case {
        const char* name;
        const char* number;
        const char* dept;
        QList<MsgResult> answers;
        TypedNumberOutcome outcome;
        QStringList asked;
    };
    // Yes to any question asks for a new number, and No to the sequence question clears book and
    // page. No to the length question goes on to the sequence check, so 00124 is still accepted.
    // The trailing blank makes "000124 " seven characters. An empty number gets both questions.
    // DEEDS, which has no row, and a clerk without department are accepted without a question.
    const Case cases[] = {
        {"in sequence (leading zeros do not count)", "000124", "RECORDER", {}, TypedNumberOutcome::Accepted, {}},
        {"exists", "000120", "RECORDER", {MsgResult::OK}, TypedNumberOutcome::Exists, {"Document already exists!"}},
        {"out of sequence, Yes", "000125", "RECORDER", {MsgResult::Yes}, TypedNumberOutcome::ChangeNumber, {kSequence}},
        {"out of sequence, No", "000125", "RECORDER", {MsgResult::No}, TypedNumberOutcome::ClearBookPage, {kSequence}},
        {"wrong length, Yes", "00124", "RECORDER", {MsgResult::Yes}, TypedNumberOutcome::ChangeNumber, {kLength6}},
        {"wrong length, No, in sequence", "00124", "RECORDER", {MsgResult::No}, TypedNumberOutcome::Accepted, {kLength6}},
        {"a blank counts", "000124 ", "RECORDER", {MsgResult::No}, TypedNumberOutcome::Accepted, {kLength6}},
        {"empty number", "", "RECORDER", {MsgResult::No, MsgResult::No}, TypedNumberOutcome::ClearBookPage,
         {"Record Length should be  6 Characters!\rChange RecordNumber?", kSequence}},
        {"department without a row", "77", "DEEDS", {}, TypedNumberOutcome::Accepted, {}},
        {"no department, no department-less row", "77", "", {}, TypedNumberOutcome::Accepted, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Asked asked;
        asked.answers = c.answers;
        EXPECT_EQ(CheckTypedNumber(db, c.number, c.dept, asked.fn()), c.outcome);
        EXPECT_EQ(asked.texts, c.asked);
    }

    // ADDNEXT "NO": the length is still questioned, the sequence never.
    db.exec("UPDATE options SET OptVal = 'NO' WHERE OptDesc = 'ADDNEXT'");
    Asked asked;
    asked.answers = {MsgResult::No};
    // 0999 has four characters and 999 does not follow 123. With ADDNEXT "NO" only the length
    // question is asked, and the number is accepted.
    EXPECT_EQ(CheckTypedNumber(db, "0999", "RECORDER", asked.fn()), TypedNumberOutcome::Accepted);
    EXPECT_EQ(asked.texts, QStringList{kLength6});

    // An empty RLENGTH reads as 0 and is shown after a blank.
    db.exec("UPDATE options SET OptAmt = '' WHERE OptDesc = 'RLENGTH'");
    // Reading the inputs and planning the check are separate steps, and the plan holds the length
    // question's text before anything is asked.
    TypedNumberInputs in = ReadTypedNumberInputs(db, "000124", "RECORDER");
    EXPECT_EQ(PlanTypedNumberCheck("000124", in).lengthQuestion,
              "Record Length should be  0 Characters!\rChange RecordNumber?");
}


// Recording numbers of 20 digits (the width of the number column) are
// counted and compared exactly: as floating numbers, ...891 and ...895
// would be one and the same number.
TEST(Numbering, LongNumbersFollowEachOtherExactly) {
    TestRun t;
    Database& db = t.db();
    // Width 20 keeps the 20-digit numbers below from being questioned for length.
    db.exec("UPDATE options SET OptAmt = '20' WHERE OptDesc = 'RLENGTH'");
    db.exec("UPDATE options SET OptAmt = '12345678901234567890' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    auto check = [&](const QString& number) {
        QStringList asked;
        const TypedNumberOutcome o = CheckTypedNumber(db, number, "RECORDER", [&](const QString& text, MsgButtons) {
            asked << text;
            return MsgResult::No;
        });
        return std::pair{o, asked};
    };
    // ...891 follows ...890 by exactly one and is accepted. ...895 is out of sequence, and the No
    // answer clears book and page.
    EXPECT_EQ(check("12345678901234567891"), std::pair(TypedNumberOutcome::Accepted, QStringList{}));
    EXPECT_EQ(check("12345678901234567895"), std::pair(TypedNumberOutcome::ClearBookPage, QStringList{kSequence}));

    // The save advances the department's row only for the one that follows.
    SaveOptions o;
    o.userName = "clerk";
    o.department = "RECORDER";
    QStringList asked;
    // Declining the out-of-sequence question is recorded, but the save still goes through.
    o.confirmOutOfSequence = [&](const QString& q) {
        asked << q;
        return false;
    };
    DocumentRecord far;
    far.rNumber = "12345678901234567895";
    far.docDate = "12/01/2026";
    far.type = "WD";
    // The far number is saved after one question, and the LASTRECORD row stays at ...890.
    ASSERT_TRUE(SaveDocument(db, far, SaveMode::New, o).saved());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
              "12345678901234567890");
    DocumentRecord next = far;
    next.rNumber = "12345678901234567891";
    // ...891 follows the row, so it is saved without a further question and the row advances to
    // it.
    const SaveResult r = SaveDocument(db, next, SaveMode::New, o);
    ASSERT_TRUE(r.saved());
    EXPECT_TRUE(r.lastRecordAdvanced);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
              "12345678901234567891");
}

TEST(Numbering, WholeNumbersReadAsTheOfficeTypesThem) {
    // Reading skips blanks and stops at other characters: "12.9" reads 12 and "  12 34x" reads
    // 1234. Empty text or letters read as 0. A leading minus makes the number negative except for
    // zero, so -0 counts on to 1 and -1 counts on to 0. Twenty nines count on to twenty-one
    // digits.
    struct Case { const char* text; const char* digits; bool negative; const char* next; };
    const Case cases[] = {
        {"000123", "123", false, "124"},          {"  12 34x", "1234", false, "1235"},
        {"", "0", false, "1"},                    {"abc", "0", false, "1"},
        {"-5", "5", true, "-4"},                  {"-1", "1", true, "0"},
        {"-0", "0", false, "1"},                  {"12.9", "12", false, "13"},
        {"99999999999999999999", "99999999999999999999", false, "100000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WholeNumber w = WholeNumber::read(c.text);
        EXPECT_EQ(w.digits(), QString(c.digits));
        EXPECT_EQ(w.negative(), c.negative);
        const WholeNumber n = w.next();
        EXPECT_EQ((n.negative() ? "-" : "") + n.digits(), QString(c.next));
    }
}
