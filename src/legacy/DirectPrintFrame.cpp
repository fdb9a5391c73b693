/*
 * Provides what the direct-print reports share: fields that right-align amounts, a document's fee
 * lines and the totals of a copy, date and number texts, and the bound queries for documents and
 * CASH receipts. RunDirectPrint checks the period, picks the device, the paper and the copies, and
 * builds a DirectPrinter over either a recording picture (preview) or a device sink. It then wraps
 * that printer in a Frame and calls the spec's copy function once per copy. A layout calls
 * pageBreak, closingCheck and closingBreak on the Frame as pages fill. In a preview, Frame throws
 * WantedPageDone once the wanted page is complete, and RunDirectPrint catches it to keep that
 * page.
 */
#include "legacy/DirectPrintFrame.h"

#include <QDate>

#include "core/Format.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"
#include "reports/JournalData.h"

namespace orv::legacy {

using print::DirectPrinter;
using print::End;
using print::Tab;

// ---- Fields -------------------------------------------------------------

QFont DialogFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

QString InField(const QString& formatted, int width) {
    // A value as wide as the field or wider comes back untouched, so an overlong amount widens the
    // line rather than being cut; "12.50" in a field of 8 gets three blanks in front.
    return formatted.size() >= width ? formatted : formatted.rightJustified(width, QLatin1Char(' '));
}

QString AmountField(const std::optional<Money>& v, const QString& mask, int width) {
    // The blank field keeps the columns lined up when the amount is missing.
    return v ? InField(Format(*v, mask), width) : QString(width, QLatin1Char(' '));
}

QString CountField(double n) { return InField(Format(n, QStringLiteral("###,##0")), 7); }

std::optional<Money> MoneyOf(const Row& r, const QString& column) {
    const QVariant v = r.value(column);
    // A null column gives no value, which differs from a stored 0; DocumentFees uses this to tell
    // a missing fee line from a zero one.
    if (v.isNull()) return std::nullopt;
    return Money::fromColumn(v);
}

// ---- A document's fee lines and the totals of a copy ----------------------

DocumentFees DocumentFees::of(const Row& doc) {
    DocumentFees f;
    // Columns Charge1 to Charge10 fill fee[0] to fee[9]; the column names start at 1.
    for (int n = 0; n < 10; ++n) f.fee[size_t(n)] = MoneyOf(doc, QStringLiteral("Charge%1").arg(n + 1));
    f.paid = MoneyOf(doc, QStringLiteral("Paid"));
    return f;
}

Money DocumentFees::total() const {
    Money t;
    // at() gives 0 for a missing line, so the total adds up whatever lines hold values.
    for (int n = 0; n < 10; ++n) t += at(n);
    return t;
}

bool DocumentFees::anyMissing() const {
    for (const auto& v : fee)
        if (!v) return true;
    return false;
}

QString DocumentFees::mark() const {
    // Without every fee line and the paid amount there is nothing to compare, so no mark is given.
    if (anyMissing() || !paid) return {};
    // The mark shows only when the fees exceed the amount paid: fees of 10 with 4 paid leave 6,
    // which gives "Chg"; with 10 paid the result is "".
    return total() - *paid > Money() ? QStringLiteral("Chg") : QString();
}

// Lines of 5 and -5 add up to 0, so the document counts as other; a missing line never does.
bool DocumentFees::otherBySum() const { return fee[0] && fee[1] && *fee[0] + *fee[1] == Money(); }

// Lines of 0 and -3 make the document other; lines of 0 and 2 do not.
bool DocumentFees::otherByNeither() const { return fee[0] && fee[1] && *fee[0] <= Money() && *fee[1] <= Money(); }

// The Pages text goes through NumberOf, so only its leading number counts.
double PagesOf(const Row& doc) { return NumberOf(text(doc, QStringLiteral("Pages"))); }

void CopyTotals::add(const Row& doc, const DocumentFees& f, bool bySum) {
    ++docs;
    if (f.recorded()) ++recorded;
    // bySum picks the text layouts' rule or the drawn layouts' rule for other documents.
    if (bySum ? f.otherBySum() : f.otherByNeither()) ++other;
    // A document counts as charged only when paid is present and 0; a missing paid amount counts
    // as cash. Each document adds to exactly one side, while fee takes every document, so fee
    // equals charged plus cash line by line.
    std::array<Money, 10>& side = f.charged() ? charged : cash;
    for (int n = 0; n < 10; ++n) {
        fee[size_t(n)] += f.at(n);
        side[size_t(n)] += f.at(n);
    }
    pages += PagesOf(doc);
}

namespace {
Money sum(const std::array<Money, 10>& a) {
    Money t;
    for (Money m : a) t += m;
    return t;
}
}  // namespace

Money CopyTotals::feeTotal() const { return sum(fee); }
Money CopyTotals::chargedTotal() const { return sum(charged); }
Money CopyTotals::cashTotal() const { return sum(cash); }

// ---- Texts ----------------------------------------------------------------

QString DateText(const QVariant& v) {
    // A null value gives "", and a value that reads as no date is shown as its raw text.
    if (v.isNull()) return {};
    bool hasDate = false;
    const QDateTime dt = ReadDateTime(v, &hasDate);
    return hasDate ? ShortDate(dt.date()) : v.toString();
}

QString HourText(const QVariant& v) { return Format(v, QStringLiteral("hh:mm AM/PM")); }

QString DateTimeText(const QVariant& v) {
    if (v.isNull()) return {};
    bool hasDate = false, hasTime = false;
    const QDateTime dt = ReadDateTime(v, &hasDate, &hasTime);
    if (!hasDate) return v.toString();
    QString s = ShortDate(dt.date());
    // A midnight time is taken as no time, so a value holding only a date prints just the date.
    if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + TimeText(dt.time());
    return s;
}

QString PageNumberText(int n) { return Format(QVariant(n), QStringLiteral("###")); }

QString RangeText(const ReportParams& p) {
    QString range;
    if (!p.Text1.isEmpty()) range = p.Text1 + QStringLiteral(" - ") + p.Text2;
    // When a start number is given, the number range replaces the date range in the heading text.
    if (!p.NumberStart.isEmpty()) range = p.NumberStart + QStringLiteral(" - ") + p.NumberEnd;
    return range;
}

QStringList FeeCaptions(Database& db) {
    // The list starts as ten empty strings, so callers can index 0 to 9 and lines without a stored
    // row stay blank.
    QStringList captions(10);
    const Rows rows = db.select(QStringLiteral("SELECT DescLong FROM charges ORDER BY rowid LIMIT 10"));
    for (int i = 0; i < rows.size(); ++i) captions[i] = text(rows.at(i), QStringLiteral("DescLong"));
    return captions;
}

double NumberOf(const QString& t) { return Val(t); }

bool SameDay(const QVariant& a, const QVariant& b) {
    // A missing date on either side never starts a new day.
    if (a.isNull() || b.isNull()) return true;
    bool da = false, db = false;
    const QDateTime x = ReadDateTime(a, &da), y = ReadDateTime(b, &db);
    // If either value does not read as a date, their texts are compared instead.
    if (!da || !db) return a.toString() == b.toString();
    return x.date() == y.date();
}

QString TrimmedRight(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}

// ---- Queries ----------------------------------------------------------------

namespace {
// The day after the end date serves as an exclusive upper bound, so times on the end date itself
// are included.
QString dayAfter(const QString& iso) { return QDate::fromString(iso, Qt::ISODate).addDays(1).toString(Qt::ISODate); }
}  // namespace

Rows SelectDocuments(Database& db, const ReportParams& p, const Period& period) {
    QStringList where;
    Params params;
    if (period.byDate) {
        where << QStringLiteral("RecDate >= ?") << QStringLiteral("RecDate < ?");
        // The dates form a half-open range: from the start of the first day to the start of the
        // day after the end date.
        params << period.fromIso << dayAfter(period.toIso);
    } else {
        where << QStringLiteral("RNumber >= ?") << QStringLiteral("RNumber <= ?");
        // The recording numbers are bound as given and both ends are inclusive.
        params << p.NumberStart << p.NumberEnd;
    }
    if (!p.Department.isEmpty()) {
        where << QStringLiteral("Department = ? COLLATE NOCASE");
        params << p.Department;
    }
    // rowid breaks ties, so documents with equal numbers keep a stable order.
    return db.select(QStringLiteral("SELECT * FROM document WHERE ") + where.join(QStringLiteral(" AND ")) +
                         QStringLiteral(" ORDER BY RNumber, rowid"),
                     params);
}

Rows PeriodReceipts(Database& db, const ReportParams& p, const Period& period, bool byDate) {
    QString sql = QStringLiteral("SELECT * FROM receipt WHERE ReceiptDate >= ? AND ReceiptDate < ? AND RNumber = 'CASH'");
    Params params{period.fromIso, dayAfter(period.toIso)};
    if (!p.Department.isEmpty()) {
        sql += QStringLiteral(" AND Department = ? COLLATE NOCASE");
        params << p.Department;
    }
    // Ordering by CashCode first keeps each code's receipts together, which WalkReceipts needs to
    // find where a code's group ends.
    sql += byDate ? QStringLiteral(" ORDER BY CashCode, ReceiptDate, rowid") : QStringLiteral(" ORDER BY CashCode, rowid");
    return db.select(sql, params);
}

Money DayCash(Database& db, const QVariant& recDate, const QString& department) {
    bool hasDate = false;
    const QDateTime day = ReadDateTime(recDate, &hasDate);
    // With no usable date the result is a zero amount, and the database is not queried.
    if (recDate.isNull() || !hasDate) return {};   // no date: no receipts of its day
    const QString iso = day.date().toString(Qt::ISODate);
    QString sql = QStringLiteral("SELECT Amount FROM receipt WHERE ReceiptDate >= ? AND ReceiptDate < ? AND RNumber = 'CASH'");
    Params params{iso, dayAfter(iso)};
    if (!department.isEmpty()) {
        sql += QStringLiteral(" AND Department = ? COLLATE NOCASE");
        params << department;
    }
    Money cash;
    for (const Row& r : db.select(sql, params)) cash += Money::fromColumn(r.value(0));
    return cash;
}

Money WalkReceipts(const Rows& rows, const std::function<void(const Row&)>& receipt,
                   const std::function<void(const QVariant& code, Money subtotal)>& subtotal,
                   const std::function<void()>& after) {
    // Null codes match only each other, so consecutive receipts without a code form one group.
    auto sameCode = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        return a.toString() == b.toString();
    };
    Money total, sub;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows.at(i);
        receipt(r);
        const Money amount = Money::fromColumn(r.value(QStringLiteral("Amount")));
        total += amount;
        sub += amount;
        const QVariant code = r.value(QStringLiteral("CashCode"));
        // A group ends at the last row or when the next row's code differs. For codes A, A, B,
        // subtotal(A) follows row 2 and subtotal(B) follows row 3, and sub is reset to 0 after
        // each.
        if (i + 1 == rows.size() || !sameCode(rows.at(i + 1).value(QStringLiteral("CashCode")), code)) {
            subtotal(code, sub);
            sub = Money();
        }
        // after runs once per receipt, following that receipt's subtotal when it closes a group.
        if (after) after();
    }
    return total;
}

// ---- The run ------------------------------------------------------------------

Frame::Frame(DirectPrinter& o, const DirectPrintInput& i, Period per, bool pv, HeadingKind kind)
    : out(o),
      in(i),
      p(i.block),
      period(std::move(per)),
      preview(pv),
      dot(i.optDot),
      // A wanted page that is no page number means the first.
      wanted(std::max(1, int(NumberOf(i.pgPreview)))),
      kind_(kind) {}

// The preview limit is used for both printer types; otherwise the printer type chooses.
double Frame::limit(double laserPrinter, double previewLimit, double dotPrinter) const {
    if (preview) return previewLimit;
    return dot ? dotPrinter : laserPrinter;
}

void Frame::turn() {
    if (preview) {
        // A break on the wanted page means that page is finished. For wanted 3, pages 1 and 2 are
        // cleared in turn, and the break that ends page 3 throws and stops the run.
        if (vPage == wanted) throw WantedPageDone{};
        if (vPage < wanted) out.killDoc();   // the picture cleared, drawing from its top
        ++vPage;
    } else {
        // Only a real print starts a new page on the device; a preview reuses one picture.
        out.newPage();
    }
    // The heading is drawn after every turn, on the picture and on paper alike.
    if (heading) heading();
}

void Frame::pageBreak() {
    // A text layout's preview does not turn after the last document; it redraws the heading and
    // keeps drawing lower on the same picture.
    if (preview && !documentsLeft && kind_ == HeadingKind::AtPosition) {
        // After the documents a text layout goes on below on the same picture.
        if (heading) heading();
        return;
    }
    turn();
}

// Unlike pageBreak, this always turns, so the wanted-page stop and the clearing also apply inside
// the closing sections.
void Frame::closingBreak() { turn(); }

void Frame::closingCheck(double limit) {
    constexpr double kPictureFoot = 12500 - 400;   // the last line that shows whole in the picture
    // The limit is raised to the picture foot so a text layout's closing continues below the
    // documents; a limit of 9000 becomes 12100.
    if (preview && kind_ == HeadingKind::AtPosition) limit = std::max(limit, kPictureFoot);
    if (past(limit)) closingBreak();
}

void Frame::copyFont(const QString& face) {
    out.setFontSize(8);
    out.setFontName(face);
    out.setFontSize(8);
}

// A preview counts pages itself in vPage and uses that number instead of the printer's page.
QString Frame::pageNumber() const { return PageNumberText(preview ? vPage : out.page()); }
QString Frame::today() const { return ShortDate(in.now.date()); }
QString Frame::timeOfDay() const { return TimeText(in.now.time()); }

void Frame::at(double x, const QString& t) {
    out.setCurrentX(x);
    // End::Stay keeps the print position on the same line.
    out.print({t}, End::Stay);
}

// The width is measured in the dialog font rather than the printer font, to match how the drawn
// layouts right-align amounts.
void Frame::rightTo(double end, const QString& t) { at(end - out.textWidth(t, DialogFont()), t); }

void Frame::atWithinPage(double x, const QString& t) {
    const double room = out.pageWidth() - x;
    if (out.textWidth(t) <= room) {
        at(x, t);
        return;
    }
    const double size = out.font().pointSizeF();
    QFont smaller = out.font();
    double fitted = size;
    do {
        // The size drops in steps of 0.25 points and stops at 5 even if the text still overflows;
        // an 8-point text tries 7.75, then 7.5, and so on.
        fitted -= 0.25;
        smaller.setPointSizeF(fitted);
    } while (fitted > 5 && out.textWidth(t, smaller) > room);
    out.setFontSize(fitted);
    at(x, t);
    // The original size is put back so that later text is not affected.
    out.setFontSize(size);
}

void Frame::rule(double x1, double x2, int width) {
    const double y = out.currentY();
    out.setDrawWidth(width);
    out.line(x1, y, x2, y);
}

void AddText(QList<print::Item>& line, int column, const QString& t) {
    line << Tab{column} << t;
}

void AddAmount(QList<print::Item>& line, int column, const QString& field, int width) {
    // An overflowing field moves its tab left by the overflow, so the field still ends where a
    // field of the given width would. Column 40, width 10 and a 12-character field give tab 38;
    // the tab never goes below 1.
    const int wider = int(field.size()) - width;
    line << Tab{std::max(1, column - std::max(0, wider))} << field;
}

// ---- Running a report -----------------------------------------------------------

namespace {

class ReportDeviceSink : public print::JobSink {
public:
    ReportDeviceSink(const DirectPrintServices& s, QString device) : s_(s), device_(std::move(device)) {}
    report::Result send(const report::PageList& job) override {
        // Without a send service the job fails with a message instead of being dropped.
        if (!s_.send) return report::Result::failure(QStringLiteral("No printer output."));
        return s_.send(job, device_);
    }

private:
    const DirectPrintServices& s_;
    QString device_;
};

// The refusal carries the message and the box that should take the focus.
DirectPrintRun refused(DirectPrintRun::Outcome o, const QString& message, DirectPrintRun::Box box) {
    DirectPrintRun r;
    r.outcome = o;
    r.message = message;
    r.focus = box;
    return r;
}

}  // namespace

DirectPrintRun RunDirectPrint(Database& db, const DirectPrintInput& in, const DirectPrintServices& s,
                              const ReportSpec& spec) {
    using O = DirectPrintRun::Outcome;
    using B = DirectPrintRun::Box;
    const ReportParams& p = in.block;
    // The period: a start and an end, dates or numbers of one kind; a date
    // box must hold a date. The dates decide when both kinds are given.
    if ((p.Text1.isEmpty() && p.NumberStart.isEmpty()) || (p.Text2.isEmpty() && p.NumberEnd.isEmpty()))
        return refused(O::NoRange, kRangeMessage, B::Text1);
    Period period;
    // An empty result from IsoDate marks a date that could not be read; the checks below refuse
    // it.
    period.fromIso = p.Text1.isEmpty() ? QString() : IsoDate(p.Text1);
    period.toIso = p.Text2.isEmpty() ? QString() : IsoDate(p.Text2);
    const QString validDate = QStringLiteral("Please Enter a Valid Date");
    if (!p.Text1.isEmpty() && period.fromIso.isEmpty()) return refused(O::BadDate, validDate, B::Text1);
    if (!p.Text2.isEmpty() && period.toIso.isEmpty()) return refused(O::BadDate, validDate, B::Text2);
    // Selection is by date whenever a start date is given, even when numbers are given too.
    period.byDate = !p.Text1.isEmpty();
    // The end must be of the same kind as the start; a start date with only an end number is
    // refused.
    if (period.byDate ? p.Text2.isEmpty() : p.NumberEnd.isEmpty()) return refused(O::NoRange, kRangeMessage, B::Text1);

    DirectPrintRun r;
    const bool preview = in.chkPreView;
    if (preview) {
        r.previewShown = true;   // shown, labelled and cleared before the printer is looked for
        r.previewLabel = spec.label;
    }

    // The printer: the print dialog's, or the PRINTERFEE option's (also for
    // a preview), or the current one. It serves this job only.
    int copies = 1;
    // The current printer is used unless the dialog or the PRINTERFEE option names another.
    r.device = s.currentPrinter;
    if (in.ShowPrt) {
        // A missing dialog service counts the same as Cancel.
        const std::optional<QString> chosen = s.dialog ? s.dialog(&copies) : std::nullopt;
        if (!chosen) {
            r.outcome = O::Cancelled;
            return r;
        }
        r.device = *chosen;
    } else {
        Row option;
        try {
            option = OptionRow(db, QStringLiteral("PRINTERFEE"));
        } catch (const DbError& e) {
            r.outcome = O::Failed;
            r.message = e.description();
            return r;
        }
        // An absent option or a null OptVal keeps the current printer.
        if (!option.isEmpty() && !option.value(QStringLiteral("OptVal")).isNull()) {
            const QString name = option.value(QStringLiteral("OptVal")).toString();
            if (!s.installedPrinters.contains(name)) {   // exactly: case and blanks count
                r.outcome = O::PrinterMissing;
                r.message = report::printerNotFoundText(name);
                return r;
            }
            r.device = name;
        }
    }
    if (preview) copies = 1;   // a preview shows one copy

    report::TwipMetrics metrics;
    print::RecordingTarget picture;
    ReportDeviceSink sink(s, r.device);
    // A preview records its pages in the picture; a print sends them through the sink to the
    // chosen device.
    DirectPrinter out(preview ? static_cast<print::JobSink&>(picture) : sink, metrics);
    if (preview) {
        out.setPaper(20145, 12500);   // the preview's page picture
    } else if (in.optDot) {
        out.setPaper(20160, 15840);
        out.setPaperSize(QPageSize::FanFoldUS);
        out.setOrientation(QPageLayout::Portrait);
    } else {
        out.setPaper(12240, 20160);
        // Legal paper is used when the spec always wants it, the Legal option is set, or the spec
        // ties it to "Expanded Rpt" and that box is ticked.
        const bool legal = spec.legalAlways || in.optLegal || (spec.legalWhenExpanded && in.chkExpand1);
        out.setPaperSize(legal ? QPageSize::Legal : QPageSize::Letter);
        out.setOrientation(QPageLayout::Landscape);
    }

    Frame f(out, in, period, preview, spec.heading);
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            // A heading drawn at fixed heights starts its copy on a page of its own.
            if (copy > 1 && spec.heading == HeadingKind::FixedHeights) out.newPage();
            // Each copy restarts the page counter and the documents flag, so the preview's page
            // choice and the heading rules apply per copy.
            f.vPage = 1;
            f.documentsLeft = false;
            spec.copy(f, db);
        }
    } catch (const WantedPageDone&) {
        // The picture holds the wanted page.
    } catch (const DbError& e) {
        // The half-built job is discarded, so nothing is sent after a database error.
        out.killDoc();
        r.outcome = O::Failed;
        r.message = e.description();
        return r;
    }
    if (preview) {
        out.endDoc();
        // value(0) gives an empty page list when the picture recorded no job, which stands for a
        // cleared picture.
        r.previewPage = picture.jobs.value(0);
        r.previewPageNo = f.vPage;
        r.outcome = O::Previewed;
        return r;
    }
    // Ending the document hands the job to the sink, and the sink's result decides whether the run
    // counts as printed.
    const report::Result sent = out.endDoc();
    if (!sent.ok) {
        r.outcome = O::Failed;
        r.message = sent.error;
        return r;
    }
    r.outcome = O::Printed;
    return r;
}

}  // namespace orv::legacy
