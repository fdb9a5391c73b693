#include "Schema.h"

#include "platform/Database.h"

namespace orv::Schema {

namespace {

// txt makes a text column of width w (0: not fixed), and col makes a column of another kind with
// width 0. An empty since puts the column in the oldest schema.
Column txt(const QString& n, int w = 0, const QString& since = {}) { return {n, Kind::Text, w, since, {}}; }
Column col(const QString& n, Kind k, const QString& since = {}) { return {n, k, 0, since, {}}; }
// The column as it is now, widened in the version's step from the width it had before.
Column widened(Column c, const QString& version, int before) {
    c.widenings << Widening{version, before};
    return c;
}
Index plain(const QString& name, const QString& column) { return {name, {column}, false, {}}; }

QList<Table> buildTables() {
    QList<Table> t;
    QList<Column> doc = {txt("RNumber", 20), col("Date", Kind::Date), col("RecDate", Kind::Date),
                         col("Time", Kind::Time), txt("Type"), txt("Group"), txt("Department"),
                         txt("DocCreator", 20, "8.15"), col("Pages", Kind::Whole), col("Paid", Kind::Money)};
    for (int i = 1; i <= 10; ++i) doc << col(QStringLiteral("Charge%1").arg(i), Kind::Money);
    doc << widened(txt("ReceivedFrom", 50), "8.11", 30) << col("CustID", Kind::Whole) << col("exempt", Kind::YesNo)
        << col("Charged", Kind::YesNo) << widened(txt("ReturnTo", 50), "8.11", 30) << txt("Add1") << txt("Add2")
        << txt("Add3") << col("Returned", Kind::Date) << col("Notes", Kind::LongText) << txt("UCCDesc")
        << col("Consider", Kind::Money) << txt("frombook") << txt("frompage") << txt("fromnumber")
        << txt("RBook") << txt("RPage") << widened(txt("FileNo", 15), "8.11", 10) << txt("ReleasedBy")
        << txt("CngSent", 1) << txt("UCC") << txt("titleno");
    // A recording number belongs to one document; look-ups go by number and by
    // date, and by the releasing document (a deleted one's marks are cleared);
    // a customer's documents by customer and date (the charge reports), UCC
    // files by the value of their file number (the search abstract).
    Index customerDates{"ix_document_custid_recdate", {"CustID", "RecDate"}, false, {}};
    // This index leads with CustID, so the one-column index it names as replaced becomes unneeded,
    // and createIndexes drops it once this one is made.
    customerDates.replaces = QStringLiteral("ix_document_custid");
    Index fileValue{"ix_document_fileno_value", {"FileNo"}, false, {}};
    // The index is made on the dialect's expression instead of the column list. FileNo stays in
    // columns so that createIndexes still skips the index where the table lacks that column.
    fileValue.expression = [](const SqlDialect& d) { return d.numberValue(QStringLiteral("FileNo")); };
    t << Table{"document", doc, {},
               {{"ux_document_rnumber", {"RNumber"}, true, "ix_document_rnumber"},
                plain("ix_document_recdate", "RecDate"), plain("ix_document_releasedby", "ReleasedBy"),
                customerDates, fileValue}};

    const QList<Column> party = {txt("RNumber", 20), widened(txt("Name", 70), "8.1", 50), txt("Type"), txt("Kind"),
                                 col("Sort", Kind::Whole), col("RecDate", Kind::Date), txt("RBook"),
                                 txt("RPage")};
    // Names carry the number and the side of their row, so that the Locate
    // window counts the hits of a name range from the index alone.
    for (const QString& side : {QStringLiteral("grantor"), QStringLiteral("grantee")}) {
        // For side grantor this gives ix_grantor_name_rnumber_kind, which replaces
        // ix_grantor_name; both party tables share one column list.
        Index names{QStringLiteral("ix_%1_name_rnumber_kind").arg(side), {"Name", "RNumber", "Kind"}, false, {}};
        names.replaces = QStringLiteral("ix_%1_name").arg(side);
        t << Table{side, party, {}, {plain(QStringLiteral("ix_%1_rnumber").arg(side), "RNumber"), names}};
    }
    t << Table{"relateto",
               {txt("RNumber", 20), txt("RelateToBook"), txt("RelateToPage"), txt("RelateToNumber"),
                txt("RBook"), txt("RPage")},
               {},
               {plain("ix_relateto_rnumber", "RNumber"), plain("ix_relateto_number", "RelateToNumber")}};
    t << Table{"location",
               {txt("RNumber", 20), txt("City"), txt("Subdivision"), txt("Lot"), txt("Block"),
                widened(txt("Twp", 5), "8.16", 4), widened(txt("Rge", 5), "8.16", 4), txt("Sec"),
                widened(txt("Legal", 75), "8.14", 50), col("LegalLong", Kind::LongText), txt("Pin", 20),
                txt("Geo", 20), txt("CoS", 20), col("Sort", Kind::Whole)},
               {},
               {plain("ix_location_rnumber", "RNumber"),
                // The Locate window's location searches.
                {"ix_location_trs", {"Twp", "Rge", "Sec"}, false, {}},
                {"ix_location_city", {"City", "Subdivision"}, false, {}},
                plain("ix_location_pin", "Pin")}};
    t << Table{"image",
               {txt("RNumber", 20), txt("Book"), txt("Page"), txt("Image"), txt("Instrument"), txt("image8")},
               {},
               {plain("ix_image_rnumber", "RNumber")}};
    // DocumentClasses and Classes carry since 8.13, so createTables leaves them out at any earlier
    // version, kOldestVersion included.
    t << Table{"DocumentClasses",
               {txt("RNumber", 20), col("ClassID", Kind::Small)},
               "8.13",
               {plain("ix_documentclasses_rnumber", "RNumber")}};
    t << Table{"Classes", {col("ClassID", Kind::Small), txt("ClassName", 30)}, "8.13", {}};
    t << Table{"instrument",
               {txt("Instrument"), txt("Group"), txt("RestrictView"), txt("Power"), txt("Flag"),
                txt("ShowGrantee"), txt("oldname")},
               {}, {}};
    t << Table{"Department", {txt("Department"), txt("ExportToNDRIN", 3, "8.12")}, {}, {}};
    t << Table{"charges",
               {txt("ChargeItem"), col("Charge", Kind::Money), txt("Desc"), txt("DescLong"),
                col("Formula", Kind::Money)},
               {}, {}};
    t << Table{"cashcode", {txt("CashCode")}, {}, {}};
    t << Table{"City", {txt("City")}, {}, {}};
    t << Table{"Subdivision", {txt("City"), txt("Subdivision")}, {}, {}};
    // Twp and Rge were 4 wide before 8.16: widthAt("8.15") gives 4 and widthAt("8.16") gives 5, as
    // in location.
    t << Table{"TRS", {widened(txt("Twp", 5), "8.16", 4), widened(txt("Rge", 5), "8.16", 4), txt("Sec")}, {}, {}};
    t << Table{"Name", {widened(txt("Name", 70), "8.1", 50)}, {}, {}};
    t << Table{"certtype", {txt("CertType")}, {}, {}};
    t << Table{"address",
               {col("CustID", Kind::Whole), txt("Name", 50), txt("Add1", 30), txt("Add2", 30),
                txt("Add3", 30), col("Balance", Kind::Money), col("CustCrg", Kind::YesNo), txt("Phone"),
                txt("Fax")},
               {}, {{"ux_address_custid", {"CustID"}, true, "ix_address_custid", true}}};
    t << Table{"receipt",
               {txt("RNumber", 20), col("ReceiptNo", Kind::Whole), col("ReceiptDate", Kind::DateTime),
                txt("WhoTo"), col("CustID", Kind::Whole), txt("WhatFor"), col("Amount", Kind::Money),
                txt("Department"), txt("CashCode"), txt("CheckNo"), txt("ReturnTo")},
               {},
               {{"ux_receipt_receiptno", {"ReceiptNo"}, true, "ix_receipt_receiptno", true},
                // A customer's payments and adjustments over a period.
                {"ix_receipt_custid_date", {"CustID", "ReceiptDate"}, false, {}}}};
    t << Table{"certificate",
               {txt("RNumber"), txt("DocType"), txt("Name"), col("DocDate", Kind::Date),
                col("DocTime", Kind::Time), col("RecDate", Kind::Date), col("RecTime", Kind::Time)},
               {}, {}};
    t << Table{"ar",
               {txt("billto"), txt("artype"), col("date", Kind::Date), col("paid", Kind::Money),
                txt("servicecode")},
               {}, {}};
    t << Table{"options", {txt("OptDesc"), txt("OptVal"), txt("OptAmt")}, {}, {plain("ix_options_optdesc", "OptDesc")}};
    t << Table{"Pref", {txt("Pref"), widened(txt("Prefval1", 200), "8.15", 50)}, {}, {plain("ix_pref_pref", "Pref")}};
    t << Table{"cddrive",
               {txt("UserName"), txt("Password"), txt("UserType"), txt("Department"),
                txt("FullName", 50, "8.15")},
               {}, {}};
    t << Table{"temp",
               {txt("RNumber"), txt("grantor"), txt("grantee"), txt("RecDate"), txt("RBook"), txt("RPage"),
                txt("Type"), txt("city"), txt("subdivision"), txt("BLK"), txt("lot"), txt("twp"),
                txt("rge"), txt("sec"), txt("legal"), txt("legallong"), txt("Pin"), txt("geo"),
                col("sort", Kind::Whole)},
               {}, {}};
    return t;
}

// A table is made only when its since version is not after the one given; with kOldestVersion,
// which is empty, only tables with an empty since qualify.
void createTables(Database& db, const QList<Table>& tables, const QString& version) {
    for (const Table& t : tables)
        if (t.existsAt(version)) db.exec(createStatement(db.dialect(), t, version));
}

QString columnList(const SqlDialect& d, const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns) quoted << d.quoteIdent(c);
    return quoted.join(QStringLiteral(", "));
}

// IF NOT EXISTS makes a second run harmless. With an expression the index covers that value, and
// the column list is not used.
void createIndex(Database& db, const Table& t, const QString& name, const QStringList& columns, bool unique,
                 const std::function<QString(const SqlDialect&)>& expression = {}) {
    const SqlDialect& d = db.dialect();
    db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(), d.quoteIdent(name), d.quoteIdent(t.name),
                     expression ? expression(d) : columnList(d, columns)));
}

// The values that more than one row carries in the index's columns, in order.
QStringList repeatedValues(Database& db, const Table& t, const Index& ix) {
    const SqlDialect& d = db.dialect();
    const QString list = columnList(d, ix.columns);
    QStringList present;
    // Rows with a NULL in any index column are left out, so only repeats of complete values are
    // listed.
    for (const QString& c : ix.columns) present << d.quoteIdent(c) + QStringLiteral(" IS NOT NULL");
    QStringList out;
    for (const Row& r : db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING count(*) > 1 "
                                                 "ORDER BY %1")
                                      .arg(list, d.quoteIdent(t.name), present.join(QStringLiteral(" AND "))))) {
        QStringList values;
        // Each repeated group becomes one text, its column values joined by a comma, so a
        // one-column index gives the bare value, such as a recording number.
        for (int i = 0; i < r.count(); ++i) values << r.value(i).toString();
        out << values.join(QStringLiteral(", "));
    }
    return out;
}

}  // namespace

// Returns the before width of the first widening whose version comes after the one asked, compared
// as text. ReceivedFrom, widened in 8.11 from 30, gives 30 at "8.10" and 50 at "8.11" or later.
// The empty kOldestVersion gets the first widening's before width.
int Column::widthAt(const QString& version) const {
    for (const Widening& w : widenings)
        if (version < w.version) return w.before;
    return width;
}

// True only for the exact version of a widening step, not for versions after it.
bool Column::widenedAt(const QString& version) const {
    for (const Widening& w : widenings)
        if (w.version == version) return true;
    return false;
}

const Column* Table::column(const QString& name) const {
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const QList<Table>& mainTables() {
    // Built on the first call only; the static list lives to the program's end, so the references
    // and pointers that findTable and others hand out stay valid.
    static const QList<Table> tables = buildTables();
    return tables;
}

const QList<Table>& configTables() {
    static const QList<Table> tables = {
        Table{"Configure", {txt("Multipath"), txt("IMAGEPATH"), txt("IMAGEFOLDER"), txt("PERMIMAGEPATH"),
                            txt("MultiDrive")}, {}, {}},
    };
    return tables;
}

const Table* findTable(const QString& name) {
    for (const Table& t : mainTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString columnType(const SqlDialect& dialect, const Column& c, const QString& version) {
    // Every text column compares and sorts without regard to case.
    return dialect.columnType(c.kind, c.widthAt(version), Collation::NoCase);
}

// Lists only the columns present at the version, each with its width at that version. At "8.14"
// the document table has no DocCreator, which was added in 8.15, and ReceivedFrom is 50 wide.
QString createStatement(const SqlDialect& dialect, const Table& t, const QString& version) {
    QStringList cols;
    for (const Column& c : t.columns)
        if (c.existsAt(version)) cols << dialect.quoteIdent(c.name) + ' ' + columnType(dialect, c, version);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(dialect.quoteIdent(t.name), cols.join(QStringLiteral(", ")));
}

QStringList createIndexes(Database& db) {
    QStringList repeated;
    for (const Table& t : mainTables()) {
        if (t.indexes.isEmpty()) continue;
        QStringList present;
        // Column names come from the catalog lower-cased so that the check below ignores case. An
        // index is skipped when any of its columns is missing, as in a database not yet upgraded
        // to hold them.
        for (const CatalogColumn& c : db.dialect().columns(t.name)) present << c.name.toLower();
        for (const Index& ix : t.indexes) {
            bool covered = true;
            for (const QString& c : ix.columns) covered = covered && present.contains(c.toLower());
            if (!covered) continue;
            try {
                createIndex(db, t, ix.name, ix.columns, ix.unique, ix.expression);
                if (!ix.replaces.isEmpty())
                    db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(db.dialect().quoteIdent(ix.replaces)));
            } catch (const DbError& e) {
                // Only a unique index refused for a constraint is handled here; any other failure
                // goes to the caller.
                if (!ix.unique || e.kind() != DbError::Kind::Constraint) throw;
                createIndex(db, t, ix.standIn, ix.columns, false);
                if (!ix.quietRepeats) repeated << repeatedValues(db, t, ix);
                continue;
            }
            if (ix.unique) db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(db.dialect().quoteIdent(ix.standIn)));
        }
    }
    return repeated;
}

void createMainDatabase(Database& db) {
    // The commit comes only after every step, so the tables, the indexes and the DBVERSION row are
    // committed together.
    Transaction tx(db);
    createTables(db, mainTables(), kCurrentVersion);
    // The repeated values are not kept, since the tables were just made and hold no rows.
    createIndexes(db);
    db.exec(QStringLiteral("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('DBVERSION', ?, '')"),
            {kCurrentVersion});
    tx.commit();
}

void createOldestMainDatabase(Database& db) {
    Transaction tx(db);
    // Made at kOldestVersion: only tables and columns without a since, at their widths before any
    // widening, with no indexes and no DBVERSION row.
    createTables(db, mainTables(), kOldestVersion);
    tx.commit();
}

void createConfigDatabase(Database& db, const QString& dataPath, const QString& imagePath,
                          const QString& imageFolder, const QString& permImagePath) {
    Transaction tx(db);
    createTables(db, configTables(), kCurrentVersion);
    // MultiDrive is left out of the insert, so it stays NULL.
    db.exec(QStringLiteral("INSERT INTO Configure (Multipath, IMAGEPATH, IMAGEFOLDER, PERMIMAGEPATH) "
                           "VALUES (?, ?, ?, ?)"),
            {dataPath, imagePath, imageFolder, permImagePath});
    tx.commit();
}

}  // namespace orv::Schema
