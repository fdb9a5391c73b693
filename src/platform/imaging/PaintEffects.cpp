#include "PaintEffects.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

// The grammar of the effect names. Directions are the edges L, R, T, B and
// the corners LT, LB, RT, RB; a sweep starts at the first direction named.
//
//   sweep  := D_TO_D'               one front from D to the opposite D'
//           | D_AND_D'_TO_C         two fronts from opposite sides to the middle
//           | C_TO_D_AND_D'         two fronts from the middle out to opposite sides
//
//   WIPE_sweep                      the whole picture swept (edges and corners)
//   WIPE_INTERH_... / INTERV_...    sixteen interleaved rows (H) or columns (V):
//       sweep_THEN_sweep'           the even bands by the first, then the odd by the second
//       sweep_AND_sweep'            the even and the odd bands at once
//       sweep                       the even bands, then the odd ones, the same way
//   WIPE2_LT_AND_RB_TO_C ...        two corner fronts over the whole picture
//   WIPE2_LB_AND_RB_TO_T ...        two halves (left and right here), each swept
//                                   from its own corner to the side named
//   WIPE2_L_T_TO_B_AND_R_B_TO_T     the half named first swept one way, the other
//                                   half the other way, at once
//   WIPE4_D1_D2_D3_D4               the picture cut into four quarters, each swept
//                                   from its own side or corner: D1 drives the
//                                   left-top quarter, D2 the left-bottom, D3 the
//                                   right-top, D4 the right-bottom (the order in
//                                   which the list names the corners: LT, LB, RT, RB)
//   WIPE4_CORNERS_OUT               a box grows out of each corner of the picture
//                                   until the four quarters are full
//   WIPE4_C_TO_L_AND_R_THEN_T_AND_B a strip through the middle opens out to the left
//                                   and right, then grows up and down
//   WIPE4_T_AND_B_THEN_L_AND_R_TO_C the top and bottom close in on a middle strip,
//                                   which then closes from the left and right

namespace orv::imaging {

namespace paint_effects {

using Side = EffectPattern::Side;
using Sweep = EffectPattern::Sweep;
using Part = EffectPattern::Part;
using Bands = EffectPattern::Bands;
using Phases = std::vector<std::vector<Part>>;

constexpr int kBandCount = 16;
// The middle strip of the two-phase WIPE4 effects, as a fraction of the picture.
constexpr double kStrip = 1.0 / 8;

const QRectF kWhole(0, 0, 1, 1);

std::optional<Side> sideOf(const QString& t) {
    static const struct {
        const char* name;
        Side side;
    } sides[] = {{"L", {-1, 0}},   {"R", {1, 0}},   {"T", {0, -1}},  {"B", {0, 1}},
                 {"LT", {-1, -1}}, {"LB", {-1, 1}}, {"RT", {1, -1}}, {"RB", {1, 1}}};
    for (const auto& s : sides)
        if (t == QLatin1String(s.name)) return s.side;
    return std::nullopt;
}

bool isEdge(Side s) { return (s.x == 0) != (s.y == 0); }
bool isCorner(Side s) { return s.x != 0 && s.y != 0; }
bool opposite(Side a, Side b) { return a.x == -b.x && a.y == -b.y && (a.x || a.y); }

// The half of the picture on an edge's side.
QRectF halfOf(Side edge) {
    if (edge.x) return {edge.x < 0 ? 0.0 : 0.5, 0, 0.5, 1};
    return {0, edge.y < 0 ? 0.0 : 0.5, 1, 0.5};
}

// The quarters in the order the four directions of a WIPE4 name drive them.
const QRectF kQuarters[4] = {{0, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};
const Side kOuterCorners[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

std::optional<Sweep> sweepOf(const QStringList& t) {
    const auto dir = [&](qsizetype i) { return sideOf(t[i]); };
    if (t.size() == 3 && t[1] == u"TO") {
        const auto a = dir(0), b = dir(2);
        if (a && b && opposite(*a, *b)) return Sweep{Sweep::From, *a, {}};
    }
    if (t.size() == 5 && t[1] == u"AND" && t[3] == u"TO" && t[4] == u"C") {
        const auto a = dir(0), b = dir(2);
        if (a && b && opposite(*a, *b)) return Sweep{Sweep::ToCentre, *a, *b};
    }
    if (t.size() == 5 && t[0] == u"C" && t[1] == u"TO" && t[3] == u"AND") {
        const auto a = dir(2), b = dir(4);
        if (a && b && opposite(*a, *b)) return Sweep{Sweep::FromCentre, *a, *b};
    }
    return std::nullopt;
}

// Every way of cutting `t` at one `word` into two pieces that both read.
template <class F> bool splitAt(const QStringList& t, const char* word, F&& accept) {
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1String(word) && accept(t.mid(0, i), t.mid(i + 1))) return true;
    return false;
}

std::optional<Phases> wipe(const QStringList& t) {
    if (t.isEmpty()) return std::nullopt;
    const bool rows = t[0] == u"INTERH", columns = t[0] == u"INTERV";
    if (!rows && !columns) {
        const auto s = sweepOf(t);
        if (!s) return std::nullopt;
        return Phases{{Part{kWhole, Bands::All, *s}}};
    }
    const Bands even = rows ? Bands::EvenRows : Bands::EvenColumns;
    const Bands odd = rows ? Bands::OddRows : Bands::OddColumns;
    const QStringList rest = t.mid(1);
    std::optional<Phases> out;
    splitAt(rest, "THEN", [&](const QStringList& first, const QStringList& second) {
        const auto a = sweepOf(first), b = sweepOf(second);
        if (a && b) out = Phases{{Part{kWhole, even, *a}}, {Part{kWhole, odd, *b}}};
        return bool(out);
    });
    if (out) return out;
    if (const auto s = sweepOf(rest)) return Phases{{Part{kWhole, even, *s}}, {Part{kWhole, odd, *s}}};
    splitAt(rest, "AND", [&](const QStringList& first, const QStringList& second) {
        const auto a = sweepOf(first), b = sweepOf(second);
        if (a && b) out = Phases{{Part{kWhole, even, *a}, Part{kWhole, odd, *b}}};
        return bool(out);
    });
    return out;
}

std::optional<Phases> wipe2(const QStringList& t) {
    // Two corner fronts over the whole picture.
    if (const auto s = sweepOf(t); s && s->kind != Sweep::From && isCorner(s->a))
        return Phases{{Part{kWhole, Bands::All, *s}}};
    // Two corners on one side, swept in their halves to the side named.
    if (t.size() == 5 && t[1] == u"AND" && t[3] == u"TO") {
        const auto a = sideOf(t[0]), b = sideOf(t[2]), to = sideOf(t[4]);
        if (a && b && to && isCorner(*a) && isCorner(*b) && isEdge(*to)) {
            const bool leftRight = to->y != 0;   // to the top or bottom: left and right halves
            const bool fits = leftRight ? (a->y == -to->y && b->y == -to->y && a->x == -b->x)
                                        : (a->x == -to->x && b->x == -to->x && a->y == -b->y);
            if (fits) {
                const Side ha = leftRight ? Side{a->x, 0} : Side{0, a->y};
                const Side hb = leftRight ? Side{b->x, 0} : Side{0, b->y};
                return Phases{{Part{halfOf(ha), Bands::All, {Sweep::From, *a, {}}},
                               Part{halfOf(hb), Bands::All, {Sweep::From, *b, {}}}}};
            }
        }
    }
    // Two halves, each named with its own sweep.
    std::optional<Phases> out;
    splitAt(t, "AND", [&](const QStringList& first, const QStringList& second) {
        const auto h1 = sideOf(first[0]), h2 = sideOf(second[0]);
        if (!h1 || !h2 || !isEdge(*h1) || !opposite(*h1, *h2)) return false;
        const auto s1 = sweepOf(first.mid(1)), s2 = sweepOf(second.mid(1));
        if (s1 && s2) out = Phases{{Part{halfOf(*h1), Bands::All, *s1}, Part{halfOf(*h2), Bands::All, *s2}}};
        return bool(out);
    });
    return out;
}

// The middle strip along the axis of two opposite edges, and the part of
// the picture between the strip and an edge of the other axis.
QRectF stripAlong(Side edge) {
    if (edge.x) return {0, 0.5 - kStrip / 2, 1, kStrip};
    return {0.5 - kStrip / 2, 0, kStrip, 1};
}
QRectF outside(Side edge) {
    const double w = 0.5 - kStrip / 2;
    if (edge.x) return {edge.x < 0 ? 0.0 : 1 - w, 0, w, 1};
    return {0, edge.y < 0 ? 0.0 : 1 - w, 1, w};
}

std::optional<Phases> wipe4(const QStringList& t) {
    if (t == QStringList{"CORNERS", "OUT"}) {
        std::vector<Part> parts;
        for (int q = 0; q < 4; ++q) parts.push_back({kQuarters[q], Bands::All, {Sweep::Box, kOuterCorners[q], {}}});
        return Phases{parts};
    }
    if (t.size() == 4) {
        std::vector<Part> parts;
        for (int q = 0; q < 4; ++q) {
            const auto s = sideOf(t[q]);
            if (!s) return std::nullopt;
            parts.push_back({kQuarters[q], Bands::All, {Sweep::From, *s, {}}});
        }
        return Phases{parts};
    }
    // From the middle out, or from the sides in, one axis after the other.
    const bool fromCentre = t.size() > 2 && t[0] == u"C" && t[1] == u"TO";
    const bool toCentre = t.size() > 2 && t[t.size() - 2] == u"TO" && t.last() == u"C";
    if (fromCentre == toCentre) return std::nullopt;
    const QStringList body = fromCentre ? t.mid(2) : t.mid(0, t.size() - 2);
    if (body.size() != 7 || body[1] != u"AND" || body[3] != u"THEN" || body[5] != u"AND") return std::nullopt;
    const auto x = sideOf(body[0]), y = sideOf(body[2]), z = sideOf(body[4]), w = sideOf(body[6]);
    // Two pairs of opposite edges, one across and one up and down.
    if (!x || !y || !z || !w || !isEdge(*x) || !isEdge(*z) || !opposite(*x, *y) || !opposite(*z, *w))
        return std::nullopt;
    if (bool(x->x) == bool(z->x)) return std::nullopt;
    const auto away = [](Side s) { return Side{-s.x, -s.y}; };
    if (fromCentre)
        return Phases{{Part{stripAlong(*x), Bands::All, {Sweep::FromCentre, *x, *y}}},
                      {Part{outside(*z), Bands::All, {Sweep::From, away(*z), {}}},
                       Part{outside(*w), Bands::All, {Sweep::From, away(*w), {}}}}};
    return Phases{{Part{outside(*x), Bands::All, {Sweep::From, *x, {}}},
                   Part{outside(*y), Bands::All, {Sweep::From, *y, {}}}},
                  {Part{stripAlong(*z), Bands::All, {Sweep::ToCentre, *z, *w}}}};
}

// ---- regions, in pixels ----

int scaled(double fraction, int extent) { return int(std::lround(fraction * extent)); }

QRect pixelsOf(const QRectF& area, const QSize& size) {
    const int x0 = scaled(area.left(), size.width()), x1 = scaled(area.right(), size.width());
    const int y0 = scaled(area.top(), size.height()), y1 = scaled(area.bottom(), size.height());
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The part of `r` within `f` of a side: a band from an edge (f of the way
// across), a triangle from a corner (its front reaches the far diagonal at
// f = 1/2 and the far corner at 1).
QRegion nearSide(const QRect& r, Side s, double f) {
    if (f <= 0 || r.isEmpty()) return {};
    if (f >= 1) return r;
    const int w = r.width(), h = r.height();
    if (!isCorner(s)) {
        if (s.x) {
            const int d = scaled(f, w);
            return QRect(s.x < 0 ? r.left() : r.left() + w - d, r.top(), d, h);
        }
        const int d = scaled(f, h);
        return QRect(r.left(), s.y < 0 ? r.top() : r.top() + h - d, w, d);
    }
    const QPoint corner(s.x < 0 ? r.left() : r.left() + w, s.y < 0 ? r.top() : r.top() + h);
    const int dx = scaled(2 * f, w) * -s.x, dy = scaled(2 * f, h) * -s.y;
    const QPolygon triangle({corner, corner + QPoint(dx, 0), corner + QPoint(0, dy)});
    return QRegion(triangle).intersected(r);
}

QRegion swept(const QRect& r, const Sweep& s, double q) {
    if (q <= 0 || r.isEmpty()) return {};
    if (q >= 1) return r;
    switch (s.kind) {
    case Sweep::From: return nearSide(r, s.a, q);
    case Sweep::ToCentre: return nearSide(r, s.a, q / 2).united(nearSide(r, s.b, q / 2));
    case Sweep::FromCentre:
        return QRegion(r).subtracted(nearSide(r, s.a, (1 - q) / 2)).subtracted(nearSide(r, s.b, (1 - q) / 2));
    case Sweep::Box: {
        const int w = scaled(q, r.width()), h = scaled(q, r.height());
        return QRect(s.a.x < 0 ? r.left() : r.left() + r.width() - w, s.a.y < 0 ? r.top() : r.top() + r.height() - h,
                     w, h);
    }
    }
    return {};
}

QRegion bandsOf(Bands b, const QSize& size) {
    if (b == Bands::All) return QRect(QPoint(0, 0), size);
    const bool rows = b == Bands::EvenRows || b == Bands::OddRows;
    const int parity = (b == Bands::OddRows || b == Bands::OddColumns) ? 1 : 0;
    const int extent = rows ? size.height() : size.width();
    QRegion out;
    for (int k = parity; k < kBandCount; k += 2) {
        const int from = k * extent / kBandCount, to = (k + 1) * extent / kBandCount;
        out += rows ? QRect(0, from, size.width(), to - from) : QRect(from, 0, to - from, size.height());
    }
    return out;
}

}  // namespace paint_effects

const QStringList& PaintEffectNames() {
    static const QStringList names = [] {
        QStringList n = {
            "WIPE_L_TO_R", "WIPE_R_TO_L", "WIPE_T_TO_B", "WIPE_B_TO_T", "WIPE_LT_TO_RB", "WIPE_LB_TO_RT",
            "WIPE_RT_TO_LB", "WIPE_RB_TO_LT", "WIPE_INTERH_L_TO_R_THEN_L_TO_R", "WIPE_INTERV_T_TO_B_THEN_T_TO_B",
            "WIPE_INTERH_L_TO_R_THEN_R_TO_L", "WIPE_INTERV_T_TO_B_THEN_B_TO_T", "WIPE_INTERV_L_TO_R_THEN_L_TO_R",
            "WIPE_INTERV_R_TO_L_THEN_R_TO_L", "WIPE_INTERH_T_TO_B_THEN_T_TO_B", "WIPE_INTERH_B_TO_T_THEN_B_TO_T",
            "WIPE_INTERV_L_TO_R_THEN_R_TO_L", "WIPE_INTERV_R_TO_L_THEN_L_TO_R", "WIPE_INTERH_T_TO_B_THEN_B_TO_T",
            "WIPE_INTERH_B_TO_T_THEN_T_TO_B", "WIPE_INTERH_L_TO_R_AND_R_TO_L", "WIPE_INTERV_T_TO_B_AND_B_TO_T",
            "WIPE_INTERV_L_AND_R_TO_C", "WIPE_INTERV_C_TO_L_AND_R", "WIPE_INTERH_T_AND_B_TO_C",
            "WIPE_INTERH_C_TO_T_AND_B", "WIPE_INTERV_L_AND_R_TO_C_THEN_C_TO_L_AND_R",
            "WIPE_INTERV_C_TO_L_AND_R_THEN_L_AND_R_TO_C", "WIPE_INTERH_T_AND_B_TO_C_THEN_C_TO_T_AND_B",
            "WIPE_INTERH_C_TO_T_AND_B_THEN_T_AND_B_TO_C", "WIPE2_LT_AND_RB_TO_C", "WIPE2_LB_AND_RT_TO_C",
            "WIPE2_C_TO_LT_AND_RB", "WIPE2_C_TO_LB_AND_RT", "WIPE2_LB_AND_RB_TO_T", "WIPE2_LT_AND_RT_TO_B",
            "WIPE2_RT_AND_RB_TO_L", "WIPE2_LT_AND_LB_TO_R", "WIPE2_L_T_TO_B_AND_R_B_TO_T",
            "WIPE2_T_L_TO_R_AND_B_R_TO_L", "WIPE4_CORNERS_OUT", "WIPE4_C_TO_L_AND_R_THEN_T_AND_B",
            "WIPE4_T_AND_B_THEN_L_AND_R_TO_C"};
        // Then every way of four directions, and of four corners, the last changing fastest.
        for (const QStringList& parts : {QStringList{"L", "R", "T", "B"}, QStringList{"LT", "LB", "RT", "RB"}})
            for (int i = 0; i < 256; ++i)
                n << QStringLiteral("WIPE4_%1_%2_%3_%4")
                         .arg(parts[i >> 6 & 3], parts[i >> 4 & 3], parts[i >> 2 & 3], parts[i & 3]);
        return n;
    }();
    return names;
}

int PaintEffectSteps(int delayMs) {
    // Twenty steps at the delay the View command sets (50 ms): one second.
    constexpr int kMostSteps = 20;
    if (delayMs <= 0) return kMostSteps;
    return std::clamp(1000 / delayMs, 1, kMostSteps);
}

std::optional<EffectPattern> EffectPattern::parse(const QString& name) {
    using namespace paint_effects;
    const QStringList t = name.trimmed().split(u'_');
    if (t.size() < 2) return std::nullopt;
    const QStringList body = t.mid(1);
    std::optional<Phases> phases;
    if (t[0] == u"WIPE") phases = wipe(body);
    else if (t[0] == u"WIPE2") phases = wipe2(body);
    else if (t[0] == u"WIPE4") phases = wipe4(body);
    if (!phases) return std::nullopt;
    EffectPattern p;
    p.phases_ = std::move(*phases);
    return p;
}

std::optional<EffectPattern> EffectPattern::ofCode(int code) {
    const QStringList& names = PaintEffectNames();
    const int i = code - kFirstPaintEffect;
    if (i < 0 || i >= names.size()) return std::nullopt;
    return parse(names[i]);
}

QRegion EffectPattern::revealed(const QSize& size, int step, int steps) const {
    using namespace paint_effects;
    const QRect whole(QPoint(0, 0), size);
    if (size.isEmpty() || step >= steps) return whole;
    if (step <= 0) return {};
    const double p = double(step) / steps;
    const int count = int(phases_.size());
    QRegion out;
    for (int k = 0; k < count; ++k) {
        const double q = std::clamp(p * count - k, 0.0, 1.0);
        if (q <= 0) break;
        for (const Part& part : phases_[size_t(k)]) {
            QRegion r = swept(pixelsOf(part.area, size), part.sweep, q);
            if (part.bands != Bands::All) r &= bandsOf(part.bands, size);
            out += r;
        }
    }
    return out;
}

}  // namespace orv::imaging
