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
        ASSERT_TRUE(db.hasTable(table.name)) << table.name.toStdString();
        for (const Schema::Column& c : table.columns)
            EXPECT_TRUE(db.hasColumn(table.name, c.name)) << table.name.toStdString() << "." << c.name.toStdString();
    }
    EXPECT_EQ(Schema::mainTables().size(), 25);
    EXPECT_EQ(GetDBVersion(), "8.16");
    for (const char* sub : {"labels", "logs", "config"}) EXPECT_TRUE(QFileInfo(t.path("data/") + sub).isDir());
    Database cfg;
    cfg.open(t.path("data/vantconf.mdb"));
    EXPECT_EQ(sqlText(cfg, "SELECT Multipath FROM Configure"), t.path("data"));
    EXPECT_EQ(sqlText(cfg, "SELECT IMAGEPATH FROM Configure"), t.path("data/images"));
    // Making it again refuses rather than overwrite a database.
    EXPECT_THROW(CreateDataFolder(t.path("data")), DbError);
    // Recording numbers are unique whatever their case.
    db.exec("INSERT INTO document (RNumber, Type) VALUES ('A00001', 'WD')");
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
    EXPECT_TRUE(PasswordHash::verify(text(users[1], "Password"), TestRun::kClerkPassword + "   "));
    EXPECT_FALSE(text(users[1], "Password").contains(TestRun::kClerkPassword));
}

TEST(DataFolder, OldestSchemaLacksWhatTheUpgradeAdds) {
    QTemporaryDir dir;
    Database db;
    db.open(dir.path() + "/old.mdb", Database::Open::Create);
    Schema::createOldestMainDatabase(db);
    EXPECT_FALSE(db.hasTable("Classes"));
    EXPECT_FALSE(db.hasTable("DocumentClasses"));
    EXPECT_FALSE(db.hasColumn("document", "DocCreator"));
    EXPECT_FALSE(db.hasColumn("cddrive", "FullName"));
    EXPECT_FALSE(db.hasColumn("Department", "ExportToNDRIN"));
    EXPECT_TRUE(db.hasTable("grantor"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM options").toInt(), 0);
}
