// The small dialogs of the image tools, driven through their controls:
// GetValue, GetFilter, GetEffect, Resize, NewForm, ScreenSet and the
// histogram.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "imaging/GetValue.h"
#include "imaging/Histogram.h"
#include "imaging/ImageToolsFixture.h"
#include "imaging/NewForm.h"
#include "imaging/ResizeDialog.h"

namespace orv::test {

using namespace imaging;

namespace {
// Looks a control up by its object name, and records a test failure naming the control when none
// is found.
template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}
// Unlike setText, this sends real key events after clearing, so the control reacts as it would to
// typing.
void typeText(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
}
}  // namespace

// The box accepts whole numbers from 1 to 800. Anything else, whether 0, a blank, a decimal,
// letters or 99999, leaves the dialog open with the text kept and the bar at 100.
TEST(ImageDialogs, GetValueTakesOnlyWholeNumbersOfItsRange) {
    struct Case {
        const char* typed;
        bool accepted;
        int amount;
        int bar;   // where the bar stands after the typing
    } cases[] = {{nullptr, true, 100, 100}, {"250", true, 250, 250}, {"900", false, 0, 100}, {"", false, 0, 100},
                 {"abc", false, 0, 100},   {"1.5", false, 0, 100},   {"99999", false, 0, 100}, {"800", true, 800, 800},
                 {"0", false, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "OK at once");
        GetValue dlg;
        // The arguments give a maximum of 800, a minimum of 1, and 100 as both start value and
        // page step; false keeps the Resize_Horz box hidden.
        dlg.InitTheForm("Zoom In/Out", "Whole Percent:", 800, 1, 100, 100, 10, false);
        dlg.show();
        auto* box = child<QLineEdit>(&dlg, "GetValueBox");
        auto* bar = child<QScrollBar>(&dlg, "GetValueBar");
        EXPECT_EQ(box->text(), "100");
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 800);
        EXPECT_EQ(bar->pageStep(), 100);
        EXPECT_FALSE(child<QCheckBox>(&dlg, "Resize_Horz")->isVisibleTo(&dlg));
        // setText alone moves the bar when the number is valid, e.g. "250" moves it to 250 while
        // "900" leaves it at 100.
        if (c.typed) box->setText(c.typed);
        EXPECT_EQ(bar->value(), c.bar);
        child<QPushButton>(&dlg, "OK")->click();
        EXPECT_EQ(dlg.UserResult(), c.accepted);
        // Accepting hides the dialog; a refusal leaves it shown.
        EXPECT_EQ(dlg.isVisible(), !c.accepted);
        if (c.accepted) EXPECT_EQ(dlg.GetAmount(), c.amount);
        else EXPECT_EQ(box->text(), c.typed);
    }
    // The bar writes the box, also after the box was cleared; a number equal
    // to the bar's changes nothing, and the next move is shown again.
    GetValue dlg;
    // Here true has the Resize_Horz box checked, and GetResizeHorz reports that.
    dlg.InitTheForm("Zoom In/Out", "Whole Percent:", 800, 1, 100, 100, 10, true);
    auto* box = child<QLineEdit>(&dlg, "GetValueBox");
    auto* bar = child<QScrollBar>(&dlg, "GetValueBar");
    EXPECT_TRUE(child<QCheckBox>(&dlg, "Resize_Horz")->isChecked());
    EXPECT_TRUE(dlg.GetResizeHorz());
    typeText(box, "");
    // Even with the box empty, moving the bar writes 110 into it.
    bar->setValue(110);
    EXPECT_EQ(box->text(), "110");
    // Typing the bar's own value must not stop the next bar move, to 120, from updating the box.
    typeText(box, "110");
    bar->setValue(120);
    EXPECT_EQ(box->text(), "120");
    child<QPushButton>(&dlg, "Cancel")->click();
    EXPECT_FALSE(dlg.UserResult());
}

TEST(ImageDialogs, GetFilterListsThePiecesAndKeepsThemWhenAskedAgain) {
    GetFilter dlg;
    // Split on ';' keeping empty pieces, so "a;;b" gives three rows with an empty middle one.
    dlg.InitTheForm("Type", "a;;b");
    auto* list = child<QListWidget>(&dlg, "FilterBox");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "");
    EXPECT_EQ(list->item(2)->text(), "b");
    list->setCurrentRow(2);
    EXPECT_EQ(dlg.GetAmount(), 2);
    // An empty list string keeps the earlier rows, but it retitles the dialog and resets the
    // choice to row 0 and the result to false.
    dlg.InitTheForm("Green Plane", "");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(dlg.windowTitle(), "Green Plane");
    EXPECT_EQ(dlg.GetAmount(), 0);
    EXPECT_FALSE(dlg.UserResult());
    child<QPushButton>(&dlg, "OK")->click();
    EXPECT_TRUE(dlg.UserResult());
    EXPECT_EQ(dlg.GetAmount(), 0);
    GetFilter underlay;
    underlay.InitTheForm("Underlay Effect", "UNDERLAY_TILE;UNDERLAY_STRETCH");
    auto* modes = child<QListWidget>(&underlay, "FilterBox");
    EXPECT_EQ(modes->count(), 2);
    // A double-click accepts at once with the clicked row.
    Q_EMIT modes->itemDoubleClicked(modes->item(1));
    EXPECT_TRUE(underlay.UserResult());
    EXPECT_EQ(underlay.GetAmount(), 1);
}

// Codes run from 2000 to 2554, and the name for a code sits at index code − 2000, e.g. 2554 at
// 554, the last.
TEST(ImageDialogs, GetEffectNamesItsFiveHundredAndFiftyFiveEffects) {
    const QStringList names = GetEffect::EffectNames();
    ASSERT_EQ(names.size(), 555);
    struct Case {
        int code;
        const char* name;
    } cases[] = {{2000, "WIPE_L_TO_R"},     {2039, "WIPE2_T_L_TO_R_AND_B_R_TO_L"}, {2040, "WIPE4_CORNERS_OUT"},
                 {2043, "WIPE4_L_L_L_L"},   {2044, "WIPE4_L_L_L_R"},   {2046, "WIPE4_L_L_L_B"},
                 {2047, "WIPE4_L_L_R_L"},   {2298, "WIPE4_B_B_B_B"},   {2299, "WIPE4_LT_LT_LT_LT"},
                 {2300, "WIPE4_LT_LT_LT_LB"}, {2554, "WIPE4_RB_RB_RB_RB"}};
    for (const Case& c : cases) EXPECT_EQ(names[c.code - 2000], c.name) << c.code;
    GetEffect dlg;
    EXPECT_EQ(dlg.windowTitle(), "Paint Effects");
    // With no selection the dialog starts on 2000, and OK returns that code.
    EXPECT_EQ(dlg.ChangeFilter, 2000);
    child<QPushButton>(&dlg, "OK")->click();
    EXPECT_TRUE(dlg.UserResult());
    EXPECT_EQ(dlg.GetAmount(), 2000);
    GetEffect last;
    auto* list = child<QListWidget>(&last, "FilterBox");
    // Row 554 maps back to code 2554.
    list->setCurrentRow(554);
    EXPECT_EQ(last.ChangeFilter, 2554);
    child<QPushButton>(&last, "Cancel")->click();
    EXPECT_FALSE(last.UserResult());
}

TEST(ImageDialogs, ResizeKeepsTheProportionsOfTheImageOrRegion) {
    QSize image(1000, 500), region(200, 100);
    // The callback captures image by reference and is read when each dialog is set up, so the
    // later change to image reaches only the dialogs built after it.
    auto reference = [&](int mode) { return mode == 3 ? region : image; };
    Resize dlg(reference);
    dlg.InitTheForm(0);
    auto* w = child<QLineEdit>(&dlg, "Value1Box");
    auto* h = child<QLineEdit>(&dlg, "Value2Box");
    auto* wBar = child<QScrollBar>(&dlg, "Value1Bar");
    auto* hBar = child<QScrollBar>(&dlg, "Value2Bar");
    auto* aspect = child<QCheckBox>(&dlg, "AspectRatioBox");
    EXPECT_EQ(dlg.windowTitle(), "Resize");
    EXPECT_EQ(child<QGroupBox>(&dlg, "Frame1")->title(), "Width");
    // The width limit is 16384, and the height limit follows the 2:1 image: 16384 × 500 / 1000 =
    // 8192.
    EXPECT_EQ(wBar->maximum(), 16384);
    EXPECT_EQ(hBar->maximum(), 8192);
    EXPECT_EQ(h->text(), "500");
    // With the aspect box ticked, a width of 2000 sets the height to 1000.
    typeText(w, "2000");
    EXPECT_EQ(h->text(), "1000");
    child<QPushButton>(&dlg, "OK")->click();
    bool ok = false, resample = true;
    int a = 0, b = 0;
    dlg.GetResults(ok, a, b, resample);
    EXPECT_TRUE(ok);
    EXPECT_EQ(a, 2000);
    EXPECT_EQ(b, 1000);
    EXPECT_FALSE(resample);

    // Unticked: the width alone; ticking sets the height from the width.
    aspect->click();
    // Unticked, a width of 500 leaves the height at 1000; ticking again recomputes the height as
    // 250 from the width.
    typeText(w, "500");
    EXPECT_EQ(h->text(), "1000");
    aspect->click();
    EXPECT_TRUE(aspect->isChecked());
    EXPECT_EQ(h->text(), "250");
    // An empty box or a number outside the range: OK does nothing.
    Resize again(reference);
    again.InitTheForm(0);
    // An empty height, 20000 above the 8192 limit, and x each leave the result not accepted.
    for (const char* bad : {"", "20000", "x"}) {
        typeText(child<QLineEdit>(&again, "Value2Box"), bad);
        child<QPushButton>(&again, "OK")->click();
        again.GetResults(ok, a, b, resample);
        EXPECT_FALSE(ok) << bad;
    }

    // A tall image: the height limit stops at 32767.
    image = QSize(100, 400);
    Resize tall(reference);
    tall.InitTheForm(0);
    EXPECT_EQ(child<QScrollBar>(&tall, "Value2Bar")->maximum(), 32767);
    EXPECT_EQ(Resize::HeightLimit({100, 400}), 32767);
    // Mode 3 is the region's size.
    Resize r(reference);
    // Mode 3 takes the 200×100 region, whose 2:1 ratio gives the same 8192 limit.
    r.InitTheForm(3);
    EXPECT_EQ(child<QLineEdit>(&r, "Value1Box")->text(), "200");
    EXPECT_EQ(child<QScrollBar>(&r, "Value2Bar")->maximum(), 8192);
    // Modes 1 and 2.
    Resize low(reference);
    // Mode 1 retitles the dialog, hides ResampleBox and starts both values at 128.
    low.InitTheForm(1);
    EXPECT_EQ(low.windowTitle(), "Intensity Detect");
    EXPECT_FALSE(child<QCheckBox>(&low, "ResampleBox")->isVisibleTo(&low));
    child<QPushButton>(&low, "OK")->click();
    low.GetResults(ok, a, b, resample);
    EXPECT_TRUE(ok);
    EXPECT_EQ(a, 128);
    EXPECT_EQ(b, 128);
    EXPECT_FALSE(resample);
    Resize stamp(reference);
    // Mode 2 relabels ResampleBox as 8-bit and caps the width at 125.
    stamp.InitTheForm(2);
    EXPECT_EQ(stamp.windowTitle(), "Stamp Dimensions");
    EXPECT_EQ(child<QCheckBox>(&stamp, "ResampleBox")->text(), "8-bit");
    EXPECT_EQ(child<QScrollBar>(&stamp, "Value1Bar")->maximum(), 125);
}

class ImageToolDialogs : public ImageToolsFixture {};

TEST_F(ImageToolDialogs, NewFormAndScreenSetAcceptOnlyWholeNumbersInRange) {
    // The form starts at width 640, height 480 and Monochrome. A refused width keeps it open and
    // shows the Problem text.
    NewForm form;
    EXPECT_EQ(child<QLineEdit>(&form, "Text1")->text(), "640");
    EXPECT_EQ(child<QComboBox>(&form, "Combo1")->currentText(), "Monochrome");
    for (const char* bad : {"abc", "0", "40000", ""}) {
        form.show();
        typeText(child<QLineEdit>(&form, "Text1"), bad);
        child<QPushButton>(&form, "Command1")->click();
        EXPECT_FALSE(form.UserResult()) << bad;
        EXPECT_TRUE(form.isVisible()) << bad;
        EXPECT_EQ(child<QLabel>(&form, "Problem")->text(), "The width must be a whole number from 1 to 32767.");
    }
    typeText(child<QLineEdit>(&form, "Text1"), "640");
    // Index 5 reads back from GetBitsPerPixel as 0.
    child<QComboBox>(&form, "Combo1")->setCurrentIndex(5);
    child<QPushButton>(&form, "Command1")->click();
    EXPECT_TRUE(form.UserResult());
    EXPECT_EQ(form.GetWidth(), 640);
    EXPECT_EQ(form.GetHeight(), 480);
    EXPECT_EQ(form.GetBitsPerPixel(), 0);

    // ScreenSet edits this viewer's animation settings in place, so the checks read a directly.
    Viewer* v = open("anim", Bitmap::create(8, 8, 24));
    Animation& a = v->LEAD1->doc().animation;
    a.backColor = 16777215;
    a.width = 320;
    a.height = 200;
    a.bitsPerPixel = 12;
    ScreenSet set(v->LEAD1);
    // 16777215 is shown in &H hexadecimal form, and the combo starts with no selection.
    EXPECT_EQ(child<QLineEdit>(&set, "Text1")->text(), "&HFFFFFF");
    EXPECT_EQ(child<QComboBox>(&set, "Combo1")->currentIndex(), -1);
    // No bits chosen: OK refused.
    child<QPushButton>(&set, "Command1")->click();
    EXPECT_EQ(a.bitsPerPixel, 12);
    child<QComboBox>(&set, "Combo1")->setCurrentIndex(9);   // 24
    // Even with bits chosen, a width of 70000 is refused and nothing changes.
    typeText(child<QLineEdit>(&set, "Text3"), "70000");
    child<QPushButton>(&set, "Command1")->click();
    EXPECT_EQ(a.width, 320);
    typeText(child<QLineEdit>(&set, "Text3"), "320");
    typeText(child<QLineEdit>(&set, "Text1"), "&HFF");
    // Valid values are applied together: the colour &HFF becomes 255 and the bits become 24.
    child<QPushButton>(&set, "Command1")->click();
    EXPECT_EQ(a.backColor, 255u);
    EXPECT_EQ(a.bitsPerPixel, 24);
    EXPECT_EQ(a.width, 320);
    // ParseColor also takes plain decimal, and it rejects a value wider than 32 bits.
    EXPECT_EQ(ScreenSet::ParseColor("16777215"), 16777215u);
    EXPECT_FALSE(ScreenSet::ParseColor("&H1FFFFFFFF").has_value());
}

TEST_F(ImageToolDialogs, TheHistogramDrawsTheChosenWindowForItsChannel) {
    // 97 pixels share one colour and 3 are black, so the tallest bar counts 97 and half of it is
    // 48.5.
    QImage counts(10, 10, QImage::Format_RGB32);
    counts.fill(qRgb(200, 10, 10));
    for (int x = 0; x < 3; ++x) counts.setPixel(x, 0, qRgb(0, 0, 0));
    open("first", Bitmap::create(4, 4, 24));
    Viewer* second = open("second", counts);
    open("third", QImage());
    // The histogram opens on the active window, here second, while listing all three.
    screen->MakeKidActive(screen->FindKid(second->handle()));
    orv::Histogram h(screen);
    EXPECT_EQ(h.windowTitle(), "Image Histogram");
    EXPECT_EQ(h.FilterBox->count(), 3);
    EXPECT_EQ(h.FilterBox->currentText(), "second");
    // qGray weighs (200, 10, 10) as (200·11 + 10·16 + 10·5) / 32 = 2410 / 32 = 75.
    const int level = qGray(qRgb(200, 10, 10));
    EXPECT_EQ(h.YMax->text(), "97");
    EXPECT_EQ(h.YMaxDiv2->text(), "48.5");
    // The tallest bar runs from y 98 up to y 4, and an empty bin is a zero-length line at y 98.
    EXPECT_EQ(h.TheHist->TheLine[size_t(level)], QLineF(level, 98, level, 4));
    EXPECT_EQ(h.TheHist->TheLine[1], QLineF(1, 98, 1, 98));
    // After Channel[1] the full bar stands at 200, the pixels' red value, with the same count of
    // 97.
    h.Channel[1]->click();
    EXPECT_EQ(h.YMax->text(), "97");
    EXPECT_EQ(h.TheHist->TheLine[200].y2(), 4);
    // The window without pixels: no bars and 0.
    h.FilterBox->setCurrentIndex(h.FilterBox->findText("third"));
    // The third window's image is empty, so both labels read 0 and no bin has a bar; choosing it
    // also makes it the active viewer.
    EXPECT_EQ(h.YMax->text(), "0");
    EXPECT_EQ(h.YMaxDiv2->text(), "0");
    EXPECT_EQ(h.TheHist->TheLine[200], QLineF(200, 98, 200, 98));
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), "third");
}

}  // namespace orv::test
