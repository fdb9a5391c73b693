// The archive login: five values in Pref, the password in the workstation
// user's key store and never in the shared database in clear.
#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>

#include "admin/frmAEConfig.h"
#include "core/ArchiveSettings.h"
#include "core/RunContext.h"
#include "core/modRegistry.h"
#include "support/MemorySecrets.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// The six boxes pair by index with the six Pref keys in kKeys. txtProgram is not among them, since
// it is tested on its own below.
const char* const kBoxes[] = {"txtUserName", "txtPassword", "txtAppName", "txtFieldRNumber", "txtFieldDate",
                              "txtFieldInstrument"};
const char* const kKeys[] = {"AX_USER", "AX_PASS", "AX_APPNAME", "AX_FIELD_RNUM", "AX_FIELD_DATE", "AX_FIELD_INST"};

class ArchiveLogin : public ::testing::Test {
protected:
    TestRun t;
    ArchiveLogin() {
        // Every test starts with no AX rows in Pref.
        t.db().exec("DELETE FROM Pref WHERE Pref LIKE 'AX%'");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    // This cast relies on TestRun putting a MemorySecretStore in the run context.
    MemorySecretStore& store() { return static_cast<MemorySecretStore&>(*t.ctx().secrets); }
    // The rows are joined in rowid order, so the expected strings also check the order in which
    // the keys are written.
    QString prefs() {
        return sqlText(t.db(), "SELECT group_concat(p, ';') FROM (SELECT Pref || '=' || Prefval1 AS p FROM Pref WHERE "
                               "Pref LIKE 'AX%' ORDER BY rowid)");
    }
    QLineEdit* box(frmAEConfig* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    QStringList shown(frmAEConfig* d) {
        QStringList s;
        for (const char* b : kBoxes) s << box(d, b)->text();
        return s;
    }
};

// Each value is trimmed, and the inner space of the password is kept. The 250-character date field
// is cut to 200, and AX_PASS is written empty while the password goes to the key store.
TEST_F(ArchiveLogin, OkWritesTrimmedValuesAndKeepsThePasswordInTheKeyStore) {
    frmAEConfig* d = ShowAEConfig(nullptr);
    EXPECT_EQ(shown(d), QStringList(6, QString()));
    const QStringList typed{" clerk ", "  s3cret pass  ", "Deeds", "1", QString(250, '2'), ""};
    for (int i = 0; i < 6; ++i) box(d, kBoxes[i])->setText(typed[i]);
    d->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(prefs(), "AX_USER=clerk;AX_PASS=;AX_APPNAME=Deeds;AX_FIELD_RNUM=1;AX_FIELD_DATE=" + QString(200, '2') +
                           ";AX_FIELD_INST=");
    // The key store's key includes the data path, so two data folders on one workstation keep
    // separate passwords.
    EXPECT_EQ(store().kept.value(ArchivePasswordKey()), "s3cret pass");
    EXPECT_TRUE(ArchivePasswordKey().contains(t.ctx().sDataPath));
    EXPECT_EQ(ReadArchivePassword(), "s3cret pass");

    // The next opening shows it again.
    d = ShowAEConfig(nullptr);
    // Reopening the dialog reads the values back from Pref and from the key store, and the
    // password box hides what it shows.
    EXPECT_EQ(shown(d), (QStringList{"clerk", "s3cret pass", "Deeds", "1", QString(200, '2'), ""}));
    EXPECT_EQ(box(d, "txtPassword")->echoMode(), QLineEdit::Password);
    d->close();
}

// Cancel leaves both Pref and the key store untouched, even after typing.
TEST_F(ArchiveLogin, CancelWritesNothing) {
    frmAEConfig* d = ShowAEConfig(nullptr);
    box(d, "txtUserName")->setText("someone");
    box(d, "txtPassword")->setText("pw");
    d->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(prefs(), "");
    EXPECT_TRUE(store().kept.isEmpty());
}

// A password stored in clear in an older AX_PASS is still read. The next OK blanks that row and
// moves the value into the key store.
TEST_F(ArchiveLogin, AClearPasswordLeftInPrefMovesToTheKeyStore) {
    t.db().exec("INSERT INTO Pref (Pref, Prefval1) VALUES ('AX_PASS', 'old clear')");
    EXPECT_EQ(ReadArchivePassword(), "old clear");
    frmAEConfig* d = ShowAEConfig(nullptr);
    EXPECT_EQ(box(d, "txtPassword")->text(), "old clear");
    d->cmdOK_Click();
    EXPECT_EQ(sqlText(t.db(), "SELECT Prefval1 FROM Pref WHERE Pref = 'AX_PASS'"), "");
    EXPECT_EQ(store().kept.value(ArchivePasswordKey()), "old clear");
}

// When the store refuses, one box warns that the password must be typed again after a restart,
// without quoting the password. Pref keeps no trace of it, but ReadArchivePassword still returns
// the trimmed value for this run, and the dialog closes.
TEST_F(ArchiveLogin, WithoutAKeyStoreThePasswordLastsForThisRunOnly) {
    store().refusing = true;
    t.db().exec("INSERT INTO Pref (Pref, Prefval1) VALUES ('AX_PASS', 'old clear')");
    frmAEConfig* d = ShowAEConfig(nullptr);
    box(d, "txtPassword")->setText(" Xq9-secret ");
    t.dialogs().answer(MsgResult::OK);
    d->cmdOK_Click();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().first().contains("typed again after a restart"));
    EXPECT_FALSE(t.dialogs().texts().first().contains("Xq9"));   // never the password itself
    EXPECT_EQ(sqlText(t.db(), "SELECT Prefval1 FROM Pref WHERE Pref = 'AX_PASS'"), "");
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM Pref WHERE Prefval1 LIKE '%Xq9%'"), "0");
    EXPECT_EQ(ReadArchivePassword(), "Xq9-secret");
    EXPECT_FALSE(d->isVisible());
}

// The trigger aborts only the last insert, AX_FIELD_INST. An empty Pref afterwards shows that the
// earlier rows of the same OK were undone too, and the dialog stays open.
TEST_F(ArchiveLogin, AFailingWriteKeepsTheDialogOpen) {
    t.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Pref WHEN NEW.Pref = 'AX_FIELD_INST' "
                "BEGIN SELECT RAISE(ABORT, 'read-only folder'); END");
    frmAEConfig* d = ShowAEConfig(nullptr);
    box(d, "txtUserName")->setText("clerk");
    t.dialogs().answer(MsgResult::OK);
    d->cmdOK_Click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prefs(), "");
    d->close();
}

TEST_F(ArchiveLogin, TheArchiveProgramIsThisWorkstationsOwnAndMustBeAProgramFile) {
    // The program path lives in this workstation's registry under the Orvandel key, not in the
    // shared Pref table.
    const auto stored = [] { return run().registry->value(kOrvandelKey, kArchiveProgramValue); };
    QFile plain(t.path("notes.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    frmAEConfig* d = ShowAEConfig(nullptr);
    QLineEdit* program = box(d, "txtProgram");
    EXPECT_EQ(program->text(), "");
    // A relative path, a folder, a non-executable file and a missing path are each refused with
    // the same message. Each refusal keeps the dialog open and stores nothing.
    for (const QString& refused : {QStringLiteral("bin/sh"), t.dir(), t.path("notes.txt"), t.path("missing")}) {
        SCOPED_TRACE(refused.toStdString());
        program->setText(refused);
        t.dialogs().answer(MsgResult::OK);
        d->cmdOK_Click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(t.dialogs().texts().last(),
                  "The archive program must be the full path of a program file on this workstation.");
        EXPECT_EQ(prefs(), "");
        EXPECT_FALSE(stored());
    }
    // Surrounding spaces are trimmed before the path is checked and stored. The count query
    // confirms that no Pref value holds it.
    program->setText("  /bin/sh ");
    d->cmdOK_Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(stored(), "/bin/sh");
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM Pref WHERE Prefval1 LIKE '%bin/sh%'"), "0");

    d = ShowAEConfig(nullptr);
    EXPECT_EQ(box(d, "txtProgram")->text(), "/bin/sh");
    // Clearing the box stores an empty path, and LoadArchiveSettings then reports no program.
    box(d, "txtProgram")->clear();
    d->cmdOK_Click();
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(LoadArchiveSettings(t.db()).program, "");
}

// One round trip through the desktop's Secret Service; scripts/test starts
// one (dbus-run-session, gnome-keyring-daemon) with a temporary home.
TEST(ArchiveKeyStore, RoundTripThroughTheSecretService) {
    // The test runs only when a session bus exists and ORV_TEST_KEYRING is set.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || qEnvironmentVariableIsEmpty("ORV_TEST_KEYRING"))
        GTEST_SKIP() << "no Secret Service for this run: scripts/test starts one under dbus-run-session";
    KeychainSecretStore store;
    // The process id in the key keeps concurrent runs from reading each other's entry.
    const QString key = QStringLiteral("AX_PASS|/tmp/orvandel-test-") + QString::number(QCoreApplication::applicationPid());
    const SecretStore::Answer none = store.read(key);
    // A read that fails skips the test. A read that succeeds must report that nothing was found,
    // because the key is new.
    if (!none.ok) GTEST_SKIP() << "the Secret Service does not answer: " << none.error.toStdString();
    EXPECT_FALSE(none.found);
    ASSERT_TRUE(store.write(key, "round trip").ok);
    const SecretStore::Answer back = store.read(key);
    EXPECT_TRUE(back.found);
    EXPECT_EQ(back.value, "round trip");
}

}  // namespace
