// The older direct-print lien listing: which party rows print, the printer
// it goes to, its copies.
#include "core/Settings.h"
#include "legacy/OlderLienListing.h"
#include "reports/LienFixture.h"

namespace orv {
namespace {

using legacy::OlderLienRun;
using test::LienDoc;

// Wraps RunOlderLienListing with services that record every sent job and its device and count the
// dialog calls. Three printers are offered as installed, with "Office Laser" as the current one.
class OlderListing : public test::LienFixture {
protected:
    // Builds the input from the searched name, the March 2005 range, the `types` list, the dialog
    // flag and a fixed print time. `copies` reaches the listing only through the dialog's count
    // pointer, so only dialog runs print more than one copy.
    OlderLienRun run(const QString& name, bool dialog = false, int copies = 1) {
        legacy::OlderLienInput in{name, "03/01/2005", "03/31/2005", types, dialog, true, "Marlow County",
                                  QDateTime(QDate(2005, 4, 2), QTime(14, 5, 9))};
        legacy::OlderLienServices s;
        // Each call is counted, writes the copy count back and returns "Label Printer" as the
        // chosen device.
        s.dialog = [&](int* c) -> std::optional<QString> {
            ++dialogs;
            *c = copies;
            return QStringLiteral("Label Printer");
        };
        // Keeps the job and the device it went to, then reports a default result.
        s.send = [&](const report::PageList& job, const QString& device) {
            jobs << job;
            devices << device;
            return report::Result{};
        };
        s.installedPrinters = {"Office Laser", "Label Printer", "LIEN"};
        s.currentPrinter = "Office Laser";
        s.currentYear = 2005;
        return legacy::RunOlderLienListing(t.db(), in, s);
    }
    // Listed rows start with their document number, and every number in these tests begins "0002",
    // so the first six characters give one entry per printed party block. A document printed for
    // both sides therefore appears twice.
    QStringList printed() {
        QStringList out;
        for (const report::PageList& j : jobs)
            for (const QString& l : test::allLines(j))
                if (l.startsWith("0002")) out << l.left(6);
        return out;
    }
    QStringList types{"LIEN", "FED TAX LIEN", "STATE TAX LIEN"};
    QList<report::PageList> jobs;
    QStringList devices;
    int dialogs = 0;
};

// Document 000050, released by 000060, survives every reset so that the related-document check has
// a released target. The letter in each case name groups the cases by the check being tried.
TEST_F(OlderListing, EachCandidateRowPassesTheFourChecks) {
    add({"000050", "2005-01-01", "LIEN", {"OLD"}, {}, QStringLiteral("000060")});
    struct Case {
        const char* name;
        LienDoc doc;
        QStringList printed;
    };
    const Case cases[] = {
        {"a: type outside the list", {"000201", "2005-03-01", "DEED", {"SMITH"}, {}}, {}},
        {"a: standing lien", {"000202", "2005-03-01", "LIEN", {"SMITH"}, {}}, {"000202"}},
        {"b: released", {"000203", "2005-03-01", "LIEN", {"SMITH"}, {}, QStringLiteral("000300")}, {}},
        {"b: Null release", {"000204", "2005-03-01", "LIEN", {"SMITH"}, {}, QVariant()}, {"000204"}},
        {"c: relates to a released document", {"000205", "2005-03-01", "LIEN", {"SMITH"}, {}, QString(), {"000050"}}, {}},
        {"c: relates to a number without a document",
         {"000206", "2005-03-01", "LIEN", {"SMITH"}, {}, QString(), {"000999"}}, {"000206"}},
        {"d: grantee row, grantees not shown", {"000207", "2005-03-01", "FED TAX LIEN", {"IRS"}, {"SMITH"}}, {}},
        {"d: grantor row of that type", {"000208", "2005-03-01", "FED TAX LIEN", {"SMITH"}, {}}, {"000208"}},
        {"d: \"No\" hides nothing", {"000209", "2005-03-01", "STATE TAX LIEN", {"X"}, {"SMITH"}}, {"000209"}},
        {"both sides: two blocks", {"000210", "2005-03-01", "LIEN", {"SMITH"}, {"SMITH"}}, {"000210", "000210"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the other parties, documents and relations so that only the case's document can
        // be listed.
        t.db().exec("DELETE FROM grantor WHERE RNumber <> '000050'");
        t.db().exec("DELETE FROM grantee");
        t.db().exec("DELETE FROM document WHERE RNumber <> '000050'");
        t.db().exec("DELETE FROM relateto");
        // Empties `jobs` so that `printed()` sees this run's job alone.
        jobs.clear();
        add(c.doc);
        const OlderLienRun r = run("SMITH");
        EXPECT_EQ(r.outcome, OlderLienRun::Outcome::Printed);
        EXPECT_EQ(printed(), c.printed);
    }
}

TEST_F(OlderListing, ThePrinterComesFromTheOptionTheDialogOrTheCurrentOne) {
    // One lien with three grantors and one grantee, plus a blank FileNo, a Consider of 12345000
    // and a UCCDesc. The expected lines show the first grantor sharing a line with the grantee,
    // and the stored 12345000 printing as 1234.5.
    add({"000202", "2005-03-01", "LIEN", {"SMITH", "JONES", "ADAMS"}, {"BANK"}, QString(), {},
         {{"FileNo", " "}, {"Consider", 12345000}, {"UCCDesc", "TRACTOR"}}});
    EXPECT_EQ(run("SMITH").device, "Office Laser");   // no option: the current printer
    const QStringList l = test::allLines(jobs.value(0));
    SCOPED_TRACE(l.join('\n').toStdString());
    EXPECT_TRUE(l.contains("SMITH BANK"));
    EXPECT_TRUE(l.contains("JONES"));
    EXPECT_TRUE(l.contains("Fileno:   Consider: 1234.5 Desc: TRACTOR"));   // a blank file number counts
    EXPECT_TRUE(l.contains("Marlow County SMITH Page 1"));
    // The option names "lien" in lower case while the installed printer is "LIEN", so the run
    // stops with PrinterMissing and sends nothing.
    SetOption("PRINTERLIEN", "lien", "");
    jobs.clear();
    const OlderLienRun missing = run("SMITH");
    EXPECT_EQ(missing.outcome, OlderLienRun::Outcome::PrinterMissing);
    EXPECT_EQ(missing.message, "Printer Device Name lien not found!");
    EXPECT_TRUE(jobs.isEmpty());
    SetOption("PRINTERLIEN", "LIEN", "");
    EXPECT_EQ(run("SMITH").device, "LIEN");
    // The dialog's choice wins over the option. Only this run asks, so `dialogs` ends at 1.
    EXPECT_EQ(run("SMITH", true).device, "Label Printer");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(run("NOBODY").message, "Whoops! No Records found for this Search.");
}

// Two copies go out as one job of two pages, and the second page is numbered 2, so numbering runs
// on across copies.
TEST_F(OlderListing, CopiesStartOnNewPagesAndNumberOn) {
    add({"000202", "2005-03-01", "LIEN", {"SMITH"}, {}});
    ASSERT_EQ(run("SMITH", true, 2).outcome, OlderLienRun::Outcome::Printed);
    ASSERT_EQ(jobs.size(), 1);
    ASSERT_EQ(jobs[0].count(), 2);
    EXPECT_TRUE(test::pageLines(jobs[0].at(1)).contains("Marlow County SMITH Page 2"));
    types.clear();
    EXPECT_EQ(run("SMITH").message, "Please Select an Instrument Type");
}

}  // namespace
}  // namespace orv
