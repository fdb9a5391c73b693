/*
 * Tests UpgradeDatabase and its steps 8.1 to 8.16 on main databases rebuilt at the oldest schema.
 * The helpers read the schema back: stepsDone tells which steps ran from the column types, columns
 * and tables each step changes, and versionRows lists the DBVERSION rows in the order they were
 * inserted. The tests cover how the stored version picks the question, the dump file and the
 * steps. They also cover how a failing step rolls back only itself, how widening a table keeps its
 * rows and attached objects, and how an old database gets the model's indexes. Further tests check
 * how RequireCurrentSchema refuses other versions for batch runs, and the progress window.
 */
#include <QProgressBar>
#include <QLabel>
#include <gtest/gtest.h>

#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "core/Startup.h"
#include "core/frmUpdateDBProgress.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::sqlText;
using orv::test::TestRun;

namespace {

// Replaces the run's main database with one at the oldest schema; a
// version given adds its DBVERSION row.
void makeOldest(TestRun& t, std::optional<QString> version) {
    // Closing before removing, then opening with Create, gives an empty file for the oldest
    // schema. std::nullopt adds no DBVERSION row, while an empty string adds a row with an empty
    // value; the first test treats these as two cases.
    const QString file = t.db().fileName();
    t.db().close();
    QFile::remove(file);
    t.db().open(file, Database::Open::Create);
    Schema::createOldestMainDatabase(t.db());
    if (version) t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('DBVERSION', ?)", {*version});
}

// The type as declared in the catalogue, such as "VARCHAR(70)", so a widening is seen by its
// declared width.
QString declaredType(Database& db, const QString& table, const QString& column) {
    return db.dialect().declaredType(table, column);
}

// Ordered by rowid, so every DBVERSION row shows in insert order. The "" and "7.5" cases of the
// first test end with two rows, both "8.16".
QStringList versionRows(Database& db) {
    QStringList out;
    for (const Row& r : db.select("SELECT OptVal FROM options WHERE OptDesc = 'DBVERSION' ORDER BY rowid"))
        out << text(r, "OptVal");
    return out;
}

// Which steps have left their mark on the schema.
QStringList stepsDone(Database& db) {
    // Each step is known by the schema changes it makes. 8.15 needs all three of its marks and
    // 8.16 both of its marks, so a step whose work was partly rolled back is not counted. The list
    // follows the order of kAllSteps, so it compares directly with slices of it.
    QStringList done;
    if (declaredType(db, "grantor", "Name") == "VARCHAR(70)") done << "8.1";
    if (declaredType(db, "document", "FileNo") == "VARCHAR(15)") done << "8.11";
    if (db.dialect().hasColumn("Department", "ExportToNDRIN")) done << "8.12";
    if (db.dialect().hasTable("Classes") && db.dialect().hasTable("DocumentClasses")) done << "8.13";
    if (declaredType(db, "location", "Legal") == "VARCHAR(75)") done << "8.14";
    if (declaredType(db, "Pref", "Prefval1") == "VARCHAR(200)" && db.dialect().hasColumn("document", "DocCreator") &&
        db.dialect().hasColumn("cddrive", "FullName"))
        done << "8.15";
    if (declaredType(db, "TRS", "Twp") == "VARCHAR(5)" && declaredType(db, "location", "Rge") == "VARCHAR(5)")
        done << "8.16";
    return done;
}

// The steps in the order they run; mid(1) gives every step after 8.1.
const QStringList kAllSteps = {"8.1", "8.11", "8.12", "8.13", "8.14", "8.15", "8.16"};

}  // namespace

TEST(Upgrade, StoredVersionDecidesQuestionDumpAndSteps) {
    struct Case {
        std::optional<QString> stored;   // nullopt: no DBVERSION row
        bool asks;
        bool dumps;
        QStringList steps;
        QStringList finalRows;
    };
    // Steps that run when the stored version is 8.1 or between 8.1 and 8.11.
    const QStringList from811 = kAllSteps.mid(1);
    // No row, an empty value or 7.5 ask, write data/dbdump.bin and run every step. From 8.1 on
    // there is no dump, and only steps after the stored version run. Even with 8.1 stored, the
    // oldest schema's grantor is not widened, so 8.1 is missing from stepsDone. " 8.13 " is
    // trimmed. 8.16 asks nothing.
    const Case cases[] = {
        {std::nullopt, true, true, kAllSteps, {"8.16"}},
        {QString(""), true, true, kAllSteps, {"8.16", "8.16"}},
        {QString("7.5"), true, true, kAllSteps, {"8.16", "8.16"}},
        {QString("8.1"), true, false, from811, {"8.16"}},
        {QString("8.10"), true, false, from811, {"8.16"}},
        {QString("8.13"), true, false, {"8.14", "8.15", "8.16"}, {"8.16"}},
        {QString(" 8.13 "), true, false, {"8.14", "8.15", "8.16"}, {"8.16"}},
        {QString("8.16"), false, false, {}, {"8.16"}},
        // Versions compare by their parts as numbers: 8.2 and 8.9 come after
        // 8.1 and before 8.11.
        {QString("8.2"), true, false, from811, {"8.16"}},
        {QString("8.9"), true, false, from811, {"8.16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? '"' + c.stored->toStdString() + '"' : "(no row)");
        TestRun t;
        makeOldest(t, c.stored);
        // A Yes is queued only when a question is expected; for 8.16 the zero message count shows
        // nothing was asked.
        if (c.asks) t.dialogs().answer(MsgResult::Yes);
        EXPECT_TRUE(UpgradeDatabase());

        const auto msgs = t.dialogs().messages();
        ASSERT_EQ(msgs.size(), c.asks ? 2 : 0);
        if (c.asks) {
            EXPECT_EQ(msgs[0].title, "Database Upgrade");
            EXPECT_EQ(msgs[0].icon, MsgIcon::Information);
            EXPECT_EQ(msgs[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(msgs[0].text, UpgradeQuestionText());
            EXPECT_EQ(msgs[1].title, "Upgrade Complete");
            EXPECT_EQ(msgs[1].text, "The database upgrade was successfully completed.");
            EXPECT_EQ(msgs[1].icon, MsgIcon::Information);
        }
        EXPECT_EQ(QFileInfo::exists(t.path("data/dbdump.bin")), c.dumps);
        EXPECT_EQ(stepsDone(t.db()), c.steps);
        EXPECT_EQ(versionRows(t.db()), c.finalRows);
        // After success the progress window is unloaded and no transaction is left open.
        EXPECT_EQ(t.ctx().forms.find<frmUpdateDBProgress>(), nullptr) << "progress window left open";
        EXPECT_FALSE(t.db().inTransaction());
    }
}

// A run that may not upgrade (a batch) goes on only at the program's own
// version; any other is refused with both versions named, nothing written.
TEST(Upgrade, ABatchAcceptsOnlyTheProgramsVersionAndNamesBoth) {
    TestRun t;
    struct Case {
        std::optional<QString> stored;   // nullopt: no DBVERSION row
        const char* refusal;             // nullptr: accepted
    };
    // The ending used when the stored version is older than 8.16 or missing; `newer` is used when
    // it compares above 8.16.
    const QString older = "; this program needs version 8.16. The database was left as it is: a workstation's "
                          "start upgrades it, after asking.";
    const QString newer = "; this program knows databases up to version 8.16. The database was left as it is.";
    const Case cases[] = {
        {"8.16", nullptr},
        {" 8.16 ", nullptr},
        {"8.15", "This database is version 8.15"},
        {"8.9", "This database is version 8.9"},
        {"", "This database has no version (it is older than 8.1)"},
        {std::nullopt, "This database has no version (it is older than 8.1)"},
        {"8.16.1", "This database is version 8.16.1"},
        {"99.0", "This database is version 99.0"},
        {"10.0", "This database is version 10.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(no row)").toStdString());
        // Each case starts with at most one DBVERSION row, its own.
        t.db().exec("DELETE FROM options WHERE OptDesc = 'DBVERSION'");
        if (c.stored) t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('DBVERSION', ?)", {*c.stored});
        // A text snapshot of every option row, compared after a refusal to show nothing was
        // written.
        const QString before = sqlText(t.db(), "SELECT group_concat(OptDesc || '=' || OptVal, ',') FROM options");
        if (!c.refusal) {
            EXPECT_NO_THROW(RequireCurrentSchema(t.db()));
            continue;
        }
        try {
            RequireCurrentSchema(t.db());
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            // Every refusal is a DbError numbered 3343. The description starts with the case's
            // text and ends with the older or newer ending.
            EXPECT_EQ(e.number(), 3343);
            // A missing row never counts as newer; "8.16.1", "10.0" and "99.0" do.
            const bool isNewer = c.stored && CompareVersions(*c.stored, "8.16") > 0;
            EXPECT_EQ(e.description(), c.refusal + (isNewer ? newer : older));
        }
        EXPECT_EQ(sqlText(t.db(), "SELECT group_concat(OptDesc || '=' || OptVal, ',') FROM options"), before);
        EXPECT_FALSE(t.db().inTransaction());
    }
}

TEST(Upgrade, QuestionTextNamesTheProgramVersion) {
    // Compared whole, including the CR LF pairs between paragraphs and the two spaces after some
    // sentences.
    EXPECT_EQ(UpgradeQuestionText(),
              "Orvandel 8.1 requires changes to your database in order to support new features.\r\n\r\n"
              "This process may take a few minutes to complete.  The upgrade is safe and automatic, however, "
              "you may want to perform a backup prior to running this upgrade.\r\n\r\n"
              "Please make sure all users are disconnected from the database before continuing.  Would you like "
              "to perform the upgrade now?");
}

// Answering No makes UpgradeDatabase return false after the single question, with no step run, the
// one DBVERSION row kept and no dump written.
TEST(Upgrade, DeclinedLeavesTheDatabaseUntouched) {
    TestRun t;
    makeOldest(t, QString("8.1"));
    t.dialogs().answer(MsgResult::No);
    EXPECT_FALSE(UpgradeDatabase());
    EXPECT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_TRUE(stepsDone(t.db()).isEmpty());
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.1"});
    EXPECT_FALSE(QFileInfo::exists(t.path("data/dbdump.bin")));
}

// The rows are inserted with rowids out of order (7, then 3), and one name fills the old
// 50-character width. After widening to VARCHAR(70), the test checks that column order, rowids,
// values, case-insensitive comparison, the office's index, trigger and view, and the file's
// integrity all survive.
TEST(Upgrade, WideningKeepsRowsRowidsColumnOrderIndexesTriggersAndViews) {
    TestRun t;
    makeOldest(t, std::nullopt);
    Database& db = t.db();
    const QString longName = QString("N").repeated(50);
    db.exec("INSERT INTO grantor (rowid, RNumber, Name, Sort) VALUES (7, '2026-1', ?, 1)", {longName});
    db.exec("INSERT INTO grantor (rowid, RNumber, Name, Sort) VALUES (3, '2026-2', 'smith', 2)");
    // The office's own objects on the table: an index, a trigger, a view.
    db.exec("CREATE INDEX office_grantor_sort ON grantor(Sort)");
    db.exec("CREATE TABLE grantor_log (Name TEXT)");
    db.exec("CREATE TRIGGER grantor_logged AFTER INSERT ON grantor BEGIN INSERT INTO grantor_log VALUES (NEW.Name); END");
    db.exec("CREATE VIEW grantor_names AS SELECT Name FROM grantor");
    // Names in catalogue order, compared before and after to show the column order is kept.
    const auto columnNames = [&] {
        QStringList names;
        for (const CatalogColumn& c : db.dialect().columns("grantor")) names << c.name;
        return names;
    };
    const QStringList before = columnNames();

    t.dialogs().answer(MsgResult::Yes);
    ASSERT_TRUE(UpgradeDatabase());

    EXPECT_EQ(columnNames(), before);
    EXPECT_EQ(declaredType(db, "grantor", "Name"), "VARCHAR(70)");
    const Rows rows = db.select("SELECT rowid, RNumber, Name, Sort FROM grantor ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toInt(), 3);
    EXPECT_EQ(text(rows[0], "Name"), "smith");
    EXPECT_EQ(rows[1].value(0).toInt(), 7);
    EXPECT_EQ(text(rows[1], "Name"), longName);
    // Still compared without regard to case, still indexed, triggered and seen by the view.
    EXPECT_EQ(orv::test::sqlText(db, "SELECT RNumber FROM grantor WHERE Name = 'SMITH'"), "2026-2");
    QStringList indexes;
    for (const CatalogIndex& ix : db.dialect().indexes("grantor")) indexes << ix.name;
    EXPECT_TRUE(indexes.contains("office_grantor_sort")) << indexes.join(", ").toStdString();
    // A new insert after the upgrade proves the trigger is still attached: the log gets "jones",
    // and the view now counts the two old rows plus this one.
    db.exec("INSERT INTO grantor (RNumber, Name) VALUES ('2026-3', 'jones')");
    EXPECT_EQ(orv::test::sqlText(db, "SELECT Name FROM grantor_log"), "jones");
    EXPECT_EQ(orv::test::sqlText(db, "SELECT count(*) FROM grantor_names"), "3");
    // No table whose name starts with orv_rebuild is left behind by the upgrade.
    for (const CatalogTable& table : db.dialect().tables())
        EXPECT_FALSE(table.name.startsWith("orv_rebuild")) << table.name.toStdString();
    EXPECT_EQ(orv::test::sqlText(db, "PRAGMA integrity_check"), "ok");
}

// An upgrade from no version gives every table and column of Schema::mainTables. Every text column
// with a positive width is declared as VARCHAR of that width.
TEST(Upgrade, UpgradedDatabaseHasTheCurrentSchema) {
    TestRun t;
    makeOldest(t, std::nullopt);
    t.dialogs().answer(MsgResult::Yes);
    ASSERT_TRUE(UpgradeDatabase());
    for (const Schema::Table& table : Schema::mainTables()) {
        SCOPED_TRACE(table.name.toStdString());
        ASSERT_TRUE(t.db().dialect().hasTable(table.name));
        for (const Schema::Column& c : table.columns) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_TRUE(t.db().dialect().hasColumn(table.name, c.name));
            if (c.kind == Schema::Kind::Text && c.width > 0) {
                EXPECT_EQ(declaredType(t.db(), table.name, c.name), QString("VARCHAR(%1)").arg(c.width));
            }
        }
    }
}

// A step run again over a finished upgrade returns true and changes no schema, but still rewrites
// DBVERSION to its own number. This is why 8.15, then 8.13, then 8.16 are read back as single
// rows.
TEST(Upgrade, AStepRunTwiceSkipsWhatIsDoneAndShowsItOnlyInDebugMode) {
    TestRun t;
    makeOldest(t, std::nullopt);
    t.dialogs().answer(MsgResult::Yes);
    ASSERT_TRUE(UpgradeDatabase());
    t.dialogs().clear();

    EXPECT_TRUE(UpgradeTo815());   // both added columns exist: refused, skipped silently
    EXPECT_TRUE(t.dialogs().records().isEmpty());
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.15"});

    // In debug mode each skipped part is shown as one plain OK message, first Classes and then
    // DocumentClasses.
    t.ctx().bDebug = true;
    EXPECT_TRUE(UpgradeTo813());
    const auto msgs = t.dialogs().messages();
    ASSERT_EQ(msgs.size(), 2);
    for (const Message& m : msgs) {
        EXPECT_EQ(m.title, "Orvandel");
        EXPECT_EQ(m.icon, MsgIcon::None);
        EXPECT_EQ(m.buttons, MsgButtons::OK);
        EXPECT_TRUE(m.text.contains("already exists")) << m.text.toStdString();
    }
    EXPECT_TRUE(msgs[0].text.contains("Classes"));
    EXPECT_TRUE(msgs[1].text.contains("DocumentClasses"));
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.13"});
    EXPECT_TRUE(UpgradeTo816());
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.16"});
    EXPECT_EQ(stepsDone(t.db()), kAllSteps);
}

// The stored version is 8.12 and cddrive is dropped. Steps 8.13 and 8.14 commit, then 8.15 fails
// on cddrive with an error that is not AlreadyExists, so it is not silently skipped. The Pref
// widening and DocCreator column of 8.15 are rolled back, DBVERSION stays 8.14, and no completion
// message follows. The progress window stays up at "Updating User Table", 8 of 10.
TEST(Upgrade, AFailingStepRollsBackOnlyItselfAndLeavesItsWindowUp) {
    TestRun t;
    makeOldest(t, QString("8.12"));
    t.db().exec("DROP TABLE cddrive");
    t.dialogs().answer(MsgResult::Yes);
    try {
        UpgradeDatabase();
        FAIL() << "the failing step was not reported";
    } catch (const DbError& e) {
        EXPECT_NE(e.kind(), DbError::Kind::AlreadyExists);
        EXPECT_TRUE(e.description().contains("CDDrive")) << e.description().toStdString();
    }
    // 8.13 and 8.14 stay committed; 8.15's first two statements are rolled back with it.
    EXPECT_EQ(stepsDone(t.db()), (QStringList{"8.13", "8.14"}));
    EXPECT_EQ(declaredType(t.db(), "Pref", "Prefval1"), "VARCHAR(50)");
    EXPECT_FALSE(t.db().dialect().hasColumn("document", "DocCreator"));
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.14"});
    EXPECT_FALSE(t.db().inTransaction());
    EXPECT_EQ(t.dialogs().messages().size(), 1) << "no completion message after a failure";
    auto* progress = t.ctx().forms.find<frmUpdateDBProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), "Database Update Progress");
    EXPECT_EQ(progress->findChild<QLabel*>("lblStatus")->text(), "Updating User Table");
    auto* bar = progress->findChild<QProgressBar*>("pbrStatus");
    EXPECT_EQ(bar->value(), 8);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->minimum(), 0);

    // The next start offers the upgrade again and runs only what is still due.
    t.ctx().forms.unload<frmUpdateDBProgress>();
    // Recreates cddrive with its oldest definition, so step 8.15 can add its column on the next
    // try.
    t.db().exec(Schema::createStatement(t.db().dialect(), *Schema::findTable("cddrive"), Schema::kOldestVersion));
    t.dialogs().answer(MsgResult::Yes);
    EXPECT_TRUE(UpgradeDatabase());
    EXPECT_EQ(stepsDone(t.db()), (QStringList{"8.13", "8.14", "8.15", "8.16"}));
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.16"});
}

// The trigger fires only when OptVal becomes '8.16', so 8.15's version row passes and 8.16's is
// refused. RAISE(ROLLBACK) ends 8.16's transaction inside SQLite. The reported description is the
// trigger's own message, Twp stays VARCHAR(4), and no transaction is left open.
TEST(Upgrade, AStepThatTheDatabaseEndsItselfReportsItsOwnError) {
    TestRun t;
    makeOldest(t, QString("8.14"));
    // A rule of the office's database refuses the step's version row and
    // ends the step's transaction on its own.
    t.db().exec("CREATE TRIGGER keep_version BEFORE UPDATE ON options WHEN NEW.OptVal = '8.16' "
                "BEGIN SELECT RAISE(ROLLBACK, 'the version is kept by the archive'); END");
    t.dialogs().answer(MsgResult::Yes);
    try {
        UpgradeDatabase();
        FAIL() << "the failing step was not reported";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), "the version is kept by the archive");
    }
    // Step 8.15 stays committed; 8.16's widening went with its transaction.
    EXPECT_EQ(stepsDone(t.db()), QStringList{"8.15"});
    EXPECT_EQ(declaredType(t.db(), "TRS", "Twp"), "VARCHAR(4)");
    EXPECT_EQ(versionRows(t.db()), QStringList{"8.15"});
    EXPECT_FALSE(t.db().inTransaction());
}

TEST(Upgrade, ProgressWindowShowsEachLineAsTheStepRuns) {
    TestRun t;
    makeOldest(t, QString("8.15"));
    // The window is checked on its own. With UpdateDBSteps set to 10, SetStatus fills lblStatus
    // and SetProgress fills the bar. lblInfo holds a fixed text, and the window has a fixed size
    // of 308 by 119.
    frmUpdateDBProgress w;
    w.UpdateDBSteps = 10;
    w.SetStatus("Updating TRS Table");
    w.SetProgress(3);
    EXPECT_EQ(w.findChild<QLabel*>("lblStatus")->text(), "Updating TRS Table");
    EXPECT_EQ(w.findChild<QProgressBar*>("pbrStatus")->value(), 3);
    EXPECT_EQ(w.findChild<QLabel*>("lblInfo")->text(),
              "Please wait while your database is upgraded to the newest version...");
    EXPECT_EQ(w.size(), QSize(308, 119));
}

namespace {

// Replaces the run's main database with one as an office's old program left
// it: plain tables holding what the steps and the look-ups touch, no index.
void makeOldWithoutIndexes(TestRun& t) {
    // Closing before removing, then opening with Create, gives an empty file. It is filled with
    // plain tables only, and the document and grantor rows mean each index is built over existing
    // data.
    const QString file = t.db().fileName();
    t.db().close();
    QFile::remove(file);
    t.db().open(file, Database::Open::Create);
    for (const char* sql : {
             "CREATE TABLE document (RNumber TEXT, RecDate TEXT, FileNo VARCHAR(10), ReceivedFrom VARCHAR(30), "
             "ReturnTo VARCHAR(30), ReleasedBy TEXT, CustID INTEGER)",
             "CREATE TABLE address (CustID INTEGER, Name VARCHAR(50))",
             "CREATE TABLE receipt (ReceiptNo INTEGER, CustID INTEGER, ReceiptDate TEXT)",
             "CREATE TABLE grantor (RNumber TEXT, Name VARCHAR(50), Kind TEXT)",
             "CREATE TABLE grantee (RNumber TEXT, Name VARCHAR(50), Kind TEXT)",
             "CREATE TABLE Name (Name VARCHAR(50))",
             "CREATE TABLE relateto (RNumber TEXT, RelateToNumber TEXT)",
             "CREATE TABLE location (RNumber TEXT, City TEXT, Subdivision TEXT, Twp VARCHAR(4), Rge VARCHAR(4), Sec TEXT, "
             "Legal VARCHAR(50), Pin TEXT)",
             "CREATE TABLE image (RNumber TEXT, Image TEXT)",
             "CREATE TABLE Department (Department TEXT)",
             "CREATE TABLE TRS (Twp VARCHAR(4), Rge VARCHAR(4), Sec TEXT)",
             "CREATE TABLE options (OptDesc TEXT, OptVal TEXT, OptAmt TEXT)",
             "CREATE TABLE Pref (Pref TEXT, Prefval1 VARCHAR(50))",
             "CREATE TABLE cddrive (UserName TEXT, Password TEXT)",
             "INSERT INTO document (RNumber, RecDate) VALUES ('000001', '2001-02-03'), ('000002', '2001-02-04')",
             "INSERT INTO grantor (RNumber, Name) VALUES ('000001', 'SMITH'), ('000002', 'JONES')",
         })
        t.db().exec(QString::fromLatin1(sql));
}

// How SQLite would carry out a look-up of one value of the column.
// The plan of a look-up by a column, or by a value worked out of columns
// (`quote` false: the expression stands as written).
QString lookUpPlan(Database& db, const QString& table, const QString& column, bool quote = true) {
    // Binds "000001" as the looked-up value and joins the plan's detail lines with "; ". SQLite
    // starts a detail with SEARCH when an index is used and with SCAN when the whole table is
    // read.
    QStringList plan;
    for (const Row& r : db.select(QString("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2 = ?")
                                      .arg(db.dialect().quoteIdent(table),
                                           quote ? db.dialect().quoteIdent(column) : column),
                                  {"000001"}))
        plan << text(r, "detail");
    return plan.join("; ");
}

}  // namespace

TEST(Upgrade, AnOldDatabaseWithoutIndexesGetsEveryIndexOfTheModel) {
    TestRun t;
    makeOldWithoutIndexes(t);
    // Checks the starting point: no table has any index before the upgrade.
    for (const CatalogTable& table : t.db().dialect().tables())
        ASSERT_TRUE(t.db().dialect().indexes(table.name).isEmpty()) << table.name.toStdString();
    t.dialogs().answer(MsgResult::Yes);
    ASSERT_TRUE(UpgradeDatabase());
    EXPECT_EQ(GetDBVersion(), "8.16");

    int checked = 0;
    for (const Schema::Table& table : Schema::mainTables()) {
        const QList<CatalogIndex> present = t.db().dialect().indexes(table.name);
        for (const Schema::Index& ix : table.indexes) {
            SCOPED_TRACE((table.name + ": " + ix.name).toStdString());
            const auto found = std::find_if(present.begin(), present.end(),
                                            [&](const CatalogIndex& p) { return p.name == ix.name; });
            ASSERT_NE(found, present.end());
            EXPECT_EQ(found->unique, ix.unique);
            if (ix.expression) {
                // The catalogue names no column for a worked-out value; the
                // look-up by that value uses the index.
                EXPECT_EQ(found->columns, QStringList{QString()});
                const QString plan = lookUpPlan(t.db(), table.name, ix.expression(t.db().dialect()), false);
                EXPECT_TRUE(plan.contains(ix.name)) << plan.toStdString();
            } else {
                EXPECT_EQ(found->columns, ix.columns);
                const QString plan = lookUpPlan(t.db(), table.name, ix.columns.first());
                // A column index counts as used when its first column's look-up plan starts with
                // SEARCH.
                EXPECT_TRUE(plan.startsWith("SEARCH")) << plan.toStdString();
            }
            ++checked;
        }
    }
    // The number of indexes checked must equal the model's total, 22 here, so a loop that matched
    // nothing cannot pass.
    EXPECT_EQ(checked, 22);
    // The number of a document is now kept unique by the database itself.
    try {
        // '000002' already exists, so the new unique index on RNumber makes this insert fail with
        // a Constraint error.
        t.db().exec("INSERT INTO document (RNumber) VALUES ('000002')");
        FAIL() << "a second document took a number";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Constraint);
    }
}
