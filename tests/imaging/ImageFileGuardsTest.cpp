// What File > Save and File > Convert may write over: an existing file only
// after the clerk's Yes, the program's own databases never; after a Login the
// image screen's menus and the two commands follow the user logged in now;
// a format of one page writes the page shown (or chosen), whatever the
// greyed multi-page box still holds.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "core/FrmLogin.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "imaging/ImageToolsFixture.h"
#include "imaging/TiffSamples.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingErrors.h"
#include "support/ProgramRun.h"

namespace orv::test {

using namespace imaging;

namespace {

QByteArray textFile(const QString& path, const QByteArray& bytes) {
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    return FileBytes(path);
}

enum class Command { Save, Convert };
const char* nameOf(Command c) { return c == Command::Save ? "Save" : "Convert"; }

}  // namespace

class FileGuards : public ImageToolsFixture {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }

    // Runs Save (of the active image) or Convert (of `source`) to `target`
    // through the real dialogs.
    void write(Command c, const QString& target, int format, const QString& source = {}, int page = 1) {
        ModalScript script;
        if (c == Command::Save) {
            script.then(saveAnswer(target, format, 8, std::nullopt));
            trigger("FileSave");
        } else {
            script.then(openAnswer(source, page)).then(saveAnswer(target, format, 8, std::nullopt));
            trigger("FileConvert");
        }
    }
    // The enabled state of the controls that the image screen sets for the user.
    QMap<QString, bool> rightsState() const {
        QMap<QString, bool> out;
        for (QMenu* m : {screen->MainFile, screen->MainEdit}) out[m->objectName()] = m->menuAction()->isEnabled();
        out["MenuScan"] = screen->MenuScan->isEnabled();
        for (QPushButton* b : {screen->CMDImageAdd, screen->CMDImageDel, screen->CMDImageSaveAdd, screen->CMDImageSaveEdit})
            out[b->objectName()] = b->isEnabled();
        return out;
    }
    // The same controls of an image screen loaded anew for the user logged in now.
    QMap<QString, bool> rightsOfAFreshScreen() {
        run().forms.unload<frmMain>();
        appWindows().imageScreen();
        screen = run().forms.find<frmMain>();
        const QMap<QString, bool> state = rightsState();
        screen->show();
        return state;
    }
    void login(const QString& name, const QString& password) {
        FrmLogin* w = ShowLogin(form);
        w->findChild<QLineEdit*>("Text1")->setText(name);
        w->findChild<QLineEdit*>("Text2")->setText(password);
        w->findChild<QPushButton*>("command2")->click();
        QApplication::processEvents();
    }
};

TEST_F(FileGuards, AnExistingFileIsReplacedOnlyAfterYesWithNoTheDefault) {
    const QString source = file("source.tif");
    WriteG4Pages(source, {MakePage(120, 90, 4)});
    open("page", Bitmap::from(MakePage(120, 90, 4)));
    struct Case {
        Command command;
        MsgResult answer;
    } cases[] = {{Command::Save, MsgResult::No}, {Command::Save, MsgResult::Yes},
                 {Command::Convert, MsgResult::No}, {Command::Convert, MsgResult::Yes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.command)) + (c.answer == MsgResult::Yes ? " Yes" : " No"));
        const QString target = file("kept.png");
        const QByteArray before = textFile(target, "the clerk's own file");
        t.dialogs().clear();
        t.dialogs().answer(c.answer);
        write(c.command, target, kSavePng, source);
        ASSERT_EQ(t.dialogs().messages().size(), 1);
        const Message m = t.dialogs().messages().first();
        EXPECT_EQ(m.text, "Do you want to replace the existing file " + target + " ?");
        EXPECT_EQ(m.title, kAppTitle);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.defaultButton, 1) << "No is the default";
        EXPECT_EQ(m.icon, MsgIcon::None);
        if (c.answer == MsgResult::No) {
            EXPECT_EQ(FileBytes(target), before) << "the file was changed";
        } else {
            QList<QImage> back;
            ASSERT_EQ(LoadPages(target, 1, 1, back), imaging::kOk);
            EXPECT_EQ(back.first().size(), QSize(120, 90));
        }
        EXPECT_FALSE(QFile::exists(target + ".orvtmp"));
        EXPECT_TRUE(screen->LEAD1.isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        QFile::remove(target);
    }
    // A new file is written without a question.
    t.dialogs().clear();
    write(Command::Save, file("new.png"), kSavePng);
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    EXPECT_TRUE(QFile::exists(file("new.png")));
}

TEST_F(FileGuards, NoUserWritesOverTheProgramsDatabasesAndTheMessageSaysWhy) {
    const QString data = t.ctx().sDataPath;
    // A configuration folder of its own, as an office keeps it apart from the data.
    QTemporaryDir configDir;
    const QString config = configDir.path();
    ASSERT_TRUE(QFile::copy(data + '/' + kConfigFile, config + '/' + kConfigFile));
    t.ctx().sConfigPath = config;
    // The data folder reached through another name as well.
    QDir().mkpath(file("sub"));
    ASSERT_TRUE(QFile::link(data, file("linked")));
    ASSERT_TRUE(QFile::link(data + '/' + kMainFile, file("alias.png")));
    const QString source = file("source.tif");
    WriteG4Pages(source, {MakePage(60, 40, 1)});
    open("page", Bitmap::from(MakePage(60, 40, 1)));

    struct Case {
        QString target;
        QString database;   // "" when the write goes ahead
    } cases[] = {
        {data + '/' + kMainFile, kMainFile},
        {data + "/VANTREL.MDB", kMainFile},
        {data + '/' + kMainFile + "-journal", kMainFile},
        {data + '/' + kMainFile + "-wal", kMainFile},
        {data + '/' + kMainFile + "-SHM", kMainFile},
        {data + '/' + kMainFile + "-mj1A2B3C4D", kMainFile},
        {data + '/' + kConfigFile, kConfigFile},
        {config + '/' + kConfigFile, kConfigFile},
        {config + "/VantConf.mdb-journal", kConfigFile},
        {config + '/' + kMainFile, kMainFile},
        {file("sub/../linked/") + kMainFile, kMainFile},
        {file("alias.png"), kMainFile},
        // Names that only look alike are written.
        {data + '/' + kMainFile + ".png", ""},
        {data + "/Vantrel.png", ""},
        {file(kMainFile), ""},
    };
    const QStringList watched = {data + '/' + kMainFile, data + '/' + kConfigFile, config + '/' + kConfigFile};
    QMap<QString, QByteArray> before;
    for (const QString& f : watched) before[f] = FileBytes(f);
    const qint64 documents = t.db().scalar("SELECT COUNT(*) FROM document").toLongLong();
    for (Command command : {Command::Save, Command::Convert}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(command)) + " " + c.target.toStdString());
            t.dialogs().clear();
            t.dialogs().setLenient(c.database.isEmpty());   // the write of a name alike may ask to replace
            write(command, c.target, kSavePng, source);
            if (c.database.isEmpty()) {
                EXPECT_TRUE(QFile::exists(c.target));
                QFile::remove(c.target);
                continue;
            }
            ASSERT_EQ(t.dialogs().messages().size(), 1) << "no question before the refusal";
            const Message m = t.dialogs().messages().first();
            EXPECT_EQ(m.title, command == Command::Save ? "SaveFile Error" : "ConvertFile Error");
            EXPECT_EQ(m.icon, MsgIcon::Exclamation);
            EXPECT_EQ(m.text, "The file " + c.target + " belongs to the program's database " + c.database +
                                  ", which an image must never replace. Nothing was written; choose another file name.");
            for (const QString& f : watched) EXPECT_EQ(FileBytes(f), before[f]) << f.toStdString();
            for (const char* companion : {"-journal", "-wal", "-shm"})
                EXPECT_FALSE(QFile::exists(data + '/' + kMainFile + companion)) << companion;
            EXPECT_TRUE(screen->LEAD1.isEmpty());
        }
    }
    t.dialogs().setLenient(false);
    // The live database still answers.
    EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM document").toLongLong(), documents);
}

TEST_F(FileGuards, AfterALoginTheScreenFollowsTheUserLoggedInNow) {
    Viewer* v = open("page", Bitmap::from(MakePage(80, 60, 3)));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(screen->MainFile->menuAction()->isEnabled());
    QTemporaryDir outside;
    const QString target = outside.filePath("guest.png");
    const QString source = file("source.tif");
    WriteG4Pages(source, {MakePage(80, 60, 3)});

    // The clerk leaves the screen open and GUESTS logs in.
    login("GUESTS", "");
    ASSERT_EQ(run().sUserName, kReadOnlyUser);
    const QMap<QString, bool> switched = rightsState();
    EXPECT_FALSE(switched["MainFile"]);
    EXPECT_FALSE(switched["MainEdit"]);
    // The commands themselves refuse, whatever reaches them: no dialog, nothing written.
    for (const char* action : {"FileSave", "FileConvert"}) {
        SCOPED_TRACE(action);
        t.dialogs().clear();
        ModalScript noDialog;
        trigger(action);
        ASSERT_EQ(t.dialogs().messages().size(), 1);
        EXPECT_EQ(t.dialogs().messages().first().text, WithheldText());
        EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::Exclamation);
    }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    // As when GUESTS opens the screen.
    EXPECT_EQ(switched, rightsOfAFreshScreen());

    // The clerk logs in again: the screen gives back what a clerk's screen has.
    open("page", Bitmap::from(MakePage(80, 60, 3)));
    t.dialogs().clear();
    login("clerk", TestRun::kClerkPassword);
    ASSERT_EQ(run().sUserName, "clerk");
    const QMap<QString, bool> back = rightsState();
    EXPECT_TRUE(back["MainFile"]);
    EXPECT_TRUE(back["MainEdit"]);
    write(Command::Save, target, kSavePng);
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(back, rightsOfAFreshScreen());
}

TEST_F(FileGuards, AFormatOfOnePageWritesThePageShownOrChosenAfterAMultiPageSave) {
    const QString three = file("three.tif");
    const QList<QImage> pages = {MakePage(100, 80, 1), MakePage(110, 70, 2), MakePage(130, 60, 3)};
    WriteG4Pages(three, pages);
    {
        ModalScript script;
        script.then(openAnswer(three, 2));
        trigger("FileOpen");
    }
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->LEAD1->bitmapListIndex(), 1);
    // Every page into a TIFF: the box ticked.
    {
        ModalScript script;
        script.then([&](QWidget* d) {
            d->findChild<QCheckBox*>("Multipage")->setChecked(true);
            saveAnswer(file("all.tif"), kSaveTiffLzw, 8, std::nullopt)(d);
        });
        trigger("FileSave");
    }
    EXPECT_EQ(ReadTags(file("all.tif")).pages, 3);
    ASSERT_TRUE(screen->LEAD1.isEmpty());

    struct Case {
        int format;
        const char* name;
    } cases[] = {{kSavePng, "page.png"}, {kSaveJpeg, "page.jpg"}, {kSaveBmp, "page.bmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Save: the page shown. The multi-page box stays ticked, greyed.
        {
            ModalScript script;
            script.then([&](QWidget* d) {
                auto* f = d->findChild<QComboBox*>("Format");
                f->setCurrentIndex(f->findData(c.format));
                auto* box = d->findChild<QCheckBox*>("Multipage");
                EXPECT_TRUE(box->isChecked());
                EXPECT_FALSE(box->isEnabled());
                saveAnswer(file(QLatin1String("saved-") + c.name), c.format, 8, std::nullopt)(d);
            });
            trigger("FileSave");
        }
        QList<QImage> back;
        ASSERT_EQ(LoadPages(file(QLatin1String("saved-") + c.name), 1, -1, back), imaging::kOk);
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back.first().size(), pages[1].size());
        // Convert: the page chosen.
        write(Command::Convert, file(QLatin1String("converted-") + c.name), c.format, three, 3);
        back.clear();
        ASSERT_EQ(LoadPages(file(QLatin1String("converted-") + c.name), 1, -1, back), imaging::kOk);
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back.first().size(), pages[2].size());
        EXPECT_TRUE(t.dialogs().messages().isEmpty());
    }
    // The PNG holds the shown page's own pixels.
    QList<QImage> png;
    ASSERT_EQ(LoadPages(file("saved-page.png"), 1, 1, png), imaging::kOk);
    EXPECT_EQ(png.first().convertToFormat(QImage::Format_Mono), pages[1].convertToFormat(QImage::Format_Mono));
    // The choice of every page stays for the next TIFF.
    EXPECT_TRUE(screen->LEADDlg1.save.multipage);
}

}  // namespace orv::test
