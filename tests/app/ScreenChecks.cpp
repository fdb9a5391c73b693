/*
 * Measures, in each control's own font, whether the text a clerk reads fits the room its control
 * gives it. CutCaptions walks a window's push buttons, tool buttons, check and radio buttons,
 * labels, group boxes and tab bars. For each caption it takes the drawn text from drawnText, sizes
 * it with textWidth and textHeight, and adds a message from cut when it does not fit. CutColumns
 * checks a grid's shown columns against the wider of the header's size hint and the width of the
 * sample value that SampleForCaption picks from the column's caption. Nothing is kept between
 * calls.
 */
#include "ScreenChecks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <cmath>

namespace orv::test {

namespace {

// A caption as drawn: "&&" is an ampersand, a single "&" marks the access key.
QString drawnText(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand skips to the next character. "Save && &Exit" becomes "Save & Exit": the
        // first '&' of "&&" keeps the second, and "&E" keeps the E. A lone '&' at the end is kept,
        // because nothing follows it.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

int textWidth(const QFont& font, const QString& text) {
    QFontMetricsF fm(font);
    double widest = 0;
    // A multi-line caption is as wide as its widest line, rounded up so that a fraction of a pixel
    // counts as needed.
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return int(std::ceil(widest));
}

int textHeight(const QFont& font, const QString& text) {
    // The height is the line height times the number of lines. "A\nB" needs two line heights,
    // rounded up.
    return int(std::ceil(QFontMetricsF(font).height() * double(text.count('\n') + 1)));
}

QString cut(const QWidget* w, const QString& text, QSize need, QSize has) {
    // Gives, for example, "OK \"Save\" needs 40 x 15 in 32 x 20", naming what the text needs and
    // what the control gives.
    return QStringLiteral("%1 \"%2\" needs %3 x %4 in %5 x %6")
        .arg(w->objectName(), text)
        .arg(need.width())
        .arg(need.height())
        .arg(has.width())
        .arg(has.height());
}

// Controls hidden within the window and controls of zero width are not checked.
bool shown(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && w->width() > 0; }

}  // namespace

QStringList CutCaptions(QWidget* window) {
    QStringList out;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        const QString text = drawnText(b->text());
        if (!shown(b, window) || text.trimmed().isEmpty()) continue;
        QStyleOptionButton option;
        option.initFrom(b);
        // With AutoDefault the style keeps room for the default-button frame, which narrows the
        // contents rect measured next.
        option.features = b->isDefault() || b->autoDefault() ? QStyleOptionButton::AutoDefaultButton
                                                              : QStyleOptionButton::None;
        QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        // An icon takes its width plus 4 px from the left of the text's room.
        if (!b->icon().isNull()) room.adjust(b->iconSize().width() + 4, 0, 0, 0);
        const QSize need(textWidth(b->font(), text), textHeight(b->font(), text));
        if (need.width() > room.width() || need.height() > room.height()) out << cut(b, text, need, room.size());
    }
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
        const QString text = drawnText(b->text());
        // Icon-only tool buttons show no text. Buttons whose names start with "qt_" are ones Qt
        // creates inside other widgets, and they are skipped.
        if (!shown(b, window) || text.trimmed().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // 6 px is kept for the frame. Only the width is compared for tool buttons.
        int room = b->width() - 6;
        if (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) room -= b->iconSize().width() + 4;
        const QSize need(textWidth(b->font(), text), textHeight(b->font(), text));
        if (need.width() > room) out << cut(b, text, need, QSize(room, b->height()));
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
        const QString text = drawnText(b->text());
        if (!shown(b, window) || text.trimmed().isEmpty()) continue;
        // The indicator, its spacing and the caption.
        const QSize need = b->sizeHint();
        // The width comes from the size hint, which includes the indicator. The height is the
        // text's alone.
        if (need.width() > b->width() || textHeight(b->font(), text) > b->height())
            out << cut(b, text, need, b->size());
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // Labels that show a pixmap carry no readable caption and are skipped.
        if (!shown(l, window) || l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        QSize need;
        if (l->wordWrap()) {
            // A wrapping label can only be cut in height, so the height it needs at its current
            // width is compared with the height it has.
            need = QSize(room.width(), l->heightForWidth(l->width()));
            if (need.height() <= l->height()) continue;
        } else {
            QString text = l->text();
            // Rich text is turned into plain text so that tags do not count toward the width.
            if (Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText) {
                QTextDocument doc;
                doc.setDefaultFont(l->font());
                doc.setHtml(text);
                text = doc.toPlainText();
            }
            // Only a label with a buddy treats '&' as an access-key marker; any other label shows
            // its ampersands as written.
            text = l->buddy() ? drawnText(text) : text;
            // A negative indent, which Qt uses for "automatic", counts as no indent.
            need = QSize(textWidth(l->font(), text) + std::max(0, l->indent()), textHeight(l->font(), text));
            if (need.width() <= room.width() && need.height() <= room.height()) continue;
        }
        out << cut(l, l->text(), need, room.size());
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        const QString text = drawnText(g->title());
        if (!shown(g, window) || text.trimmed().isEmpty()) continue;
        // 12 px is added for the title's inset in the frame. Only the width is compared.
        const QSize need(textWidth(g->font(), text) + 12, textHeight(g->font(), text));
        if (need.width() > g->width()) out << cut(g, text, need, g->size());
    }
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shown(bar, window)) continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = drawnText(bar->tabText(i));
            const QSize need(textWidth(bar->font(), text) + 8, textHeight(bar->font(), text));
            const QRect has = bar->tabRect(i);
            // A tab also counts as cut when its rect reaches outside the bar, as happens when the
            // tabs overflow it.
            if (need.width() > has.width() || !bar->rect().contains(has))
                out << cut(bar, text, need, has.size());
        }
    }
    return out;
}

QString SampleForCaption(const QString& caption, int numberLength) {
    const QString number(numberLength, QLatin1Char('0'));
    // Captions are matched trimmed and in upper case, so "RecDate" and " recdate " both give the
    // date sample. With numberLength 10, "DOC#" gives "0000000000".
    const QString c = caption.trimmed().toUpper();
    if (c == "DOC#" || c == "DOC #" || c == "NUMBER" || c == "RNUMBER" || c == "LAST DOCUMENT") return number;
    if (c == "RECDATE" || c == "DOCDATE" || c == "DATE") return QStringLiteral("12/31/2026");
    if (c == "RECTIME" || c == "DOCTIME" || c == "TIME") return QStringLiteral("12:59 PM");
    if (c == "PAGE" || c == "RPAGE" || c == "BOOK" || c == "RBOOK") return QStringLiteral("0000");
    if (c == "LOT") return QStringLiteral("00ALL");
    if (c == "TWP") return QStringLiteral("T123N");
    if (c == "RGE") return QStringLiteral("R123W");
    if (c == "GROUP") return QStringLiteral("MORTGAGES");
    // Captions with no fixed widest value, such as names, give an empty sample and are judged by
    // the caption alone.
    return {};
}

QStringList CutColumns(QTableView* grid, int numberLength) {
    QStringList out;
    QHeaderView* header = grid->horizontalHeader();
    // A cell draws its text between the style's margins, inside the grid line.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int line = grid->showGrid() ? 1 : 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int has = grid->columnWidth(c);
        const QString sample = SampleForCaption(caption, numberLength);
        const int sampleNeeds =
            sample.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(sample))) + 2 * margin + line;
        // When the header is hidden, captions take no room.
        const int captionNeeds = header->isHidden() ? 0 : header->sectionSizeHint(c);
        const int needs = std::max(sampleNeeds, captionNeeds);
        // A column is reported when the larger need exceeds its width, for example "GridLegal:DOC#
        // needs 68 has 64".
        if (needs > has)
            out << QStringLiteral("%1:%2 needs %3 has %4").arg(grid->objectName(), caption).arg(needs).arg(has);
    }
    return out;
}

}  // namespace orv::test
