#include "SchemaUpgrade.h"

#include "RunContext.h"
#include "Schema.h"
#include "SchemaDump.h"
#include "frmUpdateDBProgress.h"

namespace orv {

QString GetDBVersion() {
    for (const Row& r : run().cnData.select(QStringLiteral("SELECT OptDesc, OptVal FROM options ORDER BY rowid")))
        if (text(r, QStringLiteral("OptDesc")).toUpper() == QLatin1String("DBVERSION"))
            return text(r, QStringLiteral("OptVal")).trimmed();
    return {};
}

// ---------------------------------------------------------------------------
// CREATE TABLE texts

namespace TableSql {

namespace {

bool isQuote(QChar c) { return c == '"' || c == '\'' || c == '`' || c == '['; }
QChar closingQuote(QChar c) { return c == '[' ? QChar(']') : c; }

// Index just past the quoted text that starts at i.
qsizetype skipQuoted(const QString& s, qsizetype i) {
    const QChar close = closingQuote(s.at(i));
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s.at(j) != close) continue;
        if (close != ']' && j + 1 < s.size() && s.at(j + 1) == close) {
            ++j;   // a doubled quote stands for itself
            continue;
        }
        return j + 1;
    }
    return s.size();
}

// Index just past the parenthesised text that starts at i.
qsizetype skipParens(const QString& s, qsizetype i) {
    int depth = 0;
    for (qsizetype j = i; j < s.size();) {
        const QChar c = s.at(j);
        if (isQuote(c)) {
            j = skipQuoted(s, j);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return j + 1;
        ++j;
    }
    return s.size();
}

qsizetype skipSpace(const QString& s, qsizetype i) {
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return i;
}

qsizetype wordEnd(const QString& s, qsizetype i) {
    while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == '_')) ++i;
    return i;
}

// Index just past the column name at the start of a definition.
qsizetype nameEnd(const QString& item) {
    const qsizetype i = skipSpace(item, 0);
    if (i < item.size() && isQuote(item.at(i))) return skipQuoted(item, i);
    qsizetype j = i;
    while (j < item.size() && !item.at(j).isSpace()) ++j;
    return j;
}

bool startsConstraint(const QString& word) {
    static const QStringList keys = {"CONSTRAINT", "PRIMARY",    "NOT",       "NULL", "UNIQUE", "CHECK",
                                     "DEFAULT",    "COLLATE",    "REFERENCES", "GENERATED", "AS"};
    return keys.contains(word.toUpper());
}

}  // namespace

QStringList items(const QString& createSql) {
    const qsizetype open = createSql.indexOf('(');
    if (open < 0) return {};
    const qsizetype close = skipParens(createSql, open) - 1;
    QStringList out;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close;) {
        const QChar c = createSql.at(i);
        if (isQuote(c)) {
            i = skipQuoted(createSql, i);
        } else if (c == '(') {
            i = skipParens(createSql, i);
        } else if (c == ',') {
            out << createSql.mid(start, i - start).trimmed();
            start = ++i;
        } else {
            ++i;
        }
    }
    const QString last = createSql.mid(start, close - start).trimmed();
    if (!last.isEmpty()) out << last;
    return out;
}

QString columnName(const QString& item) {
    const qsizetype i = skipSpace(item, 0);
    const qsizetype end = nameEnd(item);
    QString name = item.mid(i, end - i);
    if (name.isEmpty()) return {};
    if (isQuote(name.front())) {
        const QChar q = name.front();
        name = name.mid(1, name.size() - 2);
        if (q != '[') name.replace(QString(2, q), QString(q));
        return name;
    }
    static const QStringList tableConstraints = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    return tableConstraints.contains(name.toUpper()) ? QString() : name;
}

QString collation(const QString& item) {
    for (qsizetype i = nameEnd(item); i < item.size();) {
        const QChar c = item.at(i);
        if (isQuote(c)) {
            i = skipQuoted(item, i);
        } else if (c == '(') {
            i = skipParens(item, i);
        } else if (c.isLetter()) {
            const qsizetype end = wordEnd(item, i);
            if (item.mid(i, end - i).toUpper() == QLatin1String("COLLATE")) {
                const qsizetype from = skipSpace(item, end);
                qsizetype to = from < item.size() && isQuote(item.at(from)) ? skipQuoted(item, from)
                                                                              : wordEnd(item, from);
                QString name = item.mid(from, to - from);
                if (!name.isEmpty() && isQuote(name.front())) name = name.mid(1, name.size() - 2);
                return name;
            }
            i = end;
        } else {
            ++i;
        }
    }
    return {};
}

QString withType(const QString& item, const QString& type) {
    const qsizetype afterName = nameEnd(item);
    qsizetype i = afterName;
    for (;;) {
        const qsizetype j = skipSpace(item, i);
        if (j >= item.size()) break;
        if (item.at(j) == '(') {
            i = skipParens(item, j);
            continue;
        }
        const qsizetype end = wordEnd(item, j);
        if (end == j || startsConstraint(item.mid(j, end - j))) break;
        i = end;
    }
    const QString rest = item.mid(i).trimmed();
    QString out = item.left(afterName).trimmed() + ' ' + type;
    if (!rest.isEmpty()) out += ' ' + rest;
    return out;
}

}  // namespace TableSql

// ---------------------------------------------------------------------------
// The steps

namespace {

QString quoted(const QString& name) { return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"'; }

// One statement of a step, in the form SQLite takes.
struct Statement {
    enum class Op { Widen, AddColumn, CreateTable } op;
    QString table;
    QString column;
    int width = 0;
};

struct Line {
    QString status;   // empty: no status shown
    int progress = 0;
    QList<Statement> statements;
};

struct Step {
    QString version;
    QList<Line> lines;
    QString versionSql;
};

Statement widen(const char* table, const char* column, int width) {
    return {Statement::Op::Widen, QLatin1String(table), QLatin1String(column), width};
}
Statement add(const char* table, const char* column, int width) {
    return {Statement::Op::AddColumn, QLatin1String(table), QLatin1String(column), width};
}
Statement create(const char* table) { return {Statement::Op::CreateTable, QLatin1String(table), {}, 0}; }

QString updateVersion(const char* v) {
    return QStringLiteral("UPDATE Options SET OptVal = '%1' WHERE OptDesc = 'DBVERSION'").arg(QLatin1String(v));
}

const QList<Step>& steps() {
    static const QList<Step> all = {
        {"8.1",
         {{"Update Grantor Table", 3, {widen("Grantor", "Name", 70)}},
          {"Update Grantee Table", 7, {widen("Grantee", "Name", 70)}},
          {"Update Name Table", 8, {widen("Name", "Name", 70)}}},
         "INSERT INTO Options (OptDesc, OptVal) VALUES ('DBVERSION', '8.1')"},
        {"8.11",
         {{"Update FileNo Field", 2, {widen("Document", "FileNo", 15)}},
          {"Update ReceivedFrom Field", 5, {widen("Document", "ReceivedFrom", 50)}},
          {"Update ReturnTo Field", 8, {widen("Document", "ReturnTo", 50)}}},
         updateVersion("8.11")},
        {"8.12", {{"Update Document Table", 5, {add("Department", "ExportToNDRIN", 3)}}}, updateVersion("8.12")},
        {"8.13", {{"Creating Class Tables", 6, {create("Classes"), create("DocumentClasses")}}}, updateVersion("8.13")},
        {"8.14", {{"Updating Location Table", 6, {widen("Location", "Legal", 75)}}}, updateVersion("8.14")},
        {"8.15",
         {{"Updating Preferences Table", 4, {widen("Pref", "Prefval1", 200)}},
          {"Updating Document Table", 6, {add("Document", "DocCreator", 20)}},
          {"Updating User Table", 8, {add("CDDrive", "FullName", 50)}}},
         updateVersion("8.15")},
        {"8.16",
         {{"Updating TRS Table", 3, {widen("TRS", "Twp", 5), widen("TRS", "Rge", 5)}},
          {"Updating Location Table", 6, {widen("Location", "Twp", 5), widen("Location", "Rge", 5)}}},
         updateVersion("8.16")},
    };
    return all;
}

// The table's own name and CREATE text; an error like the engine's own when it is missing.
Row tableEntry(Database& db, const QString& table) {
    const Row r = db.first(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                          "name = ? COLLATE NOCASE"),
                           {table});
    if (r.isEmpty()) throw DbError(1, QStringLiteral("no such table: %1").arg(table));
    return r;
}

// A column is widened by rebuilding its table with the new declared type:
// every row (with its rowid), the column order, the other definitions and
// the table's indexes and triggers are kept.
void widenColumn(Database& db, const QString& table, const QString& column, int width) {
    const Row entry = tableEntry(db, table);
    const QString name = text(entry, QStringLiteral("name"));
    const QString sql = text(entry, QStringLiteral("sql"));
    QStringList items = TableSql::items(sql);
    bool found = false;
    for (QString& item : items) {
        if (TableSql::columnName(item).compare(column, Qt::CaseInsensitive) != 0) continue;
        item = TableSql::withType(item, QStringLiteral("VARCHAR(%1)").arg(width));
        if (TableSql::collation(item).isEmpty()) item += QLatin1String(" COLLATE NOCASE");
        found = true;
        break;
    }
    if (!found) throw DbError(1, QStringLiteral("no such column: %1.%2").arg(name, column));

    QStringList columns;
    for (const Row& c : db.select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {name}))
        columns << quoted(text(c, QStringLiteral("name")));
    const QString tail = sql.mid(sql.lastIndexOf(')') + 1);
    const bool hasRowid = !tail.toUpper().contains(QLatin1String("WITHOUT"));
    QStringList keep;
    for (const Row& r : db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                                 "AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"),
                                  {name}))
        keep << text(r, QStringLiteral("sql"));

    const QString work = QStringLiteral("orv_rebuild_") + name;
    const QString list = columns.join(QStringLiteral(", "));
    const QString rowid = hasRowid ? QStringLiteral("rowid, ") : QString();
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)%3").arg(quoted(work), items.join(QStringLiteral(", ")), tail));
    db.exec(QStringLiteral("INSERT INTO %1 (%2%3) SELECT %2%3 FROM %4").arg(quoted(work), rowid, list, quoted(name)));
    db.exec(QStringLiteral("DROP TABLE %1").arg(quoted(name)));
    // The legacy rename leaves views and triggers that name the table as they stand.
    db.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(work), quoted(name)));
    } catch (...) {
        db.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    db.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString& s : keep) db.exec(s);
}

void addColumn(Database& db, const QString& table, const QString& column, int width) {
    Schema::Column c{column, Schema::Kind::Text, width, {}, 0};
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(quoted(tableEntry(db, table).value(0).toString()), quoted(column), Schema::columnType(c)));
}

void createTable(Database& db, const QString& table) {
    const Schema::Table* t = Schema::findTable(table);
    db.exec(Schema::createStatement(*t));
    if (table == QLatin1String("DocumentClasses"))
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_documentclasses_rnumber ON DocumentClasses(RNumber)"));
}

void carryOut(Database& db, const Statement& s) {
    switch (s.op) {
    case Statement::Op::Widen: widenColumn(db, s.table, s.column, s.width); break;
    case Statement::Op::AddColumn: addColumn(db, s.table, s.column, s.width); break;
    case Statement::Op::CreateTable: createTable(db, s.table); break;
    }
}

// Runs one statement under the step's error rule: a statement refused as
// already done is skipped (and shown in debug mode); any other error rolls
// the step back and goes to the caller.
void runStatement(Database& db, const std::function<void()>& statement) {
    try {
        statement();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::AlreadyExists) {
            db.rollback();
            throw;
        }
        if (run().bDebug) MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, kAppTitle);
    }
}

bool runStep(const QString& version) {
    const Step* step = nullptr;
    for (const Step& s : steps())
        if (s.version == version) step = &s;
    Q_ASSERT(step);
    Database& db = run().cnData;

    auto* progress = run().forms.get<frmUpdateDBProgress>();
    progress->show();
    progress->UpdateDBSteps = 10;
    db.beginWrite();
    for (const Line& line : step->lines) {
        if (!line.status.isEmpty()) {
            progress->SetStatus(line.status);
            progress->SetProgress(line.progress);
        }
        for (const Statement& s : line.statements) runStatement(db, [&] { carryOut(db, s); });
    }
    runStatement(db, [&] { db.exec(step->versionSql); });
    try {
        db.commit();
    } catch (const DbError&) {
        db.rollback();
        throw;
    }
    progress->SetStatus(QString());
    progress->SetProgress(10);
    run().forms.unload<frmUpdateDBProgress>();
    return true;
}

}  // namespace

bool UpgradeTo81() { return runStep(QStringLiteral("8.1")); }
bool UpgradeTo811() { return runStep(QStringLiteral("8.11")); }
bool UpgradeTo812() { return runStep(QStringLiteral("8.12")); }
bool UpgradeTo813() { return runStep(QStringLiteral("8.13")); }
bool UpgradeTo814() { return runStep(QStringLiteral("8.14")); }
bool UpgradeTo815() { return runStep(QStringLiteral("8.15")); }
bool UpgradeTo816() { return runStep(QStringLiteral("8.16")); }

QString UpgradeQuestionText() {
    const QString crlf = QStringLiteral("\r\n");
    return kAppTitle + ' ' + QString::number(ORV_VERSION_MAJOR) + '.' + QString::number(ORV_VERSION_MINOR) +
           QStringLiteral(" requires ") + QStringLiteral("changes to your database in order to support new features.") +
           crlf + crlf + QStringLiteral("This process may take a few minutes to complete.  ") +
           QStringLiteral("The upgrade is safe and automatic, however, you may ") +
           QStringLiteral("want to perform a backup prior to running this upgrade.") + crlf + crlf +
           QStringLiteral("Please make sure all users are disconnected from the database before ") +
           QStringLiteral("continuing.  Would you like to perform the upgrade now?");
}

bool UpgradeDatabase() {
    const QString v = GetDBVersion();
    if (!(v < Schema::kCurrentVersion)) return true;
    if (MsgBox(UpgradeQuestionText(), MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Database Upgrade")) !=
        MsgResult::Yes)
        return false;
    // The stored version read above decides for every step.
    if (v < QLatin1String("8.1")) {
        DumpDatabaseSchema();
        UpgradeTo81();
    }
    if (v < QLatin1String("8.11")) UpgradeTo811();
    if (v < QLatin1String("8.12")) UpgradeTo812();
    if (v < QLatin1String("8.13")) UpgradeTo813();
    if (v < QLatin1String("8.14")) UpgradeTo814();
    if (v < QLatin1String("8.15")) UpgradeTo815();
    if (v < QLatin1String("8.16")) UpgradeTo816();
    MsgBox(QStringLiteral("The database upgrade was successfully completed."), MsgButtons::OK, MsgIcon::Information,
           QStringLiteral("Upgrade Complete"));
    return true;
}

}  // namespace orv
