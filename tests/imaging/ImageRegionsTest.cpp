// Regions on small one-bit pages: marking, the copy-then-move drag, Cancel,
// transformations about the region's centre, repeated operations.
#include <gtest/gtest.h>

#include <functional>

#include "imaging/ImageRegions.h"

namespace orv::test {

namespace {

// The colour table puts white at index 0 and black at index 1, so fill(0) makes every pixel white
// and setPixel(..., 1) in blacken() makes a pixel black.
QImage whitePage(int w, int h) {
    QImage page(w, h, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    return page;
}
// The loops run from top() to bottom() and from left() to right(), both inclusive. QRect(10, 10,
// 20, 20) has bottom() and right() of 29, so exactly the 20 × 20 pixels are set.
void blacken(QImage& page, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) page.setPixel(x, y, 1);
}
// Reads each pixel through the colour table, so the check holds whatever index order the page
// uses: anything darker than mid grey counts as black.
bool black(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 128; }
// Marks a rectangle region with the left button.
void mark(RegionEditor& e, QImage& page, QPointF from, QPointF to) {
    // The rectangle tool is chosen before every mark. drag() keeps whatever tool is set, and the
    // tests rely on a plain left press inside an existing region moving it even while this tool is
    // still chosen.
    e.tool = int(RegionTool::Rectangle);
    e.mouseDown(page, Qt::LeftButton, Qt::NoModifier, from);
    e.mouseMove(to);
    e.mouseUp(page, Qt::LeftButton);
}
// The same press, move and release as mark(), but without touching the tool, so the editor decides
// from the press point whether this is a drag.
void drag(RegionEditor& e, QImage& page, QPointF from, QPointF to) {
    e.mouseDown(page, Qt::LeftButton, Qt::NoModifier, from);
    e.mouseMove(to);
    e.mouseUp(page, Qt::LeftButton);
}

}  // namespace

// Marking from (10, 10) to (30, 30) gives a 20 × 20 region at (10, 10). frameType() is 2 while a
// region is held and 0 once it is cancelled.
TEST(ImageRegions, TheFirstDragCopiesTheSecondMovesAndCancelTakesTheDropAway) {
    QImage page = whitePage(100, 100);
    blacken(page, QRect(10, 10, 20, 20));
    RegionEditor e;
    mark(e, page, {10, 10}, {30, 30});
    ASSERT_TRUE(e.hasRgn());
    EXPECT_EQ(e.bounds(), QRect(10, 10, 20, 20));
    EXPECT_EQ(e.frameType(), 2);

    // The drag shifts the region by (50, 0), so its left edge goes from 10 to 60. Because this is
    // the first drag, the pixels are copied and the source at (15, 15) stays black.
    drag(e, page, {15, 15}, {65, 15});
    EXPECT_EQ(e.bounds(), QRect(60, 10, 20, 20));
    EXPECT_TRUE(black(page, 15, 15)) << "the source keeps its pixels";
    EXPECT_TRUE(black(page, 65, 15));

    // The second drag shifts by (0, 50) to (60, 60). This time the dropped piece itself moves, so
    // (65, 15) turns white again, and the original at (15, 15) is untouched.
    drag(e, page, {65, 15}, {65, 65});
    EXPECT_EQ(e.bounds(), QRect(60, 60, 20, 20));
    EXPECT_FALSE(black(page, 65, 15)) << "the dropped piece moved on";
    EXPECT_TRUE(black(page, 65, 65));
    EXPECT_TRUE(black(page, 15, 15));

    // Cancel right after a drop undoes only that drop: the piece at (65, 65) goes and the first
    // source stays.
    e.cancelRegion(page);
    EXPECT_FALSE(e.hasRgn());
    EXPECT_EQ(e.frameType(), 0);
    EXPECT_FALSE(black(page, 65, 65)) << "Cancel right after a drop takes the piece away";
    EXPECT_TRUE(black(page, 15, 15));
}

TEST(ImageRegions, APressElsewhereMakesTheDropStay) {
    QImage page = whitePage(100, 100);
    blacken(page, QRect(10, 10, 20, 20));
    RegionEditor e;
    mark(e, page, {10, 10}, {30, 30});
    drag(e, page, {15, 15}, {65, 15});
    // The tool is set to None before the press at (90, 90), which lies outside the region at (60,
    // 10, 20, 20). That press and release settle the drop, so the Cancel that follows no longer
    // takes the piece away.
    e.tool = int(RegionTool::None);
    e.mouseDown(page, Qt::LeftButton, Qt::NoModifier, {90, 90});
    e.mouseUp(page, Qt::LeftButton);
    e.cancelRegion(page);
    EXPECT_TRUE(black(page, 65, 15));
}

// A right-button press inside the region followed by a move neither changes the page nor moves the
// bounds; before is the copy both are compared against.
TEST(ImageRegions, OtherButtonsAndModifiedPressesDoNotDrag) {
    QImage page = whitePage(100, 100);
    blacken(page, QRect(10, 10, 20, 20));
    RegionEditor e;
    mark(e, page, {10, 10}, {30, 30});
    const QImage before = page;
    e.mouseDown(page, Qt::RightButton, Qt::NoModifier, {15, 15});
    e.mouseMove({80, 80});
    e.mouseUp(page, Qt::RightButton);
    EXPECT_EQ(page, before);
    EXPECT_EQ(e.bounds(), QRect(10, 10, 20, 20));

    // Shift inside the region marks a new one with the tool chosen.
    e.mouseDown(page, Qt::LeftButton, Qt::ShiftModifier, {15, 15});
    // A Shift press inside the region starts marking instead of dragging. Marking from (15, 15) to
    // (50, 40) gives a 35 × 25 region at (15, 15), and no pixels change.
    EXPECT_FALSE(e.dragging());
    EXPECT_TRUE(e.marking());
    e.mouseMove({50, 40});
    e.mouseUp(page, Qt::LeftButton);
    EXPECT_EQ(e.bounds(), QRect(15, 15, 35, 25));
    EXPECT_EQ(page, before);
}

// The page is black only over the region's left half, x 150 to 199, so the checks below can tell
// which way each transformation turned it.
TEST(ImageRegions, OperationsKeepTheCentreAndRepeatOnThePiece) {
    // 100 × 40 centred at (200, 120): its left half black.
    QImage page = whitePage(400, 300);
    blacken(page, QRect(150, 100, 50, 40));
    RegionEditor e;
    mark(e, page, {150, 100}, {250, 140});
    ASSERT_EQ(e.bounds(), QRect(150, 100, 100, 40));

    // 9000 is the quarter turn the message below names. The piece becomes 40 × 100 about the
    // centre (200, 120), giving left 200 − 20 = 180 and top 120 − 50 = 70.
    e.rotateRegion(page, 9000);
    EXPECT_EQ(e.bounds(), QRect(180, 70, 40, 100));
    EXPECT_TRUE(black(page, 200, 80)) << "a quarter turn clockwise brings the left half to the top";
    EXPECT_FALSE(black(page, 200, 160));
    EXPECT_EQ(e.frameType(), 2);

    // A second quarter turn acts on the piece: a half turn in all, and
    // nothing of the first result stays outside the final piece.
    e.rotateRegion(page, 9000);
    // The second quarter turn starts from the turned piece, so the bounds return to 100 × 40 at
    // (150, 100) with the black half now on the right. Points (190, 80) and (190, 150) lie inside
    // the first result's 40 × 100 footprint but outside the final piece; they must be white, so
    // nothing of the first result is left behind.
    EXPECT_EQ(e.bounds(), QRect(150, 100, 100, 40));
    EXPECT_FALSE(black(page, 160, 120));
    EXPECT_TRUE(black(page, 240, 120));
    EXPECT_FALSE(black(page, 190, 80));
    EXPECT_FALSE(black(page, 190, 150));

    // Each case gives an operation, the bounds expected afterwards, one point that must be black
    // and one that must be white. Starting from the top-left quarter, reverse moves the black to
    // the top right (240, 105), flip moves it to the bottom left (160, 135), and resizing to 50 ×
    // 20 about (200, 120) puts the region at (175, 110) with the quarter shrunk to x 175–199 and y
    // 110–119.
    struct Case {
        const char* name;
        std::function<void(RegionEditor&, QImage&)> op;
        QRect bounds;
        QPoint blackAt, whiteAt;
    } cases[] = {
        {"reverse mirrors left to right", [](RegionEditor& r, QImage& p) { r.reverseRegion(p); }, {150, 100, 100, 40},
         {240, 105}, {160, 105}},
        {"flip turns upside down", [](RegionEditor& r, QImage& p) { r.flipRegion(p); }, {150, 100, 100, 40},
         {160, 135}, {160, 105}},
        {"resize to 50 × 20 about the centre", [](RegionEditor& r, QImage& p) { r.resizeRegion(p, 50, 20, 0); },
         {175, 110, 50, 20}, {180, 112}, {215, 125}},
    };
    // A fresh page with the region's top-left quarter black.
    QImage quarter = whitePage(400, 300);
    // The black quarter is the region's top-left 50 × 20.
    blacken(quarter, QRect(150, 100, 50, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a copy of the fresh page and a new editor, so no operation acts on
        // another case's result.
        QImage p = quarter;
        RegionEditor r;
        mark(r, p, {150, 100}, {250, 140});
        c.op(r, p);
        EXPECT_EQ(r.bounds(), c.bounds);
        EXPECT_TRUE(black(p, c.blackAt.x(), c.blackAt.y()));
        EXPECT_FALSE(black(p, c.whiteAt.x(), c.whiteAt.y()));
    }
}

// The page is all white, so any black in the result can only come from filling. After the shear
// the height stays 100 while the width grows to at least 199, so the slant is horizontal.
// Whichever top corner the slant leaves uncovered must then be black.
TEST(ImageRegions, AShearFillsTheUncoveredCornersBlack) {
    QImage page = whitePage(200, 200);
    RegionEditor e;
    mark(e, page, {50, 50}, {150, 150});
    e.shearRegion(page, 4500, true);
    EXPECT_EQ(e.bounds().height(), 100);
    EXPECT_GE(e.bounds().width(), 199);
    const QRect b = e.bounds();
    EXPECT_TRUE(black(page, b.left() + 1, b.top() + 1) || black(page, b.right() - 1, b.top() + 1));
}

}  // namespace orv::test
