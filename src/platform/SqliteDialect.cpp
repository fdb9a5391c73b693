#include "SqliteDialect.h"

#include "Database.h"

namespace orv {

bool SqlDialect::hasTable(const QString& table) const {
    // Views are passed over while system tables count; the catalogue is read afresh on each call.
    for (const CatalogTable& t : tables())
        if (t.type != CatalogTable::Type::View && t.name.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool SqlDialect::hasColumn(const QString& table, const QString& column) const {
    // An unknown table gives no columns, and so false.
    for (const CatalogColumn& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString SqlDialect::declaredType(const QString& table, const QString& column) const {
    // The first column matching without regard to case wins; an unknown table or column gives an
    // empty string.
    for (const CatalogColumn& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.declaredType;
    return {};
}

// ---------------------------------------------------------------------------
// CREATE TABLE texts

namespace TableSql {

namespace {

// The four characters SQLite accepts as opening a quoted name or string; a square bracket closes
// with its mirror, the others with themselves.
bool isQuote(QChar c) { return c == '"' || c == '\'' || c == '`' || c == '['; }
QChar closingQuote(QChar c) { return c == '[' ? QChar(']') : c; }

// Index just past the quoted text that starts at i.
qsizetype skipQuoted(const QString& s, qsizetype i) {
    const QChar close = closingQuote(s.at(i));
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s.at(j) != close) continue;
        // Example: in 'it''s' the doubled quote is stepped over and the scan ends past the last
        // quote. Brackets have no escape, so the first ']' ends them; an unclosed quote runs to
        // the end of the text.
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
    // Expects s[i] to be '('; depth counts nesting, so "(a(b)c)" returns past the outer ')'.
    // Parentheses inside quotes do not count, and an unbalanced text gives s.size().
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
    // A quoted name may hold blanks, so it ends at its closing quote; a bare name ends at the
    // first blank.
    if (i < item.size() && isQuote(item.at(i))) return skipQuoted(item, i);
    qsizetype j = i;
    while (j < item.size() && !item.at(j).isSpace()) ++j;
    return j;
}

bool startsConstraint(const QString& word) {
    // Keywords that can follow a column's type and so mark where the type ends; compared in upper
    // case.
    static const QStringList keys = {"CONSTRAINT", "PRIMARY",    "NOT",       "NULL", "UNIQUE", "CHECK",
                                     "DEFAULT",    "COLLATE",    "REFERENCES", "GENERATED", "AS"};
    return keys.contains(word.toUpper());
}

}  // namespace

QStringList items(const QString& createSql) {
    const qsizetype open = createSql.indexOf('(');
    if (open < 0) return {};
    // close is the index of the matching ')'; text after it, such as WITHOUT ROWID, is not part of
    // any item.
    const qsizetype close = skipParens(createSql, open) - 1;
    QStringList out;
    qsizetype start = open + 1;
    // Example: "CREATE TABLE t (a TEXT, b NUMERIC(10,2))" gives "a TEXT" and "b NUMERIC(10,2)",
    // since the comma inside the nested parentheses is stepped over with them.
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
    // The last item has no comma after it; "()" yields no items at all.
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
        // Strips the surrounding quotes and undoes doubled ones, so "a""b" becomes a"b; bracketed
        // names have no doubling to undo.
        name = name.mid(1, name.size() - 2);
        if (q != '[') name.replace(QString(2, q), QString(q));
        return name;
    }
    // A bare first word that is a table-constraint keyword marks a constraint line rather than a
    // column.
    static const QStringList tableConstraints = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    return tableConstraints.contains(name.toUpper()) ? QString() : name;
}

QString collation(const QString& item) {
    // Starts after the name and steps over quoted text and parenthesised groups, so a COLLATE
    // inside a CHECK or DEFAULT expression is not taken. Example: "code VARCHAR(70) COLLATE NOCASE
    // NOT NULL" gives "NOCASE".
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
    // Steps over the old type's words and parenthesised sizes, as in "VARCHAR (40)" or "UNSIGNED
    // BIG INT", until a constraint keyword, a character that starts no word, or the end.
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
    // Example: "code VARCHAR(10) COLLATE NOCASE NOT NULL" with type "VARCHAR(20)" gives "code
    // VARCHAR(20) COLLATE NOCASE NOT NULL": the name and everything after the old type are kept.
    QString out = item.left(afterName).trimmed() + ' ' + type;
    if (!rest.isEmpty()) out += ' ' + rest;
    return out;
}

}  // namespace TableSql

// ---------------------------------------------------------------------------
// The dialect

QString SqliteDialect::columnType(ColumnKind kind, int width, Collation collation) const {
    const QString compare = collation == Collation::NoCase ? QStringLiteral(" COLLATE NOCASE") : QString();
    // Only the text kinds carry the collation; money, whole numbers and Yes/No are INTEGER, dates
    // and times plain TEXT. Example: Text, width 70, NoCase gives "VARCHAR(70) COLLATE NOCASE".
    switch (kind) {
    case ColumnKind::Text:
        return (width > 0 ? QStringLiteral("VARCHAR(%1)").arg(width) : QStringLiteral("TEXT")) + compare;
    case ColumnKind::LongText: return QStringLiteral("TEXT") + compare;
    case ColumnKind::Whole:
    case ColumnKind::Small:
    case ColumnKind::Money:
    case ColumnKind::YesNo: return QStringLiteral("INTEGER");
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::DateTime: return QStringLiteral("TEXT");
    }
    // Reached only for a kind value outside the named enumerators.
    return QStringLiteral("TEXT") + compare;
}

QString SqliteDialect::quoteIdent(const QString& name) const {
    // Doubles each embedded double quote and wraps the whole, so a"b becomes "a""b".
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

QList<CatalogTable> SqliteDialect::tables() const {
    QList<CatalogTable> out;
    // Ordering by the catalogue's rowid gives the order in which entries were made; names
    // beginning sqlite_ are the engine's own tables.
    for (const Row& r : db_.select(QStringLiteral(
             "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY rowid"))) {
        CatalogTable t{text(r, QStringLiteral("name")), CatalogTable::Type::Table};
        if (text(r, QStringLiteral("type")) == QLatin1String("view"))
            t.type = CatalogTable::Type::View;
        else if (t.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            t.type = CatalogTable::Type::System;
        out << t;
    }
    return out;
}

namespace {

// The table's catalogue row: its name as the catalogue spells it and its
// CREATE text; an empty row for a table that does not exist.
Row tableEntry(const Database& db, const QString& table) {
    // Comparing with COLLATE NOCASE lets a name in any case find the table, while the row returns
    // the name as the catalogue spells it.
    return db.first(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                   "name = ? COLLATE NOCASE"),
                    {table});
}

// The same for a table that a change needs; an error like the engine's own when it is missing.
Row existingTable(const Database& db, const QString& table) {
    Row r = tableEntry(db, table);
    // Code 1 is SQLite's generic error code, the one the engine gives for a missing table.
    if (r.isEmpty()) throw DbError(1, QStringLiteral("no such table: %1").arg(table));
    return r;
}

}  // namespace

QString SqliteDialect::createText(const QString& table) const {
    return text(tableEntry(db_, table), QStringLiteral("sql"));
}

QList<CatalogColumn> SqliteDialect::columns(const QString& table) const {
    // table_info gives type, NOT NULL, default and key but no collation, so the CREATE text is
    // split once and each column's definition is looked up by name.
    const QStringList items = TableSql::items(createText(table));
    QList<CatalogColumn> out;
    for (const Row& r : db_.select(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                  "pragma_table_info(?) ORDER BY cid"),
                                   {table})) {
        CatalogColumn c;
        c.name = text(r, QStringLiteral("name"));
        c.declaredType = text(r, QStringLiteral("type"));
        for (const QString& item : items)
            if (TableSql::columnName(item).compare(c.name, Qt::CaseInsensitive) == 0)
                c.collation = TableSql::collation(item).toUpper();
        c.notNull = r.value(QStringLiteral("notnull")).toInt() != 0;
        c.defaultValue = r.value(QStringLiteral("dflt_value"));
        // pk is the column's position in the primary key and 0 outside it, so any non-zero value
        // counts.
        c.primaryKey = r.value(QStringLiteral("pk")).toInt() != 0;
        out << c;
    }
    return out;
}

QString SqliteDialect::numberValue(const QString& column) const {
    // Example: "  00123 " trimmed of blanks is "00123", and without its leading zeros "123"; being
    // a plain expression, it can stand in a WHERE or an index.
    return QStringLiteral("ltrim(trim(%1), '0')").arg(quoteIdent(column));
}

QList<CatalogIndex> SqliteDialect::indexes(const QString& table) const {
    QList<CatalogIndex> out;
    for (const Row& r : db_.select(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"),
                                   {table})) {
        // Each index's columns are read from index_info in key order.
        CatalogIndex ix{text(r, QStringLiteral("name")), r.value(QStringLiteral("unique")).toInt() != 0, {}};
        for (const Row& c : db_.select(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                       {ix.name}))
            ix.columns << text(c, QStringLiteral("name"));
        out << ix;
    }
    return out;
}

void SqliteDialect::addColumn(const QString& table, const QString& column, const QString& type) const {
    // The name comes from the catalogue row, so a missing table fails before ALTER runs; a column
    // that already exists makes the engine refuse the statement.
    db_.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(quoteIdent(text(existingTable(db_, table), QStringLiteral("name"))), quoteIdent(column), type));
}

// SQLite cannot change a declared type in place: the table is made again
// with the new type under a work name, every row copied with its rowid, the
// old table dropped, the new one renamed, and the old table's indexes and
// triggers made again from their own texts.
void SqliteDialect::widenColumn(const QString& table, const QString& column, int width) const {
    const Row entry = existingTable(db_, table);
    const QString name = text(entry, QStringLiteral("name"));
    const QString sql = text(entry, QStringLiteral("sql"));
    QStringList items = TableSql::items(sql);
    bool found = false;
    for (QString& item : items) {
        // Only the first definition naming the column is rewritten.
        if (TableSql::columnName(item).compare(column, Qt::CaseInsensitive) != 0) continue;
        // withType keeps everything after the old type, an existing COLLATE clause included, so
        // asking for Binary adds no second clause.
        const bool ownCollation = !TableSql::collation(item).isEmpty();
        // The column keeps a collation of its own; one without gets the text columns' collation.
        item = TableSql::withType(item, columnType(ColumnKind::Text, width,
                                                   ownCollation ? Collation::Binary : Collation::NoCase));
        found = true;
        break;
    }
    // Checked before anything changes, so an unknown column leaves the table as it was.
    if (!found) throw DbError(1, QStringLiteral("no such column: %1.%2").arg(name, column));

    QStringList names;
    // The column names are read from the old table while it still exists.
    for (const CatalogColumn& c : columns(name)) names << quoteIdent(c.name);
    // tail is whatever follows the last ')' of the CREATE text, such as WITHOUT ROWID, and is
    // given to the new table unchanged.
    const QString tail = sql.mid(sql.lastIndexOf(')') + 1);
    // A WITHOUT ROWID table has no rowid to copy, so rowid is left out of both column lists.
    const bool hasRowid = !tail.toUpper().contains(QLatin1String("WITHOUT"));
    QStringList keep;
    // Indexes and triggers are read before the drop, since dropping the table drops them too;
    // automatic indexes have no text and come back from the table's own constraints.
    for (const Row& r : db_.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                                  "AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"),
                                   {name}))
        keep << text(r, QStringLiteral("sql"));

    // Example: a table named files is built as "orv_rebuild_files".
    const QString work = quoteIdent(QStringLiteral("orv_rebuild_") + name);
    const QString list = names.join(QStringLiteral(", "));
    const QString rowid = hasRowid ? QStringLiteral("rowid, ") : QString();
    db_.exec(QStringLiteral("CREATE TABLE %1 (%2)%3").arg(work, items.join(QStringLiteral(", ")), tail));
    // Example: with columns a and b this runs INSERT INTO work (rowid, a, b) SELECT rowid, a, b
    // FROM the table, so every row keeps its rowid.
    db_.exec(QStringLiteral("INSERT INTO %1 (%2%3) SELECT %2%3 FROM %4").arg(work, rowid, list, quoteIdent(name)));
    // The old table must be gone before the work table can take its name.
    db_.exec(QStringLiteral("DROP TABLE %1").arg(quoteIdent(name)));
    // The legacy rename leaves views and triggers that name the table as they stand.
    db_.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        db_.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(work, quoteIdent(name)));
    } catch (...) {
        db_.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    db_.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    // The saved texts name the table by the name the renamed table now has, so they run again as
    // they stood, in the order they were first made.
    for (const QString& s : keep) db_.exec(s);
}

}  // namespace orv
