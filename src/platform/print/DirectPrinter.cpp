/*
 * Collects a direct printout as pages of report items in twips and hands each finished job to a
 * job sink. Text, lines, boxes and images go through draw(), which opens the current page lazily
 * (ensurePage) with the paper in force at that moment and marks the job as started. printText
 * moves the print position along the line and opens a new page when a line would pass the bottom.
 * newPage files the current page in done_, and endDoc sends done_ plus any open page before
 * killDoc clears the job. OutputSink rewrites a file target with every page sent to it so far, and
 * printedNumber formats numbers as print writes them.
 */
#include "DirectPrinter.h"

#include <cmath>

#include "platform/report/TwipMetrics.h"

namespace orv::print {

using PageItem = report::Item;

namespace {
// Draw widths are given in device dots and multiplied by this factor (1440 / 600), so the default
// width of 1 dot becomes a 2.4-twip pen.
constexpr double kTwipsPerDot = 2.4;   // a nominal 600-dpi device
// A print zone is 14 columns wide: with a column width of 100 twips, the zone boundaries fall at
// 1400, 2800 and so on.
constexpr int kZoneColumns = 14;
}  // namespace

report::Result OutputSink::send(const report::PageList& job) {
    // A printer target receives just this job. A file target keeps every page sent to it, so after
    // a 3-page job a 2-page job writes the file again with all 5 pages.
    if (!target_.isFile()) return output_.print(job, target_);
    sent_.append(job);
    return output_.print(sent_, target_);
}

void OutputSink::setTarget(report::PrintTarget target) {
    target_ = std::move(target);
    // Forgetting the kept pages makes the next file start empty instead of repeating the previous
    // file's pages.
    sent_ = {};
}

QString printedNumber(double v) {
    QString t;
    // Whole numbers below 1e15 print as plain digits (7 gives "7"). Larger ones, fractions, NaN
    // and infinities take the 'g' form, so 1e15 gives "1e+15".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        t = QString::number(qint64(std::fabs(v)));
    } else {
        // Fifteen significant digits; 0.5 comes out as "0.5", and the leading zero is then dropped
        // to give ".5".
        t = QString::number(std::fabs(v), 'g', 15);
        if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    }
    // The sign is tested on v itself, so -0.0 is not below zero and prints as " 0 ".
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + t + QLatin1Char(' ');
}

// The font is the only setting a new printer starts with besides the field defaults; killDoc
// leaves it untouched.
DirectPrinter::DirectPrinter(JobSink& sink, report::TwipMetrics& metrics)
    : sink_(sink), m_(metrics), font_(QStringLiteral("Arial"), 10) {}

void DirectPrinter::setFontName(const QString& name) { font_.setFamily(name); }
void DirectPrinter::setFontSize(double points) { font_.setPointSizeF(points); }
void DirectPrinter::setFontBold(bool bold) { font_.setBold(bold); }

double DirectPrinter::textWidth(const QString& s) const { return m_.width(s, font_); }
double DirectPrinter::textWidth(const QString& s, const QFont& font) const { return m_.width(s, font); }
// The string is ignored: every text counts as one line of the current font.
double DirectPrinter::textHeight(const QString&) const { return m_.lineHeight(font_); }
double DirectPrinter::columnWidth() const { return m_.averageCharWidth(font_); }

QPageLayout DirectPrinter::layout() const { return report::pageLayout(paper_, orientation_); }

// The layout's full rect in points times 20 gives twips: Letter portrait is 612 points wide, which
// gives 12240.
int DirectPrinter::pageWidth() const { return qRound(layout().fullRect(QPageLayout::Point).width() * 20); }
int DirectPrinter::pageHeight() const { return qRound(layout().fullRect(QPageLayout::Point).height() * 20); }

// A page that already holds items keeps its layout; the new paper then reaches the next page
// through ensurePage, which reads layout() when it opens one.
void DirectPrinter::applyPaper() {
    // A page with nothing on it yet takes the paper set last.
    if (pageOpen_ && page_.items.isEmpty()) page_.layout = layout();
}

void DirectPrinter::setPaper(int w, int h) {
    paper_ = report::paperTwips(w, h);
    // The width and height in twips describe the paper as it is to lie, so orientation goes back
    // to portrait; a landscape setting left over from before would otherwise swap them.
    orientation_ = QPageLayout::Portrait;
    applyPaper();
}

void DirectPrinter::setPaperSize(QPageSize::PageSizeId id) {
    paper_ = QPageSize(id);
    applyPaper();
}

void DirectPrinter::setOrientation(QPageLayout::Orientation o) {
    orientation_ = o;
    applyPaper();
}

void DirectPrinter::ensurePage() {
    if (pageOpen_) return;
    // Pages of a direct printout are flagged as counting from the printable area.
    page_ = report::Page{layout(), {}, true};
    pageOpen_ = true;
}

void DirectPrinter::newPage() {
    // Opening a page first means that newPage with nothing open still files a page, so a printout
    // can produce blank pages. Setting drawn_ makes a page break count as output for endDoc.
    ensurePage();
    done_ << page_;
    drawn_ = true;
    pageOpen_ = false;
    ensurePage();
    x_ = y_ = 0;
    ++pageNo_;
}

void DirectPrinter::lineEnd() {
    x_ = 0;
    y_ += textHeight();
}

void DirectPrinter::printText(const QString& s) {
    ensurePage();
    const double h = textHeight();
    // The page is broken only when the line would pass the bottom and the position is below the
    // top. A line taller than the page, printed at the top, therefore prints in place instead of
    // opening new pages without end. The horizontal position carries over the break.
    if (y_ + h > pageHeight() && y_ > 0) {
        const double x = x_;
        newPage();
        x_ = x;
    }
    PageItem it;
    it.kind = PageItem::Kind::Text;
    const double w = textWidth(s);
    // The width is kept at least 1 twip so that an empty string still gets a non-empty rect.
    it.rect = QRectF(x_, y_, std::max(w, 1.0), h);
    it.text = s;
    it.font = font_;
    it.align = Qt::AlignLeft | Qt::AlignTop;
    // Drawn where it stands, as a printer's TextOut draws it: whole, on one
    // line, whatever the device makes of the width measured here.
    it.lines = PageItem::Lines::Placed;
    draw(it);
    // The next text continues at the end of this one's measured width.
    x_ += w;
}

void DirectPrinter::print(std::initializer_list<Item> items, End end) { print(QList<Item>(items), end); }

void DirectPrinter::print(const QList<Item>& items, End end) {
    // The column width is measured once, with the font current at the start of the call.
    const double w = columnWidth();
    for (const Item& item : items) {
        if (const auto* s = std::get_if<QString>(&item)) {
            printText(*s);
        } else if (const auto* d = std::get_if<double>(&item)) {
            printText(printedNumber(*d));
        } else if (const auto* t = std::get_if<Tab>(&item)) {
            // A tab without a column moves to the next zone boundary, always ahead of the current
            // position. With zone = 1400, x = 0 goes to 1400, and x = 1400 goes to 2800. The 1e-9
            // makes a position that sits on a boundary, but comes out a hair below it in floating
            // point, still count as being on it.
            if (t->column <= 0) {
                const double zone = kZoneColumns * w;
                x_ = (std::floor(x_ / zone + 1e-9) + 1) * zone;
                continue;
            }
            // Columns count from 1: with w = 100, Tab(5) goes to x = 400. If the position is
            // already more than half a twip past that (say 600), the line ends first and the text
            // continues at 400 on the next line. This line end does not check the page bottom.
            const double target = (t->column - 1) * w;
            if (x_ > target + 0.5) lineEnd();
            x_ = target;
        } else if (const auto* sp = std::get_if<Spc>(&item)) {
            // Each blank is one space of the current font.
            x_ += sp->count * textWidth(QStringLiteral(" "));
        } else if (std::holds_alternative<Zone>(item)) {
            const double zone = kZoneColumns * w;
            x_ = (std::floor(x_ / zone + 1e-9) + 1) * zone;
        }
    }
    // With End::Stay the position stays after the last item, so the next print continues on the
    // same line.
    if (end == End::LineEnd) lineEnd();
}

void DirectPrinter::draw(report::Item item) {
    ensurePage();
    // Every item of a direct printout is tagged "print" and marks the job as started.
    item.source = QStringLiteral("print");
    page_.items << item;
    drawn_ = true;
}

void DirectPrinter::line(double x1, double y1, double x2, double y2) {
    PageItem it;
    it.kind = PageItem::Kind::Line;
    // The rect is deliberately not normalized: topLeft and bottomRight are the line's two ends.
    // The print position then moves to the second end.
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    it.lineWidth = drawWidth_ * kTwipsPerDot;
    it.dashed = dashed_;
    draw(it);
    x_ = x2;
    y_ = y2;
}

void DirectPrinter::box(double x1, double y1, double x2, double y2, bool filled) {
    PageItem it;
    it.kind = PageItem::Kind::Rect;
    // The rect is normalized so the corners may come in any order, but the print position still
    // moves to (x2, y2) as given.
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    it.lineWidth = drawWidth_ * kTwipsPerDot;
    it.filled = filled;
    draw(it);
    x_ = x2;
    y_ = y2;
}

// Drawing an image leaves the print position where it was.
void DirectPrinter::drawImage(const QRectF& twips, const QImage& image) {
    PageItem it;
    it.kind = PageItem::Kind::Image;
    it.rect = twips;
    it.image = image;
    draw(it);
}

report::Result DirectPrinter::endDoc() {
    report::Result r;
    // A job in which nothing was drawn and no page break was made sends nothing and returns an
    // empty Result.
    if (drawn_) {
        if (pageOpen_) done_ << page_;
        report::PageList job;
        for (const report::Page& p : done_) job.append(p);
        r = sink_.send(job);
    }
    // The job is cleared whatever the sink returned, so a send that fails also discards the job.
    killDoc();
    return r;
}

// Only the job's state is reset; font, paper, orientation, draw width, dashing and the sink stay
// for the next job.
void DirectPrinter::killDoc() {
    done_.clear();
    page_ = {};
    pageOpen_ = false;
    drawn_ = false;
    pageNo_ = 1;
    x_ = y_ = 0;
}

}  // namespace orv::print
