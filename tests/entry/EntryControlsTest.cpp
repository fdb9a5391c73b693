// Every control that the program's windows and commands reach on the entry
// window is there, once, under its name; every field is announced.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "EntryFixture.h"

using namespace orv;
using namespace orv::test;

// Adds nothing to EntryFixture; it gives these tests their own suite name while sharing the
// fixture's setup.
class EntryControls : public EntryFixture {};

// Each name must match exactly one object among the form's descendants, so a missing control and a
// duplicated name both fail, and the failure message carries the name.
TEST_F(EntryControls, EveryNamedControlExistsOnce) {
    loadEntry();
    QStringList names = {
        // menus and menu items
        "File(1)", "MenuCertificates", "mnuFileAdvanced", "Exit", "MenuLogin", "MenuNew", "MenuSaveAdd", "menuDelete",
        "Copy", "MenuCopyFrom", "MenuCopyPrevious", "menuFind", "MenuCash", "MenuGrid", "MenuImage", "MenuLocate",
        "Reports", "MenuFee", "MenuLien", "MenuRtn", "mnuReportsTableReports", "mnuReportPT55", "MenuDoc", "Tables",
        "Customers", "Instruments", "city", "MenuCharges", "MenuDepartment", "MenuCashCode", "MenuName",
        "subdivision", "MenuTSR", "MenuOptions", "MenuHelp",
        // document fields
        "TextRNumber", "TextDate", "TextRecDate", "TextTime", "ListType", "RBook", "RPage", "TextPages", "TextPaid",
        "TextTotal", "TextNotes", "UCCDesc", "Consider", "FromBook", "FromPage", "FromNumber", "FileNo", "ReleasedBy",
        "ReceivedFrom", "RtnDate", "txtClasses", "cmdClass", "imgNDRIN", "CmdRelateTo", "imgRelate", "CmdRelateFrm",
        "LookRelate", "Command12", "cmdNext", "CMDPrevious", "Command15", "Validated", "ValidLabel",
        // parties and lookups
        "DbGridGrantor", "DBGridGrantee", "GridRelate", "command1", "Command6", "optLook1", "optLook2", "optLook3",
        "optLook3r", "optLook4", "frmLookUp", "GrantorLook",
        // fees, customer and return-to
        "FrameCashBook", "FrmReturn", "FrameUCC", "frmTitle", "CmdPay", "PayOpt", "chkCrg", "chkExempt", "Command3",
        "DocLabel1", "DocLabel2", "frmCust", "custName", "custAdd1", "custAdd2", "custAdd3", "chkCustCrg", "CustId",
        "Command8", "Command13", "frmRtn", "TextReturn", "TextAdd1", "TextAdd2", "TextAdd3", "Command14", "Command7",
        // location frame and section panel
        "FrameLocation", "FrameSection", "TextCity", "TextSubdivision", "TextLot", "LotAdd", "TextBlock", "TextTwp",
        "TextRge", "TextSec", "TextLegal", "TextLegalLong", "TextPin", "TextGeo", "TextCoS", "GridLbl1", "GridLbl2",
        "GridLbl3", "LocationSaveAdd", "CMDAdd", "LocationSaveEdit", "CMDDel", "LocationCancel", "Command10",
        "command2", "clrCity", "clrSub", "LocCnt", "LocTotal", "VScroll3", "DBGrid1", "CmdGrid", "CmdLegal",
        "Command4", "LabelNW", "LabelNE", "LabelSE", "LabelSW", "LabelAll", "ShapeNW", "ShapeNE", "ShapeSE",
        "ShapeSW", "Shape2",
        // copy from previous
        "frmCopyPrev", "PrevNumber", "chkCopy1", "chkCopy2", "chkSwitch", "chkCopy3", "chkCopy4",
        "chkCopyPrevNotes", "Command9", "Command11",
        // data sources
        "DataDocument", "DataGrantor", "DataGrantee", "DataGridRelate", "DataLocation", "DataImage", "DataAddress",
        "DataCharge", "DataCity", "DataSubdivision", "DataFind", "DataType", "DataCD", "DataName", "DataOptions",
        "DataFig", "DataPref"};
    // This adds twenty indexed names, CrgChk1 to CrgChk10 and Charge1 to Charge10.
    for (int n = 1; n <= 10; ++n) names << QString("CrgChk%1").arg(n) << QString("Charge%1").arg(n);
    // The index in parentheses is part of the object name itself, so this adds Shape1(1) to
    // Shape1(16) and Labels1(1) to Labels1(16), thirty-two names in all.
    for (int i = 1; i <= 16; ++i) names << QString("Shape1(%1)").arg(i) << QString("Labels1(%1)").arg(i);
    for (const QString& name : names)
        EXPECT_EQ(form->findChildren<QObject*>(name).size(), 1) << name.toStdString();
    // The form itself is not among its own children, so its name is checked separately.
    EXPECT_EQ(form->objectName(), "MTFORM1");
    // This ties the indexed accessor to the naming scheme: index 3 must yield the object named
    // Shape1(3).
    EXPECT_EQ(form->Shape1(3)->objectName(), "Shape1(3)");
    // The cells read 1 2 5 6 / 4 3 8 7 / 13 14 9 10 / 16 15 12 11 from north to south.
    const int rows[4][4] = {{1, 2, 5, 6}, {4, 3, 8, 7}, {13, 14, 9, 10}, {16, 15, 12, 11}};
    // Each cell is compared with its left neighbour, so c starts at 1. For the second row, cells
    // 3, 8 and 7 must share cell 4's y and lie further right in that order.
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c < 4; ++c) {
            EXPECT_EQ(form->Shape1(rows[r][c])->y(), form->Shape1(rows[r][0])->y());
            EXPECT_GT(form->Shape1(rows[r][c])->x(), form->Shape1(rows[r][c - 1])->x());
        }
    // Hidden in the design.
    for (const char* name : {"FrameLocation", "FrameSection", "frmLookUp", "frmCopyPrev", "imgNDRIN", "PayOpt",
                             "FromBook", "Command15", "LocationSaveAdd"})
        EXPECT_TRUE(form->findChild<QWidget*>(name)->isHidden()) << name;
}

// Every input widget must either be the buddy of some label or carry a non-empty accessible name.
TEST_F(EntryControls, EveryFieldIsAnnounced) {
    loadEntry();
    // The buddies are gathered once up front, so each field is then checked with a set lookup
    // rather than a scan of every label.
    QSet<QWidget*> buddies;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy()) buddies << l->buddy();
    QList<QWidget*> fields;
    // findChildren searches recursively, so fields inside nested frames are included too.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractItemView*>(w))
            fields << w;
    for (QWidget* w : fields) {
        // Parts of composite controls (a combo's edit and list) carry no name of their own.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        // The class name is printed alongside the object name to help identify which kind of
        // control lacks an announcement.
        EXPECT_TRUE(buddies.contains(w) || !w->accessibleName().isEmpty()) << w->objectName().toStdString() << " " << w->metaObject()->className();
    }
}

TEST_F(EntryControls, TabFollowsTheClerksRoad) {
    loadEntry();
    // QApplication::focusWidget() reports a widget only while its window is active, so activation
    // must come before the focus is read.
    form->activateWindow();
    ctl<QLineEdit>("TextRNumber")->setFocus();
    QStringList road;
    // Five stops are recorded, each taken before its Tab press, so the widget reached by the fifth
    // Tab is never checked.
    for (int i = 0; i < 5; ++i) {
        road << QApplication::focusWidget()->objectName();
        // The key goes to whichever widget holds focus at that moment, which follows Qt's tab
        // chain rather than any fixed widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Arriving at "Instrument Lookup" opens the lookup list with the focus in
    // it; Tab goes on from the list to the grantor grid.
    EXPECT_EQ(road, (QStringList{"TextRNumber", "TextDate", "ListType", "GrantorLook", "DbGridGrantor"}));
}
