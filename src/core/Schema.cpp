#include "Schema.h"

#include "platform/Database.h"

namespace orv::Schema {

namespace {

Column txt(const QString& n, int w = 0, const QString& since = {}, int oldW = 0) {
    return {n, Kind::Text, w, since, oldW};
}
Column col(const QString& n, Kind k, const QString& since = {}) { return {n, k, 0, since, 0}; }

QList<Table> buildTables() {
    QList<Table> t;
    QList<Column> doc = {txt("RNumber", 20), col("Date", Kind::Date), col("RecDate", Kind::Date),
                         col("Time", Kind::Time), txt("Type"), txt("Group"), txt("Department"),
                         txt("DocCreator", 20, "8.15"), col("Pages", Kind::Whole), col("Paid", Kind::Money)};
    for (int i = 1; i <= 10; ++i) doc << col(QStringLiteral("Charge%1").arg(i), Kind::Money);
    doc << txt("ReceivedFrom", 50, {}, 30) << col("CustID", Kind::Whole) << col("exempt", Kind::YesNo)
        << col("Charged", Kind::YesNo) << txt("ReturnTo", 50, {}, 30) << txt("Add1") << txt("Add2")
        << txt("Add3") << col("Returned", Kind::Date) << col("Notes", Kind::LongText) << txt("UCCDesc")
        << col("Consider", Kind::Money) << txt("frombook") << txt("frompage") << txt("fromnumber")
        << txt("RBook") << txt("RPage") << txt("FileNo", 15, {}, 10) << txt("ReleasedBy")
        << txt("CngSent", 1) << txt("UCC") << txt("titleno");
    t << Table{"document", doc, {}};

    const QList<Column> party = {txt("RNumber", 20), txt("Name", 70, {}, 50), txt("Type"), txt("Kind"),
                                 col("Sort", Kind::Whole), col("RecDate", Kind::Date), txt("RBook"),
                                 txt("RPage")};
    t << Table{"grantor", party, {}} << Table{"grantee", party, {}};
    t << Table{"relateto",
               {txt("RNumber", 20), txt("RelateToBook"), txt("RelateToPage"), txt("RelateToNumber"),
                txt("RBook"), txt("RPage")},
               {}};
    t << Table{"location",
               {txt("RNumber", 20), txt("City"), txt("Subdivision"), txt("Lot"), txt("Block"),
                txt("Twp", 5, {}, 4), txt("Rge", 5, {}, 4), txt("Sec"), txt("Legal", 75, {}, 50),
                col("LegalLong", Kind::LongText), txt("Pin", 20), txt("Geo", 20), txt("CoS", 20),
                col("Sort", Kind::Whole)},
               {}};
    t << Table{"image",
               {txt("RNumber", 20), txt("Book"), txt("Page"), txt("Image"), txt("Instrument"), txt("image8")},
               {}};
    t << Table{"DocumentClasses", {txt("RNumber", 20), col("ClassID", Kind::Small)}, "8.13"};
    t << Table{"Classes", {col("ClassID", Kind::Small), txt("ClassName", 30)}, "8.13"};
    t << Table{"instrument",
               {txt("Instrument"), txt("Group"), txt("RestrictView"), txt("Power"), txt("Flag"),
                txt("ShowGrantee"), txt("oldname")},
               {}};
    t << Table{"Department", {txt("Department"), txt("ExportToNDRIN", 3, "8.12")}, {}};
    t << Table{"charges",
               {txt("ChargeItem"), col("Charge", Kind::Money), txt("Desc"), txt("DescLong"),
                col("Formula", Kind::Money)},
               {}};
    t << Table{"cashcode", {txt("CashCode")}, {}};
    t << Table{"City", {txt("City")}, {}};
    t << Table{"Subdivision", {txt("City"), txt("Subdivision")}, {}};
    t << Table{"TRS", {txt("Twp", 5, {}, 4), txt("Rge", 5, {}, 4), txt("Sec")}, {}};
    t << Table{"Name", {txt("Name", 70, {}, 50)}, {}};
    t << Table{"certtype", {txt("CertType")}, {}};
    t << Table{"address",
               {col("CustID", Kind::Whole), txt("Name", 50), txt("Add1", 30), txt("Add2", 30),
                txt("Add3", 30), col("Balance", Kind::Money), col("CustCrg", Kind::YesNo), txt("Phone"),
                txt("Fax")},
               {}};
    t << Table{"receipt",
               {txt("RNumber", 20), col("ReceiptNo", Kind::Whole), col("ReceiptDate", Kind::DateTime),
                txt("WhoTo"), col("CustID", Kind::Whole), txt("WhatFor"), col("Amount", Kind::Money),
                txt("Department"), txt("CashCode"), txt("CheckNo"), txt("ReturnTo")},
               {}};
    t << Table{"certificate",
               {txt("RNumber"), txt("DocType"), txt("Name"), col("DocDate", Kind::Date),
                col("DocTime", Kind::Time), col("RecDate", Kind::Date), col("RecTime", Kind::Time)},
               {}};
    t << Table{"ar",
               {txt("billto"), txt("artype"), col("date", Kind::Date), col("paid", Kind::Money),
                txt("servicecode")},
               {}};
    t << Table{"options", {txt("OptDesc"), txt("OptVal"), txt("OptAmt")}, {}};
    t << Table{"Pref", {txt("Pref"), txt("Prefval1", 200, {}, 50)}, {}};
    t << Table{"cddrive",
               {txt("UserName"), txt("Password"), txt("UserType"), txt("Department"),
                txt("FullName", 50, "8.15")},
               {}};
    t << Table{"temp",
               {txt("RNumber"), txt("grantor"), txt("grantee"), txt("RecDate"), txt("RBook"), txt("RPage"),
                txt("Type"), txt("city"), txt("subdivision"), txt("BLK"), txt("lot"), txt("twp"),
                txt("rge"), txt("sec"), txt("legal"), txt("legallong"), txt("Pin"), txt("geo"),
                col("sort", Kind::Whole)},
               {}};
    return t;
}

}  // namespace

const QList<Table>& mainTables() {
    static const QList<Table> tables = buildTables();
    return tables;
}

const Table* findTable(const QString& name) {
    for (const Table& t : mainTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString columnType(const Column& c, bool oldest) {
    switch (c.kind) {
    case Kind::Text: {
        const int w = (oldest && c.oldWidth) ? c.oldWidth : c.width;
        return w > 0 ? QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(w) : Dialect::textType();
    }
    case Kind::LongText: return Dialect::longTextType();
    case Kind::Whole: return Dialect::wholeType();
    case Kind::Small: return Dialect::smallType();
    case Kind::Money: return Dialect::moneyType();
    case Kind::YesNo: return Dialect::yesNoType();
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: return Dialect::dateType();
    }
    return Dialect::textType();
}

QString createStatement(const Table& t, bool oldest) {
    QStringList cols;
    for (const Column& c : t.columns) {
        if (oldest && !c.since.isEmpty()) continue;
        cols << Dialect::quoteIdent(c.name) + ' ' + columnType(c, oldest);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Dialect::quoteIdent(t.name), cols.join(QStringLiteral(", ")));
}

void createIndexes(Database& db) {
    const QStringList stmts = {
        "CREATE UNIQUE INDEX IF NOT EXISTS ux_document_rnumber ON document(RNumber)",
        "CREATE INDEX IF NOT EXISTS ix_document_recdate ON document(RecDate)",
        "CREATE INDEX IF NOT EXISTS ix_grantor_rnumber ON grantor(RNumber)",
        "CREATE INDEX IF NOT EXISTS ix_grantor_name ON grantor(Name)",
        "CREATE INDEX IF NOT EXISTS ix_grantee_rnumber ON grantee(RNumber)",
        "CREATE INDEX IF NOT EXISTS ix_grantee_name ON grantee(Name)",
        "CREATE INDEX IF NOT EXISTS ix_relateto_rnumber ON relateto(RNumber)",
        "CREATE INDEX IF NOT EXISTS ix_relateto_number ON relateto(RelateToNumber)",
        "CREATE INDEX IF NOT EXISTS ix_location_rnumber ON location(RNumber)",
        "CREATE INDEX IF NOT EXISTS ix_image_rnumber ON image(RNumber)",
        "CREATE INDEX IF NOT EXISTS ix_options_optdesc ON options(OptDesc)",
        "CREATE INDEX IF NOT EXISTS ix_pref_pref ON Pref(Pref)",
    };
    for (const QString& s : stmts) db.exec(s);
    if (db.hasTable(QStringLiteral("DocumentClasses")))
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_documentclasses_rnumber ON DocumentClasses(RNumber)"));
}

void createMainDatabase(Database& db) {
    Transaction tx(db);
    for (const Table& t : mainTables()) db.exec(createStatement(t));
    createIndexes(db);
    db.exec(QStringLiteral("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('DBVERSION', ?, '')"),
            {kCurrentVersion});
    tx.commit();
}

void createOldestMainDatabase(Database& db) {
    Transaction tx(db);
    for (const Table& t : mainTables())
        if (t.since.isEmpty()) db.exec(createStatement(t, true));
    createIndexes(db);
    tx.commit();
}

void createConfigDatabase(Database& db, const QString& dataPath, const QString& imagePath,
                          const QString& imageFolder, const QString& permImagePath) {
    Transaction tx(db);
    db.exec(QStringLiteral("CREATE TABLE Configure (Multipath TEXT COLLATE NOCASE, IMAGEPATH TEXT COLLATE NOCASE, "
                           "IMAGEFOLDER TEXT COLLATE NOCASE, PERMIMAGEPATH TEXT COLLATE NOCASE, "
                           "MultiDrive TEXT COLLATE NOCASE)"));
    db.exec(QStringLiteral("INSERT INTO Configure (Multipath, IMAGEPATH, IMAGEFOLDER, PERMIMAGEPATH) "
                           "VALUES (?, ?, ?, ?)"),
            {dataPath, imagePath, imageFolder, permImagePath});
    tx.commit();
}

}  // namespace orv::Schema
