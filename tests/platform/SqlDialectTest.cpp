// The SQLite dialect on real database files: quoted identifiers, declared
// types, the catalogue and the two table changes of the schema upgrade.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/SqliteDialect.h"

using namespace orv;

namespace {

// Each test gets a fresh database file in its own temporary folder. d is declared after db, so the
// dialect reference binds to an object already built.
struct DialectFixture : ::testing::Test {
    QTemporaryDir dir;
    Database db;
    const SqlDialect& d = db.dialect();
    QString file() const { return dir.path() + "/d.mdb"; }
    // Create mode makes the file. reopen opens it again without that mode, so checks after reopen
    // read what the file holds.
    void SetUp() override { db.open(file(), Database::Open::Create); }
    void reopen() {
        db.close();
        db.open(file());
    }
    QStringList columnNames(const QString& table) const {
        QStringList names;
        for (const CatalogColumn& c : d.columns(table)) names << c.name;
        return names;
    }
};

}  // namespace

TEST_F(DialectFixture, QuotedIdentifiersStandForThemselvesInRealStatements) {
    // The names cover a SQL keyword, embedded and doubled quotes, a lone quote and a blank, each
    // of which breaks unquoted SQL.
    const char* names[] = {"Group", "Na\"me", "\"", "two words", "x\"\"y", "Desc"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const QString name = QString::fromUtf8(n);
        // The table name gains a blank too, so it has to be quoted as well.
        const QString table = "t " + name;
        const QString q = d.quoteIdent(name);
        db.exec(QString("CREATE TABLE %1 (%2 TEXT, other TEXT)").arg(d.quoteIdent(table), q));
        // The value is bound, not spliced in, so the select below tests only whether the quoted
        // name reaches the right column.
        db.exec(QString("INSERT INTO %1 (%2, other) VALUES (?, 'x')").arg(d.quoteIdent(table), q), {name});
        EXPECT_EQ(db.scalar(QString("SELECT %1 FROM %2 WHERE other = 'x'").arg(q, d.quoteIdent(table))).toString(),
                  name);
        EXPECT_TRUE(d.hasTable(table));
        EXPECT_EQ(columnNames(table), (QStringList{name, "other"}));
    }
    // Nothing else was made on the way.
    EXPECT_EQ(d.tables().size(), std::size(names));
}

TEST_F(DialectFixture, ColumnTypesFollowKindWidthAndCollation) {
    struct Case {
        const char* column;
        ColumnKind kind;
        int width;
        Collation collation;
        const char* declared;    // as the catalogue gives it back
        bool ignoresCase;        // 'abc' = 'ABC'
        bool keepsText;          // '007' reads back as text, not the number 7
    };
    const Case cases[] = {
        {"code", ColumnKind::Text, 20, Collation::NoCase, "VARCHAR(20)", true, true},
        {"remark", ColumnKind::Text, 0, Collation::NoCase, "TEXT", true, true},
        {"exact", ColumnKind::Text, 5, Collation::Binary, "VARCHAR(5)", false, true},
        {"notes", ColumnKind::LongText, 0, Collation::NoCase, "TEXT", true, true},
        {"pages", ColumnKind::Whole, 0, Collation::NoCase, "INTEGER", false, false},
        {"classid", ColumnKind::Small, 0, Collation::NoCase, "INTEGER", false, false},
        {"paid", ColumnKind::Money, 0, Collation::NoCase, "INTEGER", false, false},
        {"charged", ColumnKind::YesNo, 0, Collation::NoCase, "INTEGER", false, false},
        {"recdate", ColumnKind::Date, 0, Collation::NoCase, "TEXT", false, true},
        {"rectime", ColumnKind::Time, 0, Collation::NoCase, "TEXT", false, true},
        {"received", ColumnKind::DateTime, 0, Collation::NoCase, "TEXT", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString table = QString("t_") + c.column;
        // columnType gives the declared type for a kind, width and collation. The catalogue
        // returns only the type, so collation is tested by comparing values.
        db.exec(QString("CREATE TABLE %1 (v %2)").arg(table, d.columnType(c.kind, c.width, c.collation)));
        EXPECT_EQ(d.declaredType(table, "v"), c.declared);
        // '007' is the second row. In an INTEGER column SQLite's type affinity turns it into the
        // number 7, while text columns keep it as text, as typeof shows.
        db.exec(QString("INSERT INTO %1 (v) VALUES ('abc'), ('007')").arg(table));
        // Only text kinds declared NOCASE find 'abc' when asked for 'ABC'; date and time columns
        // store text but compare it exactly.
        EXPECT_EQ(db.scalar(QString("SELECT count(*) FROM %1 WHERE v = 'ABC'").arg(table)).toInt(),
                  c.ignoresCase ? 1 : 0);
        EXPECT_EQ(db.scalar(QString("SELECT typeof(v) FROM %1 WHERE rowid = 2").arg(table)).toString(),
                  c.keepsText ? "text" : "integer");
    }
    // A width is declared, not enforced.
    db.exec("INSERT INTO t_code (v) VALUES (?)", {QString(30, 'x')});
    EXPECT_EQ(db.scalar("SELECT length(v) FROM t_code WHERE rowid = 3").toInt(), 30);
}

TEST_F(DialectFixture, AddColumnOnARealFile) {
    db.exec("CREATE TABLE Department (Department TEXT COLLATE NOCASE)");
    db.exec("INSERT INTO Department VALUES ('RECORDER')");
    // The table is named in another case and still found. The new column comes last, and the
    // existing row holds NULL in it.
    d.addColumn("DEPARTMENT", "ExportToNDRIN", d.columnType(ColumnKind::Text, 3));
    reopen();
    EXPECT_EQ(columnNames("Department"), (QStringList{"Department", "ExportToNDRIN"}));
    // Column lookups ignore case, so exporttondrin finds ExportToNDRIN.
    EXPECT_EQ(d.declaredType("Department", "exporttondrin"), "VARCHAR(3)");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Department WHERE ExportToNDRIN IS NULL").toInt(), 1);

    // Adding the same column again, even in another case, must throw AlreadyExists.
    try {
        d.addColumn("Department", "exporttondrin", d.columnType(ColumnKind::Text, 3));
        FAIL() << "a column was added twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::AlreadyExists);
    }
    try {
        d.addColumn("CDDrive", "FullName", d.columnType(ColumnKind::Text, 50));
        FAIL() << "a column was added to a missing table";
    } catch (const DbError& e) {
        // A missing table gives some other error kind, and its description names the table.
        EXPECT_NE(e.kind(), DbError::Kind::AlreadyExists);
        EXPECT_TRUE(e.description().contains("CDDrive")) << e.description().toStdString();
    }
}

TEST_F(DialectFixture, WideningKeepsRowsRowidsOrderCollationsIndexesAndTriggers) {
    // The table holds what a rebuild could lose: a quoted name with a blank, NOT NULL with a
    // default, explicit BINARY and NOCASE collations, a column with none, a unique index and a
    // trigger.
    db.exec("CREATE TABLE \"Party List\" (RNumber VARCHAR(20) COLLATE NOCASE, Name VARCHAR(50) NOT NULL DEFAULT '', "
            "Exact VARCHAR(4) COLLATE BINARY, Bare VARCHAR(4), Sort INTEGER)");
    db.exec("CREATE UNIQUE INDEX ux_party ON \"Party List\"(RNumber, Sort)");
    db.exec("CREATE TABLE seen (Name TEXT)");
    db.exec("CREATE TRIGGER party_seen AFTER INSERT ON \"Party List\" BEGIN INSERT INTO seen VALUES (NEW.Name); END");
    // Rows go in with rowids 9 then 4, out of order. The first row's 50-character name fills the
    // old width.
    db.exec("INSERT INTO \"Party List\" (rowid, RNumber, Name, Exact, Bare, Sort) VALUES (9, 'a1', ?, 'ab', 'ab', 1)",
            {QString(50, 'N')});
    db.exec("INSERT INTO \"Party List\" (rowid, RNumber, Name, Exact, Bare, Sort) VALUES (4, 'a2', 'smith', 'cd', 'cd', 2)");
    // Clearing seen here means any row it holds later came from an insert after widening, which
    // proves the trigger survived.
    db.exec("DELETE FROM seen");
    const QStringList order = columnNames("Party List");

    // Table and column are named in other cases, so widenColumn must match names without regard to
    // case.
    d.widenColumn("party list", "name", 70);
    d.widenColumn("Party List", "Exact", 5);
    d.widenColumn("Party List", "Bare", 5);
    reopen();

    EXPECT_EQ(columnNames("Party List"), order);
    EXPECT_EQ(d.declaredType("Party List", "Name"), "VARCHAR(70)");
    EXPECT_EQ(d.declaredType("Party List", "Exact"), "VARCHAR(5)");
    const QList<CatalogColumn> cols = d.columns("Party List");
    EXPECT_TRUE(cols[1].notNull);
    EXPECT_EQ(cols[1].defaultValue.toString(), "''");
    // A column keeps its own collation; one that had none now compares as every text column does.
    EXPECT_EQ(cols[2].collation, "BINARY");
    EXPECT_EQ(cols[3].collation, "NOCASE");
    // Exact kept BINARY, so 'AB' finds nothing; Bare took NOCASE, so it finds 'ab'.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM \"Party List\" WHERE Exact = 'AB'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM \"Party List\" WHERE Bare = 'AB'").toInt(), 1);

    // Rowids 4 and 9 survive unchanged, so anything keyed on rowid still points at the same rows.
    const Rows rows = db.select("SELECT rowid, RNumber, Name FROM \"Party List\" ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toInt(), 4);
    EXPECT_EQ(text(rows[0], "Name"), "smith");
    EXPECT_EQ(rows[1].value(0).toInt(), 9);
    EXPECT_EQ(text(rows[1], "Name"), QString(50, 'N'));

    const QList<CatalogIndex> indexes = d.indexes("Party List");
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(indexes[0].name, "ux_party");
    EXPECT_TRUE(indexes[0].unique);
    EXPECT_EQ(indexes[0].columns, (QStringList{"RNumber", "Sort"}));
    // RNumber is NOCASE, so 'A2' with Sort 2 collides with 'a2', 2 in the rebuilt unique index.
    EXPECT_THROW(db.exec("INSERT INTO \"Party List\" (RNumber, Name, Sort) VALUES ('A2', 'x', 2)"), DbError);
    db.exec("INSERT INTO \"Party List\" (RNumber, Name, Sort) VALUES ('a3', 'jones', 3)");
    EXPECT_EQ(db.scalar("SELECT Name FROM seen").toString(), "jones");

    // No table whose name starts with orv_rebuild may be left, and the file must pass SQLite's
    // integrity check.
    for (const CatalogTable& t : d.tables()) EXPECT_FALSE(t.name.startsWith("orv_rebuild")) << t.name.toStdString();
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(DialectFixture, WideningATableWithoutRowidsAndRefusingWhatIsMissing) {
    // A WITHOUT ROWID table has no rowids to carry over, and its rebuilt text must keep that
    // clause.
    db.exec("CREATE TABLE codes (Code VARCHAR(4) PRIMARY KEY, Label TEXT) WITHOUT ROWID");
    db.exec("INSERT INTO codes VALUES ('WD', 'Warranty deed')");
    d.widenColumn("codes", "Code", 8);
    reopen();
    EXPECT_EQ(d.declaredType("codes", "Code"), "VARCHAR(8)");
    EXPECT_TRUE(d.createText("codes").contains("WITHOUT ROWID"));
    // Code had no collation, so after widening it compares as NOCASE and 'wd' finds 'WD'.
    EXPECT_EQ(db.scalar("SELECT Label FROM codes WHERE Code = 'wd'").toString(), "Warranty deed");

    try {
        // A missing column or table throws a DbError that names it. The table count afterwards
        // shows that nothing was made or left behind on the way.
        d.widenColumn("codes", "Missing", 8);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("Missing")) << e.description().toStdString();
    }
    try {
        d.widenColumn("TRS", "Twp", 5);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("TRS")) << e.description().toStdString();
    }
    EXPECT_EQ(d.tables().size(), 1);
}

TEST_F(DialectFixture, CatalogueKnowsTablesViewsAndSystemTables) {
    // AUTOINCREMENT makes SQLite create sqlite_sequence, which the catalogue lists as a system
    // table.
    db.exec("CREATE TABLE fees (id INTEGER PRIMARY KEY AUTOINCREMENT, Amount INTEGER)");
    db.exec("CREATE VIEW fee_list AS SELECT Amount FROM fees");
    db.exec("INSERT INTO fees (Amount) VALUES (1)");
    QStringList seen;
    for (const CatalogTable& t : d.tables())
        seen << t.name + (t.type == CatalogTable::Type::View     ? " view"
                          : t.type == CatalogTable::Type::System ? " system"
                                                                 : " table");
    EXPECT_EQ(seen, (QStringList{"fees table", "sqlite_sequence system", "fee_list view"}));
    EXPECT_TRUE(d.hasTable("FEES"));
    EXPECT_FALSE(d.hasTable("fee_list"));   // a view is no table
    // hasColumn accepts views and ignores the case of the column name.
    EXPECT_TRUE(d.hasColumn("fee_list", "amount"));
    EXPECT_FALSE(d.hasColumn("fees", "missing"));
    // A missing table gives empty results, not errors.
    EXPECT_TRUE(d.columns("missing").isEmpty());
    EXPECT_EQ(d.createText("missing"), "");
    EXPECT_TRUE(d.columns("fees")[0].primaryKey);
}

TEST(TableSql, TableTextsAreTakenApartAndRetyped) {
    const QString sql = "CREATE TABLE \"A b\" (\"Na\"\"me\" VARCHAR(50) COLLATE NOCASE, [x] NUMERIC(10, 2) NOT NULL "
                        "DEFAULT (1,2), y TEXT, CONSTRAINT pk PRIMARY KEY (x))";
    // items splits the text between the outer parentheses at top-level commas only. The commas
    // inside NUMERIC(10, 2) and DEFAULT (1,2) do not split, so three columns and one constraint
    // make four items.
    const QStringList items = TableSql::items(sql);
    ASSERT_EQ(items.size(), 4);
    // columnName strips double quotes, undoubling "" inside them, and square brackets. A table
    // constraint yields no column name.
    EXPECT_EQ(TableSql::columnName(items[0]), "Na\"me");
    EXPECT_EQ(TableSql::columnName(items[1]), "x");
    EXPECT_EQ(TableSql::columnName(items[3]), "");
    EXPECT_EQ(TableSql::collation(items[0]), "NOCASE");
    EXPECT_EQ(TableSql::collation(items[2]), "");
    // withType swaps only the type. It keeps the name as it was quoted and everything after the
    // type, such as COLLATE, NOT NULL and DEFAULT.
    EXPECT_EQ(TableSql::withType(items[0], "VARCHAR(70)"), "\"Na\"\"me\" VARCHAR(70) COLLATE NOCASE");
    EXPECT_EQ(TableSql::withType(items[1], "REAL"), "[x] REAL NOT NULL DEFAULT (1,2)");
    // A column without a collation gets none added.
    EXPECT_EQ(TableSql::withType(items[2], "VARCHAR(5)"), "y VARCHAR(5)");
}
