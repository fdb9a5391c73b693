// The document table as every part of the program relies on it: its columns,
// the widths the schema fixes, and the classes table beside it.
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

TEST(DocumentTable, ColumnsAndFixedWidths) {
    TestRun t;
    QMap<QString, QString> types;
    for (const Row& r : t.db().select("PRAGMA table_info(document)"))
        types[text(r, "name").toLower()] = text(r, "type").toUpper();
    const QStringList columns = {
        "RNumber", "Date", "RecDate", "Time", "Type", "Group", "Department", "DocCreator", "Pages", "Paid",
        "ReceivedFrom", "CustID", "exempt", "Charged", "ReturnTo", "Add1", "Add2", "Add3", "Returned", "Notes",
        "UCCDesc", "Consider", "frombook", "frompage", "fromnumber", "RBook", "RPage", "FileNo", "ReleasedBy",
        "CngSent", "UCC", "titleno"};
    for (const QString& c : columns) EXPECT_TRUE(types.contains(c.toLower())) << c.toStdString();
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(types.contains(QString("charge%1").arg(n))) << n;
    // The widths the schema upgrade fixes.
    EXPECT_TRUE(types["doccreator"].contains("20"));
    EXPECT_TRUE(types["fileno"].contains("15"));
    EXPECT_TRUE(types["receivedfrom"].contains("50"));
    EXPECT_TRUE(types["returnto"].contains("50"));
    // Column names are matched without regard to case; [Group] is quoted.
    t.db().exec("INSERT INTO document (rnumber, \"group\", cngsent) VALUES ('000001', '', NULL)");
    EXPECT_EQ(sqlText(t.db(), "SELECT RNUMBER FROM Document WHERE CngSent IS NULL AND \"Group\" = ''"), "000001");

    QMap<QString, QString> classes;
    for (const Row& r : t.db().select("PRAGMA table_info(DocumentClasses)"))
        classes[text(r, "name")] = text(r, "type").toUpper();
    EXPECT_EQ(classes.keys(), (QStringList{"ClassID", "RNumber"}));
    EXPECT_TRUE(classes["RNumber"].contains("20"));
}
