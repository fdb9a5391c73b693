#include <gtest/gtest.h>

#include "core/Settings.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;
using orv::test::sqlText;

TEST(Options, KeysInAnyCaseMissingRowsAndNullColumns) {
    TestRun t;
    Database& db = t.db();
    // A new key: exactly one row, spelled as given, found in other case.
    EXPECT_TRUE(SetOption("Validated", "", "12/13/2026"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM options WHERE OptDesc = 'VALIDATED'").toInt(), 1);
    EXPECT_EQ(sqlText(db, "SELECT OptDesc FROM options WHERE OptDesc = 'validated'"), "Validated");
    QString v = "old", a = "old";
    EXPECT_TRUE(GetOption("VALIDATED", v, a));
    EXPECT_EQ(v, "");
    EXPECT_EQ(a, "12/13/2026");
    // Writing again changes the row in place.
    SetOption("validated", "x", "y");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM options WHERE OptDesc = 'VALIDATED'").toInt(), 1);
    // A missing key empties both outputs.
    v = "keep", a = "keep";
    EXPECT_TRUE(GetOption("NOSUCHKEY", v, a));
    EXPECT_EQ(v, "");
    EXPECT_EQ(a, "");
    // A Null column leaves its output as it was.
    db.exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('PRINTPREVIEW', 'YES', NULL)");
    v = "", a = "before";
    GetOption("printpreview", v, a);
    EXPECT_EQ(v, "YES");
    EXPECT_EQ(a, "before");
}

TEST(Options, DuplicatedKeysAlwaysAnswerFromTheOldestRow) {
    TestRun t;
    t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('PAY', 'NO', 'second')");
    for (int i = 0; i < 3; ++i) {
        QString v, a;
        GetOption("PAY", v, a);
        EXPECT_EQ(v, "YES");   // the demo row came first
    }
    SetOption("PAY", "NO", "");
    EXPECT_EQ(sqlText(t.db(), "SELECT OptAmt FROM options WHERE OptDesc='PAY' ORDER BY rowid DESC"), "second");
}

TEST(Settings, AnEmptyTextIsStoredAsAnEmptyTextNeverAsNull) {
    TestRun t;
    Database& db = t.db();
    // A text that holds nothing (as a box or a Null column gives it) is
    // still written: readers that compare with '' find the row.
    SetOption("VALIDATED", QString(), "12/13/2026");
    SetOption("PRINTFILE", "x", QString());
    SetPref("XMLExportPath", QString());
    SetOption("PRINTPREVIEW", "YES", "");
    SetOption("PRINTPREVIEW", QString(), QString());   // an existing row emptied
    SetPref("AUTODOCDATE", "YES");
    SetPref("AUTODOCDATE", QString());
    const QStringList rows = {
        "SELECT count(*) FROM options WHERE OptDesc = 'VALIDATED' AND OptVal = ''",
        "SELECT count(*) FROM options WHERE OptDesc = 'PRINTFILE' AND OptAmt = ''",
        "SELECT count(*) FROM options WHERE OptDesc = 'PRINTPREVIEW' AND OptVal = '' AND OptAmt = ''",
        "SELECT count(*) FROM Pref WHERE Pref = 'XMLExportPath' AND Prefval1 = ''",
        "SELECT count(*) FROM Pref WHERE Pref = 'AUTODOCDATE' AND Prefval1 = ''",
    };
    for (const QString& sql : rows) EXPECT_EQ(db.scalar(sql).toInt(), 1) << sql.toStdString();
    // GetOption then gives the empty text, not what the variable held before.
    QString v = "before", a = "before";
    GetOption("PRINTPREVIEW", v, a);
    EXPECT_EQ(v, "");
    EXPECT_EQ(a, "");
}

TEST(Prefs, LengthCaseApostrophesAndBlanks) {
    TestRun t;
    const QString k = "WP_PC1_O'Brien_ML";   // a Windows user name with an apostrophe
    EXPECT_TRUE(SetPref(k, "1440"));
    EXPECT_EQ(GetPref(k), "1440");
    EXPECT_EQ(GetPref("wp_pc1_o'brien_ml"), "1440");
    EXPECT_EQ(GetPref("WP_PC1_O'Brien_MT"), "");
    SetPref(k, "2880");
    EXPECT_EQ(t.db().scalar("SELECT count(*) FROM Pref WHERE Pref = ?", {k}).toInt(), 1);

    struct Case { int length; int stored; };
    for (const Case& c : {Case{200, 200}, Case{250, 200}, Case{0, 0}}) {
        SetPref("XMLExportPath", QString(c.length, 'p'));
        EXPECT_EQ(GetPref("XMLExportPath").size(), c.stored);
    }
    SetPref("UseTRPrefix", "  no ");
    EXPECT_EQ(GetPref("USETRPREFIX"), "  no ");   // returned with its blanks
    t.db().exec("INSERT INTO Pref (Pref, Prefval1) VALUES ('AUTODOCDATE', NULL)");
    EXPECT_EQ(GetPref("AUTODOCDATE"), "");
}

TEST(Printers, ChosenByOption) {
    TestRun t;   // installed: "Office Laser", "Label Printer", "Receipts"
    Database& db = t.db();
    auto set = [&](const char* key, const QVariant& name) {
        db.exec("DELETE FROM options WHERE OptDesc = ?", {QString(key)});
        db.exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, '')", {QString(key), name});
    };
    // No row: nothing chosen; the report printer is the current one.
    EXPECT_FALSE(SelectPrinter("PRINTERLABEL"));
    EXPECT_EQ(GetPrinterName("PRINTERFEE"), "Office Laser");

    set("PRINTERLABEL", "label printer");   // other case
    EXPECT_TRUE(SelectPrinter("PRINTERLABEL"));
    EXPECT_EQ(t.printers().currentPrinter(), "Label Printer");

    set("PRINTERRECEIPT", " Receipts");   // a blank in front: not found, but named
    EXPECT_FALSE(SelectPrinter("PRINTERRECEIPT"));
    EXPECT_EQ(t.printers().currentPrinter(), "Label Printer");
    EXPECT_EQ(GetPrinterName("PRINTERRECEIPT"), "Receipts");

    set("PRINTERFEE", "");
    EXPECT_FALSE(SelectPrinter("PRINTERFEE"));
    EXPECT_EQ(GetPrinterName("PRINTERFEE"), "");   // empty, not the current printer
    set("PRINTERIMAGE", QVariant());
    EXPECT_FALSE(SelectPrinter("PRINTERIMAGE"));

    set("PRINTERRTN", "Gone Printer");
    EXPECT_FALSE(SelectPrinter("PRINTERRTN"));
    EXPECT_EQ(GetPrinterName("PRINTERRTN"), "Gone Printer");
}

TEST(Printers, TwoPrintersDifferingOnlyInCaseTakeTheFirst) {
    TestRun t;
    t.ctx().printers = std::make_unique<PdfPrinterCatalog>(QStringList{"Front Desk", "FRONT DESK"}, t.dir());
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('PRINTERRECEIPT', 'front desk')");
    EXPECT_TRUE(SelectPrinter("PRINTERRECEIPT"));
    EXPECT_EQ(t.ctx().printers->currentPrinter(), "Front Desk");
}
