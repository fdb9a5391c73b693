/*
 * Holds the helpers around page display lists: a page's size in twips, inserting page lists,
 * turning twips into paper sizes and zero-margin layouts, and the text flags shared with measuring
 * code. paintPage walks a page's items in order and paints each on a painter already scaled to
 * twips. It keeps the last text font and pen so that a run of similar texts does not reset the
 * painter for every item.
 */
#include "Page.h"

#include <QPainter>
#include <QPen>

#include "TwipMetrics.h"

namespace orv::report {

QSizeF Page::sizeTwips() const {
    // fullRect follows the layout's orientation, so a landscape page comes out with its width and
    // height swapped.
    const QSizeF pts = layout.fullRect(QPageLayout::Point).size();
    return {pts.width() * 20.0, pts.height() * 20.0};
}

void PageList::insert(int at, const PageList& other) {
    // An out-of-range position is clamped, so a negative index inserts at the front and a large
    // one appends. The other list's pages keep their order from that position on.
    at = std::clamp(at, 0, count());
    for (int i = 0; i < other.count(); ++i) pages_.insert(at + i, other.at(i));
}

QPageSize paperTwips(int widthTwips, int heightTwips) {
    // Twips divided by 20 give points: 12240 by 15840 twips is 612 by 792 points.
    const QSizeF pts(widthTwips / 20.0, heightTwips / 20.0);
    // A size Qt knows by name keeps its name (Letter, Legal), so printers
    // pick the right tray and PDF readers show the paper's name.
    const QPageSize named(QPageSize::id(pts, QPageSize::Point, QPageSize::FuzzyMatch));
    // A fuzzy match can return a neighbouring size, so the named size is taken only when both
    // sides lie within 1 point of the request. 612 by 792 points becomes Letter; anything else
    // becomes an exact custom size.
    if (named.isValid() && named.id() != QPageSize::Custom &&
        qAbs(named.size(QPageSize::Point).width() - pts.width()) < 1 &&
        qAbs(named.size(QPageSize::Point).height() - pts.height()) < 1)
        return named;
    return QPageSize(pts, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

QPageLayout pageLayout(const QPageSize& paper, QPageLayout::Orientation o) {
    return QPageLayout(paper, o, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// An empty string counts as blank. Only the space character counts; tabs and other whitespace make
// a text visible.
bool blankText(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

int textFlags(const Item& it) {
    // Wrapped text gets word wrap and is clipped to its rect (no TextDontClip). Laid text has no
    // wrap flag, so it breaks only at its own line breaks. Placed text is further held to a single
    // line.
    switch (it.lines) {
    case Item::Lines::Wrapped: break;
    case Item::Lines::Laid: return int(it.align) | Qt::TextDontClip;
    case Item::Lines::Placed: return int(it.align) | Qt::TextSingleLine | Qt::TextDontClip;
    }
    return int(it.align) | Qt::TextWordWrap;
}

void paintPage(QPainter& p, const Page& page) {
    // Items of one run mostly share a font and a colour: the painter's font
    // and pen change only when an item's differ from the last text's.
    const QFont* textFont = nullptr;
    QColor textPen;
    // penIsText is false once a line or box has set the pen, so the next text sets its colour
    // again even if it equals the last text colour.
    bool penIsText = false;
    for (const Item& it : page.items) {
        switch (it.kind) {
        case Item::Kind::Text: {
            // The background is filled before the blank test, so a blank text still paints its
            // background.
            if (it.back.isValid()) p.fillRect(it.rect, it.back);
            if (blankText(it.text)) break;
            // textFont points into page.items, which stays unchanged for the whole call. The twip
            // font is built only when the font differs from the last text's.
            if (!textFont || !(*textFont == it.font)) {
                p.setFont(TwipMetrics::twipFont(it.font));
                textFont = &it.font;
            }
            if (!penIsText || textPen != it.fore) {
                p.setPen(it.fore);
                textPen = it.fore;
                penIsText = true;
            }
            p.drawText(it.rect, textFlags(it), it.text);
            break;
        }
        case Item::Kind::Line: {
            QPen pen(it.fore);
            pen.setWidthF(it.lineWidth);
            if (it.dashed) pen.setStyle(Qt::DashLine);
            p.setPen(pen);
            penIsText = false;
            p.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        }
        case Item::Kind::Rect:
            if (it.filled) {
                // A filled box uses its back colour, or its fore colour when it has none, and gets
                // no outline.
                p.fillRect(it.rect, it.back.isValid() ? it.back : it.fore);
            } else {
                QPen pen(it.fore);
                pen.setWidthF(it.lineWidth);
                p.setPen(pen);
                penIsText = false;
                // An outlined box is drawn with no brush, so its inside stays as it was.
                p.setBrush(Qt::NoBrush);
                p.drawRect(it.rect);
            }
            break;
        // The image is scaled to fill the rect.
        case Item::Kind::Image: p.drawImage(it.rect, it.image); break;
        }
    }
}

}  // namespace orv::report
