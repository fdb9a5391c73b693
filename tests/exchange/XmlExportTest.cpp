// The XML package written by the export run and read back by the import:
// a round trip into an empty database, the file's exact form, the export's
// checks and its existing-data question, range tagging and the classes a
// document carries afterwards, and a document that cannot be written.
#include <QRegularExpression>

#include "exchange/XmlFixture.h"
#include "platform/Money.h"

namespace orv::test {
namespace {

// Test fixture for the XML export. fixture() fills the source database. The two exportNow
// overloads run RunXmlExport with prompts drawn from a PromptScript, so a test can script answers
// and then read which messages were shown. file() reads a written package file back as raw bytes.
class XmlExport : public XmlFixture {
protected:
    // A full document, a bare one and one whose only page is missing.
    void fixture() {
        // Document 004512 fills every column the package carries. Notes mixes CR LF, a lone CR,
        // quotes, ampersands and angle brackets to test escaping. FileNo is a single space and
        // Add2 is empty, to check that whitespace and empty values survive. Department is UCC, yet
        // the imported copy reads RECORDER.
        document(QStringLiteral("004512"),
                 {{"Date", "2026-03-01"}, {"RecDate", "2026-03-08"}, {"Time", "14:05:09"}, {"Pages", 2},
                  {"Type", "QUITCLAIM"}, {"RBook", "12"}, {"RPage", "345"},
                  {"Consider", Money::parse("97.5")->toColumn()}, {"UCCDesc", "A & B <C>"},
                  {"Notes", "first line\r\nsecond \"quoted\" & <tagged>\rlast"}, {"ReceivedFrom", "TITLE CO"},
                  {"ReleasedBy", "004400"}, {"ReturnTo", "J. SMITH"}, {"Add1", "1 MAIN"}, {"Add2", ""},
                  {"Add3", "TOWN, ST"}, {"FileNo", " "}, {"Returned", "2026-03-20"}, {"Department", "UCC"}});
        // The grantor with sort 2 is inserted before sort 1, so the file's order must come from
        // Sort and not from insertion order: FIRST & GRANTOR is expected first.
        party(QStringLiteral("grantor"), QStringLiteral("004512"), QStringLiteral("SECOND GRANTOR"), 2);
        party(QStringLiteral("grantor"), QStringLiteral("004512"), QStringLiteral("FIRST & GRANTOR"), 1);
        // The grantee name holds both an apostrophe and double quotes, which the attribute writer
        // must escape.
        party(QStringLiteral("grantee"), QStringLiteral("004512"), QStringLiteral("O'BRIEN \"JR\""), 1);
        // The first row has Sort 2 and a CR LF inside LegalLong. The second row has Sort 1, empty
        // columns and a NULL LegalLong, which is written as notes="".
        db().exec(QStringLiteral(
            "INSERT INTO location (RNumber, City, Subdivision, Block, Lot, Twp, Rge, Sec, Pin, Geo, CoS, Legal, "
            "LegalLong, Sort) VALUES ('004512', 'NEWTOWN', 'HILLS', '1', '2', '101', '55', '7', 'P1', 'G1', 'C1', "
            "'NE4', 'THE NORTH 10 FT\r\nAND MORE', 2), ('004512', 'NEWTOWN', 'HILLS', '3', '4', '', '', '', '', '', '', "
            "'', NULL, 1)"));
        // This row is written as a Relation with direction "To".
        db().exec(QStringLiteral("INSERT INTO relateto (RNumber, RelateToNumber, RelateToBook, RelateToPage) VALUES "
                                 "('004512', '004400', '11', '20')"));
        // Stored paths use a backslash and a year folder. In the package they appear flat, as
        // 004512-0001.tif.
        page(QStringLiteral("004512"), QStringLiteral("2026\\004512-0001.tif"));
        page(QStringLiteral("004512"), QStringLiteral("2026\\004512-0002.tif"));
        // Document 004513 has only a type. Its grantor's Null sort is written as sort="0".
        document(QStringLiteral("004513"), {{"Type", "MORTGAGE"}});
        party(QStringLiteral("grantor"), QStringLiteral("004513"), QStringLiteral("NO SORT"), QVariant());
        document(QStringLiteral("004514"), {{"Type", "MORTGAGE"}, {"RecDate", "2026-03-09"}});
        // The final true marks 004514's only page as the missing one. The export skips it, leaving
        // an empty Images element and no copied file.
        page(QStringLiteral("004514"), QStringLiteral("2026\\004514-0001.tif"), true);
    }

    // The script is taken by reference, so the caller can set answers beforehand and inspect what
    // was shown afterwards.
    XmlExportResult exportNow(const XmlExportInput& in, PromptScript& s) {
        const ExchangePrompts p = s.prompts();
        return RunXmlExport(db(), in, p);
    }
    // Uses a fresh script with no answers, for runs where the caller does not care which messages
    // are shown.
    XmlExportResult exportNow(const XmlExportInput& in) {
        PromptScript s;
        return exportNow(in, s);
    }
    QByteArray file(const QString& name) const { return readAll(package + QLatin1Char('/') + name); }
};

// What the package carries of a document, table by table, in a fixed order.
// The package has no Null: an empty text, date or time reads back as it
// was written, a missing page count or consideration as 0.
QStringList carried(Database& db, const QString& number) {
    QStringList out;
    // The coalesce calls mirror the package having no Null, so source and imported rows compare
    // equal. ORDER BY Sort, rowid keeps the order stable when sorts are equal or Null. Department
    // is left out on purpose, because the import sets its own value.
    const std::pair<const char*, const char*> queries[] = {
        {"document", "SELECT RNumber, Date, RecDate, Time, coalesce(Pages, 0), Type, RBook, RPage, coalesce(Consider, 0), "
                     "UCCDesc, Notes, "
                     "ReceivedFrom, ReleasedBy, ReturnTo, Add1, Add2, Add3, FileNo, Returned FROM document "
                     "WHERE RNumber = ?"},
        {"grantor", "SELECT Name, Type, Kind, coalesce(Sort, 0), RecDate, RBook, RPage FROM grantor "
                    "WHERE RNumber = ? ORDER BY Sort, rowid"},
        {"grantee", "SELECT Name, Type, Kind, coalesce(Sort, 0), RecDate, RBook, RPage FROM grantee "
                    "WHERE RNumber = ? ORDER BY Sort, rowid"},
        {"location", "SELECT City, Subdivision, Block, Lot, Twp, Rge, Sec, Pin, Geo, CoS, Legal, "
                     "coalesce(LegalLong, ''), Sort FROM location WHERE RNumber = ? ORDER BY Sort"},
        {"relateto", "SELECT RelateToNumber, RelateToBook, RelateToPage FROM relateto WHERE RNumber = ?"},
        {"image", "SELECT Image FROM image WHERE RNumber = ? ORDER BY Image"}};
    // Each row becomes "table: v1|v2|...". A mismatch then names the table, and the image rows
    // always come last.
    for (const auto& [table, sql] : queries)
        for (const Row& r : db.select(QLatin1String(sql), {number})) {
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                values << r.value(i).toString();
            out << QLatin1String(table) + QStringLiteral(": ") + values.join(QLatin1Char('|'));
        }
    return out;
}

TEST_F(XmlExport, ARoundTripIntoAnEmptyDatabaseGivesEqualRowsAndPages) {
    fixture();
    PromptScript s;
    const XmlExportResult r = exportNow(exportInput(), s);
    // Documents are written in number order.
    EXPECT_EQ(r.written, (QStringList{"004512", "004513", "004514"}));
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join('\n').toStdString();
    // The package folder starts empty, so no existing-data question is asked and only the done
    // message appears.
    EXPECT_EQ(s.texts(), QStringList{kXmlDone});
    // The missing page is passed over: no element, no copy.
    EXPECT_EQ(QDir(package).entryList(QDir::Files, QDir::Name),
              (QStringList{"004512-0001.tif", "004512-0002.tif", "004512.xml", "004513.xml", "004514.xml"}));
    EXPECT_TRUE(file(QStringLiteral("004514.xml")).contains("<Images/>"));

    // The target is a new database with the main schema. On that schema LoadClassIDs yields ids 1,
    // 2 and 3.
    Database target;
    target.open(t.path(QStringLiteral("target.mdb")), Database::Open::Create);
    Schema::createMainDatabase(target);
    const SystemClassIds ids = LoadClassIDs(target);
    EXPECT_EQ(ids.exportId, 1);
    EXPECT_EQ(ids.previouslyExportedId, 2);
    EXPECT_EQ(ids.importedId, 3);
    // Images are imported into a root separate from the source, so the copied bytes can be
    // compared against the originals.
    XmlImportInput in = importInput();
    in.importedClass = ids.importedId;
    in.imageRoot = t.path(QStringLiteral("target-images"));
    PromptScript is;
    const ExchangePrompts ip = is.prompts();
    const XmlImportResult ir = RunXmlImport(target, in, ip);
    EXPECT_TRUE(ir.errors.isEmpty()) << ir.errors.join('\n').toStdString();
    EXPECT_EQ(ir.imported, (QStringList{"004512", "004513", "004514"}));

    for (const QString n : {"004512", "004513", "004514"}) {
        QStringList expected = carried(db(), n);
        // The image rows are last in carried(), so removeLast drops exactly 004514's one page,
        // which was never exported.
        if (n == QLatin1String("004514")) expected.removeLast();   // its page never travelled
        EXPECT_EQ(carried(target, n), expected) << n.toStdString();
        // Every imported document gets RECORDER, including 004512, whose source Department is UCC.
        EXPECT_EQ(sqlText(target, QStringLiteral("SELECT Department FROM document WHERE RNumber = ?"), {n}), "RECORDER");
        // The only class on each imported document is 3, the imported id.
        EXPECT_EQ(sqlText(target, QStringLiteral("SELECT group_concat(ClassID) FROM DocumentClasses WHERE RNumber = ?"),
                          {n}),
                  "3");
    }
    // Each imported page must match the source page byte for byte at the same relative path under
    // its root.
    for (const char* page : {"/2026/004512-0001.tif", "/2026/004512-0002.tif"})
        EXPECT_EQ(readAll(in.imageRoot + QLatin1String(page)), readAll(imageRoot() + QLatin1String(page)));
    // The code tables learn the new city, subdivision and instrument types once.
    EXPECT_EQ(sqlText(target, QStringLiteral("SELECT group_concat(City) FROM City")), "NEWTOWN");
    // NEWTOWN/HILLS appears once, although two location rows name it.
    EXPECT_EQ(sqlText(target, QStringLiteral("SELECT group_concat(City || '/' || Subdivision) FROM Subdivision")),
              "NEWTOWN/HILLS");
    // The inner ORDER BY fixes the order group_concat sees, so the expected text is deterministic.
    EXPECT_EQ(sqlText(target, QStringLiteral("SELECT group_concat(Instrument) FROM (SELECT Instrument FROM "
                                             "instrument ORDER BY 1)")),
              "MORTGAGE,QUITCLAIM");
    // The source documents moved from "Export" to "Previously Exported".
    for (const QString n : {"004512", "004513", "004514"})
        EXPECT_EQ(classNames(n), QStringList{kPreviouslyExportedClass});
}

TEST_F(XmlExport, TheFileKeepsItsNodesAndAttributesInOrder) {
    fixture();
    // Every content box is unticked, so 004513.xml holds only the fixed attributes and the
    // instrument type.
    exportNow(exportInput(false));
    // Every box unticked: the basic part only.
    EXPECT_EQ(file(QStringLiteral("004513.xml")),
              "<?xml version='1.0'?><!--Orvandel Export--><Doc id=\"004513\" pages=\"\" docdate=\"\" recdate=\"\" "
              "rectime=\"\"><InstrumentType name=\"MORTGAGE\" book=\"\" page=\"\"/></Doc>\n");
    // All class rows are cleared and only 004512 and 004513 are re-tagged, so the second run
    // writes just those two.
    db().exec(QStringLiteral("DELETE FROM DocumentClasses"));
    tag(QStringLiteral("004512"), classes.exportId);
    tag(QStringLiteral("004513"), classes.exportId);
    PromptScript s;
    // The package still holds the first run's files, so the existing-data question is asked. No
    // keeps those files and continues.
    s.answers = {MsgResult::No};
    exportNow(exportInput(), s);
    const QString xml = QString::fromUtf8(file(QStringLiteral("004512.xml")));
    // Dates become MM/DD/YYYY and 14:05:09 becomes 2:05:09 PM. In Notes element text a CR becomes
    // &#13; while LF stays literal. Department has no attribute.
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<?xml version='1.0'?><!--Orvandel Export--><Doc id=\"004512\" pages=\"2\" docdate=\"03/01/2026\" "
        "recdate=\"03/08/2026\" rectime=\"2:05:09 PM\" consideration=\"97.5\" ucc=\"A &amp; B &lt;C&gt;\" "
        "ReceivedFrom=\"TITLE CO\" ReleasedBy=\"004400\" FileNumber=\" \" DateReturned=\"03/20/2026\">"
        "<InstrumentType name=\"QUITCLAIM\" book=\"12\" page=\"345\"/><ReturnTo Name=\"J. SMITH\" Add1=\"1 MAIN\" "
        "Add2=\"\" Add3=\"TOWN, ST\"/><Notes>first line&#13;\nsecond &quot;quoted&quot; &amp; &lt;tagged&gt;&#13;last</Notes>"
        "<Parties><party type=\"Grantor\" name=\"FIRST &amp; GRANTOR\" sort=\"1\"/>")))
        << xml.toStdString();
    // The groups follow one another in their fixed order.
    const QStringList order = {"<Parties>", "<LegalDescriptions>", "<Images>", "<RelatedDocs>"};
    // Each group must start after the one before it.
    for (int i = 1; i < order.size(); ++i) EXPECT_LT(xml.indexOf(order[i - 1]), xml.indexOf(order[i]));
    // This is the Sort 1 location row. Its NULL LegalLong is written as an empty notes attribute.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<legal_desc city=\"NEWTOWN\" sub=\"HILLS\" block=\"3\" lot=\"4\" twp=\"\" rge=\"\" sec=\"\" pin=\"\" "
        "geo=\"\" cos=\"\" desc=\"\" notes=\"\" sort=\"1\"/>")));
    // RelatedDocs is the last group, closed directly before </Doc>.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Relation direction=\"To\" docid=\"004400\" book=\"11\" page=\"20\"/></RelatedDocs></Doc>")));
    // A Null sort is written as 0.
    EXPECT_TRUE(file(QStringLiteral("004513.xml")).contains("<party type=\"Grantor\" name=\"NO SORT\" sort=\"0\"/>"))
        << file(QStringLiteral("004513.xml")).toStdString();
}

// A database whose location columns are spelled in another case (one made
// by another engine) exports the same legal descriptions.
TEST_F(XmlExport, LocationColumnsAreFoundWithoutRegardToCase) {
    fixture();
    // The renames change only letter case, which the export's column lookup must tolerate.
    db().exec(QStringLiteral("ALTER TABLE location RENAME COLUMN City TO CITY"));
    db().exec(QStringLiteral("ALTER TABLE location RENAME COLUMN LegalLong TO legallong"));
    db().exec(QStringLiteral("ALTER TABLE location RENAME COLUMN Sort TO SORT"));
    exportNow(exportInput());
    const QString xml = QString::fromUtf8(file(QStringLiteral("004512.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<legal_desc city=\"NEWTOWN\" sub=\"HILLS\" block=\"3\" lot=\"4\" twp=\"\" rge=\"\" sec=\"\" pin=\"\" "
        "geo=\"\" cos=\"\" desc=\"\" notes=\"\" sort=\"1\"/>")))
        << xml.toStdString();
    // Inside an attribute both CR and LF become character references, unlike the Notes element,
    // where LF stays literal.
    EXPECT_TRUE(xml.contains(QStringLiteral("notes=\"THE NORTH 10 FT&#13;&#10;AND MORE\" sort=\"2\"/>"))) << xml.toStdString();
}

TEST_F(XmlExport, TheChecksComeFirstAndTheQuestionDecidesWhatIsCleared) {
    fixture();
    // Each case has a label for failure output, a change to a valid input, and the single message
    // it must produce.
    struct Case {
        const char* what;
        std::function<void(XmlExportInput&)> change;
        QString message;
    };
    const QList<Case> checks = {
        {"no folder", [](XmlExportInput& in) { in.folder.clear(); }, kXmlBadPath},
        {"missing folder", [&](XmlExportInput& in) { in.folder = t.path(QStringLiteral("nowhere")); }, kXmlBadPath},
        {"the image store", [&](XmlExportInput& in) { in.folder = imageRoot() + QStringLiteral("/2026"); }, kXmlBadPath},
        {"the data folder", [&](XmlExportInput& in) { in.folder = run().sDataPath; }, kXmlBadPath},
        {"end before start",
         [](XmlExportInput& in) {
             // The numbers compare as text, so "10" sorts before "2" and the end falls before the
             // start.
             in.byNumber = true;
             in.startDoc = QStringLiteral("2");
             in.endDoc = QStringLiteral("10");
         },
         kXmlBadNumbers},
        {"empty end", [](XmlExportInput& in) { in.byNumber = true, in.startDoc = QStringLiteral("1"); }, kXmlBadNumbers},
        {"no date",
         [](XmlExportInput& in) {
             // Day 45 does not exist, so the end date cannot be read.
             in.byDate = true;
             in.startDate = QStringLiteral("03/01/2026");
             in.endDate = QStringLiteral("03/45/2026");
         },
         kXmlBadDates},
    };
    // Every case starts from a fresh valid input. Nothing may complete, exactly one message may
    // appear, and 004512 must still be tagged Export, since the checks run before any class
    // change.
    for (const Case& c : checks) {
        XmlExportInput in = exportInput();
        c.change(in);
        PromptScript s;
        EXPECT_NE(exportNow(in, s).outcome, XmlExportOutcome::Completed) << c.what;
        EXPECT_EQ(s.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(classNames(QStringLiteral("004512")), QStringList{kExportClass}) << c.what;
    }

    // A folder holding data: Cancel changes nothing, Yes clears only *.xml and *.tif.
    writeFile(QStringLiteral("old.XML"), "x");
    // old.XML has an upper-case extension. The Yes run still clears it, so the match ignores case.
    writeFile(QStringLiteral("old.tif"), "x");
    writeFile(QStringLiteral("keep.txt"), "x");
    PromptScript cancel;
    cancel.answers = {MsgResult::Cancel};
    EXPECT_EQ(exportNow(exportInput(), cancel).outcome, XmlExportOutcome::Cancelled);
    EXPECT_EQ(cancel.texts(), QStringList{kXmlFolderHasData});
    // The question offers three answers: Yes clears, No keeps, Cancel stops.
    EXPECT_EQ(cancel.shown[0].buttons, MsgButtons::YesNoCancel);
    // Cancel leaves all three files and, as the next line shows, every class unchanged.
    EXPECT_EQ(QDir(package).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(classNames(QStringLiteral("004512")), QStringList{kExportClass});

    PromptScript no;
    no.answers = {MsgResult::No};
    exportNow(exportInput(), no);
    // No keeps the old files but still runs the export. That moves the tagged documents to
    // Previously Exported, so they are tagged again below.
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/old.tif")));

    // 004514 is not re-tagged, which is why no 004514.xml appears in the final list.
    for (const QString n : {"004512", "004513"}) tag(n, classes.exportId);
    PromptScript yes;
    yes.answers = {MsgResult::Yes};
    exportNow(exportInput(), yes);
    // The old .XML and .tif files are gone and keep.txt stays.
    EXPECT_EQ(QDir(package).entryList(QDir::Files, QDir::Name),
              (QStringList{"004512-0001.tif", "004512-0002.tif", "004512.xml", "004513.xml", "keep.txt"}));
}

TEST_F(XmlExport, RangesTagByTextOrderOrByDayAndEveryDocumentEndsWithOnePreviouslyExported) {
    // Record day comes from the first digit of the number: 100, 1000 and 15 fall on 2026-03-01,
    // 200 on 03-02, and 300 on 03-03.
    for (const QString n : {"100", "1000", "15", "200", "300"})
        document(n, {{"RecDate", QStringLiteral("2026-03-0") + n.left(1)}}, false);
    tag(QStringLiteral("15"), classes.exportId);   // already waiting: written once
    tag(QStringLiteral("1000"), classes.previouslyExportedId);
    tag(QStringLiteral("300"), 99);                // another class stays
    tag(QStringLiteral("gone"), classes.exportId); // no document: neither written nor removed

    XmlExportInput in = exportInput(false);
    // As text, 100 through 200 covers 100, 1000, 15 and 200 but not 300.
    in.byNumber = true;
    in.startDoc = QStringLiteral("100");
    in.endDoc = QStringLiteral("200");
    XmlExportResult r = exportNow(in);
    // Three new tags are 100, 1000 and 200. 15 already waited under Export and is not counted, yet
    // it is written, and only once.
    EXPECT_EQ(r.tagged, 3);
    EXPECT_EQ(r.written, (QStringList{"100", "1000", "15", "200"}));
    // 1000 held Previously Exported before the run and still ends with that one class, not two.
    for (const QString n : {"100", "1000", "15", "200"})
        EXPECT_EQ(classNames(n), QStringList{kPreviouslyExportedClass}) << n.toStdString();
    // The orphan tag row is neither written nor deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DocumentClasses WHERE RNumber = 'gone'")), 1);

    // By record date: both days included; the date range is ignored while
    // the number range is ticked.
    in.byNumber = false;
    in.byDate = true;
    // 3/3/2026 without leading zeros reads as the same day as 03/03/2026, and the range includes
    // that day, so only 300 matches.
    in.startDate = QStringLiteral("3/3/2026");
    in.endDate = QStringLiteral("03/03/2026");
    PromptScript s;
    // Files from the previous run remain, so the question comes again. No keeps them.
    s.answers = {MsgResult::No};
    r = exportNow(in, s);
    EXPECT_EQ(r.written, QStringList{"300"});
    EXPECT_EQ(classNames(QStringLiteral("300")), QStringList{kPreviouslyExportedClass});
    // Class 99 on 300 survives the move to Previously Exported.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DocumentClasses WHERE RNumber = '300' AND ClassID = 99")), 1);

    // A start after the end tags nothing but still writes what waits.
    tag(QStringLiteral("200"), classes.exportId);
    // The start date is now after the end, so nothing is tagged. 200, tagged just above, is still
    // written because it was already waiting.
    in.startDate = QStringLiteral("03/09/2026");
    s.answers = {MsgResult::No};
    r = exportNow(in, s);
    EXPECT_EQ(r.tagged, 0);
    EXPECT_EQ(r.written, QStringList{"200"});
}

TEST_F(XmlExport, ADocumentThatCannotBeWrittenKeepsExportAndIsReported) {
    fixture();
    // Its file's place is taken by a folder, and a number naming a sub-folder.
    QDir().mkpath(package + QStringLiteral("/004513.xml"));
    // The slash in this number would point into a sub-folder, so no file name can be formed from
    // it.
    document(QStringLiteral("12/34"), {{"Type", "DEED"}});
    PromptScript s;   // a folder is no package file: no question
    const XmlExportResult r = exportNow(exportInput(), s);
    EXPECT_EQ(r.written, (QStringList{"004512", "004514"}));
    ASSERT_EQ(r.failed.size(), 2);
    // Failures are listed in number order, the same order in which documents are written.
    EXPECT_TRUE(r.failed[0].startsWith(QStringLiteral("004513: its file could not be saved")));
    EXPECT_EQ(r.failed[1], QStringLiteral("12/34: its number cannot name a file"));
    ASSERT_EQ(s.texts().size(), 2) << s.texts().join('\n').toStdString();
    // One not-exported message reports the failures before the done message.
    EXPECT_TRUE(s.texts()[0].startsWith(kXmlNotExported));
    EXPECT_EQ(s.texts()[1], kXmlDone);
    // Documents that failed keep Export and stay waiting. Only 004512, which was written, moves
    // on.
    EXPECT_EQ(classNames(QStringLiteral("004513")), QStringList{kExportClass});
    EXPECT_EQ(classNames(QStringLiteral("12/34")), QStringList{kExportClass});
    EXPECT_EQ(classNames(QStringLiteral("004512")), QStringList{kPreviouslyExportedClass});
}

TEST_F(XmlExport, DocumentsReadInChunksOfAnySizeWriteTheSamePackage) {
    fixture();
    // A number no file can carry between the others, and rows whose number
    // differs from their document's only in case.
    document(QStringLiteral("004512/1"), {{"Type", "DEED"}});
    document(QStringLiteral("A100"), {{"Type", "DEED"}});
    // These rows use the lower-case a100. The assertions below show they are still carried with
    // A100.
    db().exec(QStringLiteral("INSERT INTO grantee (RNumber, Name, Sort) VALUES ('a100', 'LOWER CASE', 1)"));
    db().exec(QStringLiteral("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('a100', '004512')"));
    page(QStringLiteral("a100"), QStringLiteral("2026\\A100-0001.tif"));
    const QStringList numbers = {"004512", "004512/1", "004513", "004514", "A100"};

    struct Run {
        QMap<QString, QByteArray> files;
        QStringList written, failed;
    };
    // Each run resets the tags, empties the package and exports with the given read chunk and a
    // batch of 2, then collects every written file's bytes.
    auto exportInChunks = [&](int chunk) {
        db().exec(QStringLiteral("DELETE FROM DocumentClasses"));
        for (const QString& n : numbers) tag(n, classes.exportId);
        QDir(package).removeRecursively();
        QDir().mkpath(package);
        XmlExportInput in = exportInput();
        in.readChunk = chunk;
        in.batch = 2;
        const XmlExportResult r = exportNow(in);
        Run out{{}, r.written, r.failed};
        for (const QString& name : QDir(package).entryList(QDir::Files, QDir::Name)) out.files[name] = file(name);
        return out;
    };
    // A chunk of one document is the baseline the larger chunks are compared against.
    const Run one = exportInChunks(1);
    EXPECT_EQ(one.written, (QStringList{"004512", "004513", "004514", "A100"}));
    EXPECT_EQ(one.failed, QStringList{"004512/1: its number cannot name a file"});
    EXPECT_EQ(one.files.keys(), (QStringList{"004512-0001.tif", "004512-0002.tif", "004512.xml", "004513.xml",
                                             "004514.xml", "A100-0001.tif", "A100.xml"}));
    const QString a100 = QString::fromUtf8(one.files.value(QStringLiteral("A100.xml")));
    for (const char* part : {"<party type=\"Grantee\" name=\"LOWER CASE\" sort=\"1\"/>",
                             "<image filename=\"A100-0001.tif\"/>", "docid=\"004512\""})
        EXPECT_TRUE(a100.contains(QLatin1String(part))) << part << "\n" << a100.toStdString();
    // 250 is larger than the five tagged numbers, so all documents are read in a single chunk.
    for (const int chunk : {2, 3, 4, 5, 250}) {
        const Run r = exportInChunks(chunk);
        EXPECT_EQ(r.written, one.written) << chunk;
        EXPECT_EQ(r.failed, one.failed) << chunk;
        EXPECT_EQ(r.files, one.files) << chunk;
        // The document that cannot be named keeps Export whatever the chunk size.
        EXPECT_EQ(classNames(QStringLiteral("004512/1")), QStringList{kExportClass}) << chunk;
        EXPECT_EQ(classNames(QStringLiteral("A100")), QStringList{kPreviouslyExportedClass}) << chunk;
    }
}

TEST_F(XmlExport, SystemClassesAreFoundWithoutRegardToCaseOrMadeAfresh) {
    db().exec(QStringLiteral("DELETE FROM Classes"));
    // 'export' is matched despite its case and keeps id 4. The 'Imported' row has ClassID 0 and is
    // not taken: new rows get 5 and 6, one past the highest id, leaving four rows.
    db().exec(QStringLiteral("INSERT INTO Classes (ClassID, ClassName) VALUES (4, 'export'), (0, 'Imported')"));
    const SystemClassIds ids = LoadClassIDs(db());
    EXPECT_EQ(ids.exportId, 4);
    EXPECT_EQ(ids.previouslyExportedId, 5);
    EXPECT_EQ(ids.importedId, 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Classes")), 4);
    // GetClassID also matches the upper-case name, finding the newly made row 5.
    EXPECT_EQ(GetClassID(db(), QStringLiteral("PREVIOUSLY EXPORTED")), 5);
}

}  // namespace
}  // namespace orv::test
