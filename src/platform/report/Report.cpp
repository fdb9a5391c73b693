#include "Report.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>

#include "platform/Database.h"
#include "platform/report/TextWrap.h"
#include "platform/report/TwipMetrics.h"

namespace orv::report {

// ---------------------------------------------------------------- rows

int Columns::indexOf(const QString& column) const {
    const auto known = found_.constFind(column);
    if (known != found_.cend()) return *known;
    int at = -1;
    // Names of another length never match (case folding keeps the length).
    for (int i = 0; i < names_.size() && at < 0; ++i)
        if (names_.at(i).size() == column.size() && names_.at(i).compare(column, Qt::CaseInsensitive) == 0) at = i;
    found_.insert(column, at);
    return at;
}

const QStringList& Row::names() const {
    static const QStringList none;
    return columns_ ? columns_->names() : none;
}

QVariant Row::value(const QString& column) const {
    const int i = indexOf(column);
    return i < 0 || i >= values_.size() ? QVariant() : values_.at(i);
}

QString Row::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

RowSource RowSource::query(QString sql, QVariantList params) {
    RowSource s;
    s.kind_ = Kind::Query;
    s.sql_ = std::move(sql);
    s.params_ = std::move(params);
    return s;
}

RowSource RowSource::rows(QList<QVariantMap> rows) {
    QList<Row> out;
    for (const QVariantMap& m : rows) out << Row(m.keys(), m.values());
    return RowSource::rows(std::move(out));
}

RowSource RowSource::rows(QList<Row> rows) {
    RowSource s;
    s.kind_ = Kind::Rows;
    s.rows_ = std::move(rows);
    return s;
}

QList<Row> RowSource::load(const Services& s) const {
    if (kind_ == Kind::Rows) return rows_;
    if (kind_ == Kind::None) return {};
    if (!s.db) throw RunError(QStringLiteral("No database for the report's query"));
    QList<Row> out;
    try {
        QStringList columns;
        // The column names are read once; every row shares them and their look-up.
        std::shared_ptr<const Columns> shared;
        s.db->scan(
            sql_, params_,
            [&](const QSqlQuery& q) {
                if (!shared) shared = std::make_shared<const Columns>(columns);
                QVariantList values;
                values.reserve(columns.size());
                for (int i = 0; i < columns.size(); ++i) values << q.value(i);
                out << Row(shared, std::move(values));
            },
            &columns);
    } catch (const DbError& e) {
        throw RunError(e.description());
    }
    return out;
}

// ---------------------------------------------------------------- controls

QVariant Field::summaryValue() const {
    if (summary == Summary::Count) return QVariant::fromValue<qlonglong>(count_);
    if (money) return QVariant::fromValue(Money::fromUnits(sumUnits_));
    if (integral_) return QVariant::fromValue<qlonglong>(sumUnits_);
    return sumDouble_ + double(sumUnits_);
}

void Field::accumulate(const QVariant& v) {
    if (summary == Summary::Count) {
        if (column.isEmpty() || !v.isNull()) ++count_;
        return;
    }
    if (v.isNull()) return;   // a summary reads Null as 0
    if (money || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
        v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::Bool) {
        sumUnits_ += v.toLongLong();
        return;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return;
    integral_ = false;
    sumDouble_ += d;
}

SubReport::SubReport(QString n, QRect r) : Control(Kind::SubReport, std::move(n), r) {}
SubReport::~SubReport() = default;
void SubReport::setReport(std::unique_ptr<Report> r) { report_ = std::move(r); }

template <class C, class... A> C& Section::add(A&&... a) {
    auto c = std::make_unique<C>(std::forward<A>(a)...);
    C& ref = *c;
    controls_.push_back(std::move(c));
    return ref;
}

Label& Section::label(const QString& name, QRect r, const QString& caption) { return add<Label>(name, r, caption); }

Field& Section::field(const QString& name, QRect r, const QString& column, const QString& format) {
    Field& f = add<Field>(name, r);
    f.column = column;
    f.format = format;
    return f;
}

Field& Section::summary(const QString& name, QRect r, const QString& column, Summary kind, Scope scope,
                        const QString& format) {
    Field& f = field(name, r, column, format);
    f.summary = kind;
    f.scope = scope;
    return f;
}

Field& Section::pageNumber(const QString& name, QRect r, const QString& format) {
    Field& f = field(name, r, {}, format);
    f.special = Field::Special::PageNumber;
    return f;
}

Field& Section::pageCount(const QString& name, QRect r, const QString& format) {
    Field& f = field(name, r, {}, format);
    f.special = Field::Special::PageCount;
    return f;
}

Line& Section::line(const QString& name, QPoint p1, QPoint p2) { return add<Line>(name, p1, p2); }
Box& Section::box(const QString& name, QRect r, QColor fill) { return add<Box>(name, r, fill); }
ImageControl& Section::image(const QString& name, QRect r, QImage img) { return add<ImageControl>(name, r, img); }
CheckBox& Section::checkBox(const QString& name, QRect r, const QString& column) {
    return add<CheckBox>(name, r, column);
}
SubReport& Section::subReport(const QString& name, QRect r) { return add<SubReport>(name, r); }

Control& Section::control(const QString& name) {
    for (auto& c : controls_)
        if (c->name.compare(name, Qt::CaseInsensitive) == 0) return *c;
    throw RunError(QStringLiteral("No control %1 in %2").arg(name, name_));
}

// ---------------------------------------------------------------- report

Report::Report(QString title) : title_(std::move(title)) {}
Report::~Report() = default;

Section& Report::addGroup(const QString& groupBy) {
    const int n = int(groups_.size()) + 1;
    Group g{std::make_unique<Section>(QStringLiteral("GroupHeader%1").arg(n)),
            std::make_unique<Section>(QStringLiteral("GroupFooter%1").arg(n))};
    g.header->groupBy = groupBy;
    groups_.push_back(std::move(g));
    return *groups_.back().header;
}

QSize Report::paperTwips() const {
    const QSizeF pts = setup_.paper.size(QPageSize::Point);
    QSize s(qRound(pts.width() * 20), qRound(pts.height() * 20));
    if (setup_.orientation == QPageLayout::Landscape) s.transpose();
    return s;
}

Twips Report::printWidth() const {
    if (setup_.printWidth > 0) return setup_.printWidth;
    return paperTwips().width() - setup_.margins.left() - setup_.margins.right();
}

// ---------------------------------------------------------------- engine

namespace detail {

struct BandItem {
    Item item;
    Field::Special special = Field::Special::None;
    QString format;
};

struct Band {
    Section* section = nullptr;
    Row row;
    double height = 0;
    QList<BandItem> items;
    QList<QPair<double, double>> atoms;   // spans that a page end may not cross

    void shift(double dx, double dy) {
        for (BandItem& b : items) b.item.rect.translate(dx, dy);
        for (auto& a : atoms) a = {a.first + dy, a.second + dy};
    }
    // The lowest point that prints anything: a text that is not all blanks
    // (or has a background), a line, a box or an image. Below it the band is
    // blank room.
    double inkBottom() const {
        double bottom = 0;
        for (const BandItem& b : items) {
            const Item& it = b.item;
            if (it.kind == Item::Kind::Text && !it.back.isValid() && b.special == Field::Special::None &&
                it.text.trimmed().isEmpty())
                continue;
            bottom = std::max(bottom, it.kind == Item::Kind::Line ? std::max(it.rect.top(), it.rect.bottom())
                                                                  : it.rect.bottom());
        }
        return bottom;
    }
    // The largest cut at or above `limit` that crosses no atom; 0 when none.
    double cutAt(double limit) const {
        double cut = limit;
        bool moved = true;
        while (moved && cut > 0) {
            moved = false;
            for (const auto& a : atoms)
                if (a.first < cut && cut < a.second) {
                    cut = a.first;
                    moved = true;
                }
        }
        return std::max(0.0, cut);
    }
};

}  // namespace detail
}  // namespace orv::report

// A band's item is moved in memory as its bytes, as a page's item is.
Q_DECLARE_TYPEINFO(orv::report::detail::BandItem, Q_RELOCATABLE_TYPE);

namespace orv::report {
using detail::Band;
using detail::BandItem;

struct Engine {
    Report& r;
    const Services& s;
    TwipMetrics localMetrics;
    TwipMetrics& m;

    struct SummaryRef {
        Field* field;
        int group;   // -1: report scope
    };
    std::vector<SummaryRef> summaries;

    Engine(Report& rep, const Services& svc) : r(rep), s(svc), m(svc.metrics ? *svc.metrics : localMetrics) {}

    QString fmt(const QVariant& v, const QString& mask) const {
        if (s.format) return s.format(v, mask);
        return v.isNull() ? QString() : v.toString();
    }

    // ---- summaries
    void collectSummaries() {
        summaries.clear();
        auto scan = [&](Section& sec, int group) {
            for (auto& c : sec.controls())
                if (c->kind == Control::Kind::Field) {
                    auto* f = static_cast<Field*>(c.get());
                    if (f->summary == Summary::None) continue;
                    summaries.push_back({f, f->scope == Scope::Group ? group : -1});
                }
        };
        const int inner = r.groupCount() - 1;
        scan(r.reportHeader(), -1);
        scan(r.pageHeader(), -1);
        scan(r.detail(), inner);
        scan(r.pageFooter(), -1);
        scan(r.reportFooter(), -1);
        for (int i = 0; i < r.groupCount(); ++i) {
            scan(r.groupHeader(i), i);
            scan(r.groupFooter(i), i);
        }
        for (auto& sref : summaries) sref.field->resetSummary();
    }
    void resetGroup(int g) {
        for (auto& sref : summaries)
            if (sref.group == g) sref.field->resetSummary();
    }
    void accumulate(const Row& row) {
        for (auto& sref : summaries) {
            QVariant v = sref.field->column.isEmpty() ? QVariant() : row.value(sref.field->column);
            sref.field->accumulate(v);
        }
    }

    // A text as a box that cannot grow shows it: what does not fit on its
    // lines is left out, rather than wrapped on over what lies below.
    // A child report's rows show within the width of the sub-report that
    // holds them (`width`).
    QString boxed(const QString& t, const Control& c, double width) {
        if (t.size() <= 1) return t;
        const double w = width > 0 ? std::min<double>(c.rect.width(), width - c.rect.left()) : c.rect.width();
        if (quickWidth(t, c.font) <= w * 0.97) return t;   // most texts: clearly on one line
        // The page header's captions come again on every page: a text fitted
        // lately is not fitted again.
        struct Fitted {
            QString text;
            QFont font;
            double width, height;
            QString shown;
        };
        thread_local std::deque<Fitted> lately;
        for (const Fitted& f : lately)
            if (f.width == w && f.height == c.rect.height() && f.text == t && f.font == c.font) return f.shown;
        QString shown = fitToBox(t, std::max(w, 1.0), c.rect.height(), m.lineHeight(c.font),
                                 [&](const QString& x) { return m.width(x, c.font); });
        if (lately.size() >= 128) lately.pop_front();
        lately.push_back({t, c.font, w, double(c.rect.height()), shown});
        return shown;
    }

    // A text's width as the sum of its letters' widths, without shaping: a
    // close estimate (texts are set without kerning); a large value for
    // letters outside Latin-1 and for line breaks, which then take the
    // exact measure.
    double quickWidth(const QString& t, const QFont& font) {
        struct Advances {
            QFont font;
            std::array<float, 256> width;
        };
        thread_local std::vector<Advances> known;
        Advances* a = nullptr;
        for (Advances& k : known)
            if (k.font == font) a = &k;
        if (!a) {
            if (known.size() > 32) known.clear();
            known.push_back({font, {}});
            a = &known.back();
            a->width.fill(-1);
        }
        double sum = 0;
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            if (u >= 256 || u == u'\n' || u == u'\r') return 1e12;
            float& w = a->width[u];
            if (w < 0) w = float(m.width(QString(ch), font));
            sum += w;
        }
        return sum;
    }

    // ---- one band laid out from a section and a row, at y 0
    Band layout(Section& sec, const Row& row, double width) {
        Band b;
        b.section = &sec;
        b.row = row;
        const double stored = sec.height;
        // Each control's items and atoms are made straight into the band,
        // in the section's order (first = underneath); a control knows its run.
        struct Placed {
            Control* c;
            qsizetype firstItem = 0, endItem = 0;
            qsizetype firstAtom = 0, endAtom = 0;
            double produced = 0;   // height the control takes
            bool grows = false;
            double dy = 0;         // how far growing controls above push it down
            bool placed = false;   // its push is known
        };
        std::vector<Placed> placed;
        placed.reserve(sec.controls().size());
        b.items.reserve(qsizetype(sec.controls().size()));
        b.atoms.reserve(qsizetype(sec.controls().size()));
        for (auto& cp : sec.controls()) {
            Control* c = cp.get();
            if (!c->visible) continue;
            if (c->kind != Control::Kind::Line && c->rect.height() <= 0) continue;
            if (c->rect.top() >= stored) continue;
            Placed p{c, b.items.size(), 0, b.atoms.size(), 0, double(c->rect.height()), false, 0, false};
            const QRectF rect(c->rect);
            // A text with the lines laid out here (boxed or wrapped to its
            // width): the painter paints them as they are.
            auto textItem = [&](QString t, const QRectF& rr) {
                return BandItem{.item = Item{.kind = Item::Kind::Text,
                                             .source = c->name,
                                             .rect = rr,
                                             .text = std::move(t),
                                             .font = c->font,
                                             .align = c->align | Qt::AlignTop,
                                             .lines = Item::Lines::Laid,
                                             .fore = c->fore,
                                             .back = c->back,
                                             .image = {}},
                                .format = {}};
            };
            // What the control adds to the band.
            QList<BandItem>& items = b.items;
            QList<QPair<double, double>>& atoms = b.atoms;
            switch (c->kind) {
            case Control::Kind::Label:
                items << textItem(boxed(static_cast<Label*>(c)->caption, *c, width), rect);
                atoms << qMakePair(rect.top(), rect.bottom());
                break;
            case Control::Kind::Field: {
                auto* f = static_cast<Field*>(c);
                QString t;
                if (f->special != Field::Special::None) {
                    // Filled in on the page, not laid out: the painter wraps it.
                    BandItem bi = textItem({}, rect);
                    bi.item.lines = Item::Lines::Wrapped;
                    bi.special = f->special;
                    bi.format = f->format;
                    items << std::move(bi);
                    atoms << qMakePair(rect.top(), rect.bottom());
                    break;
                }
                if (f->summary != Summary::None) {
                    t = fmt(f->summaryValue(), f->format);
                } else if (!f->column.isEmpty()) {
                    QVariant v = row.value(f->column);
                    if (f->money && !v.isNull()) v = QVariant::fromValue(Money::fromUnits(v.toLongLong()));
                    t = fmt(v, f->format);
                } else {
                    t = f->text;
                }
                if (f->canGrow) {
                    const QStringList lines = wrapToWidth(t, rect.width(), [&](const QString& x) {
                        return m.width(x, f->font);
                    });
                    const double lh = m.lineHeight(f->font);
                    for (int i = 0; i < lines.size(); ++i) {
                        QRectF lr(rect.left(), rect.top() + i * lh, rect.width(), lh);
                        items << textItem(lines.at(i), lr);
                        atoms << qMakePair(lr.top(), lr.bottom());
                    }
                    if (lines.isEmpty()) items << textItem(QString(), rect);
                    p.produced = std::max(rect.height(), lines.size() * lh);
                    p.grows = true;
                } else {
                    items << textItem(boxed(t, *c, width), rect);
                    atoms << qMakePair(rect.top(), rect.bottom());
                }
                break;
            }
            case Control::Kind::Line: {
                auto* l = static_cast<Line*>(c);
                BandItem bi;
                bi.item.kind = Item::Kind::Line;
                bi.item.source = c->name;
                bi.item.rect = QRectF(QPointF(l->p1), QPointF(l->p2));
                bi.item.fore = c->fore;
                bi.item.lineWidth = l->width;
                bi.item.dashed = l->dashed;
                items << std::move(bi);
                break;
            }
            case Control::Kind::Box: {
                auto* bx = static_cast<Box*>(c);
                BandItem bi;
                bi.item.kind = Item::Kind::Rect;
                bi.item.source = c->name;
                bi.item.rect = rect;
                bi.item.filled = bx->fill.isValid();
                bi.item.back = bx->fill;
                bi.item.fore = c->fore;
                items << std::move(bi);
                break;
            }
            case Control::Kind::Image: {
                BandItem bi;
                bi.item.kind = Item::Kind::Image;
                bi.item.source = c->name;
                bi.item.rect = rect;
                bi.item.image = static_cast<ImageControl*>(c)->image;
                items << std::move(bi);
                atoms << qMakePair(rect.top(), rect.bottom());
                break;
            }
            case Control::Kind::CheckBox: {
                const QVariant v = row.value(static_cast<CheckBox*>(c)->column);
                const double side = std::min(rect.width(), rect.height());
                BandItem box;
                box.item.kind = Item::Kind::Rect;
                box.item.source = c->name;
                box.item.rect = QRectF(rect.left(), rect.top(), side, side);
                box.item.lineWidth = 10;
                items << box;
                BandItem mark = textItem(v.toBool() ? QStringLiteral("X") : QString(), box.item.rect);
                mark.item.align = Qt::AlignCenter;
                mark.item.lines = Item::Lines::Wrapped;
                items << mark;
                atoms << qMakePair(rect.top(), rect.top() + side);
                break;
            }
            case Control::Kind::SubReport: {
                auto* sr = static_cast<SubReport*>(c);
                double y = rect.top();
                if (sr->report()) {
                    QList<Band> child = embed(*sr->report(), sr->source(), rect.width());
                    qsizetype more = 0;
                    for (const Band& cb : child) more += cb.items.size();
                    items.reserve(items.size() + more);
                    atoms.reserve(atoms.size() + child.size());
                    for (Band& cb : child) {
                        cb.shift(rect.left(), y);
                        for (BandItem& bi : cb.items) items << std::move(bi);
                        atoms << qMakePair(y, y + cb.height);   // a child row stays whole
                        y += cb.height;
                    }
                }
                p.produced = std::max(rect.height(), y - rect.top());
                p.grows = true;
                break;
            }
            }
            p.endItem = b.items.size();
            p.endAtom = b.atoms.size();
            placed.push_back(p);
        }
        // Growing controls push down every control whose stored top is at or
        // below their stored bottom. A control moves by the most that any
        // control above it pushes (two side by side push once, by the taller
        // growth), and a pushed control that grows pushes on from where it
        // stands: controls are placed from the top down.
        // (Most bands have no control that grew: nothing moves.)
        const bool anyGrew = std::any_of(placed.begin(), placed.end(), [](const Placed& p) {
            return p.grows && p.produced > p.c->rect.height();
        });
        if (anyGrew) {
            std::vector<Placed*> byTop;
            for (Placed& p : placed) byTop.push_back(&p);
            std::stable_sort(byTop.begin(), byTop.end(),
                             [](const Placed* a, const Placed* b) { return a->c->rect.top() < b->c->rect.top(); });
            for (Placed* pp : byTop) {
                Placed& p = *pp;
                double dy = 0;
                for (const Placed* gp : byTop) {
                    const Placed& g = *gp;
                    if (&g == &p || !g.grows || !g.placed) continue;
                    const double grow = g.produced - g.c->rect.height();
                    if (grow > 0 && p.c->rect.top() >= g.c->rect.top() + g.c->rect.height())
                        dy = std::max(dy, g.dy + grow);
                }
                p.dy = dy;
                p.placed = true;
            }
        }
        double height = stored;
        // Items keep the section's order (first = underneath).
        for (Placed& p : placed) {
            const double dy = p.dy;
            for (qsizetype i = p.firstItem; i < p.endItem; ++i) {
                BandItem& bi = b.items[i];
                bi.item.rect.translate(0, dy);
                if (!p.grows && bi.item.kind != Item::Kind::Line) {
                    // A fixed control crossing the section's bottom is clipped.
                    const double limit = stored + dy;
                    if (bi.item.rect.bottom() > limit && p.c->rect.top() < stored)
                        bi.item.rect.setBottom(std::max(bi.item.rect.top(), limit));
                }
            }
            for (qsizetype i = p.firstAtom; i < p.endAtom; ++i) {
                auto& a = b.atoms[i];
                a = qMakePair(a.first + dy, std::min(a.second + dy, p.grows ? 1e12 : stored + dy));
            }
            height = std::max(height, p.c->rect.top() + dy + p.produced);
        }
        b.height = height;
        return b;
    }

    // ---- event order over the rows
    template <class Emit> void traverse(const QList<Row>& rows, Emit&& band) {
        const int n = r.groupCount();
        auto keyed = [&](int i) { return !r.groupHeader(i).groupBy.isEmpty(); };
        band(r.reportHeader(), rows.isEmpty() ? Row() : rows.first());
        if (rows.isEmpty()) {
            for (int i = 0; i < n; ++i)
                if (!keyed(i)) band(r.groupHeader(i), Row());
            for (int i = n - 1; i >= 0; --i)
                if (!keyed(i)) band(r.groupFooter(i), Row());
            r.noData();
            band(r.reportFooter(), Row());
            return;
        }
        const Row* prev = nullptr;
        for (const Row& row : rows) {
            r.fetchData(row);
            int level = n;
            if (!prev) {
                level = 0;
            } else {
                for (int i = 0; i < n; ++i) {
                    if (!keyed(i)) continue;
                    const QString key = r.groupHeader(i).groupBy;
                    const QVariant a = prev->value(key), b = row.value(key);
                    const bool same = a.isNull() == b.isNull() &&
                                      a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
                    if (!same) {
                        level = i;
                        break;
                    }
                }
            }
            if (prev)
                for (int i = n - 1; i >= level; --i) band(r.groupFooter(i), *prev);
            for (int i = level; i < n; ++i) {
                resetGroup(i);
                band(r.groupHeader(i), row);
            }
            accumulate(row);
            band(r.detail(), row);
            prev = &row;
        }
        for (int i = n - 1; i >= 0; --i) band(r.groupFooter(i), *prev);
        band(r.reportFooter(), *prev);
    }

    // ---- a child report laid out as one block of bands (no pages)
    QList<Band> embed(Report& child, const RowSource& src, double width) {
        Engine ce(child, s);
        QList<Band> out;
        child.reportStart();
        ce.collectSummaries();
        const QList<Row> rows = src.isSet() ? src.load(s) : child.source_.load(s);
        ce.traverse(rows, [&](Section& sec, const Row& row) {
            child.format(sec, row);
            if (!sec.visible || sec.height <= 0) return;
            out << ce.layout(sec, row, width);
        });
        child.reportEnd();
        return out;
    }
};

// Places bands on pages for the main report.
struct Pager {
    Engine& e;
    Report& r;
    PageList pages;
    Page cur;
    bool open = false;
    bool bodyUsed = false;     // a band of the body lies on this page (or column)
    bool breakPending = false; // a band with a new page after it was printed
    bool closing = false;      // a band ended here short of its height: only its footers follow on this page
    double y = 0, bodyTop = 0, bodyBottom = 0;
    int column = 0;
    Row lastRow;
    std::optional<Band> reportHeader;
    QList<QPair<int, int>> pageCountItems;
    QList<QString> pageCountFormats;

    Pager(Engine& eng) : e(eng), r(eng.r) {}

    QSize paper() const { return r.paperTwips(); }

    void put(const Band& b, double x, double atY) {
        for (const BandItem& bi : b.items) stamp(cur.items.emplace_back(bi.item), bi, x, atY);
    }

    // As put, moving the items out of a band that is not used again.
    void take(Band& b, double x, double atY) {
        for (BandItem& bi : b.items) stamp(cur.items.emplace_back(std::move(bi.item)), bi, x, atY);
        b.items.clear();
    }

    // An item just added to the page: moved to its place, page numbers filled.
    void stamp(Item& it, const BandItem& bi, double x, double atY) {
        it.rect.translate(x, atY);
        if (bi.special == Field::Special::PageNumber) {
            it.text = e.fmt(QVariant(r.pageNumber_), bi.format);
        } else if (bi.special == Field::Special::PageCount) {
            pageCountItems << qMakePair(pages.count(), int(cur.items.size()) - 1);
            pageCountFormats << bi.format;
        }
    }

    void openPage(const Row& row) {
        const PageSetup& ps = r.pageSetup();
        cur = Page{pageLayout(ps.paper, ps.orientation), {}};
        // Pages of one report hold about as many items as one of the last
        // few (reports that alternate a full and a short page included): the
        // list is made that large at once rather than grown item by item.
        qsizetype expected = 0;
        for (int i = std::max(0, int(pages.count()) - 4); i < pages.count(); ++i)
            expected = std::max(expected, pages.at(i).items.size());
        if (expected > 0) cur.items.reserve(expected + 16);
        r.pageNumber_ = r.firstPageNumber_ + pages.count();
        open = true;
        bodyUsed = false;
        closing = false;
        column = 0;
        y = ps.margins.top();
        if (reportHeader) {
            put(*reportHeader, ps.margins.left(), y);
            y += reportHeader->height;
            reportHeader.reset();
        }
        r.pageStart(r.pageNumber_, row);
        Section& ph = r.pageHeader();
        r.format(ph, row);
        if (ph.visible && ph.height > 0) {
            Band b = e.layout(ph, row, r.printWidth());
            take(b, ps.margins.left(), y);
            y += b.height;
        }
        bodyTop = y;
        const Section& pf = r.pageFooter();
        bodyBottom = paper().height() - ps.margins.bottom() - (pf.visible ? pf.height : 0);
    }

    void closePage() {
        if (!open) return;
        const PageSetup& ps = r.pageSetup();
        Section& pf = r.pageFooter();
        r.format(pf, lastRow);
        if (pf.visible && pf.height > 0) {
            Band b = e.layout(pf, lastRow, r.printWidth());
            take(b, ps.margins.left(), paper().height() - ps.margins.bottom() - b.height);
        }
        r.pageEnd(r.pageNumber_);
        pages.append(cur);
        open = false;
    }

    void newPage(const Row& row) {
        closePage();
        openPage(row);
    }

    int columns() const { return std::max(1, r.detail().columns); }
    double columnWidth() const { return double(r.printWidth()) / columns(); }

    // Moves to the next column, or to a new page after the last one.
    void nextArea(const Row& row) {
        if (columns() > 1 && column < columns() - 1) {
            ++column;
            y = bodyTop;
            bodyUsed = false;
        } else {
            newPage(row);
        }
    }

    void place(Band b) {
        lastRow = b.row;
        const bool flows = b.section == &r.detail() || b.section->name().startsWith(QLatin1String("Group"));
        bool first = true;
        for (;;) {
            if (!open) {
                openPage(b.row);
            } else if (breakPending || (closing && !b.section->name().startsWith(QLatin1String("GroupFooter")) &&
                                         b.section != &r.reportFooter())) {
                newPage(b.row);
            } else if (first && b.section->newPage == NewPage::Before && (bodyUsed || column > 0)) {
                newPage(b.row);
            }
            breakPending = false;
            first = false;
            const double x = r.pageSetup().margins.left() + (flows ? column * columnWidth() : 0);
            const double avail = bodyBottom - y;
            if (b.height <= avail) {
                take(b, x, y);
                y += b.height;
                bodyUsed = true;
                break;
            }
            if (const double ink = b.inkBottom(); columns() == 1 && ink <= avail) {
                // All that prints fits: only blank room of the band's height
                // runs past the page. The band ends with its last print here
                // (carried over, its blank rest would open the next page as
                // an empty band); the footers that close it follow when they
                // fit, and the next row starts a new page. Blank texts below
                // are kept to the page.
                for (BandItem& bi : b.items) {
                    QRectF& rc = bi.item.rect;
                    if (bi.item.kind != Item::Kind::Line)
                        rc.setCoords(rc.left(), std::min(rc.top(), avail), rc.right(), std::min(rc.bottom(), avail));
                }
                take(b, x, y);
                y += ink;
                bodyUsed = true;
                closing = true;
                break;
            }
            const double emptyBody = bodyBottom - bodyTop;
            if (bodyUsed && (columns() > 1 || (b.section->keepTogether && b.height <= emptyBody))) {
                nextArea(b.row);
                continue;
            }
            double cut = columns() > 1 ? 0 : b.cutAt(avail);
            if (cut <= 0) {
                if (bodyUsed) {
                    nextArea(b.row);
                    continue;
                }
                // Nothing fits even on an empty page: cut at the page end so
                // that the run always ends.
                cut = std::max(avail, 1.0);
            }
            // What starts above the cut prints here; the rest moves on.
            Band head, rest;
            head.section = rest.section = b.section;
            head.row = rest.row = b.row;
            for (BandItem& bi : b.items)
                (bi.item.rect.top() < cut ? head.items : rest.items) << std::move(bi);
            for (const auto& a : b.atoms)
                if (a.first >= cut) rest.atoms << a;
            head.height = cut;
            take(head, x, y);
            bodyUsed = true;
            rest.shift(0, -cut);
            rest.height = b.height - cut;
            b = std::move(rest);
            nextArea(b.row);
            bodyUsed = false;
        }
        if (b.section->newPage == NewPage::After) breakPending = true;
    }
};

PageList Report::run(const Services& services) {
    // The report's queries and its sub-reports' share read transactions.
    struct ReadRun {
        Database* db;
        explicit ReadRun(Database* d) : db(d && d->isOpen() ? d : nullptr) {
            if (db) db->beginReadRun();
        }
        ~ReadRun() {
            if (db) db->endReadRun();
        }
    } reads(services.db);
    Engine e(*this, services);
    Pager pager(e);
    pageCount_ = 0;
    reportStart();
    e.collectSummaries();
    const QList<Row> rows = source_.load(services);
    e.traverse(rows, [&](Section& sec, const Row& row) {
        format(sec, row);
        if (!sec.visible || sec.height <= 0) return;
        Band b = e.layout(sec, row, printWidth());
        if (&sec == &reportHeader_ && !pager.open) {
            pager.reportHeader = b;
            return;
        }
        pager.place(std::move(b));
    });
    if (!pager.open && (pager.pages.isEmpty() || pager.reportHeader)) pager.openPage(Row());
    pager.closePage();
    reportEnd();
    pageCount_ = pager.pages.count();
    PageList out;
    QList<Page> pages = pager.pages.pages();
    for (int i = 0; i < pager.pageCountItems.size(); ++i) {
        const auto [page, item] = pager.pageCountItems.at(i);
        pages[page].items[item].text = e.fmt(QVariant(pageCount_), pager.pageCountFormats.at(i));
    }
    for (const Page& p : pages) out.append(p);
    return out;
}

}  // namespace orv::report
