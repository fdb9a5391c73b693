/*
 * Reads report pages the way a reader would, records report output calls instead of printing, and
 * wraps the poppler and CUPS command-line tools and a document builder. The page helpers look only
 * at text items. The CUPS helpers poll against 30-second deadlines because the queue works in
 * another process. DocBuilder only collects values in its setters; every row is inserted in
 * write().
 */
#include "ReportKit.h"

#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>
#include <algorithm>

namespace orv::test {

using report::Item;

QStringList pageLines(const report::Page& page) {
    QList<const Item*> texts;
    for (const Item& it : page.items)
        if (it.kind == Item::Kind::Text) texts << &it;
    // A stable sort keeps items with equal tops in page order before they are grouped into lines.
    std::stable_sort(texts.begin(), texts.end(), [](const Item* a, const Item* b) { return a->rect.top() < b->rect.top(); });
    QList<QList<const Item*>> lines;
    for (const Item* it : texts) {
        // An item joins the current line when its top is at most 20 below that line's first item,
        // not the previous item: tops 0, 15 and 30 give the lines {0, 15} and {30}.
        if (!lines.isEmpty() && it->rect.top() - lines.last().first()->rect.top() <= 20) lines.last() << it;
        else lines << QList<const Item*>{it};
    }
    QStringList out;
    for (auto& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
        QStringList words;
        for (const Item* it : line)
            if (!it->text.isEmpty()) words << it->text;
        out << words.join(QLatin1Char(' '));
    }
    return out;
}

QStringList allLines(const report::PageList& pages) {
    QStringList out;
    for (const report::Page& p : pages.pages()) out << pageLines(p);
    return out;
}

QStringList items(const report::Page& page, const QString& source) {
    QStringList out;
    for (const Item& it : page.items)
        if (it.kind == Item::Kind::Text && it.source == source) out << it.text;
    return out;
}

std::optional<QRectF> find(const report::Page& page, const QString& text) {
    for (const Item& it : page.items)
        if (it.kind == Item::Kind::Text && it.text.contains(text)) return it.rect;
    return std::nullopt;
}

QRectF inkRect(const report::Item& it) {
    // One metrics object, built on the first call, serves every later call.
    static report::TwipMetrics metrics;
    // Non-text items and texts of blanks give an empty rect, which overprints skips.
    if (it.kind != Item::Kind::Text || it.text.trimmed().isEmpty()) return {};
    const QStringList lines = it.text.split(QLatin1Char('\n'));
    double w = 0;
    for (const QString& l : lines) w = std::max(w, metrics.width(l, it.font));
    // The width is that of the widest line and the height is the line count times one line's
    // height, so a two-line text is twice as tall as a one-line one.
    const double h = lines.size() * metrics.lineHeight(it.font);
    double left = it.rect.left();
    // For a rect from 100 to 1100 and ink 400 wide, right alignment starts the ink at 700 and
    // centring starts it at 400; otherwise it starts at 100.
    if (it.align & Qt::AlignRight) left = it.rect.right() - w;
    else if (it.align & Qt::AlignHCenter) left = it.rect.center().x() - w / 2;
    return QRectF(left, it.rect.top(), w, h);
}

QStringList overprints(const report::Page& page) {
    QStringList out;
    QList<std::pair<const Item*, QRectF>> ink;
    for (const Item& it : page.items)
        if (const QRectF r = inkRect(it); !r.isEmpty()) ink.append({&it, r});
    // Each pair is compared once, j after i, so each overlap is reported once, with the earlier
    // item first.
    for (int i = 0; i < ink.size(); ++i)
        for (int j = i + 1; j < ink.size(); ++j)
            if (ink[i].second.intersects(ink[j].second))
                out << QStringLiteral("%1 \"%2\" / %3 \"%4\"")
                           .arg(ink[i].first->source, ink[i].first->text, ink[j].first->source, ink[j].first->text);
    return out;
}

QStringList lastItemOfEachPage(const report::PageList& pages, const QString& source) {
    QStringList out;
    for (const report::Page& p : pages.pages()) {
        const QStringList t = items(p, source);
        // A page without that source still gives an entry, an empty string, so the result has one
        // entry per page.
        out << (t.isEmpty() ? QString() : t.last());
    }
    return out;
}

report::Result RecordingOutput::print(const report::PageList& pages, const report::PrintTarget& target) {
    // Only records the call; nothing is printed, and a default-constructed Result is returned.
    calls << Call{Call::Kind::Print, pages, target, {}, {}, {}};
    return {};
}

report::Result RecordingOutput::printWithDialog(const report::PageList& pages, QWidget*) {
    calls << Call{Call::Kind::Dialog, pages, report::PrintTarget::dialog(), {}, {}, {}};
    return {};
}

void RecordingOutput::preview(const report::PageList& pages, const QString& key, const QString& title, QWidget*) {
    calls << Call{Call::Kind::Preview, pages, {}, key, title, {}};
}

report::Result RecordingOutput::exportPdf(const report::PageList& pages, const QString& path) {
    // The path is kept both in the target and in the call's own path field.
    calls << Call{Call::Kind::Pdf, pages, report::PrintTarget::pdf(path), {}, {}, path};
    return {};
}

QString toolOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The wait lasts at most 30 seconds; whatever standard output is there by then is returned.
    // Standard error is not read.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString CupsQueueMissing(const QString& queue) {
    // The scheduler is checked before the queue, so when no cupsd runs that is the reason given.
    if (!toolOutput(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QLatin1String("is running")))
        return QStringLiteral("no cupsd runs on this machine (scripts/test starts one as root)");
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        return QStringLiteral("CUPS has no queue %1 (scripts/test adds the cups-pdf queues)").arg(queue);
    return {};
}

namespace {

// cups-pdf writes its file in place while the job is converted: a file is
// whole once its end carries the PDF's end-of-file mark.
bool writtenWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Only the last 1024 bytes are read; a file shorter than that is read from its start.
    f.seek(std::max<qint64>(0, f.size() - 1024));
    return f.readAll().contains("%%EOF");
}

}  // namespace

QStringList WaitForCupsPdfs(const QString& prefix, const QDateTime& since, int count) {
    const QDir out(QDir::homePath() + QStringLiteral("/PDF"));
    QDeadlineTimer deadline(30000);
    QStringList files;
    // The list is rebuilt on each pass, so a file still being written is left out until its end
    // mark appears.
    while (!deadline.hasExpired()) {
        files.clear();
        // Newest first by modification time; empty files and files older than since are skipped.
        for (const QFileInfo& f : out.entryInfoList({prefix + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
            if (f.size() > 0 && f.lastModified() >= since && writtenWhole(f.absoluteFilePath()))
                files << f.absoluteFilePath();
        // Once count is reached, all matching files are returned, possibly more than count; on
        // timeout the files found so far are returned, fewer than count.
        if (files.size() >= count) break;
        QThread::msleep(100);   // the queue works in its own process
    }
    return files;
}

namespace {

int highestJob(const QString& queue, const QString& which) {
    // Matches lines that start with the escaped queue name, a hyphen, a number and whitespace: for
    // queue PDF the line "PDF-17 clerk ..." gives 17.
    const QRegularExpression id(QStringLiteral("^%1-([0-9]+)\\s").arg(QRegularExpression::escape(queue)),
                                QRegularExpression::MultilineOption);
    int highest = 0;
    const QString listing = toolOutput(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), queue});
    // Keeps the largest number seen; an empty listing leaves 0.
    for (auto it = id.globalMatch(listing); it.hasNext();) highest = std::max(highest, it.next().captured(1).toInt());
    return highest;
}

}  // namespace

int LatestCupsJob(const QString& queue) { return highestJob(queue, QStringLiteral("all")); }

bool WaitForCompletedCupsJob(const QString& queue, int after) {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // Only the completed list is asked, so a job above after that is still queued does not
        // count.
        if (highestJob(queue, QStringLiteral("completed")) > after) return true;
        QThread::msleep(200);   // the queue works in its own process
    }
    return false;
}

QString pdfText(const QString& path, bool layout) {
    QStringList args;
    // -layout keeps the text in its columns; the trailing "-" sends the text to standard output.
    if (layout) args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    return toolOutput(QStringLiteral("pdftotext"), args);
}

QString pdfInfo(const QString& path) {
    return toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("99"), path});
}

QList<PdfWord> pdfWords(const QString& path) {
    const QString html = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<PdfWord> out;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        // Pages count from 1: the counter rises at each page tag before that page's words are
        // read.
        if (line.contains(QLatin1String("<page "))) ++page;
        const auto m = word.match(line);
        // At most one word is taken per output line; its text is kept as it stands between the
        // tags, with no entities decoded, and xMax and yMax are ignored.
        if (m.hasMatch()) out << PdfWord{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble(), page};
    }
    return out;
}

DocBuilder::DocBuilder(Database& db, QString number) : db_(db), number_(std::move(number)) {}

// Setting the same column again replaces the earlier value.
DocBuilder& DocBuilder::set(const QString& column, const QVariant& value) {
    doc_[column] = value;
    return *this;
}
DocBuilder& DocBuilder::grantor(const QString& name) {
    grantors_ << name;
    return *this;
}
DocBuilder& DocBuilder::grantee(const QString& name) {
    grantees_ << name;
    return *this;
}
DocBuilder& DocBuilder::relatesTo(const QString& number, const QString& book, const QString& page) {
    relates_ << QStringList{number, book, page};
    return *this;
}
DocBuilder& DocBuilder::location(const QVariantMap& columns) {
    locations_ << columns;
    return *this;
}
DocBuilder& DocBuilder::image(const QString& file) {
    images_ << file;
    return *this;
}

namespace {
void insert(Database& db, const QString& table, const QVariantMap& row) {
    QStringList cols, marks;
    QVariantList params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        cols << QLatin1Char('"') + it.key() + QLatin1Char('"');   // quoted: "Group" is a keyword
        marks << QStringLiteral("?");
        params << it.value();
    }
    // Column names come from the map's keys and go into the SQL text, while values are bound as
    // parameters; a QVariantMap iterates by key, so columns appear in key order.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')), params);
}
}  // namespace

void DocBuilder::write() {
    QVariantMap d = doc_;
    // The number is set after the copy, so an RNumber given through set is replaced.
    d[QStringLiteral("RNumber")] = number_;
    insert(db_, QStringLiteral("document"), d);
    // Grantors and grantees get Sort values from 1 in the order they were added.
    for (int i = 0; i < grantors_.size(); ++i)
        insert(db_, QStringLiteral("grantor"), {{"RNumber", number_}, {"Name", grantors_[i]}, {"Sort", i + 1}});
    for (int i = 0; i < grantees_.size(); ++i)
        insert(db_, QStringLiteral("grantee"), {{"RNumber", number_}, {"Name", grantees_[i]}, {"Sort", i + 1}});
    for (const QStringList& r : relates_)
        insert(db_, QStringLiteral("relateto"),
               {{"RNumber", number_}, {"RelateToNumber", r[0]}, {"RelateToBook", r[1]}, {"RelateToPage", r[2]}});
    for (int i = 0; i < locations_.size(); ++i) {
        QVariantMap l = locations_[i];
        l[QStringLiteral("RNumber")] = number_;
        // A Sort given in the columns is kept; otherwise the position counted from 1 is used, so a
        // third location without Sort gets 3.
        if (!l.contains(QStringLiteral("Sort"))) l[QStringLiteral("Sort")] = i + 1;
        insert(db_, QStringLiteral("location"), l);
    }
    for (const QString& f : images_)
        insert(db_, QStringLiteral("image"), {{"RNumber", number_}, {"Image", f}});
}

RecordingOutput* SetUpJournalRun(RunContext& ctx, Database& db, const QStringList& feeCaptions) {
    ctx.sCountyName = QStringLiteral("Marlow County");
    auto out = std::make_unique<RecordingOutput>();
    // The context takes ownership of the output; the returned pointer stays valid only while the
    // context keeps it.
    RecordingOutput* recording = out.get();
    ctx.reportOutput = std::move(out);
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    // The fee schedule is emptied first, so only the given captions remain, inserted in the given
    // order.
    db.exec(QStringLiteral("DELETE FROM charges"));
    for (const QString& d : feeCaptions) db.exec(QStringLiteral("INSERT INTO charges (DescLong) VALUES (?)"), {d});
    return recording;
}

}  // namespace orv::test
