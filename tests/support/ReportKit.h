#pragma once
// Reading printouts in tests: the lines of a page, the texts a control
// printed, where a text stands; a printer output that records what it was
// asked to print, preview or export; the PDF tools' views of a file; and a
// small builder of documents on a test run's database.
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "platform/Database.h"
#include "platform/report/Page.h"
#include "platform/report/ReportOutput.h"

namespace orv {
struct RunContext;
}

namespace orv::test {

// Text items grouped into lines by their top (within 20 twips), left to
// right, non-empty texts joined with blanks; lines from top to bottom.
QStringList pageLines(const report::Page& page);
QStringList allLines(const report::PageList& pages);
// The texts a control (or "print") put on a page, in order.
QStringList items(const report::Page& page, const QString& source);
// The rect of the first text item that holds the text.
std::optional<QRectF> find(const report::Page& page, const QString& text);
QStringList lastItemOfEachPage(const report::PageList& pages, const QString& source);

// Where a text item's letters stand: its lines, as wide as the widest, set
// by its alignment in its rect from its top. Empty for a text of blanks.
QRectF inkRect(const report::Item& text);
// Pairs of text items on a page whose letters overlap, as "a / b" with the
// sources and texts; none on a page that prints cleanly.
QStringList overprints(const report::Page& page);

// Keeps every page list it is asked to print, preview or export.
class RecordingOutput : public report::ReportOutput {
public:
    struct Call {
        enum class Kind { Print, Dialog, Preview, Pdf } kind;
        report::PageList pages;
        report::PrintTarget target;
        QString key, title, path;
    };
    report::Result print(const report::PageList& pages, const report::PrintTarget& target) override;
    report::Result printWithDialog(const report::PageList& pages, QWidget* parent = nullptr) override;
    void preview(const report::PageList& pages, const QString& key, const QString& title,
                 QWidget* owner = nullptr) override;
    report::Result exportPdf(const report::PageList& pages, const QString& path) override;
    QList<Call> calls;
};

// A journal test's run: the county "Marlow County", a recording output in
// place of the run's, the report printer "FEE" and a fee schedule of the
// given long descriptions. Returns the recording output.
RecordingOutput* SetUpJournalRun(RunContext& ctx, Database& db, const QStringList& feeCaptions);

// A command's standard output (the PDF tools, lpstat).
QString toolOutput(const QString& program, const QStringList& args);
// The PDF tools (poppler-utils) on a file.
QString pdfText(const QString& path, bool layout = true);   // pages split by form feeds
QString pdfInfo(const QString& path);                        // pdfinfo -f 1 -l 99
// Why a test cannot print on the CUPS queue `queue` here, or "" when it can
// (scripts/test starts a cupsd and adds the cups-pdf queues).
QString CupsQueueMissing(const QString& queue);
// cups-pdf's files of a job title (their names start with `prefix`) written
// since `since`, newest first, once `count` of them are there (30 s at most).
QStringList WaitForCupsPdfs(const QString& prefix, const QDateTime& since, int count);
// The highest job number the CUPS queue `queue` has taken (0: none). The
// scheduler forgets its oldest finished jobs once its history is full, so
// tests compare job numbers, never counts of listed jobs.
int LatestCupsJob(const QString& queue);
// Waits (30 s at most) until a job of `queue` numbered above `after` has
// completed; true when one has.
bool WaitForCompletedCupsJob(const QString& queue, int after);
struct PdfWord {
    QString text;
    double xMin, yMin;   // points
    int page;
};
QList<PdfWord> pdfWords(const QString& path);                // pdftotext -bbox

// A document and its rows on a test database, written by write() with bound
// parameters. Values not set stay Null.
class DocBuilder {
public:
    DocBuilder(Database& db, QString number);
    DocBuilder& set(const QString& column, const QVariant& value);
    DocBuilder& recDate(const QString& iso) { return set(QStringLiteral("RecDate"), iso); }
    DocBuilder& grantor(const QString& name);
    DocBuilder& grantee(const QString& name);
    DocBuilder& relatesTo(const QString& number, const QString& book = {}, const QString& page = {});
    DocBuilder& location(const QVariantMap& columns);
    DocBuilder& image(const QString& file);
    void write();

private:
    Database& db_;
    QString number_;
    QVariantMap doc_;
    QStringList grantors_, grantees_, images_;
    QList<QStringList> relates_;
    QList<QVariantMap> locations_;
};

}  // namespace orv::test

// Readable text lists in test failures.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
