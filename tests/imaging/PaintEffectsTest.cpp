// The paint effects: every name of the effect dialog read into a pattern, the
// part of a picture each family reveals at chosen steps, and the display
// control running a transition from the event loop: its steps, its end with
// the picture exactly as painted without an effect, and the paint requests
// that end it at once.
#include <QEventLoop>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include "imaging/GetValue.h"
#include "platform/imaging/ImageControl.h"
#include "platform/imaging/PaintEffects.h"

namespace orv::test {

using namespace imaging;

namespace {

constexpr int kSteps = 20;

// A picture with no white in it, different at every place.
QImage colourful(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) img.setPixel(x, y, qRgb(x % 200, y % 200, (x * 7 + y * 3) % 200));
    return img;
}

QImage grabOf(ImageControl& c) { return c.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Runs the event loop until the control's transition has ended (or a
// generous guard runs out, which the caller's check then reports); the
// step it ended with, 0 when it did not end by its last step.
int waitForTheEnd(ImageControl& c) {
    if (!c.effectRunning()) return 0;
    int last = 0;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto done = QObject::connect(&c, &ImageControl::effectStepped, &loop, [&](int step, int steps) {
        if (step == steps) {
            last = step;
            loop.quit();
        }
    });
    guard.start(20000);
    loop.exec();
    QObject::disconnect(done);
    return last;
}

std::string namesOf(const QString& n) { return n.toStdString(); }

}  // namespace

TEST(PaintEffects, EveryEffectOfTheDialogReadsIntoAPatternOfItsOwn) {
    const QSize size(64, 48);
    const QRegion whole(QRect(QPoint(0, 0), size));
    GetEffect dlg;
    auto* list = dlg.findChild<QListWidget*>(QStringLiteral("FilterBox"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), GetEffect::kEffectCount);
    QSet<QString> looks;
    for (int i = 0; i < list->count(); ++i) {
        const QString name = list->item(i)->text();
        const int code = list->item(i)->data(Qt::UserRole).toInt();
        SCOPED_TRACE(namesOf(name));
        const auto byName = EffectPattern::parse(name);
        const auto byCode = EffectPattern::ofCode(code);
        ASSERT_TRUE(byName);
        ASSERT_TRUE(byCode);
        // Nothing at first, the whole picture at the end, each step holding
        // the one before, and something but not all half way.
        QRegion before;
        QString look;
        for (int step = 0; step <= kSteps; ++step) {
            const QRegion r = byName->revealed(size, step, kSteps);
            EXPECT_EQ(r, byCode->revealed(size, step, kSteps)) << step;
            EXPECT_TRUE(before.subtracted(r).isEmpty()) << "step " << step << " hides what was shown";
            if (step == 5 || step == 10 || step == 15)
                for (const QRect& rect : r)
                    look += QStringLiteral("%1,%2,%3,%4;")
                                .arg(rect.x())
                                .arg(rect.y())
                                .arg(rect.width())
                                .arg(rect.height());
            before = r;
        }
        EXPECT_TRUE(byName->revealed(size, 0, kSteps).isEmpty());
        EXPECT_EQ(byName->revealed(size, kSteps, kSteps), whole);
        const QRegion half = byName->revealed(size, kSteps / 2, kSteps);
        EXPECT_FALSE(half.isEmpty());
        EXPECT_NE(half, whole);
        looks << look;
    }
    // No two names are read alike.
    EXPECT_EQ(looks.size(), GetEffect::kEffectCount);

    // Names and codes outside the list give no pattern: the picture is painted at once.
    for (const char* bad : {"", "WIPE", "WIPE_L_TO_L", "WIPE_L_TO_T", "WIPE4_L_L_L", "WIPE4_L_L_L_C", "WIPE2_L_TO_R",
                            "WIPE_INTERH", "WIPE4_L_AND_R_THEN_T_AND_B", "SPIRAL_IN"})
        EXPECT_FALSE(EffectPattern::parse(QString::fromLatin1(bad))) << bad;
    for (int code : {0, 1999, 2555, 3000}) EXPECT_FALSE(EffectPattern::ofCode(code)) << code;
    EXPECT_TRUE(EffectPattern::parse(QStringLiteral("WIPE_L_TO_R                                ")));
    EXPECT_EQ(PaintEffectSteps(50), 20);   // a second at the View command's delay
    EXPECT_EQ(PaintEffectSteps(250), 4);
}

TEST(PaintEffects, EachFamilyRevealsItsPatternStepByStep) {
    const QSize size(160, 128);
    struct Probe {
        double u, v;   // fractions of the width and height
        bool shown;
    };
    struct Case {
        const char* name;
        int step;   // of twenty
        std::vector<Probe> probes;
    } cases[] = {
        {"WIPE_L_TO_R", 5, {{0.2, 0.5, true}, {0.3, 0.5, false}}},
        {"WIPE_R_TO_L", 5, {{0.9, 0.5, true}, {0.7, 0.5, false}}},
        {"WIPE_T_TO_B", 10, {{0.5, 0.45, true}, {0.5, 0.55, false}}},
        {"WIPE_B_TO_T", 10, {{0.5, 0.55, true}, {0.5, 0.45, false}}},
        {"WIPE_LT_TO_RB", 10, {{0.1, 0.1, true}, {0.45, 0.45, true}, {0.55, 0.55, false}, {0.95, 0.1, false}}},
        {"WIPE_RB_TO_LT", 10, {{0.9, 0.9, true}, {0.55, 0.55, true}, {0.45, 0.45, false}, {0.1, 0.9, false}}},
        {"WIPE_LB_TO_RT", 5, {{0.05, 0.95, true}, {0.05, 0.05, false}, {0.95, 0.95, false}}},
        // Sixteen rows: row k spans (k/16 .. (k+1)/16) of the height.
        {"WIPE_INTERH_L_TO_R_THEN_L_TO_R", 5, {{0.4, 1 / 32., true}, {0.6, 1 / 32., false}, {0.1, 3 / 32., false}}},
        {"WIPE_INTERH_L_TO_R_THEN_L_TO_R", 15, {{0.9, 1 / 32., true}, {0.4, 3 / 32., true}, {0.6, 3 / 32., false}}},
        {"WIPE_INTERH_L_TO_R_THEN_R_TO_L", 15, {{0.9, 1 / 32., true}, {0.6, 3 / 32., true}, {0.4, 3 / 32., false}}},
        {"WIPE_INTERH_L_TO_R_AND_R_TO_L", 5, {{0.2, 1 / 32., true}, {0.3, 1 / 32., false}, {0.8, 3 / 32., true},
                                              {0.7, 3 / 32., false}}},
        {"WIPE_INTERV_T_TO_B_THEN_T_TO_B", 5, {{1 / 32., 0.4, true}, {1 / 32., 0.6, false}, {3 / 32., 0.1, false}}},
        // Across the columns: the even columns one after another, then the odd ones.
        {"WIPE_INTERV_L_TO_R_THEN_L_TO_R", 5, {{5 / 32., 0.9, true}, {25 / 32., 0.9, false}, {3 / 32., 0.1, false}}},
        {"WIPE_INTERV_L_AND_R_TO_C", 5, {{1 / 32., 0.5, true}, {29 / 32., 0.5, true}, {13 / 32., 0.5, false},
                                         {3 / 32., 0.5, false}}},
        {"WIPE_INTERH_C_TO_T_AND_B", 5, {{0.5, 17 / 32., true}, {0.5, 13 / 32., true}, {0.5, 1 / 32., false},
                                         {0.5, 15 / 32., false}}},
        {"WIPE_INTERV_L_AND_R_TO_C_THEN_C_TO_L_AND_R", 15, {{0.5, 0.5, true}, {17 / 32., 0.5, true},
                                                            {1 / 32., 0.5, true}, {3 / 32., 0.5, false}}},
        {"WIPE2_LT_AND_RB_TO_C", 10, {{0.1, 0.1, true}, {0.9, 0.9, true}, {0.5, 0.5, false}, {0.1, 0.9, false}}},
        {"WIPE2_C_TO_LB_AND_RT", 10, {{0.5, 0.5, true}, {0.1, 0.1, true}, {0.1, 0.9, false}, {0.9, 0.1, false}}},
        {"WIPE2_LB_AND_RB_TO_T", 5, {{0.05, 0.95, true}, {0.95, 0.95, true}, {0.05, 0.5, false}, {0.45, 0.95, false},
                                     {0.5, 0.05, false}}},
        {"WIPE2_RT_AND_RB_TO_L", 5, {{0.95, 0.05, true}, {0.95, 0.95, true}, {0.05, 0.5, false}, {0.5, 0.05, false}}},
        {"WIPE2_L_T_TO_B_AND_R_B_TO_T", 10, {{0.25, 0.25, true}, {0.25, 0.75, false}, {0.75, 0.75, true},
                                             {0.75, 0.25, false}}},
        {"WIPE2_T_L_TO_R_AND_B_R_TO_L", 10, {{0.2, 0.25, true}, {0.8, 0.25, false}, {0.8, 0.75, true},
                                             {0.2, 0.75, false}}},
        // The quarters: left-top, left-bottom, right-top, right-bottom.
        {"WIPE4_L_R_T_B", 10, {{0.1, 0.25, true}, {0.4, 0.25, false}, {0.4, 0.75, true}, {0.1, 0.75, false},
                               {0.75, 0.1, true}, {0.75, 0.4, false}, {0.75, 0.9, true}, {0.75, 0.6, false}}},
        {"WIPE4_B_T_R_L", 10, {{0.25, 0.4, true}, {0.25, 0.1, false}, {0.25, 0.6, true}, {0.25, 0.9, false},
                               {0.9, 0.25, true}, {0.6, 0.25, false}, {0.6, 0.75, true}, {0.9, 0.75, false}}},
        {"WIPE4_LT_LB_RT_RB", 5, {{0.02, 0.02, true}, {0.02, 0.98, true}, {0.98, 0.02, true}, {0.98, 0.98, true},
                                  {0.45, 0.45, false}, {0.55, 0.55, false}}},
        {"WIPE4_RB_RT_LB_LT", 5, {{0.45, 0.45, true}, {0.45, 0.55, true}, {0.55, 0.45, true}, {0.55, 0.55, true},
                                  {0.02, 0.02, false}, {0.98, 0.98, false}}},
        {"WIPE4_CORNERS_OUT", 10, {{0.2, 0.2, true}, {0.8, 0.8, true}, {0.1, 0.3, false}, {0.5, 0.5, false}}},
        {"WIPE4_C_TO_L_AND_R_THEN_T_AND_B", 5, {{0.5, 0.5, true}, {0.05, 0.5, false}, {0.5, 0.3, false}}},
        {"WIPE4_C_TO_L_AND_R_THEN_T_AND_B", 15, {{0.05, 0.5, true}, {0.5, 0.3, true}, {0.5, 0.7, true},
                                                 {0.5, 0.1, false}, {0.5, 0.9, false}}},
        {"WIPE4_T_AND_B_THEN_L_AND_R_TO_C", 5, {{0.5, 0.1, true}, {0.5, 0.9, true}, {0.5, 0.3, false},
                                                {0.5, 0.5, false}}},
        {"WIPE4_T_AND_B_THEN_L_AND_R_TO_C", 15, {{0.5, 0.3, true}, {0.1, 0.5, true}, {0.5, 0.5, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at step " + std::to_string(c.step));
        const auto pattern = EffectPattern::parse(QString::fromLatin1(c.name));
        ASSERT_TRUE(pattern);
        const QRegion r = pattern->revealed(size, c.step, kSteps);
        for (const Probe& p : c.probes) {
            const QPoint at(int(p.u * size.width()), int(p.v * size.height()));
            EXPECT_EQ(r.contains(at), p.shown) << "at " << p.u << ", " << p.v;
        }
    }
    // Half way through a wipe from the left: exactly the left half.
    EXPECT_EQ(EffectPattern::ofCode(2000)->revealed(size, 10, 20), QRegion(0, 0, 80, 128));
}

TEST(PaintEffects, TheControlRevealsANewPictureFromTheEventLoopAndEndsWithThePlainPaint) {
    const QImage picture = colourful({160, 128});
    struct Case {
        const char* name;
        int mode;   // display mode
        QPoint shownHalfWay, hiddenHalfWay;   // on the viewport
    } cases[] = {
        {"WIPE_L_TO_R", ImageControl::Normal, {79, 60}, {80, 60}},
        // Fitted into 200 × 160: the pattern is drawn at the size shown.
        {"WIPE2_L_T_TO_B_AND_R_B_TO_T", ImageControl::Fit, {50, 30}, {50, 130}},
        {"WIPE4_LT_LT_RB_RB", ImageControl::Stretch, {20, 20}, {80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = kFirstPaintEffect + int(PaintEffectNames().indexOf(QLatin1String(c.name)));
        ImageControl plain, control;
        for (ImageControl* w : {&plain, &control}) {
            w->resize(200, 160);
            w->setDisplayMode(c.mode);
            w->show();
        }
        plain.setBitmap(picture);
        const QImage expected = grabOf(plain);

        control.effectDelay = 50;
        control.setPaintEffect(code);
        EXPECT_FALSE(control.effectRunning());   // nothing to show yet
        QList<int> steps;
        QImage halfWay, last;
        QObject::connect(&control, &ImageControl::effectStepped, &control, [&](int step, int n) {
            steps << step;
            EXPECT_EQ(n, kSteps);
            if (step == n / 2) halfWay = grabOf(control);
            if (step == n) last = grabOf(control);
        });
        control.setBitmap(picture);
        ASSERT_TRUE(control.effectRunning());
        // At once nothing is shown: the picture comes step by step.
        const QImage blank = [&] {
            QImage w(expected.size(), QImage::Format_RGB32);
            w.fill(Qt::white);
            return w;
        }();
        EXPECT_EQ(grabOf(control), blank);
        EXPECT_EQ(waitForTheEnd(control), kSteps);
        EXPECT_FALSE(control.effectRunning());
        QList<int> all;
        for (int i = 1; i <= kSteps; ++i) all << i;
        EXPECT_EQ(steps, all);
        ASSERT_FALSE(halfWay.isNull());
        EXPECT_EQ(halfWay.pixel(c.shownHalfWay), expected.pixel(c.shownHalfWay));
        EXPECT_EQ(halfWay.pixel(c.hiddenHalfWay), qRgb(255, 255, 255));
        EXPECT_EQ(last, expected);
        EXPECT_EQ(grabOf(control), expected);
    }
}

TEST(PaintEffects, APaintRequestEndsATransitionAtOnceWithTheWholePicture) {
    const QImage picture = colourful({320, 256});   // larger than the window: it scrolls
    const QImage other = colourful({100, 90}).mirrored(true, false);
    struct Case {
        const char* request;
        std::function<void(ImageControl&)> apply;
        int mode = ImageControl::Normal;
    } cases[] = {
        {"zoom", [](ImageControl& c) { c.setZoomPercent(150); }},
        {"display mode", [](ImageControl& c) { c.setDisplayMode(ImageControl::Fit); }},
        {"scroll", [](ImageControl& c) { c.horizontalScrollBar()->setValue(40); }},
        {"resize of a fitted picture", [](ImageControl& c) { c.resize(230, 170); }, ImageControl::Fit},
        {"repaint", [](ImageControl& c) { c.forceRepaint(); }},
        {"an edit of the page", [&](ImageControl& c) { c.replaceCurrent(Bitmap::from(other)); }},
        {"the window closed and opened again", [](ImageControl& c) {
             c.hide();
             c.show();
         }},
        {"the effect taken off", [](ImageControl& c) { c.setPaintEffect(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ImageControl plain, control;
        for (ImageControl* w : {&plain, &control}) {
            w->resize(200, 160);
            w->setDisplayMode(c.mode);
            w->show();
            w->setBitmap(picture);
        }
        control.effectDelay = 50;
        control.setPaintEffect(2004);   // WIPE_LT_TO_RB, on the picture shown
        ASSERT_TRUE(control.effectRunning());
        c.apply(control);
        c.apply(plain);
        EXPECT_FALSE(control.effectRunning());
        EXPECT_EQ(grabOf(control), grabOf(plain));
    }

    // Painting switched off and on again (as an operation of the image
    // screen does) holds a transition and lets it go on; a picture that
    // comes while painting is off is revealed when it is on again.
    {
        ImageControl control;
        control.resize(200, 160);
        control.show();
        control.setBitmap(picture);
        control.effectDelay = 50;
        control.setAutoRepaint(false);
        control.setPaintEffect(2000);
        EXPECT_FALSE(control.effectRunning());
        control.setAutoRepaint(true);
        EXPECT_TRUE(control.effectRunning());
        control.setAutoRepaint(false);
        control.setAutoRepaint(true);
        EXPECT_TRUE(control.effectRunning());
        // The scroll bars that came with the picture do not move it: the transition goes to its end.
        EXPECT_EQ(waitForTheEnd(control), kSteps);
        control.setAutoRepaint(false);
        control.setBitmap(other);
        control.setAutoRepaint(true);
        EXPECT_TRUE(control.effectRunning());
        // Hidden, the control owes nothing.
        control.setAutoRepaint(false);
        control.setBitmap(picture);
        control.hide();
        control.show();
        control.setAutoRepaint(true);
        EXPECT_FALSE(control.effectRunning());
    }

    // Another page starts the transition again, on the new page; the
    // animation's frames follow one another without it.
    ImageControl control;
    control.resize(200, 160);
    control.show();
    control.doc().frames = {Bitmap::from(picture), Bitmap::from(other)};
    control.changed();
    control.effectDelay = 50;
    control.setPaintEffect(2002);
    int restarted = 0;
    QObject::connect(&control, &ImageControl::pageChanged, &control, [&] { restarted += control.effectRunning(); });
    control.setBitmapListIndex(1);
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(waitForTheEnd(control), kSteps);
    EXPECT_FALSE(control.effectRunning());
    control.setAnimationLoop(true);
    control.frameDelayMs = 1;
    control.setAnimationEnable(true);
    QEventLoop loop;
    QObject::connect(&control, &ImageControl::pageChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    control.setAnimationEnable(false);
    EXPECT_EQ(control.bitmapListIndex(), 0);
    EXPECT_FALSE(control.effectRunning());
}

}  // namespace orv::test
