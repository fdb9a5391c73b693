#include "Screen.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <cmath>

namespace orv {

namespace {

// The letters whose width measures a font, and their width in pixels in the
// interface font on a screen of 96 dots an inch, where a layout's twip is a
// fifteenth of a pixel.
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
constexpr double kLettersPixels = 333.4;
constexpr double kDesignPixelsPerTwip = 1.0 / 15.0;

}  // namespace

QFont Screen::interfaceFont() {
    QFont f{QString::fromLatin1(kInterfaceFace)};
    f.setPointSize(kInterfacePoints);
    return f;
}

void Screen::installInterfaceFont() { QApplication::setFont(interfaceFont()); }

double Screen::pixelsPerTwip() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kDesignPixelsPerTwip;
    // Measured once per font, in steps of a twentieth: a font within a few
    // per cent of the interface font keeps the design's measure exactly, so
    // that a layout does not move by a pixel between two screens that hint
    // the same face a little differently.
    static QString measuredKey;
    static double measured = kDesignPixelsPerTwip;
    const QFont font = QApplication::font();
    if (font.key() != measuredKey) {
        const double ratio = QFontMetricsF(font).horizontalAdvance(kLetters) / kLettersPixels;
        measured = kDesignPixelsPerTwip * std::max(0.5, std::round(ratio * 20.0) / 20.0);
        measuredKey = font.key();
    }
    return measured;
}

int Screen::px(int twips) { return int(std::lround(twips * pixelsPerTwip())); }
int Screen::twips(int pixels) { return int(std::lround(pixels / pixelsPerTwip())); }
QRect Screen::rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
QSize Screen::size(int width, int height) { return QSize(px(width), px(height)); }
QPoint Screen::point(int left, int top) { return QPoint(px(left), px(top)); }

int Screen::cellWidth(const QAbstractItemView* view, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    const int styled = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
    // The text as the cell draws it, between the style's margins.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, view) + 1;
    const int drawn = int(std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text))) + 2 * margin;
    const auto* table = qobject_cast<const QTableView*>(view);
    return std::max(styled, drawn) + (table && table->showGrid() ? 1 : 0);
}

int Screen::widenColumn(QTableView* view, int column, const QString& sample) {
    QHeaderView* header = view->horizontalHeader();
    return widenColumnTo(view, column, header->isHidden() ? 0 : header->sectionSizeHint(column),
                         sample.isEmpty() ? 0 : cellWidth(view, sample));
}

int Screen::widenColumnTo(QTableView* view, int column, int captionWidth, int sampleWidth) {
    int width = view->columnWidth(column);
    if (!view->horizontalHeader()->isHidden()) width = std::max(width, captionWidth);
    width = std::max(width, sampleWidth);
    if (width != view->columnWidth(column)) view->setColumnWidth(column, width);
    return width;
}

}  // namespace orv
