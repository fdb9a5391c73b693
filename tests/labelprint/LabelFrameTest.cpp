// The label run of Label 1 and Label 2: the label printer, the layout code
// and the template hand-off, over option rows of a test database.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/AppWindows.h"
#include "labelprint/LabelFrame.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using test::RecordingOutput;

// An option row: missing, Null or text.
struct Opt {
    // Missing writes no row, Null writes a row whose value is SQL NULL, and Text writes value.
    enum Kind { Missing, Null, Text } kind = Missing;
    QString value;
};
// Builds a Text option from a Latin-1 literal.
Opt text(const char* v) { return {Opt::Text, QString::fromLatin1(v)}; }

class LabelFrameTest : public ::testing::Test {
protected:
    // Every test starts with this record and data folder. labels/ holds two templates whose names
    // differ only in case, and x.txt lies one level above that folder for the escape case.
    LabelFrameTest() {
        t.ctx().sCountyName = "Marlow County";
        auto out = std::make_unique<RecordingOutput>();
        output = out.get();
        // The context owns the recorder. output is a raw view that stays valid only while the
        // context still holds it.
        t.ctx().reportOutput = std::move(out);
        boxes.docid = "000120";
        // Page 0034 with a count of 3 makes the template's {lastpage} 0036.
        boxes.page = "0034";
        boxes.pagecount = "3";
        boxes.fees = "13.00";
        boxes.recdate = "01/03/2005";
        boxes.rectime = "2:05 PM";
        QDir().mkpath(t.ctx().sDataPath + "/labels");
        put("labels/Stamp.txt", "small {docid} {lastpage} {clerk}");
        put("labels/STAMP.TXT", "capital {docid}");
        put("x.txt", "outside the folder");
    }
    void put(const QString& name, const QByteArray& content) {
        QFile f(t.ctx().sDataPath + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Deletes the key's row first, so each case starts from its own setting; Missing stops there.
    // amount picks the column: true puts the value in OptAmt and an empty string in OptVal, and
    // false does the reverse. For example, text("31") for DOCLABEL lands in OptAmt.
    void option(const QString& key, const Opt& o, bool amount) {
        t.db().exec("DELETE FROM options WHERE OptDesc = ?", {key});
        if (o.kind == Opt::Missing) return;
        const QVariant v = o.kind == Opt::Null ? QVariant() : QVariant(o.value);
        t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, ?)",
                    {key, amount ? QVariant(QString()) : v, amount ? v : QVariant(QString())});
    }
    int dialogsShown(ScriptedDialogs::Record::Kind kind) {
        int n = 0;
        // A bool adds as 0 or 1.
        for (const auto& r : t.dialogs().records()) n += r.kind == kind;
        return n;
    }

    test::TestRun t;
    RecordingOutput* output = nullptr;
    LabelRecord boxes;
};

TEST_F(LabelFrameTest, PrinterOptionLayoutCodeAndTemplates) {
    // printDialogs is the number of print dialogs expected, each given one scripted answer.
    // notFound expects the "not found" message. jobs is the number of recorded print calls, and
    // device is the printer name every call must carry. firstText is the first printed line of the
    // first page; when it is empty, that line is not checked.
    struct Case {
        const char* name;
        Opt printer;
        Opt code;
        const char* optv;
        int printDialogs;
        bool notFound;
        int jobs;
        QString device;
        QString firstText;
    };
    const QString current = "Office Laser";   // the test system's default printer
    const Case cases[] = {
        {"no printer row: the dialog, then the current printer", {}, text("31"), "1", 1, false, 1, current,
         "I Certify the within instrument was filed for record"},
        {"exact printer name", text("LABEL"), text("31"), "1", 0, false, 1, "LABEL", {}},
        {"name differing in case", text("label"), text("31"), "1", 0, true, 0, {}, {}},
        {"Null printer name prints on the current printer", {Opt::Null}, text("31"), "1", 0, false, 1, current, {}},
        {"empty printer name", text(""), text("31"), "1", 0, true, 0, {}, {}},
        {"no code row prints layout 1", text("LABEL"), {}, "1", 0, false, 1, "LABEL", "000120             Fee $ 13.00"},
        {"label 2 without its row prints layout 1", text("LABEL"), {}, "2", 0, false, 1, "LABEL", {}},
        {"layout 1 without a printer row asks twice", {}, {}, "1", 2, false, 1, current, {}},
        {"12pg", text("LABEL"), text("12pg"), "1", 0, false, 3, "LABEL", {}},
        {"12PG", text("LABEL"), text("12PG"), "1", 0, false, 0, {}, {}},
        {"12pg with a blank", text("LABEL"), text("12pg "), "1", 0, false, 0, {}, {}},
        {"empty code", text("LABEL"), text(""), "1", 0, false, 0, {}, {}},
        {"Null code", text("LABEL"), {Opt::Null}, "1", 0, false, 0, {}, {}},
        {"template", text("LABEL"), text("Stamp.txt"), "1", 0, false, 1, "LABEL", "small 000120 0036 ANN LEE"},
        {"template in capitals", text("LABEL"), text("STAMP.TXT"), "2", 0, false, 1, "LABEL", "capital 000120"},
        {"missing template", text("LABEL"), text("gone.txt"), "1", 0, false, 0, {}, {}},
        {"template outside the folder", text("LABEL"), text("../x.txt"), "1", 0, false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output->calls.clear();
        t.dialogs().clear();
        // Answers are queued before the call: one per expected print dialog, plus an OK for the
        // not-found message.
        for (int i = 0; i < c.printDialogs; ++i) t.dialogs().answerPrint(false);
        if (c.notFound) t.dialogs().answer(MsgResult::OK);
        option("PRINTERLABEL", c.printer, false);
        // Only the code key that this label number reads is rewritten; the other key keeps the
        // previous case's row.
        option(QString::fromLatin1(c.optv) == "2" ? "DOCLABEL2" : "DOCLABEL", c.code, true);
        // CLERK fills {clerk} in the template case.
        option("CLERK", text("ANN LEE"), true);
        PrintRecordingLabel(QString::fromLatin1(c.optv), boxes);
        EXPECT_EQ(dialogsShown(ScriptedDialogs::Record::Kind::PrintDialog), c.printDialogs);
        const int messages = dialogsShown(ScriptedDialogs::Record::Kind::Message);
        EXPECT_EQ(messages, c.notFound ? 1 : 0);
        // The message text is compared only when exactly one message appeared, so a wrong count
        // does not also read a text that is absent.
        if (c.notFound && messages == 1)
            EXPECT_EQ(t.dialogs().texts().last(), "Printer Device Name " + c.printer.value + " not found!");
        // A job count that differs ends the whole test here, so later cases do not run.
        ASSERT_EQ(output->calls.size(), c.jobs);
        // With zero jobs, nothing is checked here.
        for (const auto& call : output->calls) EXPECT_EQ(call.target.name, c.device);
        if (!c.firstText.isEmpty())
            EXPECT_EQ(test::items(output->calls.first().pages.at(0), "print").value(0), c.firstText);
        // The label printer serves the label only.
        EXPECT_EQ(t.printers().currentPrinter(), current);
    }
}

TEST_F(LabelFrameTest, TheDialogsCopyCountComesBack) {
    option("PRINTERLABEL", {}, false);
    option("DOCLABEL", text("31"), true);
    t.dialogs().answerPrint(true);
    // The returned count follows the scripted answer: 1 after answerPrint(true) and 0 after
    // answerPrint(false).
    EXPECT_EQ(PrintRecordingLabel("1", boxes), 1);
    ASSERT_EQ(output->calls.size(), 1);
    t.dialogs().answerPrint(false);
    EXPECT_EQ(PrintRecordingLabel("1", boxes), 0);
}

// "Print to File (PDF)" picked in the dialog: the label is in that file, on
// no printer of the catalog.
TEST_F(LabelFrameTest, TheLabelPrintsIntoTheFilePickedInTheDialog) {
    // A real report output replaces the recorder so that the PDF is actually written; output is
    // not used in this test.
    t.ctx().reportOutput = std::make_unique<report::ReportOutput>();
    option("PRINTERLABEL", {}, false);
    option("DOCLABEL", text("31"), true);
    const QString file = t.path("label.pdf");
    t.dialogs().answerPrintToFile(file);
    EXPECT_EQ(PrintRecordingLabel("1", boxes), 1);
    const QString printed = test::pdfText(file);
    EXPECT_TRUE(printed.contains("I Certify the within instrument")) << printed.toStdString();
    // QFileInfo reports size 0 for a file that does not exist, so both absent and empty printer
    // outputs pass.
    for (const QString& f : t.printers().outputs()) EXPECT_FALSE(QFileInfo(f).size() > 0) << f.toStdString();
}

}  // namespace
}  // namespace orv
