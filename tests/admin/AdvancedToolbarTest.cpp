// The Advanced toolbar: keys dispatched after upper-casing, the release run
// with its question and its report, and the account checked at every button.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

#include "admin/AdvancedTools.h"
#include "admin/frmAdvanced.h"
#include "admin/ucEdge.h"
#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// Each key is written in a different mix of cases, and the expected action and mode must not
// depend on it. Only ConfigurationMode keys carry a mode from 0 to 5; every other action,
// including None for an unknown or empty key, expects -1.
TEST(AdvancedKeys, AnyCaseSelectsTheSameTool) {
    struct Case { const char* key; AdvancedAction action; int mode; };
    const Case cases[] = {
        {"paths", AdvancedAction::ConfigurationMode, 4},       {"Export", AdvancedAction::ConfigurationMode, 2},
        {"USERS", AdvancedAction::ConfigurationMode, 5},       {"nDrIn", AdvancedAction::ConfigurationMode, 3},
        {"RestorePerm", AdvancedAction::ConfigurationMode, 1}, {"validation", AdvancedAction::ConfigurationMode, 0},
        {"ReleaseRelated", AdvancedAction::ReleaseRelated, -1}, {"xml", AdvancedAction::ImportExport, -1},
        {"backupdb", AdvancedAction::BackupDb, -1},             {"nothing", AdvancedAction::None, -1},
        {"", AdvancedAction::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const AdvancedCommand cmd = CommandForKey(c.key);
        EXPECT_EQ(cmd.action, c.action);
        EXPECT_EQ(cmd.mode, c.mode);
    }
    // AdvancedButtons lists its keys in lower case and in toolbar order, which is not the mode
    // order: "paths" comes first but opens mode 4.
    QStringList keys;
    for (const AdvancedButton& b : AdvancedButtons()) keys << b.key;
    EXPECT_EQ(keys, (QStringList{"paths", "validation", "restoreperm", "export", "ndrin", "users", "releaserelated", "xml"}));
}

// Opens the toolbar with a supervisor named "boss" logged in. The UserType holds 'Supervisor '
// with a trailing space, and the buttons below still act for that account.
class Toolbar : public ::testing::Test {
protected:
    TestRun t;
    frmAdvanced* w = nullptr;
    QList<int> modes;
    Toolbar() {
        t.db().exec("INSERT INTO cddrive (UserName, UserType, Department) VALUES ('boss', 'Supervisor ', 'RECORDER')");
        t.ctx().sUserName = "boss";
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        // Swapping the configurationMode hook makes each configuration button record its mode
        // instead of opening a window. It also checks that the toolbar itself is passed as the
        // owner.
        appWindows().configurationMode = [this](QWidget* owner, int mode) {
            EXPECT_EQ(owner, w);
            modes << mode;
        };
        w = ShowAdvancedToolbar(nullptr);
    }
    // Counts documents whose ReleasedBy is set. A NULL ReleasedBy makes `<> ''` unknown, so such
    // rows are not counted.
    QString released() { return sqlText(t.db(), "SELECT count(*) FROM document WHERE ReleasedBy <> ''"); }
};

// Clicking in toolbar order gives modes 4, 0, 1, 2, 3, 5, one per button, which matches the key
// table of the first test.
TEST_F(Toolbar, ButtonsOpenTheirTools) {
    EXPECT_EQ(w->windowTitle(), "Orvandel");
    for (const char* key : {"paths", "validation", "restoreperm", "export", "ndrin", "users"})
        w->findChild<QToolButton*>(key)->click();
    EXPECT_EQ(modes, (QList<int>{4, 0, 1, 2, 3, 5}));
    // The Import/Export window opens modal over the toolbar.
    QString opened;
    // The zero-delay timer fires inside the modal loop that the Xml click starts. It records the
    // dialog's name and its parent, then rejects the dialog so tbrTools_ButtonClick can return;
    // without it the call would not come back.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->objectName() + ":" + d->parentWidget()->objectName();
            d->reject();
        }
    });
    // The key is given as "Xml" here and "BACKUPDB" below, so dispatch by the clicked key is
    // case-blind as well.
    w->tbrTools_ButtonClick("Xml");
    EXPECT_EQ(opened, "frmImportExport:" + w->objectName());
    // The queued OK answers the single "Not yet implemented." box that Backup DB shows.
    t.dialogs().answer(MsgResult::OK);
    w->tbrTools_ButtonClick("BACKUPDB");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Not yet implemented."});
    // A second ShowAdvancedToolbar returns the window already open rather than a new one.
    EXPECT_EQ(ShowAdvancedToolbar(nullptr), w);   // the one toolbar
}

TEST_F(Toolbar, EveryCaptionShowsWholeOnItsButton) {
    for (QToolButton* b : w->findChildren<QToolButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        // The six pixels leave room for the button's frame around the caption.
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 6);
    }
}

TEST_F(Toolbar, TheReleaseRunAsksFirst) {
    const QString question = "This process will release all documents that relate to documents with the power to "
                             "release that have not yet been released.\r\n\r\nWould you like to release these documents?";
    const QString before = released();
    // Answering No must leave exactly one message, a YesNo question with default button 1, and
    // must not change the released count.
    t.dialogs().answer(MsgResult::No);
    w->tbrTools_ButtonClick("releaserelated");
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages()[0].text, question);
    EXPECT_EQ(t.dialogs().messages()[0].defaultButton, 1);
    EXPECT_EQ(t.dialogs().messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(released(), before);

    // With nothing to release the closing box still comes, with 0.
    t.db().exec("UPDATE document SET ReleasedBy = 'x' WHERE ReleasedBy IS NULL OR ReleasedBy = ''");
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    // Calling DoReleaseRelated directly still asks first, so Yes is queued for the question and OK
    // for the closing count.
    w->DoReleaseRelated();
    EXPECT_EQ(t.dialogs().texts().last(), "Released 0 documents.");
}

TEST_F(Toolbar, AFailingReleaseRunShowsItsErrorNotACount) {
    // The log cannot be written: a file stands where its folder should be.
    QFile blocker(t.ctx().sDataPath + "/logs");
    QDir(t.ctx().sDataPath + "/logs").removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    w->DoReleaseRelated();
    ASSERT_EQ(t.dialogs().messages().size(), 2);
    // The second box must be the error, shown with the Critical icon, and not a "Released N
    // documents." count.
    EXPECT_FALSE(t.dialogs().texts()[1].startsWith("Released ")) << t.dialogs().texts()[1].toStdString();
    EXPECT_EQ(t.dialogs().messages()[1].icon, MsgIcon::Critical);
}

// An account checked at the moment of the click: "ann" exists only as a User, and "nobody" has no
// row in cddrive. Each case gets its own refusal text, and no configuration mode is recorded in
// either case.
TEST_F(Toolbar, AnAccountNoLongerSupervisorIsRefused) {
    struct Case { const char* name; QString user; QString message; };
    t.db().exec("INSERT INTO cddrive (UserName, UserType, Department) VALUES ('ann', 'User', 'RECORDER')");
    const Case cases[] = {{"a User after a Login", "ann", "Authorization required for this function"},
                          {"no account", "nobody", "User Name is Invalid."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.ctx().sUserName = c.user;
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        w->tbrTools_ButtonClick("users");
        EXPECT_EQ(t.dialogs().texts(), QStringList{c.message});
        EXPECT_TRUE(modes.isEmpty());
    }
}

// Twips become pixels at fifteen to one: (120, 270, 3420, 30) gives (8, 18, 228, 2). A new edge
// starts with FrameType 10.
TEST(EdgeControl, DrawsItsEdgeInPixelsOfFifteenTwips) {
    TestRun t(TestRun::Data::None);
    QWidget holder;
    holder.resize(200, 100);
    ucEdge edge(&holder);
    EXPECT_EQ(edge.FrameType(), 10);
    edge.setFrameType(2);
    edge.setTwipsGeometry(120, 270, 3420, 30);
    EXPECT_EQ(edge.geometry(), QRect(8, 18, 228, 2));
    holder.show();
    const QImage img = edge.grab().toImage();
    ASSERT_EQ(img.height(), 2);
    const QPalette& pal = edge.palette();
    // With FrameType 2 the two rows of the edge are drawn Dark on top and Light below, checked at
    // column 100.
    EXPECT_EQ(img.pixelColor(100, 0).rgb(), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(img.pixelColor(100, 1).rgb(), pal.color(QPalette::Light).rgb());

    // A stored instance with only FrameType 2 reads the others at their defaults.
    ucEdge stored(&holder);
    // Properties missing from the map take their defaults. WriteProperties keeps only those that
    // differ, so resetting FrameType to 10 leaves the map empty.
    stored.ReadProperties({{"FrameType", 2}});
    EXPECT_EQ(stored.FrameType(), 2);
    EXPECT_EQ(stored.BackStyle(), 1);
    EXPECT_TRUE(stored.Enabled());
    EXPECT_EQ(stored.BackColor(), pal.color(QPalette::Button));
    EXPECT_EQ(stored.WriteProperties(), (QVariantMap{{"FrameType", 2}}));
    stored.setFrameType(10);
    EXPECT_TRUE(stored.WriteProperties().isEmpty());
}

}  // namespace
