/*
 * Tests DumpDatabaseSchema, which writes the main database's tables and views, with their fields
 * and properties, to data/dbdump.bin. freshDatabase swaps the run's main database for an empty
 * file that holds only the given statements, and readDump reads the dump back, returning empty
 * when the file cannot be opened. The tests compare the exact CRLF layout and dump the oldest
 * schema. They also cover a table that cannot be opened, the dump UpgradeDatabase writes before
 * changing anything, and the type name and size shown for each kind of column.
 */
#include <gtest/gtest.h>

#include "core/Schema.h"
#include "core/SchemaDump.h"
#include "core/SchemaUpgrade.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

namespace {

QByteArray readDump(TestRun& t) {
    QFile f(t.path("data/dbdump.bin"));
    // An empty result for a missing file makes later comparisons fail instead of throwing.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// An empty main database holding only the given statements' objects.
void freshDatabase(TestRun& t, const QStringList& statements) {
    // The name is read before close, because the same path is reopened below.
    const QString file = t.db().fileName();
    t.db().close();
    // Removing the file makes Create start empty rather than reopening the demo database.
    QFile::remove(file);
    t.db().open(file, Database::Open::Create);
    for (const QString& s : statements) t.db().exec(s);
}

// Every dump starts with this heading, and each line ends in CRLF.
const char* kHead = "Orvandel Database Definition Dump\r\n\r\n\r\n// Tables\r\n\r\n";

}  // namespace

// Worked mappings: VARCHAR(50) gives VarWChar with size 50, INTEGER PRIMARY KEY gives BigInt 8
// with PRIMARYKEY True, REAL NOT NULL DEFAULT 0 gives Double 8 with NOTNULL True and DEFAULT 0,
// TEXT gives VarWChar 0, BLOB gives LongVarBinary 0, and NUMERIC gives Numeric 0. AUTOINCREMENT
// brings in sqlite_sequence, which is listed as a SYSTEM TABLE, and the view is listed with no
// fields.
TEST(SchemaDump, LayoutOfTablesColumnsAndOtherObjects) {
    TestRun t;
    freshDatabase(t, {
                         "CREATE TABLE \"Name\" (\"Name\" VARCHAR(50) COLLATE NOCASE)",
                         "CREATE TABLE \"Fee List\" (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "Amount REAL NOT NULL DEFAULT 0, Note TEXT, Scan BLOB, Rate NUMERIC)",
                         "CREATE VIEW names AS SELECT \"Name\" FROM \"Name\"",
                         "INSERT INTO \"Fee List\" (Amount) VALUES (1)",
                     });
    DumpDatabaseSchema();
    const QByteArray expected = QByteArray(kHead) +
        "= Name Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: TABLE\r\n"
        "  - Name Field\r\n    Data Type: VarWChar\r\n    Size: 50\r\n    Extended Properties:\r\n"
        "    - BASETABLENAME, 202, Name\r\n    - BASECOLUMNNAME, 202, Name\r\n"
        "    - DECLTYPE, 202, VARCHAR(50)\r\n    - COLLATION, 202, NOCASE\r\n    - NOTNULL, 11, False\r\n"
        "    - DEFAULT, 202, \r\n    - PRIMARYKEY, 11, False\r\n\r\n"
        "\r\n\r\n"
        "= Fee List Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: TABLE\r\n"
        "  - id Field\r\n    Data Type: BigInt\r\n    Size: 8\r\n    Extended Properties:\r\n"
        "    - BASETABLENAME, 202, Fee List\r\n    - BASECOLUMNNAME, 202, id\r\n"
        "    - DECLTYPE, 202, INTEGER\r\n    - COLLATION, 202, \r\n    - NOTNULL, 11, False\r\n"
        "    - DEFAULT, 202, \r\n    - PRIMARYKEY, 11, True\r\n\r\n"
        "  - Amount Field\r\n    Data Type: Double\r\n    Size: 8\r\n    Extended Properties:\r\n"
        "    - BASETABLENAME, 202, Fee List\r\n    - BASECOLUMNNAME, 202, Amount\r\n"
        "    - DECLTYPE, 202, REAL\r\n    - COLLATION, 202, \r\n    - NOTNULL, 11, True\r\n"
        "    - DEFAULT, 202, 0\r\n    - PRIMARYKEY, 11, False\r\n\r\n"
        "  - Note Field\r\n    Data Type: VarWChar\r\n    Size: 0\r\n    Extended Properties:\r\n"
        "    - BASETABLENAME, 202, Fee List\r\n    - BASECOLUMNNAME, 202, Note\r\n"
        "    - DECLTYPE, 202, TEXT\r\n    - COLLATION, 202, \r\n    - NOTNULL, 11, False\r\n"
        "    - DEFAULT, 202, \r\n    - PRIMARYKEY, 11, False\r\n\r\n"
        "  - Scan Field\r\n    Data Type: LongVarBinary\r\n    Size: 0\r\n    Extended Properties:\r\n"
        "    - BASETABLENAME, 202, Fee List\r\n    - BASECOLUMNNAME, 202, Scan\r\n"
        "    - DECLTYPE, 202, BLOB\r\n    - COLLATION, 202, \r\n    - NOTNULL, 11, False\r\n"
        "    - DEFAULT, 202, \r\n    - PRIMARYKEY, 11, False\r\n\r\n"
        "  - Rate Field\r\n    Data Type: Numeric\r\n    Size: 0\r\n    Extended Properties:\r\n"
        "    - BASETABLENAME, 202, Fee List\r\n    - BASECOLUMNNAME, 202, Rate\r\n"
        "    - DECLTYPE, 202, NUMERIC\r\n    - COLLATION, 202, \r\n    - NOTNULL, 11, False\r\n"
        "    - DEFAULT, 202, \r\n    - PRIMARYKEY, 11, False\r\n\r\n"
        "\r\n\r\n"
        "= sqlite_sequence Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: SYSTEM TABLE\r\n\r\n\r\n"
        "= names Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: VIEW\r\n\r\n\r\n";
    // Comparing as std::string makes a mismatch print both texts in full.
    EXPECT_EQ(readDump(t).toStdString(), expected.toStdString());
    // Every newline must belong to a CRLF pair, so a bare LF anywhere fails the test.
    EXPECT_EQ(readDump(t).count('\n'), readDump(t).count("\r\n"));
}

TEST(SchemaDump, OldestSchemaIsDumpedWithItsNarrowColumns) {
    TestRun t;
    freshDatabase(t, {});
    Schema::createOldestMainDatabase(t.db());
    DumpDatabaseSchema();
    const QString dump = QString::fromLocal8Bit(readDump(t));
    ASSERT_TRUE(dump.startsWith(kHead));
    // In the oldest schema, grantor's RNumber is still 20 characters wide.
    EXPECT_TRUE(dump.contains("= grantor Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: TABLE\r\n  - RNumber Field\r\n"
                              "    Data Type: VarWChar\r\n    Size: 20\r\n"));
    EXPECT_TRUE(dump.contains("  - Name Field\r\n    Data Type: VarWChar\r\n    Size: 50\r\n"));
    EXPECT_FALSE(dump.contains("= Classes Table"));
    for (const Schema::Table& table : Schema::mainTables()) {
        SCOPED_TRACE(table.name.toStdString());
        // A table is dumped exactly when it has no since version, that is, when it already exists
        // in the oldest schema.
        EXPECT_EQ(dump.contains("= " + table.name + " Table\r\n"), table.since.isEmpty());
    }
    // The dump reads no rows and leaves no query or transaction open.
    EXPECT_FALSE(t.db().inTransaction());
}

TEST(SchemaDump, ATableThatCannotBeOpenedGetsItsHeadingOnly) {
    TestRun t;
    // A virtual table whose module this program does not have cannot be opened.
    freshDatabase(t, {"CREATE TABLE good (a TEXT)", "PRAGMA writable_schema = ON",
                      "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES "
                      "('table', 'broken', 'broken', 0, 'CREATE VIRTUAL TABLE broken USING nosuchmodule(b)')",
                      "PRAGMA writable_schema = OFF"});
    // The connection is reopened so that it reads the catalog row inserted under writable_schema.
    const QString file = t.db().fileName();
    t.db().close();
    t.db().open(file);
    // Confirms that the broken table really cannot be queried before the dump runs.
    EXPECT_THROW(t.db().select("SELECT * FROM broken"), DbError);
    DumpDatabaseSchema();
    const QString dump = QString::fromLocal8Bit(readDump(t));
    EXPECT_TRUE(dump.contains("= good Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: TABLE\r\n  - a Field\r\n"));
    // The table that cannot be opened comes last and ends right after its Type line, with no Field
    // entries, while the dump still finishes.
    EXPECT_TRUE(dump.endsWith("= broken Table\r\n  Catalog: \r\n  Schema: main\r\n  Type: TABLE\r\n\r\n\r\n"))
        << dump.toStdString();
}

TEST(SchemaDump, WrittenBeforeTheOldestStepReplacingAnOldFileAndNeverStoppingTheUpgrade) {
    struct Case { bool fileIsFolder; };
    // With dbdump.bin as a folder the dump cannot be written, yet the upgrade must still complete.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.fileIsFolder ? "dbdump.bin is a folder" : "an older dbdump.bin");
        TestRun t;
        {
            const QString file = t.db().fileName();
            t.db().close();
            QFile::remove(file);
            t.db().open(file, Database::Open::Create);
            // Rebuilds the main database at the oldest schema so that UpgradeDatabase has every
            // step to run.
            Schema::createOldestMainDatabase(t.db());
        }
        if (c.fileIsFolder) {
            QDir().mkpath(t.path("data/dbdump.bin"));
        } else {
            QFile old(t.path("data/dbdump.bin"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            // The old contents are longer than the new heading, so a file that was not truncated
            // would keep part of them.
            old.write("an earlier dump that is longer than the heading of the new one ...............");
        }
        // Yes is queued as the answer to the dialog that the upgrade shows.
        t.dialogs().answer(MsgResult::Yes);
        EXPECT_TRUE(UpgradeDatabase());
        EXPECT_EQ(GetDBVersion(), "8.16");
        // Both cases expect two messages, including when writing into the folder fails.
        EXPECT_EQ(t.dialogs().messages().size(), 2) << "the dump showed a message";
        if (c.fileIsFolder) {
            EXPECT_TRUE(QFileInfo(t.path("data/dbdump.bin")).isDir());
        } else {
            const QString dump = QString::fromLocal8Bit(readDump(t));
            EXPECT_TRUE(dump.startsWith(kHead));
            EXPECT_FALSE(dump.contains("an earlier dump"));
            // The schema as it stood before the upgrade.
            EXPECT_TRUE(dump.contains("    - DECLTYPE, 202, VARCHAR(50)\r\n"));
            // VARCHAR(50) present and VARCHAR(70) absent show that the dump was taken before any
            // upgrade step ran.
            EXPECT_FALSE(dump.contains("VARCHAR(70)"));
        }
    }
}

TEST(SchemaDump, EachKindOfColumnIsShownWithItsTypeNameAndSize) {
    TestRun t;
    freshDatabase(t, {});
    // The kinds the table model declares, and declared types that other tools write.
    using K = Schema::Kind;
    // Width defaults to 0, which for Text gives a column with no declared length, dumped with Size
    // 0.
    const auto column = [](const char* name, K kind, int width = 0) {
        Schema::Column c;
        c.name = name;
        c.kind = kind;
        c.width = width;
        return c;
    };
    Schema::Table kinds;
    kinds.name = "kinds";
    kinds.columns = {column("Code", K::Text, 20), column("Remark", K::Text),    column("Notes", K::LongText),
                     column("Pages", K::Whole),       column("ClassID", K::Small), column("Paid", K::Money),
                     column("Charged", K::YesNo),     column("RecDate", K::Date),  column("RecTime", K::Time),
                     column("ReceiptDate", K::DateTime)};
    // The model table is created through createStatement with the database's own dialect, so it is
    // declared exactly as the program declares its tables.
    t.db().exec(Schema::createStatement(t.db().dialect(), kinds));
    // Loose has no declared type at all, and NUMERIC(10, 2) carries a precision.
    t.db().exec("CREATE TABLE others (Rate DOUBLE PRECISION, Ratio FLOAT, Amount NUMERIC(10, 2), Born DATE, "
                "Scan BLOB, Loose, Memo CLOB, Big BIGINT)");
    DumpDatabaseSchema();
    const QString dump = QString::fromLocal8Bit(readDump(t));

    struct Case { const char* column; const char* typeName; int size; };
    // Small, Money and YesNo all dump as BigInt 8; Date, Time and DateTime as VarWChar 0; DOUBLE
    // PRECISION and FLOAT as Double 8; NUMERIC(10, 2) as Numeric 10 but DATE as Numeric 0; an
    // undeclared type as LongVarBinary; CLOB as VarWChar.
    const Case cases[] = {
        {"Code", "VarWChar", 20},    {"Remark", "VarWChar", 0},    {"Notes", "VarWChar", 0},
        {"Pages", "BigInt", 8},      {"ClassID", "BigInt", 8},     {"Paid", "BigInt", 8},
        {"Charged", "BigInt", 8},    {"RecDate", "VarWChar", 0},   {"RecTime", "VarWChar", 0},
        {"ReceiptDate", "VarWChar", 0}, {"Rate", "Double", 8},     {"Ratio", "Double", 8},
        {"Amount", "Numeric", 10},   {"Born", "Numeric", 0},       {"Scan", "LongVarBinary", 0},
        {"Loose", "LongVarBinary", 0}, {"Memo", "VarWChar", 0},    {"Big", "BigInt", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_TRUE(dump.contains(QString("  - %1 Field\r\n    Data Type: %2\r\n    Size: %3\r\n")
                                      .arg(c.column, c.typeName)
                                      .arg(c.size)));
    }
    // Text of the model compares without regard to case; the other kinds name no collation.
    EXPECT_TRUE(dump.contains("    - BASECOLUMNNAME, 202, Code\r\n    - DECLTYPE, 202, VARCHAR(20)\r\n"
                              "    - COLLATION, 202, NOCASE\r\n"));
    EXPECT_TRUE(dump.contains("    - BASECOLUMNNAME, 202, Notes\r\n    - DECLTYPE, 202, TEXT\r\n"
                              "    - COLLATION, 202, NOCASE\r\n"));
    EXPECT_TRUE(dump.contains("    - BASECOLUMNNAME, 202, Paid\r\n    - DECLTYPE, 202, INTEGER\r\n"
                              "    - COLLATION, 202, \r\n"));
}
