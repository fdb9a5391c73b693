#pragma once
// The printer object of one printout, in twips: text at the print position
// or at character columns (a column is one average character width of the
// current font), lines, boxes, images, paper settings, pages and jobs. Each
// endDoc() hands the finished job's pages to a job sink: the run's printer
// output, or a RecordingTarget in tests. Positions count from the top left
// of the printable area.
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <initializer_list>
#include <variant>

#include "platform/report/Page.h"
#include "platform/report/ReportOutput.h"

namespace orv::report {
class TwipMetrics;
}

namespace orv::print {

struct Tab {
    int column = 0;   // 0: the next print zone
};
struct Spc {
    int count = 0;
};
struct Zone {};
using Item = std::variant<QString, double, Tab, Spc, Zone>;
enum class End { LineEnd, Stay };

// Where finished jobs go.
class JobSink {
public:
    virtual ~JobSink() = default;
    virtual report::Result send(const report::PageList& job) = 0;
};

// Sends jobs to the run's output (a printer by name, the printer picked in
// the print dialog or a PDF file). A file holds every job sent to it: each
// job writes the file again with the pages of the jobs before it.
class OutputSink : public JobSink {
public:
    OutputSink(report::ReportOutput& output, report::PrintTarget target)
        : output_(output), target_(std::move(target)) {}
    report::Result send(const report::PageList& job) override;
    // Where the next job goes; a file starts empty.
    void setTarget(report::PrintTarget target);
    const report::PrintTarget& target() const { return target_; }

private:
    report::ReportOutput& output_;
    report::PrintTarget target_;
    report::PageList sent_;   // the file's pages so far
};

// Keeps the jobs it is sent (tests read them); can be told to refuse.
class RecordingTarget : public JobSink {
public:
    report::Result send(const report::PageList& job) override {
        if (!refuseWith.isEmpty()) return report::Result::failure(refuseWith);
        jobs << job;
        return {};
    }
    QList<report::PageList> jobs;
    QString refuseWith;
};

class DirectPrinter {
public:
    DirectPrinter(JobSink& sink, report::TwipMetrics& metrics);

    double currentX() const { return x_; }
    void setCurrentX(double x) { x_ = x; }
    double currentY() const { return y_; }
    void setCurrentY(double y) { y_ = y; }

    // A new printer starts in Arial 10; the font stays across jobs.
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    const QFont& font() const { return font_; }

    void print(std::initializer_list<Item> items = {}, End end = End::LineEnd);
    void print(const QList<Item>& items, End end = End::LineEnd);
    double textWidth(const QString& s) const;
    double textWidth(const QString& s, const QFont& font) const;
    double textHeight(const QString& s = QStringLiteral("X")) const;
    double columnWidth() const;   // one print column of the current font

    void setDrawWidth(int dots) { drawWidth_ = dots; }
    void setDashed(bool d) { dashed_ = d; }
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    void drawImage(const QRectF& twips, const QImage& image);

    // Paper of the page being started (a page with nothing on it takes it at
    // once); the last setting made wins.
    void setPaper(int widthTwips, int heightTwips);
    void setPaperSize(QPageSize::PageSizeId id);
    void setOrientation(QPageLayout::Orientation o);
    int pageWidth() const;
    int pageHeight() const;
    int page() const { return pageNo_; }

    void newPage();
    // Ends the job and sends it; a job with nothing drawn sends nothing.
    report::Result endDoc();
    // Discards the job: a printout that fails part way never sends half a job.
    void killDoc();
    bool jobStarted() const { return drawn_; }

private:
    void ensurePage();
    void draw(report::Item item);   // onto the current page, as drawn by this printer
    void lineEnd();
    void applyPaper();
    void printText(const QString& s);
    QPageLayout layout() const;

    JobSink& sink_;
    report::TwipMetrics& m_;
    QFont font_;
    double x_ = 0, y_ = 0;
    int drawWidth_ = 1;
    bool dashed_ = false;
    QPageSize paper_ = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QList<report::Page> done_;
    report::Page page_;
    bool pageOpen_ = false;
    bool drawn_ = false;
    int pageNo_ = 1;
};

// A number as the program's print writes it: a blank in place of a plus
// sign, the shortest decimal form without a leading zero before the point,
// and one blank after it (7 prints " 7 ", -0.5 prints "-.5 ").
QString printedNumber(double v);

}  // namespace orv::print
