// The indexes of the main database at start-up: a database that lacks them
// gets them, and one whose documents repeat a recording number still opens,
// with a plain index on the number and a word to the clerk.
#include <gtest/gtest.h>

#include "core/Schema.h"
#include "core/Startup.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

namespace {

// A start on the test's data folder (with its real schema check), the login
// recorded instead of shown; the main database is reached through `main`
// between starts.
struct IndexStart : ::testing::Test {
    TestRun t;
    StartupHooks saved = startupHooks();
    int logins = 0;
    Database main;

    void SetUp() override {
        t.db().close();
        t.system().currentDir = t.dir() + "/data";
        startupHooks().showLogin = [this] { ++logins; };
        main.open(t.path("data/Vantrel.mdb"));
    }
    void TearDown() override { startupHooks() = saved; }

    // Starts the program once; the connection it opens is closed again.
    void start() {
        main.close();
        t.dialogs().clear();
        EXPECT_EQ(Main(""), StartResult::RunEventLoop);
        t.db().close();
        main.open(t.path("data/Vantrel.mdb"));
    }
    void dropEveryIndex() {
        for (const Schema::Table& table : Schema::mainTables())
            for (const CatalogIndex& ix : main.dialect().indexes(table.name))
                main.exec("DROP INDEX " + main.dialect().quoteIdent(ix.name));
    }
    // An index of the document table by its name.
    std::optional<CatalogIndex> index(const QString& name) {
        for (const CatalogIndex& ix : main.dialect().indexes("document"))
            if (ix.name == name) return ix;
        return std::nullopt;
    }
    void addDocuments(const QStringList& numbers) {
        for (const QString& n : numbers) main.exec("INSERT INTO document (RNumber, Type) VALUES (?, 'WD')", {n});
    }
};

}  // namespace

TEST_F(IndexStart, ACurrentDatabaseWithoutIndexesGetsThemAtStart) {
    dropEveryIndex();
    start();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(t.dialogs().records().isEmpty());
    for (const Schema::Table& table : Schema::mainTables()) {
        QStringList present;
        for (const CatalogIndex& ix : main.dialect().indexes(table.name)) present << ix.name;
        for (const Schema::Index& ix : table.indexes) {
            SCOPED_TRACE(ix.name.toStdString());
            EXPECT_TRUE(present.contains(ix.name));
            EXPECT_FALSE(ix.unique && present.contains(ix.standIn)) << "the stand-in stayed beside the unique index";
        }
    }
    ASSERT_TRUE(index("ux_document_rnumber"));
    EXPECT_TRUE(index("ux_document_rnumber")->unique);
}

TEST_F(IndexStart, AnIndexTheModelReplacedGoesAtTheNextStart) {
    // A folder whose documents are indexed by customer alone, as before the
    // charge reports read them by customer and date.
    main.exec("DROP INDEX ix_document_custid_recdate");
    main.exec("CREATE INDEX ix_document_custid ON document (CustID)");
    start();
    EXPECT_FALSE(index("ix_document_custid"));
    ASSERT_TRUE(index("ix_document_custid_recdate"));
    EXPECT_EQ(index("ix_document_custid_recdate")->columns, (QStringList{"CustID", "RecDate"}));
    // UCC files are found by their file number's value through its own index.
    addDocuments({"000001"});
    main.exec("UPDATE document SET FileNo = ' 00123' WHERE RNumber = '000001'");
    QStringList plan;
    for (const Row& r : main.select("EXPLAIN QUERY PLAN SELECT RNumber FROM document WHERE " +
                                    main.dialect().numberValue("FileNo") + " = ?",
                                    {"123"}))
        plan << text(r, "detail");
    EXPECT_TRUE(plan.join("; ").contains("ix_document_fileno_value")) << plan.join("; ").toStdString();
    EXPECT_EQ(main.select("SELECT RNumber FROM document WHERE " + main.dialect().numberValue("FileNo") + " = ?",
                          {"123"})
                  .size(),
              1);
}

TEST_F(IndexStart, RepeatedNumbersOpenWithAPlainIndexAndAreNamedToTheClerk) {
    QStringList twelve;
    for (int i = 1; i <= 12; ++i) twelve << QString("%1").arg(i, 6, 10, QChar('0'));
    struct Case {
        const char* name;
        QStringList documents;
        QString listed;   // what the message names, in any case
    };
    const Case cases[] = {
        {"one number twice", {"000017", "000018", "000017"}, "(1 in all): 000017"},
        {"numbers that differ only in case", {"A00001", "a00001", "B00002", "B00002", "B00002"},
         "(2 in all): A00001, B00002"},
        {"more than the message lists", twelve + twelve,
         "(12 in all): 000001, 000002, 000003, 000004, 000005, 000006, 000007, 000008, 000009, 000010, ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.exec("DELETE FROM document");
        dropEveryIndex();
        addDocuments(c.documents);

        start();
        EXPECT_EQ(logins, 1) << "the database did not open";
        logins = 0;
        const auto msgs = t.dialogs().messages();
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_EQ(msgs[0].title, "Orvandel");
        EXPECT_EQ(msgs[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(msgs[0].buttons, MsgButtons::OK);
        EXPECT_EQ(msgs[0].text.compare("More than one document carries the same recording number. Repeated numbers " +
                                           c.listed +
                                           "\r\n\r\nUntil the repeats are put right, the database cannot refuse a "
                                           "second document under one recording number.",
                                       Qt::CaseInsensitive),
                  0)
            << msgs[0].text.toStdString();

        EXPECT_FALSE(index("ux_document_rnumber"));
        const std::optional<CatalogIndex> standIn = index("ix_document_rnumber");
        ASSERT_TRUE(standIn);
        EXPECT_FALSE(standIn->unique);
        const Row plan = main.first("EXPLAIN QUERY PLAN SELECT * FROM document WHERE RNumber = ?", {"000017"});
        EXPECT_TRUE(text(plan, "detail").startsWith("SEARCH")) << text(plan, "detail").toStdString();
        // The rest of the indexes are made all the same.
        EXPECT_TRUE(index("ix_document_recdate"));
        EXPECT_FALSE(main.dialect().indexes("grantor").isEmpty());
    }

    // Once the repeats are put right, the next start makes the unique index.
    main.exec("DELETE FROM document WHERE rowid NOT IN (SELECT min(rowid) FROM document GROUP BY RNumber)");
    start();
    EXPECT_TRUE(t.dialogs().records().isEmpty());
    ASSERT_TRUE(index("ux_document_rnumber"));
    EXPECT_TRUE(index("ux_document_rnumber")->unique);
    EXPECT_FALSE(index("ix_document_rnumber"));
    EXPECT_THROW(addDocuments({"000003"}), DbError);
}
