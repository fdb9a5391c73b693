// Scanning on SANE's "test" backend (a configuration folder of the test's
// own, no daemon): the scanner layer, the Scan window's numbering and
// filing, the image screen's TWAIN and ISIS commands.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <tiffio.h>

#include "core/AppWindows.h"
#include "entry/EntryFixture.h"
#include "imaging/FrmScan.h"
#include "imaging/ISISStatus.h"
#include "imaging/ImagingWindows.h"
#include "imaging/ScanFiling.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/Scanner.h"
#include "platform/imaging/ImageFiles.h"

namespace orv::test {

namespace {

// SANE pointed at a folder whose dll.conf names only the test backend. SANE
// reads where its configuration lies once per process: the folder is one for
// the test program, its files are written afresh for each test (and read
// again by SANE as a scanner starts it).
class SaneTestBackend {
public:
    // Writes the configuration as soon as the object is made, so any Scanner built afterwards
    // reads it. Passing withDevices false leaves dll.conf empty, and SANE then loads no backend at
    // all. The extra text is appended to test.conf, for example a read-status-code line.
    explicit SaneTestBackend(bool withDevices = true, const QString& extra = {}) { write(withDevices, extra); }
    // The next scanner finds the plain test devices again.
    ~SaneTestBackend() { write(true, {}); }

private:
    // Every call truncates and rewrites both files in the same folder. The tests that nest a
    // second backend in a scope rely on this: the inner object's destructor puts back the plain
    // two-device setup, and only then is a fresh Scanner made.
    static void write(bool withDevices, const QString& extra) {
        // The static folder lives as long as the test program does, because SANE reads where its
        // configuration lies only once per process.
        static QTemporaryDir dir;
        // The lambda runs once, on the first call, and so points SANE_CONFIG_DIR at the folder
        // before any Scanner in the program can start SANE.
        static const bool pointed = [] {
            qputenv("SANE_CONFIG_DIR", dir.path().toUtf8());
            return true;
        }();
        // The flag is kept only for the side effect of its initializer, and this line stops the
        // unused-variable warning.
        Q_UNUSED(pointed);
        QFile dll(dir.path() + "/dll.conf");
        dll.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // With no backend named, device lists come back empty and acquiring reports kNoDataSource.
        if (withDevices) dll.write("test\n");
        QFile conf(dir.path() + "/test.conf");
        conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Two devices give the names test:0 and test:1. The extra lines follow these, so they add
        // to the plain settings.
        conf.write("number_of_devices 2\ntest-picture \"Grid\"\n");
        conf.write(extra.toUtf8());
    }
};

// Gives the compression tag of the file's first directory. It returns -1 when libtiff cannot open
// the file, and 0 when the tag cannot be read, since c keeps its initial value.
int tiffCompression(const QString& path) {
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!t) return -1;
    uint16_t c = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &c);
    TIFFClose(t);
    return c;
}

}  // namespace

// ---------------------------------------------------------------- the layer

TEST(ScannerLayer, TheFeederGivesTenOneBitPagesOfTheDevicesAreaThenReportsEmpty) {
    SaneTestBackend sane;
    Scanner s;
    QList<Scanner::Device> devices;
    ASSERT_EQ(s.devices(devices), 0);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].name, "test:0");

    ScanSettings legal;
    // This asks for more height than the device has. The pages checked below still come out at the
    // device's full area, so the request is limited to what the device offers.
    legal.frameHeight = 20160;   // Legal: more than the 200 mm the device has
    QList<QImage> pages;
    // The handler returns true to keep the feeder going. Once the feeder is empty, acquire ends
    // with 0 rather than an error.
    EXPECT_EQ(s.acquire(nullptr, legal, [&](const QImage& p) {
        pages << p;
        return true;
    }), 0);
    ASSERT_EQ(pages.size(), 10);
    for (const QImage& p : pages) {
        EXPECT_EQ(p.format(), QImage::Format_Mono);
        // 200 mm at 200 dpi is 200 / 25.4 × 200 ≈ 1574.8 pixels, so 1575 is allowed to be off by
        // one.
        EXPECT_NEAR(p.width(), 1575, 1);   // 200 mm at 200 dpi
        EXPECT_NEAR(p.height(), 1575, 1);
        // Multiplying by 0.0254 turns dots per metre into dots per inch.
        EXPECT_NEAR(p.dotsPerMeterX() * 0.0254, 200, 1);
    }
    EXPECT_EQ(s.pagesDelivered(), 10);

    // A count of pages; a handler that stops; cancel from the handler.
    ScanSettings three;
    three.maxPages = 3;
    int n = 0;
    // The handler always asks for more pages (++n > 0 is always true), so only maxPages stops the
    // scan at three.
    EXPECT_EQ(s.acquire(nullptr, three, [&](const QImage&) { return ++n > 0; }), 0);
    EXPECT_EQ(n, 3);
    n = 0;
    // On the second page ++n < 2 is 2 < 2, which is false. The handler's refusal ends the scan as
    // kCancelled, with n at 2.
    EXPECT_EQ(s.acquire(nullptr, ScanSettings(), [&](const QImage&) { return ++n < 2; }), scan::kCancelled);
    EXPECT_EQ(n, 2);
    n = 0;
    // The handler returns true, yet the cancel made inside it still stops the scan after the first
    // page.
    EXPECT_EQ(s.acquire(nullptr, ScanSettings(), [&](const QImage&) {
        ++n;
        s.cancel();
        return true;
    }), scan::kCancelled);
    EXPECT_EQ(n, 1);
}

TEST(ScannerLayer, ResultsAreTheToolkitsCodes) {
    {
        // The inner backend lists no devices. acquire, openDriver and selectSource all report
        // kNoDataSource, and the handler is never called. When the scope closes, the destructor
        // restores the devices for the cases below.
        SaneTestBackend none(false);
        Scanner s;
        int pages = 0;
        EXPECT_EQ(s.acquire(nullptr, ScanSettings(), [&](const QImage&) { return ++pages > 0; }), scan::kNoDataSource);
        EXPECT_EQ(pages, 0);
        EXPECT_EQ(s.openDriver(), scan::kNoDataSource);
        EXPECT_EQ(s.selectSource(nullptr), scan::kNoDataSource);
    }
    // Each case pairs a SANE status with the result acquire returns and the one acquireOne
    // returns. Only a cancel differs between the two: kCancelled against kIsisCancelled.
    struct Case {
        const char* status;
        int twain, isis;
    } cases[] = {{"SANE_STATUS_JAMMED", scan::kDeviceError, scan::kDeviceError},
                 {"SANE_STATUS_CANCELLED", scan::kCancelled, scan::kIsisCancelled},
                 {"SANE_STATUS_NO_MEM", scan::kNoMemory, scan::kNoMemory}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SaneTestBackend sane(true, QStringLiteral("read-status-code \"%1\"\n").arg(QLatin1String(c.status)));
        Scanner s;
        // The handler is left empty because the failing read status keeps any page from reaching
        // it.
        EXPECT_EQ(s.acquire(nullptr, ScanSettings(), {}), c.twain);
        QImage page;
        EXPECT_EQ(s.acquireOne(nullptr, page), c.isis);
    }
}

TEST(ScannerLayer, TheSourceIsChosenFromTheListAndTheSourcesDialogCanStopTheScan) {
    SaneTestBackend sane;
    Scanner s;
    QStringList offered;
    // This hook takes the place of the choice dialog. It is handed the device list and returns the
    // chosen index, here 1, which is test:1.
    s.chooseSource = [&](QWidget*, const QStringList& items, int) -> std::optional<int> {
        offered = items;
        return 1;
    };
    EXPECT_EQ(s.selectSource(nullptr), 0);
    EXPECT_EQ(s.source(), "test:1");
    EXPECT_EQ(offered.size(), 2);
    // nullopt stands for a cancelled dialog. It yields kDialogCancelled and leaves the source
    // chosen before.
    s.chooseSource = [](QWidget*, const QStringList&, int) -> std::optional<int> { return std::nullopt; };
    EXPECT_EQ(s.selectSource(nullptr), scan::kDialogCancelled);
    EXPECT_EQ(s.source(), "test:1");

    ScanPlan shown;
    // confirmPlan is consulted when showUi is set. Returning false cancels before any page is
    // read, and the plan it is handed shows the defaults.
    s.confirmPlan = [&](QWidget*, const ScanPlan& p) {
        shown = p;
        return false;
    };
    ScanSettings ui;
    ui.showUi = true;
    EXPECT_EQ(s.acquire(nullptr, ui, {}), scan::kCancelled);
    EXPECT_EQ(shown.device, "test:1");
    EXPECT_EQ(shown.source, "Automatic Document Feeder");
    EXPECT_EQ(shown.resolution, 200);
    EXPECT_TRUE(shown.mode.contains("1 bit"));
}

// ---------------------------------------------------------------- numbering

TEST(ScanNumbering, PagesOfOneAndTwoSidedSheets) {
    // Each case gives the three counters' starting texts, the page text expected at each step, and
    // the three counters afterwards. For example, fronts from 1 go 1, 3, 5 and leave the double
    // counter at 7 and the back counter at 6. Backs from 6 count down to 0 and stay there.
    struct Case {
        const char* name;
        ScanNumbering::Side side;
        QString single, dbl, back;
        QStringList pages;   // the page texts of successive pages
        QString endSingle, endDouble, endBack;
    } cases[] = {
        {"single", ScanNumbering::Single, "1", "1", "2", {"1", "2", "3"}, "4", "4", "0"},
        {"fronts", ScanNumbering::Front, "1", "1", "2", {"1", "3", "5"}, "1", "7", "6"},
        {"backs", ScanNumbering::Back, "1", "7", "6", {"6", "4", "2", "0", "0"}, "1", "7", "0"},
        {"back from 1", ScanNumbering::Back, "1", "1", "1", {"1", "0"}, "1", "1", "0"},
        {"not a number", ScanNumbering::Single, "abc", "1", "2", {"abc", "1"}, "2", "2", "0"},
    };
    // pageText is read before advance, so the first page shows the starting value. In the "not a
    // number" case the text "abc" is used once, and counting then starts again from 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanNumbering n;
        n.side = c.side;
        n.nextSingle = c.single;
        n.nextDouble = c.dbl;
        n.nextBack = c.back;
        QStringList seen;
        for (int i = 0; i < c.pages.size(); ++i) {
            seen << n.pageText();
            n.advance();
        }
        EXPECT_EQ(seen, c.pages);
        // Joining the three counters with '|' checks them all in one expectation and shows all
        // three when it fails.
        EXPECT_EQ(n.nextSingle + '|' + n.nextDouble + '|' + n.nextBack, c.endSingle + '|' + c.endDouble + '|' + c.endBack);
    }
}

TEST(ScanNumbering, WhichPageTextsAreFiledAndUnderWhatNames) {
    // Only the exact text "0" is skipped, while " 0" and "00" are filed. Numbers above 9999 are
    // TooHigh even though the name keeps their last four characters ("10012" gives 0012), and
    // shorter texts are zero-padded to four ("abc" gives 0abc).
    struct Case {
        QString text;
        PageFiling filing;
        QString page;
    } cases[] = {{"0", PageFiling::Skip, "0000"},   {" 0", PageFiling::File, "0000"},
                 {"00", PageFiling::File, "0000"},  {"7", PageFiling::File, "0007"},
                 {"abc", PageFiling::File, "0abc"}, {"10012", PageFiling::TooHigh, "0012"},
                 {"12345", PageFiling::TooHigh, "2345"}, {"00012", PageFiling::File, "0012"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CheckPageText(c.text), c.filing);
        EXPECT_EQ(ScanTargetOf("/img", "2026", "012345", c.text).page, c.page);
    }
    // One target gives three paths: the stored name with a backslash, the file under the image
    // path, and the Web copy.
    const ScanTarget t = ScanTargetOf("/img", "2026", "012345", "7");
    EXPECT_EQ(t.store, "2026\\012345-0007.tif");
    EXPECT_EQ(t.file, "/img/2026/012345-0007.tif");
    EXPECT_EQ(t.web, "/img/Web/012345-0007.tif");
}

// ---------------------------------------------------------------- the Scan window

class ScanWindow : public EntryFixture {
protected:
    // This member is built after the EntryFixture base and before the constructor body. The
    // backend files therefore exist before the constructor makes the Scanner.
    SaneTestBackend sane;
    frmMain* screen = nullptr;
    QString number = QStringLiteral("012345");

    ScanWindow() {
        RegisterImagingWindows();
        run().scanner = std::make_unique<Scanner>();
        loadEntry();
    }
    // The document row goes in with the given CngSent. The entry fields are typed to match it,
    // DataImage is bound to the document's image rows, and then the image screen is opened.
    void openDocument(const QString& cngSent = QStringLiteral("S")) {
        t.db().exec("INSERT INTO document (RNumber, Type, RBook, CngSent) VALUES (?, 'WD', '12', ?)", {number, cngSent});
        type(ctl<QLineEdit>("TextRNumber"), number);
        type(ctl<QLineEdit>("RBook"), "12");
        typeInstrument("WD");
        form->DataImage->setRecordSource(QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY Image;"),
                                         {number});
        form->DataImage->refresh();
        appWindows().imageScreen();
        appWindows().showImageRows();
        screen = run().forms.find<frmMain>();
        ASSERT_NE(screen, nullptr);
    }
    FrmScan* openScan() {
        screen->MenuScan->trigger();
        return run().forms.find<FrmScan>();
    }
    // These paths sit in the fixed 2026 folder under the image path, the same folder the filed
    // rows name.
    QString store(const QString& name) { return t.ctx().sImagePath + "/2026/" + name; }
    // Rows come in rowid order, the order they were inserted, so the tests see the filing order.
    QStringList pages() {
        QStringList out;
        const Rows rows = t.db().select("SELECT Page FROM image WHERE RNumber = ? ORDER BY rowid", {number});
        for (const QSqlRecord& r : rows) out << r.value("Page").toString();
        return out;
    }
};

TEST_F(ScanWindow, AFeederScanFilesOneBitGroup4PagesWithRowsAndMarksTheDocument) {
    openDocument("S");
    FrmScan* scan = openScan();
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->isVisible());
    scan->NextSingle->setText("3");
    scan->Command1->click();

    // Ten sheets: pages 3 to 12, each a file and a row, in the image folder.
    QStringList expected;
    // arg with width 4 and fill '0' turns 3 into "0003", the same padding ScanTargetOf uses.
    for (int p = 3; p <= 12; ++p) expected << QStringLiteral("%1").arg(p, 4, 10, QChar('0'));
    EXPECT_EQ(pages(), expected);
    for (const QString& p : expected) {
        const QString file = store(number + '-' + p + ".tif");
        imaging::FileInfo info;
        ASSERT_EQ(imaging::ReadFileInfo(file, 1, info), 0) << file.toStdString();
        EXPECT_EQ(info.bitsPerPixel, 1);
        EXPECT_EQ(tiffCompression(file), COMPRESSION_CCITTFAX4);
    }
    EXPECT_EQ(sql("SELECT Image || '|' || Book || '|' || Instrument FROM image WHERE Page = '0003'"),
              "2026\\012345-0003.tif|12|WD");
    // Filing pages turns the document's CngSent from S to C.
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = ?", {number}), "C");
    EXPECT_EQ(t.ctx().sScanPage, "11");
    EXPECT_EQ(scan->NextSingle->text(), "13");
    EXPECT_EQ(scan->NextBack->text(), "0");
    EXPECT_EQ(scan->viewerCount(), 10);
    // No Web copy without the option.
    EXPECT_FALSE(QFileInfo::exists(t.ctx().sImagePath + "/Web"));
    // The screen ends on the document's last row.
    EXPECT_EQ(screen->LabelImageTotal->text(), "10");
    EXPECT_EQ(screen->LabelImageCnt->text(), "10");
    EXPECT_EQ(screen->TextPage->text(), "0012");
    EXPECT_FALSE(screen->CMDImageSaveAdd->isVisible());
    EXPECT_TRUE(screen->CMDImageDel->isVisible());
}

TEST_F(ScanWindow, DecliningTheReplaceQuestionOffersTheSameNumberAgainAndAFileWithoutARowAsksToo) {
    openDocument("N");
    // Page 2's file is there without a row; page 1 was filed before.
    QDir().mkpath(store(""));
    imaging::SaveG4(store(number + "-0002.tif"), {QImage(8, 8, QImage::Format_Mono)});
    const QDateTime before = QFileInfo(store(number + "-0002.tif")).lastModified();
    FrmScan* scan = openScan();
    QStringList questions;
    int asked = 0;
    // The message hook records every text shown, so the number of replace questions can be
    // counted.
    t.dialogs().setLenient(true);
    t.dialogs().onMessage = [&](const Message& m) { questions << m.text; };
    // Every replace question answered No: pages stay at 2.
    for (int i = 0; i < 10; ++i) t.dialogs().answer(MsgResult::No);
    scan->NextSingle->setText("2");
    scan->Command1->click();
    asked = int(questions.size());
    EXPECT_EQ(asked, 10);
    EXPECT_EQ(questions.first(), "Do you want to replace the existing image file " + store(number + "-0002.tif") + " ?");
    EXPECT_EQ(pages(), QStringList());
    EXPECT_EQ(scan->NextSingle->text(), "2");
    EXPECT_EQ(QFileInfo(store(number + "-0002.tif")).lastModified(), before);
    // "FrmScan" marks the document changed whatever it held; nothing was filed, so it holds "N".
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = ?", {number}), "N");
}

TEST_F(ScanWindow, RefusedNumbersFileNothing) {
    openDocument();
    t.dialogs().setLenient(true);
    FrmScan* scan = openScan();
    // A page above 9999 is never filed over page 0012.
    scan->NextSingle->setText("10012");
    scan->Command1->click();
    ASSERT_FALSE(t.dialogs().texts().isEmpty());
    EXPECT_EQ(t.dialogs().texts().last(), "Page 10012 cannot be filed: page numbers go up to 9999.");
    EXPECT_EQ(scan->viewerCount(), 0);
    // Counting past 9999 stops the scan at that page.
    scan->NextSingle->setText("9998");
    scan->Command1->click();
    EXPECT_EQ(pages(), (QStringList{"9998", "9999"}));
    EXPECT_EQ(t.dialogs().texts().last(), "Page 10000 cannot be filed: page numbers go up to 9999. The scan stops here.");
    // An empty number box.
    type(ctl<QLineEdit>("TextRNumber"), "");
    scan->NextSingle->setText("1");
    scan->Command1->click();
    EXPECT_EQ(t.dialogs().texts().last(), "Please enter the recording number of the document before scanning.");
    EXPECT_EQ(pages().size(), 2);
}

TEST_F(ScanWindow, WebCopiesOnlyWhenTheOfficeSaysYesAndNoDeviceFilesNothing) {
    openDocument();
    // The Web copy needs both this office option and Option2 checked. The Yes answered next lets
    // the missing Web folder be created.
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('WEBEXPORT', 'yes')");
    FrmScan* scan = openScan();
    scan->Option2->setChecked(true);
    t.dialogs().answer(MsgResult::Yes);   // make the Web folder
    scan->Command1->click();
    EXPECT_EQ(t.dialogs().texts().first(), "The WebbExport folder " + t.ctx().sImagePath +
                                                "/Web does not exist, would like to create it now?");
    EXPECT_TRUE(QFileInfo::exists(t.ctx().sImagePath + "/Web/012345-0019.tif"));
    EXPECT_EQ(pages().first(), "0001");
    // Ten sheets numbered 1, 3, … 19 with the back counter left at 20 is the same pattern the
    // numbering test shows for fronts.
    EXPECT_EQ(pages().last(), "0019");
    EXPECT_EQ(scan->NextBack->text(), "20");

    // No device: "TWAIN device was not ready", nothing filed.
    {
        // This rewrites the shared files with no backend. A new Scanner has to be made to read
        // them, and it is reset before the scope's destructor brings the devices back.
        SaneTestBackend none(false);
        run().scanner = std::make_unique<Scanner>();
        t.dialogs().answer(MsgResult::OK);
        const int before = int(pages().size());
        scan->Command1->click();
        EXPECT_EQ(t.dialogs().texts().last(), "TWAIN device was not ready");
        EXPECT_EQ(pages().size(), before);
        run().scanner.reset();
    }
}

TEST_F(ScanWindow, AMissingImageFolderIsOfferedAndDecliningClosesTheWindow) {
    openDocument();
    // The folder 2027 does not exist, so opening Scan asks whether to create it. Answering No
    // marks the window refused and closes it.
    t.ctx().sImageFolder = "2027";
    t.dialogs().answer(MsgResult::No);
    FrmScan* scan = openScan();
    EXPECT_EQ(t.dialogs().messages().last().title, "Image Folder Not Found");
    EXPECT_EQ(t.dialogs().texts().last(), "The current image folder " + t.ctx().sImagePath +
                                               "/2027 was not found.  Would you like to create it?");
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->folderRefused());
    // Processing events and then the posted DeferredDelete events lets a deleteLater close finish,
    // so the registry no longer finds the window.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run().forms.find<FrmScan>(), nullptr);
    t.dialogs().answer(MsgResult::Yes);
    scan = openScan();
    EXPECT_TRUE(QFileInfo(t.ctx().sImagePath + "/2027").isDir());
    EXPECT_FALSE(scan->folderRefused());
}

// ---------------------------------------------------------------- the image screen

TEST_F(ScanWindow, AcquireShowsPagesUnfiledAndTheFeederCommandFilesFromTheFirstPage) {
    openDocument();
    // Acquire shows the ten pages in viewers and counts them in nTwainPages without filing any.
    screen->FileAcquire_Click();
    EXPECT_EQ(screen->nTwainPages, 10);
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), "Twain Image 10");
    EXPECT_TRUE(pages().isEmpty());
    // The hidden feeder command: files from RPage on.
    type(ctl<QLineEdit>("RPage"), "0005");
    type(ctl<QLineEdit>("TextPages"), "2");
    // The feeder command files from RPage on: 0005 to 0014. The last viewer is titled with the
    // filed path, and nTwainPages adds the new ten to the earlier ten.
    screen->MenuADF_Click();
    EXPECT_EQ(pages().size(), 10);
    EXPECT_EQ(pages().first(), "0005");
    EXPECT_EQ(screen->ActiveViewer() ? screen->ActiveViewer()->windowTitle() : QString(), store(number + "-0014.tif"));
    EXPECT_EQ(screen->nTwainPages, 20);
}

TEST_F(ScanWindow, IsisPagesCountTheirOwnTitlesAndTheStatusWindowReports) {
    openDocument();
    // ISIS pages keep a counter of their own, so the TWAIN count stays at 0.
    screen->FileISISAcquire_Click();
    ASSERT_NE(screen->ActiveViewer(), nullptr);
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), "ISIS Image 1");
    EXPECT_EQ(screen->nTwainPages, 0);
    {
        // The device cancels: nothing shown, no message, the counter kept.
        SaneTestBackend cancelling(true, "read-status-code \"SANE_STATUS_CANCELLED\"\n");
        run().scanner = std::make_unique<Scanner>();
        // A device cancel shows nothing, shows no message (IsisResultText gives "" for
        // kIsisCancelled) and leaves nIsisPages at 1.
        screen->FileISISAcquire_Click();
        EXPECT_EQ(screen->nIsisPages, 1);
        EXPECT_TRUE(t.dialogs().texts().isEmpty());
        run().scanner.reset();
    }
    run().scanner = std::make_unique<Scanner>();
    screen->FileISISAcquire_Click();
    EXPECT_EQ(screen->nIsisPages, 2);
    EXPECT_EQ(screen->ActiveViewer()->windowTitle().toStdString(), "ISIS Image 2");

    // Acquire Multi into a file per page; Cancel after the third.
    const QString base = t.path("multi/scan.tif");
    QDir().mkpath(t.path("multi"));
    // With false, each page goes to a file of its own, named from the base with a four-digit page
    // number: scan0001.tif and so on.
    ISISStatus status(base, 29, false, screen);
    int seen = 0;
    t.dialogs().answer(MsgResult::OK);
    status.show();
    // The filter watches the page label's paints. The first time it paints "3", it clicks
    // Command1, which cancels. seen makes sure this happens once, and returning false lets the
    // paint go ahead.
    struct Clicker : QObject {
        ISISStatus* s;
        int* seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && s->PageNum->text() == "3" && (*seen)++ == 0) s->Command1->click();
            return false;
        }
    } clicker;
    clicker.s = &status;
    clicker.seen = &seen;
    status.PageNum->installEventFilter(&clicker);
    status.Command2->click();
    EXPECT_EQ(t.dialogs().texts().last(), "Acquire canceled, 3 pages were aborted!");
    EXPECT_TRUE(QFileInfo::exists(t.path("multi/scan0003.tif")));
    EXPECT_FALSE(QFileInfo::exists(t.path("multi/scan0004.tif")));
    EXPECT_EQ(tiffCompression(t.path("multi/scan0001.tif")), COMPRESSION_CCITTFAX4);
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(run().scanner->tag(1404), 100);
}

TEST(IsisStatus, TagsAndMessages) {
    // The expected tags are 2 for both 3 and 5, and 100 for 200.
    EXPECT_EQ(HalfResolutionTag(3), 2);
    EXPECT_EQ(HalfResolutionTag(5), 2);
    EXPECT_EQ(HalfResolutionTag(200), 100);
    EXPECT_EQ(IsisResultText(0, "/scans/a.tif", 4), "Image(s) acquired to file(s)/scans/a.tif");
    EXPECT_EQ(IsisResultText(scan::kCancelled, "x", 2), "Acquire canceled, 2 pages were aborted!");
    EXPECT_EQ(IsisResultText(scan::kDeviceError, "x", 0), "Error 20084\rDuring ISIS Scan");
    EXPECT_EQ(IsisResultText(scan::kIsisCancelled, "x", 0), "");
}

TEST(IsisStatus, AMultiPageChoiceWritesOneFileAndOtherFormatsAreUncompressed) {
    SaneTestBackend sane;
    TestRun t;
    run().scanner = std::make_unique<Scanner>();
    t.dialogs().setLenient(true);
    const QString base = t.path("all.tif");
    // With true, all ten pages go into a single file. This format choice is written uncompressed.
    ISISStatus status(base, 3, true);
    status.Command2->click();
    EXPECT_EQ(t.dialogs().texts().last(), "Image(s) acquired to file(s)" + base);
    imaging::FileInfo info;
    ASSERT_EQ(imaging::ReadFileInfo(base, 1, info), 0);
    EXPECT_EQ(info.pageCount, 10);
    EXPECT_EQ(tiffCompression(base), COMPRESSION_NONE);
    // 259 is the TIFF compression tag, and 1 is its value for no compression, the same as
    // COMPRESSION_NONE.
    EXPECT_EQ(run().scanner->tag(259), 1);
    // Cancel before Start scans nothing.
    ISISStatus idle(t.path("none.tif"), 29, true);
    idle.show();
    idle.Command1->click();
    EXPECT_FALSE(idle.isVisible());
    EXPECT_FALSE(QFileInfo::exists(t.path("none.tif")));
}

}  // namespace orv::test
