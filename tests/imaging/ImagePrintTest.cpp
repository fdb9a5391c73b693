// Printing page images: the fit and percentage arithmetic, the paper boxes,
// the jobs a print makes (one per page copy, in order, with the copy
// legend), the Print Images window on the image screen, the copy overlay.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/AppWindows.h"
#include "core/Settings.h"
#include "platform/PrinterCatalog.h"
#include "platform/Screen.h"
#include "entry/EntryFixture.h"
#include "imaging/FrmImagePrt.h"
#include "imaging/ImagePrint.h"
#include "imaging/ImageRows.h"
#include "imaging/ImagingWindows.h"
#include "imaging/TiffSamples.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "support/ReportKit.h"

namespace orv::test {

namespace {

// Items are returned in page order, so last() is the item of that kind drawn last.
QList<report::Item> itemsOfKind(const report::Page& page, report::Item::Kind kind) {
    QList<report::Item> out;
    for (const report::Item& i : page.items)
        if (i.kind == kind) out << i;
    return out;
}

}  // namespace

TEST(ImagePrintArithmetic, FitAndPercentage) {
    // Boxes are in inches, giving dots = inches × dpi: 8 × 11 at 300 is 2400 × 3300. For 1700 ×
    // 2200 the scales are 2400/1700 ≈ 1.41 and 3300/2200 = 1.5. The smaller scale governs, so
    // height = 2200 × 2400/1700 ≈ 3105.9 → 3106. At 50 % the page is 1200 × 1553, centred at (2400
    // − 1200)/2 = 600 and (3106 − 1553)/2 = 776.5. At 150 % the same offsets turn negative.
    struct Case {
        const char* name;
        double bw, bh;
        ImageBox box;
        int dpi;
        double percent;
        std::optional<FittedPage> want;
    } cases[] = {
        {"width governs, 100 %", 1700, 2200, {8, 11}, 300, 100, FittedPage{2400, 3106, 0, 0}},
        {"width governs, 50 % centred", 1700, 2200, {8, 11}, 300, 50, FittedPage{1200, 1553, 600, 776.5}},
        {"typed 150 % grows about the centre", 1700, 2200, {8, 11}, 300, 150, FittedPage{3600, 4659, -600, -776.5}},
        {"equal ratios: height governs", 800, 1100, {8, 11}, 300, 100, FittedPage{2400, 3300, 0, 0}},
        {"tall page: height governs", 1000, 4000, {8, 11}, 300, 100, FittedPage{825, 3300, 0, 0}},
        {"a half rounds to even, down", 4800, 2001, {8, 11}, 300, 100, FittedPage{2400, 1000, 0, 0}},
        {"a half rounds to even, up", 4800, 2003, {8, 11}, 300, 100, FittedPage{2400, 1002, 0, 0}},
        {"24x36 at 600 dpi fits the printer", 2400, 3600, {24, 36}, 600, 100, FittedPage{14400, 21600, 0, 0}},
        {"36 inches at 1200 dpi is beyond the printer", 2400, 3600, {24, 36}, 1200, 100, std::nullopt},
        {"0 % draws nothing", 1700, 2200, {8, 11}, 300, 0, std::nullopt},
        {"an empty image", 0, 2200, {8, 11}, 300, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = FitImagePage(c.bw, c.bh, c.box, c.dpi, c.percent);
        // Presence must agree first, because the fields of an absent result cannot be read.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_EQ(got->width, c.want->width);
        EXPECT_EQ(got->height, c.want->height);
        // DOUBLE_EQ is used because offsets can be half dots, as in 776.5.
        EXPECT_DOUBLE_EQ(got->left, c.want->left);
        EXPECT_DOUBLE_EQ(got->top, c.want->top);
    }
}

TEST(ImagePrintArithmetic, PaperBoxesResolutionsAndPercentTexts) {
    struct BoxCase {
        const char* text;
        bool landscape;
        int width, height;   // 0, 0: refused
    } boxes[] = {
        {"8.5x11", false, 8, 11}, {"8.5x14", false, 8, 14}, {"8.5x14", true, 14, 8},  {"10x17", false, 10, 17},
        {"24x36", false, 24, 36}, {"8.5X11", false, 0, 0},  {" 8.5x11", false, 0, 0}, {"", false, 0, 0},
        {"letter", false, 0, 0},
    };
    for (const BoxCase& c : boxes) {
        SCOPED_TRACE(QStringLiteral("%1 landscape %2").arg(QLatin1String(c.text)).arg(c.landscape).toStdString());
        const auto box = ImagePrintBox(QLatin1String(c.text), c.landscape);
        ASSERT_EQ(box.has_value(), c.width != 0);
        if (!box) continue;
        EXPECT_EQ(box->width, c.width);
        EXPECT_EQ(box->height, c.height);
    }
    // "8.5x11" at high quality: a box of 4,800 by 6,600 dots.
    const int high = ImagePrintResolution(-4);
    EXPECT_EQ(high, 600);
    // 8 × 600 = 4800 and 11 × 600 = 6600 dots.
    EXPECT_EQ(ImagePrintBox("8.5x11", false)->width * high, 4800);
    EXPECT_EQ(ImagePrintBox("8.5x11", false)->height * high, 6600);
    EXPECT_EQ(ImagePrintResolution(-3), 300);
    EXPECT_EQ(ImagePrintResolution(-2), 150);
    EXPECT_EQ(ImagePrintResolution(-1), 75);
    EXPECT_EQ(ImagePrintResolution(1200), 1200);

    // Spaces around the digits are ignored; empty or non-numeric text gives 100.
    EXPECT_EQ(ImagePrintPercent("50"), 50);
    EXPECT_EQ(ImagePrintPercent(" 91 "), 91);
    EXPECT_EQ(ImagePrintPercent(""), 100);
    EXPECT_EQ(ImagePrintPercent("half"), 100);

    // The legend is "COPY", the short month, the day without a leading zero, the year and the
    // county name.
    EXPECT_EQ(CopyLegend(QDate(2026, 3, 5), "Lane County"), "COPY Mar 5, 2026 Lane County");
}

class ImagePrintJobs : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each call writes a one-page G4 TIFF of the given size into the temporary directory, which is
    // removed with the fixture, and returns its path.
    QString page(const QString& name, int width, int height) {
        const QString p = dir.filePath(name);
        WriteG4Pages(p, {MakePage(width, height, width)});
        return p;
    }
};

// Three files at two copies make six jobs of one page each. The widths show the copies of a page
// come together and pages follow file order.
TEST_F(ImagePrintJobs, EveryCopyOfEveryPageIsAJobOfItsOwnInPageOrder) {
    ImagePrintJob job;
    job.files = {page("1.tif", 300, 400), page("2.tif", 310, 400), page("3.tif", 320, 400)};
    job.copies = 2;
    job.box = {8, 11};
    job.dpi = 300;
    print::RecordingTarget sink;
    // An empty error list means every page was sent.
    EXPECT_TRUE(PrintImagePages(sink, job).isEmpty());
    ASSERT_EQ(sink.jobs.size(), 6);
    QList<int> widths;
    for (const report::PageList& j : sink.jobs) {
        ASSERT_EQ(j.count(), 1);
        const auto images = itemsOfKind(j.at(0), report::Item::Kind::Image);
        ASSERT_EQ(images.size(), 1);
        widths << images[0].image.width();
        // At 100 % the page sits in the printable area's corner, 8 inches wide.
        EXPECT_EQ(images[0].rect.topLeft(), QPointF(0, 0));
        // 1440 units make an inch. The 300-pixel page fitted to the 2400-dot width at 300 dpi is 8
        // inches, or 11520 units.
        EXPECT_NEAR(images[0].rect.width(), 8 * 1440, 0.01);
        // No legend was set on the job, so no page may carry COPY text.
        EXPECT_TRUE(find(j.at(0), "COPY") == std::nullopt);
    }
    EXPECT_EQ(widths, (QList<int>{300, 300, 310, 310, 320, 320}));
}

TEST_F(ImagePrintJobs, TheCopyLegendStandsBelowItsEmptyLinesAfterItsBlanks) {
    ImagePrintJob job;
    job.files = {page("1.tif", 300, 400)};
    job.box = {8, 11};
    job.dpi = 300;
    job.percent = 50;
    print::RecordingTarget sink;
    // Top 250 and left 300: two empty lines after the page's first, then four blanks.
    job.legend = LegendPlace{300, 250, "COPY Dec 13, 2026 Lane County"};
    ASSERT_TRUE(PrintImagePages(sink, job).isEmpty());
    // The second run places the same legend at 0, 0, which gives text with no leading blanks, one
    // line below the top.
    job.legend = LegendPlace{0, 0, "COPY Dec 13, 2026 Lane County"};
    ASSERT_TRUE(PrintImagePages(sink, job).isEmpty());
    ASSERT_EQ(sink.jobs.size(), 2);
    const auto placed = itemsOfKind(sink.jobs[0].at(0), report::Item::Kind::Text);
    const auto top = itemsOfKind(sink.jobs[1].at(0), report::Item::Kind::Text);
    ASSERT_FALSE(placed.isEmpty());
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(placed.last().text, "    COPY Dec 13, 2026 Lane County");
    EXPECT_EQ(top.last().text, "COPY Dec 13, 2026 Lane County");
    const double line = top.last().rect.top();   // one line below the top
    EXPECT_GT(line, 0);
    // The placed legend sits after the first line and two empty ones, so its top is three times
    // the top of the unplaced legend.
    EXPECT_NEAR(placed.last().rect.top(), 3 * line, 1);
    // At 50 % the image is half size, centred in the fitted box.
    const auto image = itemsOfKind(sink.jobs[0].at(0), report::Item::Kind::Image).value(0);
    // At 50 % the 1200-dot image is centred in 2400 dots: left 600 × 1440/300 = 2880 units, width
    // 1200 × 1440/300 = 5760.
    EXPECT_NEAR(image.rect.left(), 600 * 1440.0 / 300, 0.01);
    EXPECT_NEAR(image.rect.width(), 1200 * 1440.0 / 300, 0.01);
}

TEST_F(ImagePrintJobs, APageThatCannotBeLoadedIsReportedAndTheOthersPrint) {
    ImagePrintJob job;
    // The missing file and the empty path each give one error and no job; the two loadable pages
    // still print.
    job.files = {page("1.tif", 300, 400), dir.filePath("missing.tif"), QString(), page("3.tif", 320, 400)};
    job.box = {8, 11};
    job.dpi = 300;
    print::RecordingTarget sink;
    const QStringList errors = PrintImagePages(sink, job);
    EXPECT_EQ(sink.jobs.size(), 2);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith("The file '" + dir.filePath("missing.tif") + "' generated error '")) << errors[0].toStdString();
    // A printer that refuses: its error comes back, nothing more is sent.
    print::RecordingTarget refusing;
    refusing.refuseWith = "Printer offline";
    // A target that refuses returns its own message as the first error.
    EXPECT_EQ(PrintImagePages(refusing, job).value(0), "Printer offline");
}

// The Print Images window on the image screen of a document with three pages.
class ImageScreenCommands : public EntryFixture {
protected:
    // screen is set by openDocument and output by recordOutput; tests that skip those never read
    // them.
    frmMain* screen = nullptr;
    QString number = QStringLiteral("012345");
    RecordingOutput* output = nullptr;

    // Imaging windows are registered before the entry form loads, so the image screen can be
    // opened from it.
    ImageScreenCommands() {
        RegisterImagingWindows();
        loadEntry();
    }
    // The context takes ownership of the recorder; output keeps a non-owning pointer that stays
    // valid while the context holds it.
    void recordOutput() {
        auto o = std::make_unique<RecordingOutput>();
        output = o.get();
        t.ctx().reportOutput = std::move(o);
    }
    // The document gets one stored page per number, 300 + 10·p wide (310, 320, 330), each with an
    // image row. The rows are read ordered by Image before the image screen opens.
    void openDocument(int pages) {
        t.db().exec("INSERT INTO document (RNumber, Type, RBook) VALUES (?, 'WD', '12')", {number});
        for (int p = 1; p <= pages; ++p) {
            const QString name = StoreName("2026", number, QString::number(p));
            WriteG4Pages(StoreFilePath(t.ctx().sImagePath, name), {MakePage(300 + 10 * p, 400, p)});
            t.db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, '12', ?, ?)",
                        {number, QString::number(p), name});
        }
        type(ctl<QLineEdit>("TextRNumber"), number);
        form->DataImage->setRecordSource(QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY Image;"),
                                         {number});
        form->DataImage->refresh();
        appWindows().imageScreen();
        appWindows().showImageRows();
        screen = run().forms.find<frmMain>();
        // ASSERT_NE in this void helper returns only from the helper; gtest still records the
        // failure for the test.
        ASSERT_NE(screen, nullptr);
    }
    // The result may be null if triggering PrtImage opened no print window.
    FrmImagePrt* openPrint() {
        screen->actionOf("PrtImage")->trigger();
        return run().forms.find<FrmImagePrt>();
    }
    static int imageWidth(const report::PageList& job) {
        return itemsOfKind(job.at(0), report::Item::Kind::Image).value(0).image.width();
    }
};

TEST_F(ImageScreenCommands, AllPagesPrintOnTheImagePrinterWithTheLegendAndTheShownRowStays) {
    recordOutput();
    // The option names the printer in lower case while every call must reach the target named
    // "IMAGE".
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('PRINTERIMAGE', 'image')");
    openDocument(3);
    // Row 1 is made current so the test can show printing all pages leaves it current.
    form->DataImage->setCurrentIndex(1);
    screen->actionOf("PrtOverlay")->trigger();
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    ASSERT_FALSE(v->labelOverlay->isHidden());

    FrmImagePrt* w = openPrint();
    ASSERT_NE(w, nullptr);
    // A fresh window offers 8.5x14, 100 % and the first page choice.
    EXPECT_EQ(w->psize->currentText(), "8.5x14");
    EXPECT_EQ(w->PrtPercent->currentText(), "100");
    EXPECT_TRUE(w->Option1->isChecked());
    w->psize->setCurrentText("8.5x11");
    // With Option2 chosen, the three calls show every page printed, not only the current one.
    w->Option2->setChecked(true);
    w->Command1->click();

    ASSERT_EQ(output->calls.size(), 3);
    QList<int> widths;
    for (const auto& c : output->calls) {
        EXPECT_EQ(c.target.name, "IMAGE");
        widths << imageWidth(c.pages);
        // The overlay was turned on, so each page carries the legend with the county name.
        EXPECT_TRUE(find(c.pages.at(0), "COPY Dec 13, 2026 " + t.ctx().sCountyName).has_value());
    }
    EXPECT_EQ(widths, (QList<int>{310, 320, 330}));
    EXPECT_EQ(form->DataImage->currentIndex(), 1);
    // The program's current printer is not changed by the image printer.
    EXPECT_EQ(run().printers->currentPrinter(), t.printers().printers().value(0));
    EXPECT_FALSE(w->isVisible());
    // The size chosen is saved and is what the next opening shows.
    EXPECT_EQ(GetPref("LastImagePrintSize"), "8.5x11");

    // The next opening takes the remembered size; the page choice starts afresh.
    w = openPrint();
    EXPECT_EQ(w->psize->currentText(), "8.5x11");
    EXPECT_TRUE(w->Option1->isChecked());
    w->close();
}

TEST_F(ImageScreenCommands, RefusedSizesAndACancelledDialogPrintNothingAndKeepTheWindow) {
    recordOutput();
    openDocument(2);
    FrmImagePrt* w = openPrint();
    ASSERT_NE(w, nullptr);
    // The upper-case X is refused with a message, and the window stays open for another try.
    w->psize->setCurrentText("8.5X11");
    t.dialogs().answer(MsgResult::OK);
    w->Command1->click();
    EXPECT_TRUE(output->calls.isEmpty());
    EXPECT_TRUE(t.dialogs().records().last().message.text.startsWith("Paper Size must be one of"));
    EXPECT_EQ(run().forms.find<FrmImagePrt>(), w);

    w->psize->setCurrentText("8.5x14");
    // Clicking ShowPrt stores "Yes" for the print dialog; answerPrint(false) then cancels it, so
    // nothing prints.
    w->ShowPrt->click();
    EXPECT_EQ(GetPref("ImagePrintShowDialog"), "Yes");
    t.dialogs().answerPrint(false);
    w->Command1->click();
    EXPECT_TRUE(output->calls.isEmpty());
    EXPECT_EQ(run().forms.find<FrmImagePrt>(), w);

    // The current page prints once through the dialog's printer.
    t.dialogs().answerPrint(true);
    // With the dialog accepted and no page choice changed, only the current page prints: the
    // first, 310 wide.
    w->Command1->click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(imageWidth(output->calls[0].pages), 310);
}

// "Print to File (PDF)" picked in the dialog: every page printed is in that
// file, one after the other; no printer of the catalog prints.
TEST_F(ImageScreenCommands, AllPagesPrintIntoTheFilePickedInTheDialog) {
    openDocument(2);
    FrmImagePrt* w = openPrint();
    ASSERT_NE(w, nullptr);
    w->Option2->setChecked(true);
    // ShowPrt is clicked only when unchecked, because each click toggles it.
    if (!w->ShowPrt->isChecked()) w->ShowPrt->click();
    const QString file = t.path("pages.pdf");
    t.dialogs().answerPrintToFile(file);
    w->Command1->click();
    EXPECT_TRUE(pdfInfo(file).contains(QRegularExpression("Pages: +2"))) << pdfInfo(file).toStdString();
    // Output went only to the picked file, so no catalog printer's output file may hold data.
    for (const QString& f : t.printers().outputs()) EXPECT_FALSE(QFileInfo(f).size() > 0) << f.toStdString();
    EXPECT_EQ(run().printers->currentPrinter(), t.printers().printers().value(0));
}

TEST_F(ImageScreenCommands, TheReadOnlyUsersRestrictedPagesPrintAsThePlaceholder) {
    recordOutput();
    openDocument(1);
    WriteG4Pages(joinPath(t.ctx().sDataPath, "Restricted.tif"), {MakePage(123, 200, 9)});
    // With sRestricted set, the page prints as Restricted.tif from the data path, which is 123
    // wide instead of 310.
    t.ctx().sRestricted = "YES";
    FrmImagePrt* w = openPrint();
    w->Command1->click();
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(imageWidth(output->calls[0].pages), 123);
}

TEST_F(ImageScreenCommands, APrintedPdfCarriesTheLegend) {
    // No recorder is set here, so the page goes to a catalog printer's output file, whose text
    // must hold the legend.
    openDocument(1);
    screen->actionOf("PrtOverlay")->trigger();
    FrmImagePrt* w = openPrint();
    w->Command1->click();
    ASSERT_FALSE(t.printers().outputs().isEmpty());
    const QString pdf = t.printers().outputs().last();
    EXPECT_TRUE(pdfText(pdf).contains("COPY Dec 13, 2026")) << pdfText(pdf).toStdString();
}

TEST_F(ImageScreenCommands, TwoPagesReachTheImageQueueNamedInAnyCase) {
    // The test needs a real CUPS queue named IMAGE and is skipped, with the reason, when there is
    // none.
    if (const QString why = CupsQueueMissing(QStringLiteral("IMAGE")); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('PRINTERIMAGE', 'image')");
    // Starting one second early lets WaitForCupsPdfs collect only files made during this run.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    openDocument(2);
    screen->actionOf("PrtOverlay")->trigger();
    FrmImagePrt* w = openPrint();
    ASSERT_NE(w, nullptr);
    w->psize->setCurrentText("8.5x11");
    w->Option2->setChecked(true);
    w->Command1->click();
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    const QStringList files = WaitForCupsPdfs(QStringLiteral("Print_Images"), start, 2);
    ASSERT_EQ(files.size(), 2);
    for (const QString& f : files) {
        // 612 × 792 points is 8.5 × 11 inches at 72 points per inch, the size chosen.
        EXPECT_TRUE(pdfInfo(f).contains(QRegularExpression(QStringLiteral("Page +1 size: +612 x 792 pts")))) << pdfInfo(f).toStdString();
        // Each PDF is removed once it has been checked.
        QFile::remove(f);
    }
    // The program's current printer stays what it was.
    EXPECT_NE(run().printers->currentPrinter(), QStringLiteral("IMAGE"));
}

TEST_F(ImageScreenCommands, TheOverlayShowsTodaysLegendAndHidesAgain) {
    openDocument(1);
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    // Each PrtOverlay_Click toggles the label, whose text is built from the clock's date when it
    // is shown.
    screen->PrtOverlay_Click();
    EXPECT_FALSE(v->labelOverlay->isHidden());
    EXPECT_EQ(v->labelOverlay->text(), "COPY Dec 13, 2026 " + t.ctx().sCountyName);
    EXPECT_EQ(v->labelOverlay->width(), Screen::px(4000));
    screen->PrtOverlay_Click();
    EXPECT_TRUE(v->labelOverlay->isHidden());
    // Shown again on a later day, it carries that day.
    t.clock().set(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    screen->PrtOverlay_Click();
    EXPECT_EQ(v->labelOverlay->text(), "COPY Jan 2, 2027 " + t.ctx().sCountyName);
}

TEST_F(ImageScreenCommands, TheEditMenuChoosesTheRegionToolAndCancelsTheRegion) {
    openDocument(1);
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    const char* names[] = {"ToolNone", "ToolRect", "ToolEllipse", "ToolRndRect", "ToolFreeHand"};
    screen->actionOf("ToolEllipse")->trigger();
    // The tool number is the position in names: ToolEllipse is 2.
    EXPECT_EQ(v->regions.tool, 2);
    screen->MainEdit_Click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen->actionOf(names[i])->isChecked(), i == 2) << names[i];
    EXPECT_FALSE(screen->actionOf("EditCancelRegion")->isEnabled());
    // 7 lies outside the five tools, so none stays checked.
    screen->CheckRegionTool(7);
    for (const char* n : names) EXPECT_FALSE(screen->actionOf(n)->isChecked()) << n;

    // A region marked on the page: Cancel Region is offered and removes it;
    // Flip acts on the region.
    QImage& page = v->LEAD1->editableBitmap();
    // Tool 1 draws a rectangle; the drag from (10, 10) to (60, 40) marks a region that FlipRegion
    // acts on while leaving it marked.
    v->regions.tool = 1;
    v->regions.mouseDown(page, Qt::LeftButton, Qt::NoModifier, {10, 10});
    v->regions.mouseMove({60, 40});
    v->regions.mouseUp(page, Qt::LeftButton);
    v->FlipRegion();
    EXPECT_TRUE(v->LEAD1->hasRgn());
    screen->MainEdit_Click();
    EXPECT_TRUE(screen->actionOf("EditCancelRegion")->isEnabled());
    // Cancel Region clears the region both from the viewer and from LEAD1.
    screen->actionOf("EditCancelRegion")->trigger();
    EXPECT_FALSE(v->HasRgn());
    EXPECT_FALSE(v->LEAD1->hasRgn());
}

}  // namespace orv::test
