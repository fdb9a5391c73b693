/*
 * Creates a new data folder and can fill its main database with a small sample county.
 * CreateDataFolder makes the folder tree and both database files, and Schema builds each one.
 * SeedDemoCounty then takes an open, empty main database and, in one transaction, inserts options,
 * departments, instrument types, fees, TRS rows, places, codes, customers and two login accounts.
 * Only password hashes are written, so the clear passwords come back to the caller in the returned
 * accounts.
 */
#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include "Schema.h"
#include "Startup.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/PasswordHash.h"

namespace orv {

// A relative input is resolved against the current directory, so every path handed to Schema is
// absolute.
void CreateDataFolder(const QString& input) {
    const QString dir = QDir(input).absolutePath();
    // mkpath also succeeds when the folder already exists, so an existing folder is accepted; only
    // the two database files below decide a refusal.
    if (!QDir().mkpath(dir)) throw DbError(76, QStringLiteral("Path not found: %1").arg(dir));
    const QString config = dir + '/' + kConfigFile;
    const QString main = dir + '/' + kMainFile;
    // Both files are checked before any subfolder or database is made; the message names the
    // configuration file when it exists, else the main file.
    if (QFileInfo::exists(config) || QFileInfo::exists(main))
        throw DbError(58, QStringLiteral("File already exists: %1").arg(QFileInfo::exists(config) ? config : main));
    // Subfolder results are not checked; only the top folder's creation can make this call fail.
    for (const char* sub : {"labels", "logs", "config", "images", "images/2026", "permimages"})
        QDir().mkpath(dir + '/' + QLatin1String(sub));
    {
        // The configuration database is built in its own block, so its Database object is
        // destroyed before the main database is created.
        Database db;
        db.open(config, Database::Open::Create);
        // The subfolder name passed here matches the images subfolder made above; the images and
        // permimages folders become the configuration's image folders.
        Schema::createConfigDatabase(db, dir, dir + QStringLiteral("/images"), QStringLiteral("2026"),
                                     dir + QStringLiteral("/permimages"));
    }
    // Opened in create mode; the check above ensures no main file was there when this call began.
    Database db;
    db.open(main, Database::Open::Create);
    Schema::createMainDatabase(db);
}

namespace {
// Turns a decimal amount text into the value Money writes to a column; every amount passed here is
// a plain decimal text that parses.
QVariant money(const char* amount) { return Money::parse(QLatin1String(amount))->toColumn(); }
}  // namespace

QList<DemoAccount> SeedDemoCounty(Database& db, const QString& supervisorPassword, const QString& userPassword) {
    // Every insert below joins this transaction and is kept only by the commit at the end; an
    // exception from any exec leaves that commit unreached.
    Transaction tx(db);
    // Each option is a key with a text value (OptVal) or an amount (OptAmt); the side a call
    // passes as {} is bound as a null QString.
    auto opt = [&](const char* key, const QString& val, const QString& amt) {
        db.exec(QStringLiteral("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, ?)"),
                {QLatin1String(key), val, amt});
    };
    opt("COUNTYNAME", QStringLiteral("Marlow County"), {});
    // The recording number length is kept as text in OptAmt; six matches the six-digit LASTRECORD
    // counters below.
    opt("RLENGTH", {}, QStringLiteral("6"));
    opt("TWPLEN", QStringLiteral("2"), {});
    opt("RGELEN", QStringLiteral("2"), {});
    opt("ADDNEXT", QStringLiteral("YES"), {});
    opt("AFBOOK", QStringLiteral("YES"), {});
    opt("PAY", QStringLiteral("YES"), {});
    opt("USEWINDOWPOS", QStringLiteral("NO"), {});
    opt("GRIDLBL1", QStringLiteral("Pin"), {});
    opt("GRIDLBL2", QStringLiteral("Geo Code"), {});
    opt("GRIDLBL3", QStringLiteral("Cert of Serv"), {});
    opt("DOCLABEL", {}, QStringLiteral("1"));
    opt("DOCLABEL2", {}, QStringLiteral("1"));
    opt("CLERK", {}, QStringLiteral("Ruth Andersen"));
    opt("COUNTYSEAT", {}, QStringLiteral("Marlow"));
    opt("COUNTYADD1", {}, QStringLiteral("Marlow County Recorder"));
    opt("COUNTYADD2", {}, QStringLiteral("200 Courthouse Square"));
    opt("COUNTYADD3", {}, QStringLiteral("Marlow, ND 58401"));
    opt("OFFICENAME", {}, QStringLiteral("Marlow County Recorder"));
    opt("IMAGEZOOM", QStringLiteral("5"), {});
    // LASTRECORD is keyed twice: OptVal names a department and OptAmt holds the last number of
    // that department's sequence.
    opt("LASTRECORD", QStringLiteral("RECORDER"), QStringLiteral("000000"));
    opt("LASTRECORD", QStringLiteral("UCC"), QStringLiteral("500000"));

    // These are the two departments the LASTRECORD rows above name.
    for (const char* d : {"RECORDER", "UCC"})
        db.exec(QStringLiteral("INSERT INTO Department (Department, ExportToNDRIN) VALUES (?, ?)"),
                {QLatin1String(d), QStringLiteral("YES")});

    struct Inst { const char *code, *group, *restrict, *power, *flag; };
    const Inst insts[] = {
        {"WD", "DEEDS", "", "", "D"},        {"QCD", "DEEDS", "", "", "D"},
        {"MTG", "MORTGAGES", "", "", "M"},   {"REL", "RELEASES", "", "RELEASE", "R"},
        {"LIEN", "LIENS", "", "", "L"},      {"ML", "LIENS", "", "", "L"},
        {"UCC", "UCC", "", "", "U"},         {"AFF", "MISC", "", "", ""},
        {"EASE", "MISC", "", "", ""},        {"DD214", "MILITARY", "YES", "", ""},
    };
    for (const Inst& i : insts)
        db.exec(QStringLiteral("INSERT INTO instrument (Instrument, \"Group\", RestrictView, Power, Flag, ShowGrantee) "
                               "VALUES (?, ?, ?, ?, ?, '')"),
                {QLatin1String(i.code), QLatin1String(i.group), QLatin1String(i.restrict), QLatin1String(i.power),
                 QLatin1String(i.flag)});

    struct Fee { const char *item, *charge, *desc, *descLong, *formula; };
    const Fee fees[] = {
        {"RECORD", "10.00", "Record", "Recording Fee", "5.00"},
        {"SURCHG", "1.00", "Surchg", "Technology Surcharge", "0"},
        {"UCC", "25.00", "UCC", "UCC Filing", "0"},
        {"COPY", "1.00", "Copies", "Copies", "1.00"},
        {"CERT", "5.00", "Cert", "Certified Copy", "1.00"},
        {"SEARCH", "10.00", "Search", "Search Fee", "0"},
        {"PLAT", "20.00", "Plat", "Plat Filing", "10.00"},
        {"MARGIN", "5.00", "Margin", "Marginal Notation", "0"},
        {"XFER", "2.00", "Transfr", "Transfer Fee", "0"},
        {"MISC", "0", "Misc", "Miscellaneous", "0"},
    };
    // Charge and Formula go through money(), so they are stored in Money's column form rather than
    // as text.
    for (const Fee& f : fees)
        db.exec(QStringLiteral("INSERT INTO charges (ChargeItem, Charge, \"Desc\", DescLong, Formula) VALUES (?, ?, ?, ?, ?)"),
                {QLatin1String(f.item), money(f.charge), QLatin1String(f.desc), QLatin1String(f.descLong),
                 money(f.formula)});

    // Two townships by two ranges by 36 sections gives 144 TRS rows, each section written as two
    // digits, so 7 becomes "07".
    for (const char* twp : {"T11N", "T12N"})
        for (const char* rge : {"R03W", "R04W"})
            for (int sec = 1; sec <= 36; ++sec)
                db.exec(QStringLiteral("INSERT INTO TRS (Twp, Rge, Sec) VALUES (?, ?, ?)"),
                        {QLatin1String(twp), QLatin1String(rge), QStringLiteral("%1").arg(sec, 2, 10, QChar('0'))});

    const std::pair<const char*, const char*> subs[] = {
        {"MARLOW", "ORIGINAL TOWN"}, {"MARLOW", "NORTH HEIGHTS ADD"}, {"MARLOW", "CREEKSIDE 2ND ADD"},
        {"ASHFORD", "RAILROAD ADD"}, {"PINE RIDGE", "LAKESIDE ESTATES"},
    };
    // Cities go in before the subdivisions that name them, and each subdivision's city is one of
    // these three.
    for (const char* c : {"MARLOW", "ASHFORD", "PINE RIDGE"})
        db.exec(QStringLiteral("INSERT INTO City (City) VALUES (?)"), {QLatin1String(c)});
    for (const auto& [c, s] : subs)
        db.exec(QStringLiteral("INSERT INTO Subdivision (City, Subdivision) VALUES (?, ?)"),
                {QLatin1String(c), QLatin1String(s)});

    for (const char* c : {"RECORDING", "COPIES", "UCC", "MISC"})
        db.exec(QStringLiteral("INSERT INTO cashcode (CashCode) VALUES (?)"), {QLatin1String(c)});
    for (const char* c : {"BIRTH", "DEATH", "MARRIAGE"})
        db.exec(QStringLiteral("INSERT INTO certtype (CertType) VALUES (?)"), {QLatin1String(c)});
    for (const char* n : {"FIRST STATE BANK OF MARLOW", "MARLOW COUNTY", "STATE OF NORTH DAKOTA", "UNITED STATES OF AMERICA"})
        db.exec(QStringLiteral("INSERT INTO Name (Name) VALUES (?)"), {QLatin1String(n)});

    struct Cust { int id; const char *name, *a1, *a2, *a3; bool crg; };
    const Cust custs[] = {
        {1, "FIRST STATE BANK OF MARLOW", "PO BOX 118", "MARLOW ND 58401", "", true},
        {2, "PRAIRIE ABSTRACT & TITLE", "14 MAIN ST", "MARLOW ND 58401", "", true},
        {3, "HOLM LAW OFFICE", "302 3RD AVE", "ASHFORD ND 58420", "", false},
    };
    // Customer ids are given explicitly (1 to 3), every balance starts at 0, and the charge flag
    // is written as 1 or 0.
    for (const Cust& c : custs)
        db.exec(QStringLiteral("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) "
                               "VALUES (?, ?, ?, ?, ?, 0, ?)"),
                {c.id, QLatin1String(c.name), QLatin1String(c.a1), QLatin1String(c.a2), QLatin1String(c.a3),
                 c.crg ? 1 : 0});

    // An empty password is replaced by PasswordHash::generate(), and the clear text stays in this
    // list for the caller.
    QList<DemoAccount> accounts = {
        {QStringLiteral("admin"), supervisorPassword.isEmpty() ? PasswordHash::generate() : supervisorPassword,
         QStringLiteral("Supervisor")},
        {QStringLiteral("clerk"), userPassword.isEmpty() ? PasswordHash::generate() : userPassword,
         QStringLiteral("User")},
    };
    // Read in step with accounts, so it must hold one name per account (two).
    const char* fullNames[] = {"Ruth Andersen", "Dale Whitford"};
    // Only PasswordHash::hash of each password is written, and every account is placed in the
    // RECORDER department.
    for (int i = 0; i < accounts.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO cddrive (UserName, Password, UserType, Department, FullName) "
                               "VALUES (?, ?, ?, 'RECORDER', ?)"),
                {accounts[i].userName, PasswordHash::hash(accounts[i].password), accounts[i].userType,
                 QLatin1String(fullNames[i])});
    tx.commit();
    // Returned only after the commit, so the caller never gets accounts that were not saved.
    return accounts;
}

}  // namespace orv
