// The code-table listings: each key's title, rows and columns across, money
// as plain numbers and the customer balances in parentheses when negative;
// the window opens on the cash codes, previews owned by itself and prints
// through the print dialog.
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "reports/frmTableReports.h"
#include "reports/frmTableReportsLayouts.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

// The context's report output is replaced with a RecordingOutput that the context owns, and a raw
// pointer is kept for checking calls. t is declared before output, so it is built first. Money is
// stored scaled by 10000: a balance of 12345000 lists as 1234.5, -250000 as -25 and ($25.00), and
// a charge of 105000 as 10.5.
class TableReportsTest : public ::testing::Test {
protected:
    TableReportsTest() {
        auto out = std::make_unique<test::RecordingOutput>();
        output = out.get();
        t.ctx().reportOutput = std::move(out);
        for (const char* c : {"CHECK", "CASH", "CARD", "WIRE"}) exec("INSERT INTO cashcode (CashCode) VALUES (?)", {c});
        exec("INSERT INTO address (CustID, Name, Balance, CustCrg) VALUES (1, 'ZETA TITLE', -250000, 1)");
        exec("INSERT INTO address (CustID, Name, Balance, CustCrg) VALUES (2, 'ALPHA BANK', 12345000, 0)");
        exec("INSERT INTO address (CustID, Name, Balance, CustCrg) VALUES (3, 'MID LAW', 0, 1)");
        // The spaced " MARLOW " and "MARLOW" appear as a single trimmed city in the Subdivision
        // listing.
        exec("INSERT INTO Subdivision (City, Subdivision) VALUES (' MARLOW ', 'OAK PARK')");
        exec("INSERT INTO Subdivision (City, Subdivision) VALUES ('MARLOW', 'ELM ACRES')");
        exec("INSERT INTO Subdivision (City, Subdivision) VALUES ('ASH', 'NORTH')");
        exec("INSERT INTO charges (ChargeItem, Charge, Desc) VALUES ('REC', 105000, 'Recording')");
        exec("INSERT INTO charges (ChargeItem, Charge, Desc) VALUES ('ABS', 12345, 'Abstract')");
        // Sections 01 to 60 are zero-padded; 60 rows fill more than one column of the TRS listing.
        for (int s = 1; s <= 60; ++s)
            exec("INSERT INTO TRS (Twp, Rge, Sec) VALUES ('T01N', 'R02W', ?)", {QString::number(s).rightJustified(2, '0')});
    }
    void exec(const char* sql, const Params& params = {}) { t.db().exec(QString::fromLatin1(sql), params); }
    // An unknown key fails the test and yields an empty page list instead of dereferencing null.
    report::PageList listing(const QString& key) {
        const TableListing* l = FindTableListing(key);
        EXPECT_NE(l, nullptr);
        return l ? MakeTableListing(*l)->run(ReportServices()) : report::PageList();
    }
    test::TestRun t{test::TestRun::Data::Empty};
    test::RecordingOutput* output = nullptr;
};

// The Customer Balance report lists only customers with CustCrg 1, so ALPHA BANK is absent there
// but present in the Customer Table Listing.
TEST_F(TableReportsTest, EachListingPrintsItsTableUnderItsTitle) {
    struct Case {
        const char* key;
        const char* title;
        const char* field;
        QStringList values;
    };
    const Case cases[] = {
        {"cashcodelist", "CashCode Table Listing", "txtCashCode", {"CARD", "CASH", "CHECK", "WIRE"}},
        {"SubdivList", "Subdivision Table Listing", "txtTrimCity", {"ASH", "MARLOW"}},
        {"SubdivList", "Subdivision Table Listing", "txtSubdivision", {"NORTH", "ELM ACRES", "OAK PARK"}},
        {"ChargesList", "Charges Table Listing", "txtCharge", {"10.5", "1.2345"}},
        {"ChargesList", "Charges Table Listing", "txtChargeItem", {"REC", "ABS"}},
        {"CustomerBalance", "Customer Balance Report", "txtBalance", {"$0.00", "($25.00)"}},
        {"CustomerBalance", "Customer Balance Report", "txtName", {"MID LAW", "ZETA TITLE"}},
        {"CustomerList", "Customer Table Listing", "txtBalance", {"1234.5", "0", "-25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.field);
        const report::PageList pl = listing(QString::fromLatin1(c.key));
        ASSERT_EQ(pl.count(), 1);
        EXPECT_EQ(test::items(pl.pages().first(), "lblTitle"), QStringList({c.title}));
        EXPECT_EQ(test::items(pl.pages().first(), c.field), c.values);
    }
    EXPECT_EQ(FindTableListing("PT55"), nullptr);
    EXPECT_EQ(TableListings().size(), 11);
}

TEST_F(TableReportsTest, ListingsFillAColumnDownThenTheNextAcross) {
    const report::PageList pl = listing("TRSList");
    ASSERT_EQ(pl.count(), 1);
    QMap<int, QStringList> byLeft;
    for (const report::Item& it : pl.pages().first().items)
        if (it.source == "txtSec") byLeft[int(it.rect.left())] << it.text;
    ASSERT_EQ(byLeft.size(), 2);
    const QList<int> lefts = byLeft.keys();
    EXPECT_EQ(lefts[1] - lefts[0], 2160);   // five across on 10800 twips
    EXPECT_EQ(byLeft[lefts[0]].first(), "01");
    // The second column continues where the first ended: if the first holds 40 sections, the
    // second starts with "41".
    EXPECT_EQ(byLeft[lefts[1]].first(), QString::number(byLeft[lefts[0]].size() + 1));
}

// The list shows 12 entries while TableListings has 11. Print on the default first entry goes
// through the dialog with the 4 cash codes. Row 4 then opens as a preview under its report title.
TEST_F(TableReportsTest, TheWindowPreviewsOwnedAndPrintsThroughTheDialog) {
    frmTableReports w;
    auto* list = w.findChild<QListWidget*>("lvwReports");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->currentItem()->text(), "Cash Code List");
    w.findChild<QPushButton*>("cmdPrint")->click();
    list->setCurrentRow(4);   // "Subdivision List"
    w.findChild<QPushButton*>("cmdPreview")->click();
    ASSERT_EQ(output->calls.size(), 2);
    EXPECT_EQ(output->calls[0].kind, test::RecordingOutput::Call::Kind::Dialog);
    EXPECT_EQ(test::items(output->calls[0].pages.pages().first(), "txtCashCode").size(), 4);
    EXPECT_EQ(output->calls[1].kind, test::RecordingOutput::Call::Kind::Preview);
    EXPECT_EQ(output->calls[1].title, "Subdivision Table Listing");
}

}  // namespace
}  // namespace orv
