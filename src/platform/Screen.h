#pragma once
// Screen measures of the windows: the program's interface font, and the one
// conversion between the twips in which the windows' layouts are given and
// the screen's pixels. The layouts are drawn for the interface font at 15
// twips a pixel; where the program's font comes out wider or narrower (a
// screen of another resolution, a face that is missing), every twip grows or
// shrinks with it, so that a layout keeps its proportions around its text.
#include <QFont>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QTableView;

namespace orv {

class Screen {
public:
    // The face and size of every window's text (the reports keep their own).
    static constexpr const char* kInterfaceFace = "Liberation Sans";
    static constexpr int kInterfacePoints = 8;
    static QFont interfaceFont();
    // Makes the interface font the application's font.
    static void installInterfaceFont();

    // Pixels per twip at the application's font: a fifteenth at the
    // interface font on a screen of 96 dots an inch.
    static double pixelsPerTwip();
    // Twips of a layout to pixels, to the nearest pixel, and back.
    static int px(int twips);
    static int twips(int pixels);
    static QRect rect(int left, int top, int width, int height);
    static QSize size(int width, int height);
    static QPoint point(int left, int top);

    // ---- grid columns ----

    // The narrowest column of `view` that shows `text` whole in a cell, at
    // the view's font, with the style's margins and the grid line.
    static int cellWidth(const QAbstractItemView* view, const QString& text);
    // Widens a column of `view` (never narrows it) so that its caption and
    // `sample` show whole; gives the column's width afterwards.
    static int widenColumn(QTableView* view, int column, const QString& sample);
    // The same from widths already measured: the caption's (it counts only
    // while the header shows) and the sample's (0: none).
    static int widenColumnTo(QTableView* view, int column, int captionWidth, int sampleWidth);
};

}  // namespace orv
