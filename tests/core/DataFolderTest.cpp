/*
 * Tests how a data folder is built and what it holds. An empty TestRun folder must have every
 * table and column of Schema::mainTables at version 8.16, the labels, logs and config subfolders,
 * and a vantconf.mdb whose Configure table points at the folder. The default demo county must hold
 * seeded rows and two accounts whose passwords are stored only as hashes.
 * Schema::createOldestMainDatabase must lack what the upgrade adds.
 */
#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "core/Startup.h"
#include "platform/PasswordHash.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;
using orv::test::sqlText;

TEST(DataFolder, NewFolderHasEveryTableAtTheCurrentVersion) {
    TestRun t(TestRun::Data::Empty);
    Database& db = t.db();
    for (const Schema::Table& table : Schema::mainTables()) {
        SCOPED_TRACE(table.name.toStdString());
        ASSERT_TRUE(db.dialect().hasTable(table.name));
        for (const Schema::Column& c : table.columns) EXPECT_TRUE(db.dialect().hasColumn(table.name, c.name)) << c.name.toStdString();
    }
    // Fixing the count at 25 makes an added or dropped table fail here as well as in the loop
    // above.
    EXPECT_EQ(Schema::mainTables().size(), 25);
    EXPECT_EQ(GetDBVersion(), "8.16");
    for (const char* sub : {"labels", "logs", "config"}) EXPECT_TRUE(QFileInfo(t.path("data/") + sub).isDir());
    Database cfg;
    cfg.open(t.path("data/vantconf.mdb"));
    // Multipath must be the data folder itself and IMAGEPATH its images subfolder, both as full
    // paths under the run's folder.
    EXPECT_EQ(sqlText(cfg, "SELECT Multipath FROM Configure"), t.path("data"));
    EXPECT_EQ(sqlText(cfg, "SELECT IMAGEPATH FROM Configure"), t.path("data/images"));
    // Configure as the program has always had it, MultiDrive included, its text compared without case.
    const QList<CatalogColumn> configure = cfg.dialect().columns("Configure");
    const QStringList names = {"Multipath", "IMAGEPATH", "IMAGEFOLDER", "PERMIMAGEPATH", "MultiDrive"};
    // Columns are compared by position, so Configure must hold exactly these five columns in this
    // order.
    ASSERT_EQ(configure.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(configure[i].name, names[i]);
        EXPECT_EQ(configure[i].collation, "NOCASE");
    }
    // Making it again refuses rather than overwrite a database.
    EXPECT_THROW(CreateDataFolder(t.path("data")), DbError);
    // Recording numbers are unique whatever their case.
    db.exec("INSERT INTO document (RNumber, Type) VALUES ('A00001', 'WD')");
    // The second insert differs only in letter case, so the uniqueness rule on RNumber must ignore
    // case.
    EXPECT_THROW(db.exec("INSERT INTO document (RNumber, Type) VALUES ('a00001', 'WD')"), DbError);
}

TEST(DataFolder, DemoCountyCanBeWorkedWith) {
    TestRun t;
    Database& db = t.db();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM charges").toInt(), 10);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Department").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM options WHERE OptDesc='LASTRECORD'").toInt(), 2);
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc='RLENGTH'"), "6");
    EXPECT_EQ(sqlText(db, "SELECT Instrument FROM instrument WHERE upper(Power)='RELEASE'"), "REL");
    EXPECT_EQ(sqlText(db, "SELECT Instrument FROM instrument WHERE RestrictView='YES'"), "DD214");
    EXPECT_GT(db.scalar("SELECT count(*) FROM TRS").toInt(), 0);
    EXPECT_GT(db.scalar("SELECT count(*) FROM Subdivision").toInt(), 0);
    EXPECT_GT(db.scalar("SELECT count(*) FROM cashcode").toInt(), 0);
    EXPECT_EQ(GetCountyName(), "Marlow County");
    // Accounts: one Supervisor, one User, passwords only as hashes.
    const Rows users = db.select("SELECT UserName, Password, UserType FROM cddrive ORDER BY UserName");
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(text(users[0], "UserType"), "Supervisor");
    EXPECT_EQ(text(users[1], "UserType"), "User");
    EXPECT_TRUE(PasswordHash::verify(text(users[0], "Password"), TestRun::kAdminPassword));
    // A form of the clerk's password padded with three spaces must still verify, while the stored
    // text must not contain the plain password.
    EXPECT_TRUE(PasswordHash::verify(text(users[1], "Password"), TestRun::kClerkPassword + "   "));
    EXPECT_FALSE(text(users[1], "Password").contains(TestRun::kClerkPassword));
}

TEST(DataFolder, OldestSchemaLacksWhatTheUpgradeAdds) {
    QTemporaryDir dir;
    Database db;
    // Create starts an empty file, so the only tables are the ones createOldestMainDatabase
    // builds.
    db.open(dir.path() + "/old.mdb", Database::Open::Create);
    Schema::createOldestMainDatabase(db);
    EXPECT_FALSE(db.dialect().hasTable("Classes"));
    EXPECT_FALSE(db.dialect().hasTable("DocumentClasses"));
    EXPECT_FALSE(db.dialect().hasColumn("document", "DocCreator"));
    EXPECT_FALSE(db.dialect().hasColumn("cddrive", "FullName"));
    EXPECT_FALSE(db.dialect().hasColumn("Department", "ExportToNDRIN"));
    EXPECT_TRUE(db.dialect().hasTable("grantor"));
    // The oldest schema seeds no options rows.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM options").toInt(), 0);
}
