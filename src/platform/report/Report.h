#pragma once
// The banded report engine. A report designer is a class on Report that builds
// its layout in its constructor (sections and named controls in twips) and
// overrides the events it needs; run() reads its rows, lays every page out
// once and gives the pages. Sections print in this order: report header, page
// header, group headers (outer to inner, on a change of their key), detail,
// group footers (inner to outer), report footer, page footer.
#include <QColor>
#include <QHash>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Money.h"
#include "platform/report/Page.h"

namespace orv {
class Database;
}

namespace orv::report {

class TwipMetrics;

enum class NewPage { None, Before, After };
enum class Summary { None, Sum, Count };
enum class Scope { Group, Report };

// A failure that ends a run (a query the database refused, a layout error).
class RunError : public std::runtime_error {
public:
    explicit RunError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// What a run uses of the program: the database its queries run on, the
// format helper with the program's masks and the text measure.
struct Services {
    Database* db = nullptr;
    std::function<QString(const QVariant& value, const QString& mask)> format;
    TwipMetrics* metrics = nullptr;
};

// The column names of a report's rows, shared by every row of one source.
// A name is found without regard to case; each spelling asked for is looked
// up once and remembered.
class Columns {
public:
    explicit Columns(QStringList names) : names_(std::move(names)) {}
    const QStringList& names() const { return names_; }
    int indexOf(const QString& column) const;

private:
    QStringList names_;
    mutable QHash<QString, int> found_;   // a spelling asked for: its column, -1 for none
};

// One row of a report's source: values by column name, compared without
// regard to case.
class Row {
public:
    Row() = default;
    Row(QStringList names, QVariantList values)
        : columns_(std::make_shared<const Columns>(std::move(names))), values_(std::move(values)) {}
    Row(std::shared_ptr<const Columns> columns, QVariantList values)
        : columns_(std::move(columns)), values_(std::move(values)) {}
    bool isEmpty() const { return !columns_ || columns_->names().isEmpty(); }
    bool has(const QString& column) const { return indexOf(column) >= 0; }
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    // The value as text; empty text for Null or a missing column.
    QString text(const QString& column) const;
    const QStringList& names() const;

private:
    int indexOf(const QString& column) const { return columns_ ? columns_->indexOf(column) : -1; }
    std::shared_ptr<const Columns> columns_;
    QVariantList values_;
};

// Where a report's rows come from: a query with bound parameters, run when
// the report (or one embedding of a child) starts, or rows in memory.
class RowSource {
public:
    RowSource() = default;
    static RowSource query(QString sql, QVariantList params = {});
    static RowSource rows(QList<QVariantMap> rows);
    static RowSource rows(QList<Row> rows);
    bool isSet() const { return kind_ != Kind::None; }
    QList<Row> load(const Services& s) const;

private:
    enum class Kind { None, Query, Rows };
    Kind kind_ = Kind::None;
    QString sql_;
    QVariantList params_;
    QList<Row> rows_;
};

class Report;

class Control {
public:
    enum class Kind { Label, Field, Line, Box, Image, CheckBox, SubReport };
    Control(Kind k, QString n, QRect r) : kind(k), name(std::move(n)), rect(r) {}
    virtual ~Control() = default;
    const Kind kind;
    QString name;
    QRect rect;   // twips within the section
    bool visible = true;
    QFont font = QFont(QStringLiteral("Arial"), 10);
    Qt::Alignment align = Qt::AlignLeft;
    QColor fore = Qt::black;
    QColor back;  // invalid: transparent
};

class Label : public Control {
public:
    Label(QString n, QRect r, QString c) : Control(Kind::Label, std::move(n), r), caption(std::move(c)) {}
    QString caption;
};

class Field : public Control {
public:
    enum class Special { None, PageNumber, PageCount };
    Field(QString n, QRect r) : Control(Kind::Field, std::move(n), r) {}
    QString column;        // bound column; empty: computed (its text is printed)
    QString format;        // output mask of a bound or summary value
    QString text;          // computed text; stays until a handler changes it
    bool canGrow = false;  // word-wraps inside its width and grows down
    bool money = false;    // the column holds money (ten-thousandths)
    Summary summary = Summary::None;
    Scope scope = Scope::Report;
    Special special = Special::None;
    // The summary's value so far (final in the footer that closes its scope).
    QVariant summaryValue() const;
    Money summaryMoney() const { return Money::fromUnits(sumUnits_); }

private:
    friend class Report;
    friend struct Engine;
    void resetSummary() { sumUnits_ = 0; sumDouble_ = 0; count_ = 0; integral_ = true; }
    void accumulate(const QVariant& v);
    qint64 sumUnits_ = 0;     // money in ten-thousandths, whole numbers as they are
    double sumDouble_ = 0;
    qint64 count_ = 0;
    bool integral_ = true;
};

class Line : public Control {
public:
    Line(QString n, QPoint a, QPoint b)
        : Control(Kind::Line, std::move(n), QRect(a, b).normalized()), p1(a), p2(b) {}
    QPoint p1, p2;
    Twips width = 15;
    bool dashed = false;
};

class Box : public Control {
public:
    Box(QString n, QRect r, QColor f) : Control(Kind::Box, std::move(n), r), fill(std::move(f)) {}
    QColor fill;  // invalid: outline only
};

class ImageControl : public Control {
public:
    ImageControl(QString n, QRect r, QImage i) : Control(Kind::Image, std::move(n), r), image(std::move(i)) {}
    QImage image;
};

class CheckBox : public Control {
public:
    CheckBox(QString n, QRect r, QString c) : Control(Kind::CheckBox, std::move(n), r), column(std::move(c)) {}
    QString column;
};

class SubReport : public Control {
public:
    SubReport(QString n, QRect r);
    ~SubReport() override;
    void setReport(std::unique_ptr<Report> r);
    Report* report() const { return report_.get(); }
    // The rows of the next embedding (given per parent row by its handler).
    void setSource(RowSource s) { source_ = std::move(s); }
    const RowSource& source() const { return source_; }

private:
    std::unique_ptr<Report> report_;
    RowSource source_;
};

class Section {
public:
    explicit Section(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    Twips height = 0;
    bool visible = true;
    bool keepTogether = false;
    NewPage newPage = NewPage::None;
    QString groupBy;   // group headers: the key column; empty: one group over the report
    int columns = 1;   // detail: laid out this many columns across, down then across

    Label& label(const QString& name, QRect r, const QString& caption = {});
    Field& field(const QString& name, QRect r, const QString& column = {}, const QString& format = {});
    Field& summary(const QString& name, QRect r, const QString& column, Summary kind, Scope scope,
                   const QString& format = {});
    Field& pageNumber(const QString& name, QRect r, const QString& format = {});
    Field& pageCount(const QString& name, QRect r, const QString& format = {});
    Line& line(const QString& name, QPoint p1, QPoint p2);
    Box& box(const QString& name, QRect r, QColor fill);
    ImageControl& image(const QString& name, QRect r, QImage image);
    CheckBox& checkBox(const QString& name, QRect r, const QString& column);
    SubReport& subReport(const QString& name, QRect r);

    Control& control(const QString& name);   // throws RunError on an unknown name
    template <class C> C& get(const QString& name) {
        auto* c = dynamic_cast<C*>(&control(name));
        if (!c) throw RunError(QStringLiteral("Control %1 of %2 is of another kind").arg(name, name_));
        return *c;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

private:
    template <class C, class... A> C& add(A&&... a);
    QString name_;
    std::vector<std::unique_ptr<Control>> controls_;
};

struct PageSetup {
    QPageSize paper = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMargins margins{1440, 1440, 1440, 1440};   // left, top, right, bottom in twips
    Twips printWidth = 0;                       // 0: the paper between the margins
};

class Report {
public:
    explicit Report(QString title = {});
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& title() const { return title_; }
    PageSetup& pageSetup() { return setup_; }
    Section& reportHeader() { return reportHeader_; }
    Section& pageHeader() { return pageHeader_; }
    Section& detail() { return detail_; }
    Section& pageFooter() { return pageFooter_; }
    Section& reportFooter() { return reportFooter_; }
    // A group band pair; returns the header (the footer: groupFooter(i)).
    Section& addGroup(const QString& groupBy);
    int groupCount() const { return int(groups_.size()); }
    Section& groupHeader(int i) { return *groups_.at(i).header; }
    Section& groupFooter(int i) { return *groups_.at(i).footer; }

    void setSource(RowSource s) { source_ = std::move(s); }
    void setFirstPageNumber(int n) { firstPageNumber_ = n; }
    int firstPageNumber() const { return firstPageNumber_; }

    // Lays out every page; a failure throws RunError and gives no pages.
    PageList run(const Services& services);
    int pageCount() const { return pageCount_; }
    // The page number of the page being laid out (page events and handlers).
    int pageNumber() const { return pageNumber_; }

    // Twips of the paper as it lies, and of the print width.
    QSize paperTwips() const;
    Twips printWidth() const;

protected:
    virtual void reportStart() {}
    virtual void fetchData(const Row&) {}
    virtual void format(Section&, const Row&) {}
    virtual void pageStart(int /*page*/, const Row& /*first*/) {}
    virtual void pageEnd(int /*page*/) {}
    virtual void noData() {}
    virtual void reportEnd() {}

private:
    friend struct Engine;
    friend struct Pager;
    struct Group {
        std::unique_ptr<Section> header, footer;
    };
    QString title_;
    PageSetup setup_;
    Section reportHeader_{QStringLiteral("ReportHeader")};
    Section pageHeader_{QStringLiteral("PageHeader")};
    Section detail_{QStringLiteral("Detail")};
    Section pageFooter_{QStringLiteral("PageFooter")};
    Section reportFooter_{QStringLiteral("ReportFooter")};
    std::vector<Group> groups_;
    RowSource source_;
    int firstPageNumber_ = 1;
    int pageCount_ = 0;
    int pageNumber_ = 0;
};

}  // namespace orv::report
