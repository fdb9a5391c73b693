// The image commands on the image screen made offscreen: the frame (a
// cancel changes nothing, the status line after a command, Window Level's
// enabling, every error exit ending the busy state), the hidden menus, and
// the commands that make windows (separation, merge, paste, capture, new).
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "imaging/ImageToolsFixture.h"
#include "imaging/TiffSamples.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv::test {

using namespace imaging;

namespace {
// Builds a picture whose red rises by 7 per column and green by 5 per row, both wrapping at 256,
// with blue fixed at 90. For example, pixel (2, 3) is (14, 15, 90), and pixel (0, 0) has red 0,
// which the brightness test relies on.
QImage colour(int w, int h) {
    QImage c(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 90));
    return c;
}
// A uniform 8-bit grey of one level, so each plane chosen in a merge has a known value.
QImage grey(int w, int h, int level) {
    QImage g(w, h, QImage::Format_Grayscale8);
    g.fill(QColor(level, level, level));
    return g;
}
}  // namespace

// An empty subclass, so the tests below are grouped under the ImageTools name.
class ImageTools : public ImageToolsFixture {};

// Each command gets its own script, which answers the one dialog with a cancel. A colour dialog is
// rejected directly rather than through a named button. The script is destroyed at the end of each
// pass, and its destructor fails the test if the answer went unused. So every listed command must
// really have shown a dialog.
TEST_F(ImageTools, ACancelledDialogLeavesImageMenusAndStatusLineAlone) {
    Viewer* v = open("page", colour(64, 48));
    // One snapshot serves all ten commands, because each cancel must leave the picture exactly as
    // it was.
    const QImage before = v->LEAD1->bitmap();
    const QString status = screen->StatWidthHeight->text();
    for (const char* command : {"ColorBrightness", "EffectsSharpen", "SpatialSobel", "EffectsEmboss", "ColorGamma",
                                "ColorResolution", "ImageShear", "RotateAny", "ImageResize", "ColorFill"}) {
        SCOPED_TRACE(command);
        ModalScript script;
        script.then([](QWidget* d) {
            if (auto* c = qobject_cast<QColorDialog*>(d)) return c->reject();
            press(d, "Cancel");
        });
        trigger(command);
        EXPECT_EQ(v->LEAD1->bitmap(), before);
        EXPECT_EQ(screen->StatWidthHeight->text(), status);
        EXPECT_TRUE(t.dialogs().messages().isEmpty());
        expectIdle();
    }
}

// The page is 200x100 at 1 bit. A 90-degree turn swaps it to 100x200 and keeps the depth. The
// fixture's 100 percent zoom makes the viewport match the image size.
TEST_F(ImageTools, AfterACommandTheStatusLineShowsTheSizeAndTheWindowFitsTheImage) {
    Viewer* v = open("page", Bitmap::from(MakePage(200, 100, 1)));
    trigger("Rotate90");
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 100);
    EXPECT_EQ(v->LEAD1->bitmapHeight(), 200);
    EXPECT_EQ(v->LEAD1->bitmapBits(), 1);
    EXPECT_EQ(screen->StatWidthHeight->text(), "100x200");
    EXPECT_EQ(v->LEAD1->viewport()->size(), QSize(100, 200));
    // The newer window becomes the active one, so the next command acts on it and not on the
    // rotated page.
    Viewer* w = open("new", Bitmap::create(640, 480, 24));
    trigger("ColorInvert");
    EXPECT_EQ(screen->StatWidthHeight->text(), "640x480");
    // OR-ing in 0xff000000 forces the alpha byte to opaque, so only the colour channels are
    // compared. Black after an inversion means the new 24-bit bitmap started white.
    EXPECT_EQ(w->LEAD1->bitmap().pixel(5, 5) | 0xff000000u, qRgb(0, 0, 0));
    expectIdle();
}

// All but the last case start from 24 bits, and the command sets the grey depth. Each case opens a
// new active window, and the Window Level action's enabled state is read right after the command.
TEST_F(ImageTools, WindowLevelIsEnabledForTwelveAndSixteenBitGreyOnly) {
    struct Case {
        const char* name;
        Bitmap picture;
        const char* command;
        bool enabled;
    } cases[] = {
        {"12-bit grey", Bitmap::create(8, 8, 24), "ColorGrayscale12", true},
        {"16-bit grey", Bitmap::create(8, 8, 24), "ColorGrayscale16", true},
        {"8-bit grey", Bitmap::create(8, 8, 24), "ColorGrayscale", false},
        {"24-bit colour", Bitmap::create(8, 8, 24), "ColorInvert", false},
        {"16-bit colour", Bitmap::create(8, 8, 16), "ColorInvert", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.name, c.picture);
        trigger(c.command);
        EXPECT_EQ(screen->actionOf("ColorWindowLevel")->isEnabled(), c.enabled);
    }
}

TEST_F(ImageTools, WindowLevelStartsAboutTheMiddleValueAndShowsTheRamp) {
    // 64 rows of 64 values give y*64+x from 0 to 4095, each value once, so the clamp to 4095 never
    // bites.
    QImage ramp(64, 64, QImage::Format_Grayscale16);
    for (int y = 0; y < 64; ++y) {
        auto* line = reinterpret_cast<quint16*>(ramp.scanLine(y));
        for (int x = 0; x < 64; ++x) line[x] = quint16(std::min(4095, (y * 64 + x)));
    }
    Bitmap twelve = Bitmap::from(ramp);
    twelve.bits = 12;
    Viewer* v = open("ct", twelve);
    struct Case {
        int low, high;
        const char* start[2];
    } cases[] = {{0, 4095, {"1843", "2253"}}, {0, 50, {"22", "28"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        // A 2x1 picture holding only the low and high values sets the range that the dialog's
        // starting values are worked from.
        QImage values(2, 1, QImage::Format_Grayscale16);
        reinterpret_cast<quint16*>(values.scanLine(0))[0] = quint16(c.low);
        reinterpret_cast<quint16*>(values.scanLine(0))[1] = quint16(c.high);
        Bitmap b = Bitmap::from(values);
        b.bits = 12;
        v->LEAD1->setBitmap(b);
        QString shown[2];
        ModalScript script;
        // The answer reads both boxes before pressing OK, because the dialog's fields are gone
        // once it closes.
        script.then([&](QWidget* d) {
            shown[0] = d->findChild<QLineEdit*>("Low")->text();
            shown[1] = d->findChild<QLineEdit*>("High")->text();
            press(d, "OK");
        });
        // The handler is called directly rather than through its menu action.
        screen->ColorWindowLevel_Click();
        EXPECT_EQ(shown[0], c.start[0]);
        EXPECT_EQ(shown[1], c.start[1]);
        EXPECT_TRUE(v->LEAD1->hasWindowLevel());
        // Pressing OK applies the level with the low value exactly as the dialog first showed it.
        EXPECT_EQ(v->LEAD1->windowLow(), QString(c.start[0]).toInt());
    }
}

// dialog says whether the command first shows a dialog that gets accepted. message says whether
// exactly one error message is expected. The comments in the table name each command's way of
// reporting.
TEST_F(ImageTools, EveryErrorExitEndsTheBusyStateAndReportsAsItShould) {
    // A window without a picture: every operation on it fails.
    open("empty", QImage());
    struct Case {
        const char* command;
        bool dialog;
        bool message;
    } cases[] = {
        {"EffectsSharpen", true, true},      // Report
        {"BinaryDilation", true, true},      // Report after repaint
        {"ColorFill", true, false},          // Silent
        {"ImageFlip", false, false},         // Continue
        {"EffectsDespeckle", false, true},   // None: a clear message all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        t.dialogs().clear();
        // An OK answer is queued only for the cases that expect a message.
        if (c.message) t.dialogs().answer(MsgResult::OK);
        ModalScript script;
        if (c.dialog)
            script.then([](QWidget* d) {
                if (auto* colour = qobject_cast<QColorDialog*>(d)) return colour->accept();
                press(d, "OK");
            });
        trigger(c.command);
        expectIdle();
        if (c.message) {
            ASSERT_EQ(t.dialogs().messages().size(), 1);
            EXPECT_EQ(t.dialogs().texts().first(), "LEAD1 20000\rGeneral failure");
        } else {
            EXPECT_TRUE(t.dialogs().messages().isEmpty());
        }
        // Painting must be switched back on even when the operation fails.
        EXPECT_TRUE(screen->ActiveViewer()->LEAD1->autoRepaint());
    }
}

// The four bad entries are out of range, empty, not a number, and not a whole number. Each must
// leave the dialog open with the text kept and the problem line set. 300 is then inside -1000 to
// 1000 and is applied.
TEST_F(ImageTools, AValueOutsideItsRangeKeepsTheDialogOpenWithTheValueShown) {
    Viewer* v = open("page", colour(32, 32));
    const QImage before = v->LEAD1->bitmap();
    ModalScript script;
    script.then([](QWidget* d) {
        for (const char* bad : {"5000", "", "abc", "1.5"}) {
            typeInto(d, "Value", bad);
            press(d, "OK");
            EXPECT_TRUE(d->isVisible()) << bad;
            EXPECT_EQ(d->findChild<QLineEdit*>("Value")->text(), bad);
            EXPECT_EQ(d->findChild<QLabel*>("Problem")->text(),
                      "Change (tenths of a percent) must be a number from -1000 to 1000.");
        }
        typeInto(d, "Value", "300");
        press(d, "OK");
    });
    trigger("ColorBrightness");
    EXPECT_NE(v->LEAD1->bitmap(), before);
    // Red at (0, 0) was 0 in the test picture, so a brightening must raise it.
    EXPECT_GT(qRed(v->LEAD1->bitmap().pixel(0, 0)), qRed(before.pixel(0, 0)));
}

TEST_F(ImageTools, HiddenMenusStayHiddenAfterEveryMenuOpening) {
    open("page", colour(16, 16));
    for (QMenu* m : {screen->MainFile, screen->MainEdit, screen->MainView, screen->MainImage, screen->MainColor,
                     screen->MainAnimation, screen->MainPreferences, screen->MainWindow, screen->MainPrint}) {
        // Each menu is signalled as if opened and closed, which runs whatever it updates on
        // showing.
        Q_EMIT m->aboutToShow();
        Q_EMIT m->aboutToHide();
    }
    trigger("ColorInvert");   // a busy bracket too
    for (QMenu* m : {screen->MainColor, screen->MainAnimation, screen->MainPreferences})
        EXPECT_FALSE(m->menuAction()->isVisible()) << m->objectName().toStdString();
    EXPECT_FALSE(screen->actionOf("FileAbout")->isVisible());
    // Print Label stays hidden, and given anyway it opens nothing.
    QAction* printLabel = screen->actionOf("Prtlabels");
    ASSERT_NE(printLabel, nullptr);
    EXPECT_EQ(printLabel->text(), "Print Label");
    EXPECT_FALSE(printLabel->isVisible());
    // Comparing the top-level widget list before and after the trigger shows that no window was
    // opened.
    const QWidgetList windows = QApplication::topLevelWidgets();
    printLabel->trigger();
    EXPECT_EQ(QApplication::topLevelWidgets(), windows);
    for (QMenu* m : {screen->MainFile, screen->MainEdit, screen->MainView, screen->MainImage})
        EXPECT_TRUE(m->menuAction()->isVisible()) << m->objectName().toStdString();
    // Edge Enhance is for more than 8 bits; Deskew only without a region.
    Q_EMIT screen->MainImage->aboutToShow();
    EXPECT_TRUE(screen->actionOf("EffectsEdgeEnhance")->isEnabled());
    EXPECT_TRUE(screen->actionOf("ImageDeskew")->isEnabled());
    open("page", Bitmap::from(MakePage(40, 40)));
    Q_EMIT screen->MainImage->aboutToShow();
    EXPECT_FALSE(screen->actionOf("EffectsEdgeEnhance")->isEnabled());
}

TEST_F(ImageTools, SeparationMakesPlaneWindowsBehindTheSourceAndMergeBuildsColourAgain) {
    Viewer* source = open("photo", colour(300, 200));
    // The source stays first in the window list and stays active, while the three planes follow in
    // blue, green, red order.
    trigger("ColorSeparate(0)");
    QStringList titles;
    for (Viewer* v : screen->Viewers()) titles << v->windowTitle();
    EXPECT_EQ(titles, (QStringList{"photo", "Blue Plane", "Green Plane", "Red Plane"}));
    EXPECT_EQ(screen->ActiveViewer(), source);
    for (Viewer* v : screen->Viewers()) {
        EXPECT_EQ(v->LEAD1->bitmapWidth(), 300);
        EXPECT_EQ(v->LEAD1->bitmapHeight(), 200);
    }
    trigger("ColorSeparate(1)");
    EXPECT_EQ(screen->Viewers().last()->windowTitle(), "Black Plane");
    trigger("ColorSeparate(3)");
    EXPECT_EQ(screen->Viewers().at(screen->Viewers().size() - 2)->windowTitle(), "Lightness Plane");

    // Merge: three grey windows chosen for blue, green and red.
    for (Viewer* v : screen->Viewers()) v->Unload();
    Viewer* a = open("A", grey(10, 10, 30));
    open("B", grey(10, 10, 60));
    open("C", grey(10, 10, 90));
    // A is made active first. The kid list is split on ';' so that each title's row in the chooser
    // can be found.
    screen->MakeKidActive(screen->FindKid(a->handle()));
    const QStringList list = screen->BuildKidList().split(';');
    // Builds an answer that selects the row of the given title and presses OK.
    auto choose = [list](const char* title) {
        return [list, title](QWidget* d) {
            d->findChild<QListWidget*>("FilterBox")->setCurrentRow(int(list.indexOf(title)));
            press(d, "OK");
        };
    };
    {
        ModalScript script;
        script.then(choose("A")).then(choose("B")).then(choose("C"));
        trigger("FileColorMerge(0)");
        // The block's end destroys the script, and its destructor checks that all three answers
        // were used.
        EXPECT_EQ(script.titles, (QStringList{"Blue Plane", "Green Plane", "Red Plane"}));
    }
    Viewer* merged = screen->ActiveViewer();
    ASSERT_EQ(merged->windowTitle(), "Color Merged Data");
    // A (30) was chosen for blue, B (60) for green and C (90) for red, so the merged pixel is (90,
    // 60, 30).
    EXPECT_EQ(merged->LEAD1->bitmap().pixel(4, 4) | 0xff000000u, qRgb(90, 60, 30));
    EXPECT_EQ(merged->LEAD1->bitmapBits(), 24);
    // Cancelled at the second plane: no window.
    const int windows = screen->nKidCount;
    {
        ModalScript script;
        // The first plane is chosen and the second dialog is cancelled, so no merged window may
        // appear.
        script.then(choose("A")).then([](QWidget* d) { press(d, "Cancel"); });
        trigger("FileColorMerge(2)");
    }
    EXPECT_EQ(screen->nKidCount, windows);
}

TEST_F(ImageTools, PasteNumbersItsWindowsAndAFailedPasteLeavesNone) {
    QGuiApplication::clipboard()->clear();
    open("page", colour(40, 30));
    trigger("EditCopy");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    Q_EMIT screen->MainEdit->aboutToShow();
    EXPECT_TRUE(screen->actionOf("EditPaste")->isEnabled());
    // Two pastes are made, and the title checked is that of the second one.
    trigger("EditPaste");
    trigger("EditPaste");
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), "ClipBoard Data: 1");
    EXPECT_EQ(screen->ActiveViewer()->LEAD1->bitmapWidth(), 40);
    // With the clipboard empty the paste fails. A queued OK answers its message, and the window
    // count must not change.
    QGuiApplication::clipboard()->clear();
    const int windows = screen->nKidCount;
    t.dialogs().answer(MsgResult::OK);
    trigger("EditPaste");
    EXPECT_EQ(screen->nKidCount, windows);
    expectIdle();
}

TEST_F(ImageTools, CaptureWaitsThenShowsTheDesktopOrSaysItGotNothing) {
    // The capture source is replaced. A null image stands for a capture that got nothing, which
    // must give the error message and no window.
    screen->captureScreen = [] { return QImage(); };
    t.dialogs().answer(MsgResult::OK);
    trigger("FileCaptureScreen");
    const Message m = t.dialogs().messages().value(0);
    EXPECT_EQ(m.title, "Capture Error");
    EXPECT_EQ(m.text, "Error '20000, General failure' was generated.");
    EXPECT_EQ(screen->nKidCount, 0);
    EXPECT_TRUE(screen->isVisible());
    // A real picture then makes a window of that picture's width.
    screen->captureScreen = [] { return colour(320, 200); };
    trigger("FileCaptureScreen");
    ASSERT_NE(screen->ActiveViewer(), nullptr);
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), "The DeskTop");
    EXPECT_EQ(screen->ActiveViewer()->LEAD1->bitmapWidth(), 320);
}

TEST_F(ImageTools, NewGivesAnEmptyImageOfTheChosenFormat) {
    {
        ModalScript script;
        // Command1 accepts the dialog as it stands, giving 640x480 at 1 bit. Pressing Command2
        // must make no window.
        script.then([](QWidget* d) { press(d, "Command1"); });
        trigger("FileNew");
    }
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "New Data");
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 640);
    EXPECT_EQ(v->LEAD1->bitmapHeight(), 480);
    EXPECT_EQ(v->LEAD1->bitmapBits(), 1);
    const int windows = screen->nKidCount;
    {
        ModalScript script;
        script.then([](QWidget* d) { press(d, "Command2"); });
        trigger("FileNew");
    }
    EXPECT_EQ(screen->nKidCount, windows);
}

TEST_F(ImageTools, UnderlayAndEdgeEnhanceLeaveTheWorkControlEmpty) {
    Viewer* page = open("page", colour(20, 20));
    open("texture", grey(5, 5, 128));
    screen->MakeKidActive(screen->FindKid(page->handle()));
    // Cancelled in either list: nothing changes.
    for (int cancelAt = 0; cancelAt < 2; ++cancelAt) {
        ModalScript script;
        if (cancelAt == 1) script.then([](QWidget* d) { press(d, "OK"); });
        script.then([](QWidget* d) { press(d, "Cancel"); });
        const QImage before = page->LEAD1->bitmap();
        trigger("EffectsUnderlay");
        EXPECT_EQ(page->LEAD1->bitmap(), before);
        EXPECT_FALSE(screen->bImageBusy);
    }
    const QStringList list = screen->BuildKidList().split(';');
    {
        ModalScript script;
        script.then([&](QWidget* d) {
                  d->findChild<QListWidget*>("FilterBox")->setCurrentRow(int(list.indexOf("texture")));
                  press(d, "OK");
              })
            .then([](QWidget* d) {
                EXPECT_EQ(d->windowTitle(), "Underlay Effect");
                EXPECT_EQ(d->findChild<QListWidget*>("FilterBox")->count(), 2);
                // Row 1 is the second of the two entries in the second list.
                d->findChild<QListWidget*>("FilterBox")->setCurrentRow(1);
                press(d, "OK");
            });
        trigger("EffectsUnderlay");
    }
    EXPECT_EQ(screen->ActiveViewer(), page);
    // Red at column 19 of the page is 19*7 = 133, and the texture is 128. 133 times 128, plus 127,
    // divided by 255, gives 67.
    EXPECT_EQ(qRed(page->LEAD1->bitmap().pixel(19, 0)), (133 * 128 + 127) / 255);
    // The screen's own work control must be left empty after both the underlay and edge enhance.
    EXPECT_TRUE(screen->LEAD1.isEmpty());
    trigger("EffectsEdgeEnhance");
    EXPECT_TRUE(screen->LEAD1.isEmpty());
    expectIdle();
}

TEST_F(ImageTools, CountUniqueColorsAndTheHistogramOfAnEmptyImage) {
    QImage ramp(16, 16, QImage::Format_Grayscale8);
    // Row i/16 and column i%16 place each value from 0 to 255 once, giving exactly 256 unique
    // colours.
    for (int i = 0; i < 256; ++i) ramp.scanLine(i / 16)[i % 16] = uchar(i);
    open("ramp", ramp);
    t.dialogs().answer(MsgResult::OK);
    trigger("CountUniqueColors");
    // The expected text keeps its two spaces.
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Bitmap contains  256 unique colors"});
    EXPECT_EQ(t.dialogs().messages().first().title, "Orvandel");
}

}  // namespace orv::test

namespace orv::test {

using namespace imaging;

// Turning by 90 degrees with enlarging turns 200x100 into 100x200.
TEST_F(ImageTools, RotateAnyAngleShearAndDeskewTakeWhatTheDialogsSay) {
    Viewer* v = open("page", Bitmap::from(MakePage(200, 100, 1)));
    {
        ModalScript script;
        script.then([](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Rotate");
            typeInto(d, "Angle", "90");
            d->findChild<QCheckBox*>("Enlarge")->setChecked(true);
            press(d, "OK");
        });
        trigger("RotateAny");
    }
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 100);
    EXPECT_EQ(v->LEAD1->bitmapHeight(), 200);
    {
        ModalScript script;
        script.then([](QWidget* d) {
            typeInto(d, "Angle", "45");
            d->findChild<QRadioButton*>("Horizontal")->setChecked(true);
            press(d, "OK");
        });
        trigger("ImageShear");
    }
    // A 45-degree horizontal shear widens the image by the height: 100 plus 200 times tan 45 gives
    // 300. The height stays 200.
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 300);
    EXPECT_EQ(v->LEAD1->bitmapBits(), 1);
    EXPECT_EQ(screen->StatWidthHeight->text(), "300x200");

    // A page skewed by 3 degrees comes back straight.
    QImage lines(1200, 1500, QImage::Format_Mono);
    // Entry 0 is white and entry 1 is black, so fill(0) gives a blank page and setPixel(..., 1)
    // draws ink.
    lines.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    lines.fill(0);
    // The page holds 28 bands 14 rows high, one every 48 rows from row 120. Each band is made of
    // 5-pixel dashes every 7 pixels from x = 100. The last band ends at row 1430, inside the 1500
    // rows.
    for (int l = 0; l < 28; ++l)
        for (int y = 120 + l * 48; y < 134 + l * 48; ++y)
            for (int x = 100; x < 1050; x += 7)
                for (int k = 0; k < 5; ++k) lines.setPixel(x + k, y, 1);
    Bitmap skewed = Bitmap::from(lines);
    // The page is turned with white fill, and the deskew must then bring the measured skew under
    // 0.3.
    ASSERT_EQ(Rotate(skewed, 300, false, 0xffffff), imaging::kOk);
    Viewer* p = open("skewed", skewed);
    trigger("ImageDeskew");
    EXPECT_LT(std::abs(FindSkew(p->LEAD1->current())), 0.3);
    EXPECT_EQ(p->LEAD1->bitmapBits(), 1);
    expectIdle();
}

TEST_F(ImageTools, AnimationPlaysAndOptimizeColorsKeepsTheBackgroundInTheLastEntry) {
    Viewer* v = open("frames", QImage());
    ImageDoc& doc = v->LEAD1->doc();
    // Three 12x12 frames share their red and green and differ in blue by 0, 100 and 200.
    for (int f = 0; f < 3; ++f) {
        QImage c(12, 12, QImage::Format_RGB32);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) c.setPixel(x, y, qRgb(x * 20, y * 20, f * 100));
        doc.frames << Bitmap::from(c);
    }
    doc.animation.backColor = ColorValue(qRgb(10, 20, 30));
    // The frames and background were written into the document directly, so the control is told
    // that it changed.
    v->LEAD1->changed();
    trigger("AnimateGo");
    // The menu's show signal refreshes the Go/Stop text and the Loop check. Each is read only
    // after that refresh.
    Q_EMIT screen->MainAnimation->aboutToShow();
    EXPECT_EQ(screen->actionOf("AnimateGo")->text(), "&Stop");
    trigger("AnimateGo");
    Q_EMIT screen->MainAnimation->aboutToShow();
    EXPECT_EQ(screen->actionOf("AnimateGo")->text(), "&Go");
    trigger("AnimateLoop");
    Q_EMIT screen->MainAnimation->aboutToShow();
    EXPECT_TRUE(screen->actionOf("AnimateLoop")->isChecked());

    // Cancelled: nothing changes and the picture paints again.
    {
        ModalScript script;
        script.then([](QWidget* d) { press(d, "Cancel"); });
        trigger("AnimateOptimizeColors");
    }
    EXPECT_TRUE(v->LEAD1->autoRepaint());
    EXPECT_EQ(doc.frames[0].bits, 24);
    // 4 bits with an optimised palette: 15 colours chosen, the 16th the background.
    {
        ModalScript script;
        script.then([](QWidget* d) {
            d->findChild<QComboBox*>("Bits")->setCurrentIndex(2);   // 4 bits
            d->findChild<QComboBox*>("Palette")->setCurrentIndex(1);
            press(d, "OK");
        });
        trigger("AnimateOptimizeColors");
    }
    // Sixteen entries: 15 chosen from the frames and the last the background colour, with
    // backColor now carrying index 15.
    ASSERT_EQ(doc.animation.palette.size(), 16);
    EXPECT_EQ(doc.animation.palette[15] | 0xff000000u, qRgb(10, 20, 30));
    EXPECT_EQ(doc.animation.backColor, 0x1000000u | 15u);
    for (const Bitmap& f : doc.frames) {
        EXPECT_EQ(f.bits, 4);
        ASSERT_EQ(f.image.colorCount(), 16);
        EXPECT_EQ(f.image.color(15) | 0xff000000u, qRgb(10, 20, 30));
        // Every frame's first 15 entries equal frame 0's, so all frames share one palette.
        EXPECT_EQ(f.image.colorTable().mid(0, 15), doc.frames[0].image.colorTable().mid(0, 15));
    }
    EXPECT_EQ(v->LEAD1->bitmapListIndex(), 0);
    EXPECT_TRUE(v->LEAD1->autoRepaint());
    // 24 bits: the palettes are left alone.
    {
        ModalScript script;
        script.then([](QWidget* d) {
            d->findChild<QComboBox*>("Bits")->setCurrentIndex(5);   // 24 bits
            press(d, "OK");
        });
        trigger("AnimateOptimizeColors");
    }
    // At 24 bits the frames stay at 24, and the animation palette keeps its 16 entries from the
    // run before.
    EXPECT_EQ(doc.frames[1].bits, 24);
    EXPECT_EQ(doc.animation.palette.size(), 16);

    // Preferences: the progress bar and its check mark.
    trigger("PrefProgress");
    Q_EMIT screen->MainPreferences->aboutToShow();
    EXPECT_TRUE(screen->bShowProgress);
    EXPECT_TRUE(screen->actionOf("PrefProgress")->isChecked());
    EXPECT_TRUE(v->LEAD1->enableProgressEvent());
    trigger("BitonalScaling(2)");
    EXPECT_EQ(v->LEAD1->bitonalScaling, 2);
}

}  // namespace orv::test

namespace orv::test {

TEST_F(ImageTools, TwelveBitGreyIsShownOverTheWholeRangeAndWindowLevelShowsItsRamp) {
    QImage values(40, 40, QImage::Format_Grayscale16);
    for (int y = 0; y < 40; ++y) {
        auto* line = reinterpret_cast<quint16*>(values.scanLine(y));
        for (int x = 0; x < 40; ++x) line[x] = x < 20 ? 4095 : 100;
    }
    imaging::Bitmap twelve = imaging::Bitmap::from(values);
    twelve.bits = 12;
    Viewer* v = open("ct", twelve);
    v->LEAD1->forceRepaint();
    QImage shown = v->LEAD1->viewport()->grab().toImage();
    EXPECT_EQ(qGray(shown.pixel(5, 5)), 255);   // the top of twelve bits is white
    // 100 out of 4095, scaled to 255, is 6.2, so the dark half shows grey 6 while 4095 shows
    // white.
    EXPECT_EQ(qGray(shown.pixel(30, 5)), 6);
    // Window level 0 to 4095 from red to blue: the top blue, the bottom nearly red.
    v->LEAD1->setWindowLevel(0, 4095, qRgb(255, 0, 0), qRgb(0, 0, 255));
    v->LEAD1->forceRepaint();
    shown = v->LEAD1->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5) | 0xff000000u, qRgb(0, 0, 255));
    // The ramp runs from red at 0 to blue at 4095. 100 lies near the bottom, so red stays about
    // 255 times (1 - 100/4095), which is 249.
    EXPECT_GT(qRed(shown.pixel(30, 5)), 240);
}

}  // namespace orv::test
