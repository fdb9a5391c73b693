/*
 * Writes a page list as a PDF 1.4 file of its own making, using only the twelve standard Type 1
 * fonts with WinAnsi encoding. Builder::run reserves objects 1 to 3 and the resources object, then
 * writes each page's content stream and page object. The fonts and images used, the shared
 * resources, the catalogue, page tree, information, cross-reference table and trailer follow.
 * Anything the writer cannot express (an unknown face, decorated or justified text, a
 * half-transparent colour, a character outside the code page, a page without paper) throws
 * Stopped; run then clears the output and returns Unsupported with the reason. Colour, pen, dash
 * and font are cached per page and written only where they change.
 */
#include "PdfPageWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QTextLayout>
#include <cmath>
#include <zlib.h>

#include "TwipMetrics.h"
#include "platform/CodePage1252.h"

namespace orv::report {

namespace {

// ------------------------------------------------------------------ text

// The Windows Latin code of a character; -1 when it has none (or is one
// that paints nothing, such as a control character or the soft hyphen).
int winAnsi(char16_t c) {
    // Characters below 0x20, DEL and the soft hyphen get -1 here; text() stops the document on any
    // such code.
    if (c < 0x20 || c == 0x7F || c == 0xAD) return -1;
    return Cp1252Code(c);
}

char16_t fromWinAnsi(int code) { return FromCp1252(code); }

// The order matches standardFamily() * 4 + bold + 2 * italic: Times bold italic is 1 * 4 + 1 + 2 =
// 7, "Times-BoldItalic".
const char* const kBaseFonts[12] = {
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};

// Which standard font has the widths of an installed face: 0 Helvetica,
// 1 Times, 2 Courier, -1 none.
int standardFamily(const QString& family) {
    static const QHash<QString, int> known = {
        {QStringLiteral("liberation sans"), 0}, {QStringLiteral("arimo"), 0},
        {QStringLiteral("arial"), 0},           {QStringLiteral("helvetica"), 0},
        {QStringLiteral("nimbus sans"), 0},     {QStringLiteral("nimbus sans l"), 0},
        {QStringLiteral("liberation serif"), 1}, {QStringLiteral("tinos"), 1},
        {QStringLiteral("times new roman"), 1}, {QStringLiteral("times"), 1},
        {QStringLiteral("nimbus roman"), 1},    {QStringLiteral("liberation mono"), 2},
        {QStringLiteral("cousine"), 2},         {QStringLiteral("courier new"), 2},
        {QStringLiteral("courier"), 2},         {QStringLiteral("nimbus mono ps"), 2}};
    // The match is on the whole lower-cased family name; any other name gives -1.
    return known.value(family.toLower(), -1);
}

// A 1440-dpi device: fonts measure on it as they paint on the PDF device.
const QImage& twipDevice() {
    static const QImage device = [] {
        QImage d(8, 8, QImage::Format_RGB32);
        // 1440 / 0.0254 = 56692.9, rounded to 56693 dots per metre. The image only serves for
        // measuring and is built once.
        d.setDotsPerMeterX(qRound(1440 / 0.0254));
        d.setDotsPerMeterY(qRound(1440 / 0.0254));
        return d;
    }();
    return device;
}

struct FontFace {
    QFont font;        // the item's font, as given
    QFont twip;        // the same in twips, as painted
    int base = -1;     // index into kBaseFonts, -1 when unsupported
    QString why;
    double size = 0;   // points
    double ascent = 0, descent = 0, leading = 0;   // twips
    double widths[256] = {};                       // twips, by Windows Latin code
};

// A face that cannot be written comes back with base -1 and a reason in why; face() turns that
// into Stopped.
FontFace makeFace(const QFont& font) {
    FontFace f;
    f.font = font;
    f.twip = TwipMetrics::twipFont(font);
    if (font.underline() || font.strikeOut() || font.overline()) {
        f.why = QStringLiteral("decorated text");
        return f;
    }
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        (font.stretch() != 0 && font.stretch() != QFont::Unstretched) || font.capitalization() != QFont::MixedCase) {
        f.why = QStringLiteral("spaced or stretched text");
        return f;
    }
    // QFontInfo gives the face actually matched, not the one requested, so a substitute face
    // decides the standard font.
    const QFontInfo info(f.twip);
    const int family = standardFamily(info.family());
    if (family < 0) {
        f.why = QStringLiteral("the face %1").arg(info.family());
        return f;
    }
    // Weights from DemiBold up count as bold, and any style other than normal (italic or oblique)
    // picks the italic variant.
    const bool bold = info.weight() >= QFont::DemiBold;
    const bool italic = info.style() != QFont::StyleNormal;
    f.base = family * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    // The twip font's pixel size counts twips, so dividing by 20 gives points for the Tf operator.
    f.size = f.twip.pixelSize() / 20.0;
    const QFontMetricsF fm(f.twip, &twipDevice());
    f.ascent = fm.ascent();
    f.descent = fm.descent();
    f.leading = fm.leading();
    // Widths are filled for codes 0x20 to 0xFF except DEL, where the code page gives a character;
    // all other entries stay 0.
    for (int code = 0x20; code < 256; ++code)
        if (const char16_t c = fromWinAnsi(code); c && code != 0x7F) f.widths[code] = fm.horizontalAdvance(QChar(c));
    return f;
}

// ------------------------------------------------------------------ numbers

void num(QByteArray& out, double v) {
    // Rounds to thousandths and writes no exponent and no trailing zeros: 12.5 gives "12.5", and
    // 0.05 gives n = 50, whose fraction loses one zero and keeps its leading zero as "0.05". A
    // value that rounds to 0, such as -0.0004, prints as "0" without a sign.
    long long n = std::llround(v * 1000.0);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char buf[32];
    int len = 0;
    long long whole = n / 1000;
    int frac = int(n % 1000);
    do {
        buf[len++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (len) out += buf[--len];
    if (frac) {
        out += '.';
        int digits = 3;
        // frac is non-zero here, so the loop strips at most two zeros.
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        char f[3];
        for (int i = digits - 1; i >= 0; --i) {
            f[i] = char('0' + frac % 10);
            frac /= 10;
        }
        out.append(f, digits);
    }
}

void num(QByteArray& out, double v, char after) {
    num(out, v);
    out += after;
}

// compress2 writes a zlib stream, which is what FlateDecode reads. On failure the result is empty.
QByteArray deflate(const QByteArray& data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), level) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

// A text string of the document's information: UTF-16 with its mark.
QByteArray infoString(const QString& s) {
    // Each UTF-16 code unit becomes four upper-case hex digits after the FEFF mark: "Ab" gives
    // <FEFF00410062>. A character beyond the BMP comes out as its two surrogate units.
    QByteArray out("<FEFF");
    for (const QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

// ------------------------------------------------------------------ the document

// A text's lines as laid out in its rectangle: each line's piece of the
// text, its top within the block and its advance.
struct TextLine {
    // start and length index into the string as laid out; y is the line's top within the block and
    // advance its width including trailing blanks, both in twips.
    qsizetype start, length;
    double y, advance;
};
struct WrappedText {
    QVarLengthArray<TextLine, 4> lines;
    double height = 0, width = 0;
};
// What decides how a text wraps: its face, the text, its rectangle and
// whether it wraps at all (its own lines only, when laid out).
struct WrapKey {
    // face is an index into Builder::faces_. For text that does not wrap, width and height are
    // stored as 0, so the same text in boxes of different sizes shares one layout.
    int face;
    QString text;
    double width, height;
    bool wraps;
    bool operator==(const WrapKey& o) const {
        return face == o.face && width == o.width && height == o.height && wraps == o.wraps && text == o.text;
    }
};
size_t qHash(const WrapKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.face, k.text, k.width, k.height, k.wraps);
}

class Builder {
public:
    // One Builder serves a single document: object ids, faces, images and the layout cache live
    // only for that run.
    Builder(const PdfDocument& doc) : doc_(doc) {}

    PdfPageWriter::Result run(const PageList& pages, QByteArray& file);

private:
    struct Stopped {
        QString why;
    };

    // Ids rise by one per object; run starts counting at 3, so the first new object is 4.
    int newObject() { return ++objects_; }
    void beginObject(int id) {
        // offsets_ is indexed by object id and records the byte offset of "N 0 obj", which the
        // cross-reference table lists.
        if (offsets_.size() <= id) offsets_.resize(id + 1);
        offsets_[id] = file_->size();
        *file_ += QByteArray::number(id) + " 0 obj\n";
    }
    void endObject() { *file_ += "\nendobj\n"; }
    // /Length is the size of the data as written, that is after compression.
    void stream(int id, const QByteArray& dict, const QByteArray& data) {
        beginObject(id);
        *file_ += "<<" + dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n";
        *file_ += data;
        *file_ += "\nendstream";
        endObject();
    }

    const FontFace& face(const QFont& font);
    void page(const Page& page);
    void text(const Item& it, double height);
    void image(const Item& it, double height);
    int imageObject(const QImage& img);

    void fillColour(const QColor& c);
    // The stroke's colour, width (twips) and dashes, set where they change.
    void pen(const QColor& c, double widthTwips, bool dashed);
    // "x y w h re" of a rectangle in twips on a page `height` points high.
    void box(const QRectF& r, double height) {
        // PDF counts in points from the bottom-left corner, so y is flipped. A rect at y = 1440
        // and 720 twips high, on a 792-point page, has its bottom at 108 points, so it is written
        // as y = 684 with a height of 36.
        num(c_, r.x() / 20, ' ');
        num(c_, height - r.bottom() / 20, ' ');
        num(c_, r.width() / 20, ' ');
        num(c_, r.height() / 20, ' ');
        c_ += "re ";
    }
    void strokeColour(const QColor& c);
    void colour(const QColor& c, bool stroke);
    // Fills, strokes, images and clips have to stand outside a text object, so each of them calls
    // endText before writing.
    void endText() {
        if (inText_) {
            c_ += "ET\n";
            inText_ = false;
        }
    }
    // An invalid colour and -1 widths or font force the next use to write its operator again. This
    // is needed at a page's start and after a Q has restored the state saved before the colours
    // and font set inside it.
    void resetState() {
        fill_ = QColor();
        stroke_ = QColor();
        penWidth_ = -1;
        dashed_ = false;
        dashWidth_ = -1;
        font_ = -1;
        fontSize_ = -1;
    }

    const PdfDocument& doc_;
    QByteArray* file_ = nullptr;
    QList<qint64> offsets_;
    int objects_ = 0;
    int resources_ = 0;
    QList<FontFace> faces_;
    int lastFace_ = -1;
    // The object id of each base font, 0 while unused; it is taken when a font is first selected
    // and written out at the end of run.
    int fontObject_[12] = {};
    QHash<qint64, int> images_;       // by the picture's cache key: its object
    QList<int> imageObjects_;
    QList<int> pageObjects_;

    QByteArray c_;   // the page's content
    bool inText_ = false;
    QColor fill_, stroke_;
    double penWidth_ = -1;
    bool dashed_ = false;
    double dashWidth_ = -1;
    int font_ = -1;
    double fontSize_ = -1;
    QByteArray bytes_;
    // Texts that took more than one line, as laid out: the same text in the
    // same box (a caption on every page, a name on many rows) is laid out once.
    QHash<WrapKey, WrappedText> wrapped_;
};

const FontFace& Builder::face(const QFont& font) {
    // The last face used is checked first, then the list. A new face is added even when
    // unsupported, just before Stopped ends the document.
    if (lastFace_ >= 0 && faces_.at(lastFace_).font == font) return faces_.at(lastFace_);
    for (int i = 0; i < faces_.size(); ++i)
        if (faces_.at(i).font == font) {
            lastFace_ = i;
            return faces_.at(i);
        }
    faces_.append(makeFace(font));
    lastFace_ = int(faces_.size()) - 1;
    if (faces_.last().base < 0) throw Stopped{faces_.last().why};
    return faces_.last();
}

void Builder::colour(const QColor& c, bool stroke) {
    // Only fully opaque colours can be written; callers skip fully transparent items before
    // getting here.
    if (c.alpha() != 255) throw Stopped{QStringLiteral("a half see-through colour")};
    if (doc_.grayscale) {
        // In grayscale mode the colour becomes one gray level from 0 to 1 (g for fill, G for
        // stroke).
        num(c_, qGray(c.rgb()) / 255.0, ' ');
        c_ += stroke ? "G\n" : "g\n";
        return;
    }
    num(c_, c.redF(), ' ');
    num(c_, c.greenF(), ' ');
    num(c_, c.blueF(), ' ');
    c_ += stroke ? "RG\n" : "rg\n";
}

void Builder::fillColour(const QColor& c) {
    // The colour is written only when it differs from the current fill.
    if (fill_.isValid() && fill_ == c) return;
    colour(c, false);
    fill_ = c;
}

void Builder::pen(const QColor& c, double widthTwips, bool dashed) {
    strokeColour(c);
    const double w = widthTwips / 20;
    // Widths are kept in points, so a 15-twip pen is written as 0.75.
    if (w != penWidth_) {
        num(c_, w, ' ');
        c_ += "w\n";
        penWidth_ = w;
    }
    // The dash array scales with the pen width, so it is rewritten when dashing is switched or
    // when a dashed pen changes width.
    if (dashed == dashed_ && (!dashed || dashWidth_ == w)) return;
    if (dashed) {
        // Qt's dash pattern, in units of the pen's width.
        QPen qtPen(Qt::black);
        qtPen.setWidthF(widthTwips);
        qtPen.setStyle(Qt::DashLine);
        // Qt gives the dash pattern in pen widths, so each entry is multiplied by the width in
        // points. A zero-width pen uses 0.05 points, one twip. Each entry is kept at 0.001 or more
        // so that it does not round to 0.
        const double unit = widthTwips > 0 ? w : 0.05;
        c_ += '[';
        for (const qreal d : qtPen.dashPattern()) num(c_, std::max(0.001, d * unit), ' ');
        c_ += "] 0 d\n";
    } else {
        c_ += "[] 0 d\n";
    }
    dashed_ = dashed;
    dashWidth_ = w;
}

void Builder::strokeColour(const QColor& c) {
    if (stroke_.isValid() && stroke_ == c) return;
    colour(c, true);
    stroke_ = c;
}

// A text as QPainter::drawText(rect, textFlags(item)) lays it out: lines as
// wide as the rectangle, broken at words (a wrapped text), or the text's own
// lines (a laid out text), or one line (a placed text); each line a whole
// twip below the last plus the font's leading; the block placed by the
// vertical alignment, each line by the horizontal one (trailing blanks
// included); a wrapped text clipped to the rectangle when it does not fit,
// the others painted whole.
void Builder::text(const Item& it, double height) {
    const QRectF& r = it.rect;
    // The background is filled first, outside any text object; a fully transparent background is
    // skipped instead of stopping the document.
    if (it.back.isValid() && it.back.alpha() != 0) {
        endText();
        fillColour(it.back);
        box(r, height);
        c_ += "f\n";
    }
    // Blank or invisible text paints nothing beyond its background.
    if (blankText(it.text) || it.fore.alpha() == 0) return;
    if (it.align & (Qt::AlignJustify)) throw Stopped{QStringLiteral("justified text")};
    const FontFace& f = face(it.font);

    QVarLengthArray<TextLine, 4> lines;
    double blockHeight = 0, blockWidth = 0;
    const double lineWidth = std::max<double>(0, r.width());
    const bool wraps = it.lines == Item::Lines::Wrapped;
    const bool oneLine = it.lines == Item::Lines::Placed;
    const QString& t = it.text;
    QString laidOut;   // the text as laid out when it took more than one line, or with blanks for breaks

    // One line when the text has no line break (a placed text's breaks are
    // blanks) and fits or is not wrapped: its width is the sum of the
    // characters' advances (no kerning on twip fonts).
    bool single = true;
    double width = 0, trimmed = 0;
    for (const QChar ch : t) {
        char16_t u = ch.unicode();
        if (u == '\n' || u == '\r' || u == '\t') {
            if (!oneLine) {
                single = false;
                break;
            }
            if (laidOut.isNull()) laidOut = t;
            u = ' ';
        }
        const int code = winAnsi(u);
        if (code < 0) throw Stopped{QStringLiteral("the character U+%1").arg(int(u), 4, 16, QLatin1Char('0'))};
        width += f.widths[code];
        // trimmed is the width up to the last non-blank character, so trailing blanks do not count
        // toward fitting.
        if (u != ' ') trimmed = width;
    }
    if (!laidOut.isNull())
        for (QChar& ch : laidOut)
            if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t')) ch = QLatin1Char(' ');
    // A wrapped line must fit with half a twip to spare: in a 2000-twip rect, a trimmed width of
    // 1999.6 goes through the layout. A single line sits at y 0 with its full advance and is as
    // high as the font's ascent plus descent.
    if (single && (!wraps || trimmed < lineWidth - 0.5)) {
        // Qt places a line by its advance, trailing blanks included.
        lines.append({0, t.size(), 0, width});
        blockHeight = f.ascent + f.descent;
        blockWidth = trimmed;
    } else {
        // Carriage returns and tabs become blanks and line feeds become line separators, so
        // QTextLayout breaks exactly at the text's own breaks. Placed text never gets here, since
        // it is never wrapped and always single.
        laidOut = t;
        for (QChar& ch : laidOut) {
            if (ch == QLatin1Char('\r') || ch == QLatin1Char('\t')) ch = QLatin1Char(' ');
            else if (ch == QLatin1Char('\n')) ch = QChar::LineSeparator;
        }
        WrapKey key{lastFace_, t, wraps ? lineWidth : 0.0, wraps ? r.height() : 0.0, wraps};
        const auto known = wrapped_.constFind(key);
        if (known != wrapped_.cend()) {
            lines = known->lines;
            blockHeight = known->height;
            blockWidth = known->width;
        } else {
            QTextLayout layout(laidOut, f.twip, &twipDevice());
            QTextOption option(Qt::AlignLeft);
            option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
            option.setTextDirection(Qt::LeftToRight);
            layout.setTextOption(option);
            layout.beginLayout();
            double h = -f.leading;
            for (;;) {
                QTextLine l = layout.createLine();
                if (!l.isValid()) break;
                // Text that does not wrap gets a width of 16777216 twips, so ManualWrap lines are
                // never cut.
                l.setLineWidth(wraps ? lineWidth : double(0x01000000));
                h += f.leading;
                h = std::ceil(h);
                l.setPosition(QPointF(0, h));
                h += l.ascent() + l.descent();
                blockWidth = std::max(blockWidth, l.naturalTextWidth());
                lines.append({l.textStart(), l.textLength(), h - l.ascent() - l.descent(), l.horizontalAdvance()});
                // A wrapped text stops after the line that reaches the rect's bottom; further
                // lines would lie in the clipped-away part.
                if (wraps && h >= r.height()) break;
            }
            layout.endLayout();
            blockHeight = h;
            // The cache is capped at 4096 layouts and emptied whole when full.
            if (wrapped_.size() >= 4096) wrapped_.clear();
            wrapped_.insert(std::move(key), WrappedText{lines, blockHeight, blockWidth});
        }
    }

    double yoff = 0;
    if (it.align & Qt::AlignBottom) yoff = r.height() - blockHeight;
    else if (it.align & Qt::AlignVCenter) yoff = (r.height() - blockHeight) / 2;
    auto lineX = [&](double advance) {
        if (it.align & Qt::AlignRight) return r.width() - advance;
        if (it.align & Qt::AlignHCenter) return (r.width() - advance) / 2;
        return 0.0;
    };
    const QRectF bounds(r.x() + lineX(blockWidth), r.y() + yoff, blockWidth, blockHeight);
    // Only wrapped text whose block leaves its rect is clipped: q saves the state, the rect path
    // with W n sets the clip, and Q below restores it.
    const bool clip = wraps && !r.contains(bounds);
    if (clip) {
        endText();
        c_ += "q ";
        box(r, height);
        c_ += "W n\n";
    }
    if (!inText_) {
        c_ += "BT\n";
        inText_ = true;
    }
    // Tf is written only when the base font or size changes; a font's object is taken on its first
    // use.
    if (font_ != f.base || fontSize_ != f.size) {
        c_ += "/F";
        c_ += QByteArray::number(f.base);
        c_ += ' ';
        num(c_, f.size, ' ');
        c_ += "Tf\n";
        font_ = f.base;
        fontSize_ = f.size;
        if (!fontObject_[f.base]) fontObject_[f.base] = newObject();
    }
    fillColour(it.fore);
    const QString& source = laidOut.isNull() ? t : laidOut;
    for (const TextLine& l : lines) {
        bytes_.clear();
        // Trailing blanks and separators are dropped from each line and separators inside it are
        // skipped. Parentheses and backslashes are escaped for the literal string, and a line that
        // ends up empty is not written.
        qsizetype end = l.start + l.length;
        while (end > l.start && (source.at(end - 1) == QLatin1Char(' ') || source.at(end - 1) == QChar::LineSeparator))
            --end;
        for (qsizetype i = l.start; i < end; ++i) {
            const char16_t u = source.at(i).unicode();
            if (u == QChar::LineSeparator) continue;
            const int code = winAnsi(u);
            if (code < 0) throw Stopped{QStringLiteral("the character U+%1").arg(int(u), 4, 16, QLatin1Char('0'))};
            if (code == '(' || code == ')' || code == '\\') bytes_ += '\\';
            bytes_ += char(code);
        }
        if (bytes_.isEmpty()) continue;
        // Each line sets an absolute text matrix at its baseline. With a top at 1440 twips and an
        // ascent of 180 on a 792-point page, y is 792 - 1620 / 20 = 711.
        c_ += "1 0 0 1 ";
        num(c_, (r.x() + lineX(l.advance)) / 20, ' ');
        num(c_, height - (r.y() + yoff + l.y + f.ascent) / 20, ' ');
        c_ += "Tm (";
        c_ += bytes_;
        c_ += ") Tj\n";
    }
    if (clip) {
        endText();
        c_ += "Q\n";
        // Q has undone the colour and font set since q, so the cached state is cleared to write
        // them again.
        resetState();
    }
}

int Builder::imageObject(const QImage& source) {
    // Images are shared by cache key, so the same QImage, or a copy sharing its data, is written
    // once however often it is drawn.
    if (const auto found = images_.constFind(source.cacheKey()); found != images_.cend()) return *found;
    const int id = newObject();
    images_.insert(source.cacheKey(), id);
    imageObjects_ << id;
    const int w = source.width(), h = source.height();
    QByteArray dict = " /Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " +
                      QByteArray::number(h) + " /Filter /FlateDecode";
    QByteArray data;
    int mask = 0;
    if (source.depth() == 1) {
        // Black and white stays one bit a pixel; the colour table says which is black.
        const QImage mono = source.convertToFormat(QImage::Format_Mono);
        const bool zeroIsWhite = qGray(mono.color(0)) > qGray(mono.color(1));
        // Qt pads scan lines, so only the bytes that hold pixels are copied: 10 pixels take 2
        // bytes a row.
        const int bytesPerLine = (w + 7) / 8;
        data.reserve(qsizetype(bytesPerLine) * h);
        for (int y = 0; y < h; ++y) data.append(reinterpret_cast<const char*>(mono.constScanLine(y)), bytesPerLine);
        dict += " /ColorSpace /DeviceGray /BitsPerComponent 1";
        // In DeviceGray, 0 is black, so /Decode [1 0] inverts the bits when colour 0 is the
        // lighter one.
        if (zeroIsWhite) dict += " /Decode [1 0]";
    } else {
        // Gray output takes one byte a pixel, RGB three.
        const bool gray = doc_.grayscale || source.isGrayscale() || source.allGray();
        const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
        QByteArray alpha;
        const bool hasAlpha = source.hasAlphaChannel();
        data.reserve(qsizetype(w) * h * (gray ? 1 : 3));
        if (hasAlpha) alpha.reserve(qsizetype(w) * h);
        // A soft mask is written only when some pixel really is see-through; an alpha channel that
        // is fully opaque adds none.
        bool seeThrough = false;
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb p = line[x];
                if (gray) {
                    data += char(qGray(p));
                } else {
                    data += char(qRed(p));
                    data += char(qGreen(p));
                    data += char(qBlue(p));
                }
                if (hasAlpha) {
                    alpha += char(qAlpha(p));
                    seeThrough = seeThrough || qAlpha(p) != 255;
                }
            }
        }
        dict += gray ? " /ColorSpace /DeviceGray /BitsPerComponent 8" : " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        if (seeThrough) {
            // The mask takes its own object id and is written before the image that refers to it.
            mask = newObject();
            dict += " /SMask " + QByteArray::number(mask) + " 0 R";
            stream(mask,
                   " /Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h) +
                       " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                   deflate(alpha, 6));
        }
    }
    stream(id, dict, deflate(data, 6));
    return id;
}

void Builder::image(const Item& it, double height) {
    // A null image or an empty rect draws nothing and adds no object.
    if (it.image.isNull() || it.rect.isEmpty()) return;
    endText();
    const int id = imageObject(it.image);
    const QRectF& r = it.rect;
    c_ += "q ";
    // The cm matrix maps the image's unit square onto the rect in points, with its origin at the
    // rect's bottom-left corner.
    num(c_, r.width() / 20, ' ');
    c_ += "0 0 ";
    num(c_, r.height() / 20, ' ');
    num(c_, r.x() / 20, ' ');
    num(c_, height - r.bottom() / 20, ' ');
    c_ += "cm /Im";
    c_ += QByteArray::number(id);
    c_ += " Do Q\n";
}

void Builder::page(const Page& page) {
    // The media box is taken in whole points from the page's own layout, so every page keeps its
    // own paper and orientation.
    const QRect media = page.layout.fullRectPoints();
    if (media.isEmpty()) throw Stopped{QStringLiteral("a page without paper")};
    const double height = media.height();
    c_.clear();
    inText_ = false;
    resetState();
    // Lines end square and corners are cut, as Qt's pens draw them.
    c_ += "2 J 2 j\n";
    // Pages that count from the printable area have their whole content translated, inside q ...
    // Q, by the offset of the document's printable rect in points; a null rect leaves them as they
    // are.
    const bool moved = page.fromPrintableArea && !doc_.printable.isNull();
    if (moved) {
        c_ += "q 1 0 0 1 ";
        num(c_, -doc_.printable.x() / 20, ' ');
        num(c_, doc_.printable.y() / 20, ' ');
        c_ += "cm\n";
    }
    for (const Item& it : page.items) {
        switch (it.kind) {
        case Item::Kind::Text: text(it, height); break;
        case Item::Kind::Line:
            if (it.fore.alpha() == 0) break;   // a see-through pen draws nothing
            endText();
            pen(it.fore, it.lineWidth, it.dashed);
            // The line runs from the rect's topLeft to its bottomRight, with both ends flipped to
            // PDF's y axis.
            num(c_, it.rect.left() / 20, ' ');
            num(c_, height - it.rect.top() / 20, ' ');
            c_ += "m ";
            num(c_, it.rect.right() / 20, ' ');
            num(c_, height - it.rect.bottom() / 20, ' ');
            c_ += "l S\n";
            break;
        case Item::Kind::Rect: {
            const QColor& fill = it.back.isValid() ? it.back : it.fore;
            // Nothing is drawn when the colour that would paint is fully transparent.
            if ((it.filled ? fill : it.fore).alpha() == 0) break;
            endText();
            if (it.filled) fillColour(fill);
            else pen(it.fore, it.lineWidth, false);
            box(it.rect, height);
            c_ += it.filled ? "f\n" : "S\n";
            break;
        }
        case Item::Kind::Image: image(it, height); break;
        }
    }
    endText();
    if (moved) c_ += "Q\n";

    // The content and page objects take ids after any fonts and images the page introduced. The
    // content is deflated at level 1.
    const int content = newObject();
    const int pageId = newObject();
    pageObjects_ << pageId;
    stream(content, " /Filter /FlateDecode", deflate(c_, 1));
    beginObject(pageId);
    *file_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(media.width()) + ' ' +
              QByteArray::number(media.height()) + "] /Resources " + QByteArray::number(resources_) +
              " 0 R /Contents " + QByteArray::number(content) + " 0 R >>";
    endObject();
}

PdfPageWriter::Result Builder::run(const PageList& pages, QByteArray& file) {
    file_ = &file;
    file.clear();
    // Room for about 4 KB a page is reserved up front.
    file.reserve(qsizetype(pages.count()) * 4096 + 4096);
    // The second line is a comment of bytes above 127, the usual sign that the file holds binary
    // data.
    file += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    objects_ = 3;   // the catalogue, the page tree, the information
    resources_ = newObject();
    try {
        for (const Page& p : pages.pages()) page(p);
    } catch (const Stopped& stopped) {
        file.clear();
        return {PdfPageWriter::Outcome::Unsupported, stopped.why};
    }
    QByteArray fonts, xobjects;
    // Only fonts that were used are written, under the names /F0 to /F11 that the Tf operators
    // refer to.
    for (int i = 0; i < 12; ++i) {
        if (!fontObject_[i]) continue;
        beginObject(fontObject_[i]);
        file += QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + kBaseFonts[i] +
                " /Encoding /WinAnsiEncoding >>";
        endObject();
        fonts += " /F" + QByteArray::number(i) + ' ' + QByteArray::number(fontObject_[i]) + " 0 R";
    }
    // Images are named /Im plus their object id, as the Do operators in image() expect.
    for (const int id : imageObjects_) xobjects += " /Im" + QByteArray::number(id) + ' ' + QByteArray::number(id) + " 0 R";
    beginObject(resources_);
    file += "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
    if (!fonts.isEmpty()) file += " /Font <<" + fonts + " >>";
    if (!xobjects.isEmpty()) file += " /XObject <<" + xobjects + " >>";
    file += " >>";
    endObject();
    beginObject(1);
    file += "<< /Type /Catalog /Pages 2 0 R >>";
    endObject();
    beginObject(2);
    // The kids follow page order, so the PDF keeps the list's order.
    file += "<< /Type /Pages /Count " + QByteArray::number(pageObjects_.size()) + " /Kids [";
    for (const int id : pageObjects_) file += QByteArray::number(id) + " 0 R ";
    file += "] >>";
    endObject();
    beginObject(3);
    // The creation date is UTC, marked by the trailing Z.
    file += "<< /Creator " + infoString(doc_.creator) + " /Producer " + infoString(QStringLiteral("Orvandel")) +
            " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
            "Z)";
    if (!doc_.title.isEmpty()) file += " /Title " + infoString(doc_.title);
    file += " >>";
    endObject();
    const qint64 xref = file.size();
    // Entry 0 heads the free list. Each entry is a 10-digit offset, generation 00000 and n, padded
    // to the fixed 20 bytes.
    file += "xref\n0 " + QByteArray::number(objects_ + 1) + "\n0000000000 65535 f \n";
    // offsets_ is sized to every id so that each object gets an entry.
    offsets_.resize(objects_ + 1);
    for (int i = 1; i <= objects_; ++i) {
        file += QByteArray::number(offsets_.at(i)).rightJustified(10, '0');
        file += " 00000 n \n";
    }
    file += "trailer\n<< /Size " + QByteArray::number(objects_ + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
            QByteArray::number(xref) + "\n%%EOF\n";
    return {};
}

}  // namespace

PdfPageWriter::Result PdfPageWriter::build(const PageList& pages, const PdfDocument& doc, QByteArray& out) {
    // A fresh Builder per call keeps the caches from carrying over between documents.
    return Builder(doc).run(pages, out);
}

PdfPageWriter::Result PdfPageWriter::write(const PageList& pages, const QString& path, const PdfDocument& doc) {
    QByteArray bytes;
    const Result built = build(pages, doc, bytes);
    // An unsupported document returns before the file is opened, so an existing file is left as it
    // was.
    if (built.outcome != Outcome::Written) return built;
    QFile f(path);
    // An empty path, a failed open, a short write or a failed flush all give WriteFailed with the
    // path.
    if (path.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        return {Outcome::WriteFailed, path};
    return {};
}

}  // namespace orv::report
