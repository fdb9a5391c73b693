/*
 * Writes a plain-text description of the main database to dbdump.bin. DumpDatabaseSchema opens the
 * file, writes a header, then lists each catalog table from the connection's dialect with its
 * name, schema and type. For plain tables, dumpColumns adds each column's data type name, size and
 * extended properties. SqliteColumnType turns a declared type into a type number, and AdoTypeName
 * turns that number into the printed name. Every line passes through DumpWriter, and each database
 * action runs inside attempt, so a failed open, table or listing is left out while the rest is
 * still written.
 */
#include "SchemaDump.h"

#include <QFile>
#include <QRegularExpression>

#include "RunContext.h"

namespace orv {

namespace {

// The name of a data type number ("VarWChar" for 202); "" for a number not known.
QString AdoTypeName(int type) {
    // A number not in the switch, such as 1 or 15, gives an empty name, so its Data Type line ends
    // after the colon.
    switch (type) {
    case 2: return QStringLiteral("SmallInt");
    case 3: return QStringLiteral("Integer");
    case 4: return QStringLiteral("Single");
    case 5: return QStringLiteral("Double");
    case 6: return QStringLiteral("Currency");
    case 7: return QStringLiteral("Date");
    case 8: return QStringLiteral("BSTR");
    case 9: return QStringLiteral("IDispatch");
    case 10: return QStringLiteral("Error");
    case 11: return QStringLiteral("Boolean");
    case 12: return QStringLiteral("Variant");
    case 13: return QStringLiteral("IUnknown");
    case 14: return QStringLiteral("Decimal");
    case 16: return QStringLiteral("TinyInt");
    case 17: return QStringLiteral("UnsignedTinyInt");
    case 18: return QStringLiteral("UnsignedSmallInt");
    case 19: return QStringLiteral("UnsignedInt");
    case 20: return QStringLiteral("BigInt");
    case 21: return QStringLiteral("UnsignedBigInt");
    case 72: return QStringLiteral("GUID");
    case 128: return QStringLiteral("Binary");
    case 129: return QStringLiteral("Char");
    case 130: return QStringLiteral("WChar");
    case 131: return QStringLiteral("Numeric");
    case 132: return QStringLiteral("UserDefined");
    case 133: return QStringLiteral("DBDate");
    case 134: return QStringLiteral("DBTime");
    case 135: return QStringLiteral("DBTimeStamp");
    case 200: return QStringLiteral("VarChar");
    case 201: return QStringLiteral("LongVarChar");
    case 202: return QStringLiteral("VarWChar");
    case 203: return QStringLiteral("LongVarWChar");
    case 204: return QStringLiteral("VarBinary");
    case 205: return QStringLiteral("LongVarBinary");
    case 8192: return QStringLiteral("Array");
    default: return {};
    }
}

// SQLite's type affinity of the declared type, given the number of the
// nearest type: INTEGER (64 bits) BigInt, TEXT VarWChar, BLOB or none
// LongVarBinary, REAL Double, anything else Numeric.
int SqliteColumnType(const QString& declaredType) {
    // Upper-casing makes every test ignore case. The order of tests decides ties: "BIGINT" and
    // "FLOATING POINT" both contain INT, so both give 20 before the later tests are reached.
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("INT"))) return 20;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return 202;
    // The blank test comes after the text tests, so only a declared type that is empty or all
    // spaces, or that holds BLOB without INT or a text word, gives 205.
    if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty()) return 205;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return 5;
    // Anything unmatched, e.g. "DECIMAL(10,2)" or "BOOLEAN", gives 131.
    return 131;
}

// The defined size: the width written with the declared type, 8 bytes for
// SQLite's numbers, 0 where the type sets no size.
int definedSize(const QString& declaredType, int type) {
    // Takes the first number after an opening parenthesis: "VARCHAR(50)" gives 50 and
    // "DECIMAL(10,2)" gives 10. "INTEGER" has no width, so its type 20 gives 8. "TEXT" gives 0.
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch m = width.match(declaredType);
    if (m.hasMatch()) return m.captured(1).toInt();
    return (type == 20 || type == 5) ? 8 : 0;
}

// One extended property line: its name, the type number printed beside it, and a value printed
// through valueText.
struct Property {
    QString name;
    int type;
    QVariant value;
};

// Null and invalid values both print as nothing, so a column with no collation or default ends its
// line after the last comma. Booleans print as True or False instead of Qt's lower-case text.
QString valueText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

class DumpWriter {
public:
    explicit DumpWriter(QFile& f) : f_(f) {}
    // Each line ends with CR LF and is encoded in the local 8-bit code page. When the file did not
    // open, the line is dropped, so callers write without checking.
    void line(const QString& s = {}) {
        if (!f_.isOpen()) return;
        f_.write((s + QStringLiteral("\r\n")).toLocal8Bit());
    }

private:
    QFile& f_;
};

// Runs one action of the dump; a failure leaves that action out.
template <class F> void attempt(F&& f) {
    // Every exception type is swallowed alike, so the dump keeps no trace of why an action was
    // left out.
    try {
        f();
    } catch (...) {
    }
}

// The query runs first, so a table that cannot be selected throws before any of its column lines
// is written, and the caller's attempt drops the whole list.
void dumpColumns(DumpWriter& out, Database& db, const QString& table) {
    // The table must open as a query; only its definition is read, never its rows.
    db.select(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(db.dialect().quoteIdent(table)));
    // The type number comes from the declared text alone, not from what the query reports.
    for (const CatalogColumn& c : db.dialect().columns(table)) {
        const int type = SqliteColumnType(c.declaredType);
        const QList<Property> props = {
            {QStringLiteral("BASETABLENAME"), 202, table},
            {QStringLiteral("BASECOLUMNNAME"), 202, c.name},
            {QStringLiteral("DECLTYPE"), 202, c.declaredType},
            {QStringLiteral("COLLATION"), 202, c.collation.isEmpty() ? QVariant() : QVariant(c.collation)},
            {QStringLiteral("NOTNULL"), 11, c.notNull},
            {QStringLiteral("DEFAULT"), 202, c.defaultValue},
            {QStringLiteral("PRIMARYKEY"), 11, c.primaryKey},
        };
        // Example block: "  - Name Field", "    Data Type: VarWChar", "    Size: 50", then one "
        // - NAME, type, value" line per property.
        out.line(QStringLiteral("  - ") + c.name + QStringLiteral(" Field"));
        out.line(QStringLiteral("    Data Type: ") + AdoTypeName(type));
        out.line(QStringLiteral("    Size: ") + QString::number(definedSize(c.declaredType, type)));
        out.line(QStringLiteral("    Extended Properties:"));
        for (const Property& p : props)
            out.line(QStringLiteral("    - ") + p.name + QStringLiteral(", ") + QString::number(p.type) +
                     QStringLiteral(", ") + valueText(p.value));
        out.line();
    }
}

}  // namespace

void DumpDatabaseSchema() {
    QFile file(joinPath(run().sDataPath, QStringLiteral("dbdump.bin")));
    // If opening fails, the file stays closed; the database is still walked, but DumpWriter
    // discards every line.
    attempt([&] { file.open(QIODevice::WriteOnly | QIODevice::Truncate); });
    DumpWriter out(file);
    out.line(QStringLiteral("Orvandel Database Definition Dump"));
    out.line();
    out.line();
    out.line(QStringLiteral("// Tables"));
    out.line();
    Database& db = run().cnData;
    attempt([&] {
        for (const CatalogTable& t : db.dialect().tables()) {
            const QString type = t.type == CatalogTable::Type::View     ? QStringLiteral("VIEW")
                                 : t.type == CatalogTable::Type::System ? QStringLiteral("SYSTEM TABLE")
                                                                        : QStringLiteral("TABLE");
            out.line(QStringLiteral("= ") + t.name + QStringLiteral(" Table"));
            out.line(QStringLiteral("  Catalog: "));
            out.line(QStringLiteral("  Schema: main"));
            out.line(QStringLiteral("  Type: ") + type);
            // Views and system tables get only their header. The inner attempt keeps one failing
            // table from ending the loop, while the outer attempt covers a failure of the table
            // listing itself.
            if (t.type == CatalogTable::Type::Table) attempt([&] { dumpColumns(out, db, t.name); });
            out.line();
            out.line();
        }
    });
    file.close();
}

}  // namespace orv
