#pragma once
// What both printing layers produce: pages, each a display list in twips
// (1440 to the inch) with its own paper and orientation. One renderer paints
// a page on any painter (printer, PDF file, preview); tests read the items.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;

namespace orv::report {

using Twips = int;
constexpr int kTwipsPerInch = 1440;

struct Item {
    enum class Kind { Text, Line, Rect, Image };
    // How a text's lines are painted in its rect.
    //  Wrapped: broken at words to the rect's width by the painter, and
    //    clipped to the rect (a text no layout has broken: page numbers).
    //  Laid: the lines the layout broke the text into (a line break between
    //    lines), each painted whole and never broken again: a painter whose
    //    measure of a line comes out a hair wider (a last letter reaching
    //    past its advance, another device's metrics) would break off its
    //    last word onto a line the rect's height cuts away.
    //  Placed: one line placed at the rect's corner, as a printer's TextOut
    //    draws it (direct printouts): whole, on one line (a line break prints
    //    as a blank), never clipped to the rect measured for it.
    enum class Lines { Wrapped, Laid, Placed };
    Kind kind = Kind::Text;
    QString source;          // the control that made it, or "print" for direct printouts
    QRectF rect;             // twips; for a line, its two ends are topLeft and bottomRight
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    Lines lines = Lines::Wrapped;
    QColor fore = Qt::black;
    QColor back;             // invalid: no background
    double lineWidth = 15;   // twips
    bool dashed = false;
    bool filled = false;
    QImage image;
};

}  // namespace orv::report

// An item is moved in memory as its bytes (each of its members allows it),
// so that a page's list grows without moving items one by one.
Q_DECLARE_TYPEINFO(orv::report::Item, Q_RELOCATABLE_TYPE);

namespace orv::report {

struct Page {
    QPageLayout layout;
    QList<Item> items;
    // Positions count from the printer's printable area (direct printouts)
    // rather than from the paper's corner; the same on PDF files.
    bool fromPrintableArea = false;
    // The page's paper in twips as it lies (landscape swaps the sides).
    QSizeF sizeTwips() const;
};

// An immutable list of pages; a copy shares the pages.
class PageList {
public:
    int count() const { return int(pages_.size()); }
    bool isEmpty() const { return pages_.isEmpty(); }
    const Page& at(int i) const { return pages_.at(i); }
    void append(const Page& p) { pages_.append(p); }
    void append(const PageList& other) { pages_.append(other.pages_); }
    void insert(int at, const PageList& other);
    const QList<Page>& pages() const { return pages_; }

private:
    QList<Page> pages_;
};

// A page layout in twips: paper size, orientation, no margins of its own
// (positions are already on the paper).
QPageLayout pageLayout(const QPageSize& paper, QPageLayout::Orientation o);
QPageSize paperTwips(int widthTwips, int heightTwips);

// Nothing to see: a text of blanks only (a zero amount prints as one blank);
// pages skip such texts, on paper and in the PDF writer.
bool blankText(const QString& text);

// The flags paintPage draws a text item with (its alignment and how its
// lines are painted), for measuring a text as it paints.
int textFlags(const Item& text);

// Paints a page; the painter's units must be twips (scale it first).
void paintPage(QPainter& painter, const Page& page);

}  // namespace orv::report
