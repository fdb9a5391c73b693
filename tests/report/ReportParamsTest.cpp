// The parameter block: start values while the dialog is closed, the open
// dialog's values while it is open, start values again after it closes.
#include <gtest/gtest.h>

#include "core/ReportParams.h"
#include "core/Settings.h"
#include "support/TestRun.h"

namespace orv {
namespace {

TEST(ReportParams, StartValuesWhileClosedEditedValuesWhileOpenStartValuesAfterClosing) {
    test::TestRun t;
    ReportParameterBlock& block = t.ctx().reportParams;
    const ReportParams start = block.values();
    EXPECT_FALSE(block.isOpen());   // reading opens nothing
    EXPECT_EQ(start.tsReports, "FNR");
    EXPECT_EQ(start.feeOpt, 1);
    EXPECT_EQ(start.indexOption, 1);
    EXPECT_EQ(start.optCCLayout, 0);
    EXPECT_TRUE(start.Text1.isEmpty() && start.NumberStart.isEmpty() && start.cboUsers.isEmpty());
    EXPECT_FALSE(start.chkPrtPre);

    ReportParams& open = block.open();
    open.Text1 = QStringLiteral("01/01/2005");
    open.lSelectedClassID = 3;
    open.chkExpand = true;
    EXPECT_EQ(block.values().Text1, "01/01/2005");
    EXPECT_TRUE(block.values().chkExpand);

    block.close();
    EXPECT_EQ(block.values(), start);

    SetOption(QStringLiteral("PRINTPREVIEW"), QStringLiteral("yes"), QString());
    EXPECT_TRUE(block.values().chkPrtPre);
}

}  // namespace
}  // namespace orv
