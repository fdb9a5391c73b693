#pragma once
// The paint effects: transitions with which the display control reveals a
// picture step by step. Each effect has a name ("WIPE_L_TO_R",
// "WIPE4_LT_RB_T_B" ...) and a code (2000 + its place in the list). The
// pattern is read from the parts of the name by one small grammar (see
// PaintEffects.cpp), so that every name of the list, and only names that
// make sense, give a pattern. Without widgets: the control asks for the
// region revealed at a step and clips its painting to it.
#include <QRegion>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orv::imaging {

// The code of the first effect of the list; the codes follow the list.
constexpr int kFirstPaintEffect = 2000;

// The 555 effect names in the order of their codes.
const QStringList& PaintEffectNames();

// How many steps a transition with a step every `delayMs` milliseconds takes,
// so that the whole of it lasts about a second or less.
int PaintEffectSteps(int delayMs);

class EffectPattern {
public:
    // The pattern a name gives (trailing blanks ignored); nothing for a
    // name the grammar does not read.
    static std::optional<EffectPattern> parse(const QString& name);
    // The pattern of an effect code; nothing for a code outside the list
    // (0: no effect).
    static std::optional<EffectPattern> ofCode(int code);

    // What is revealed of a picture of `size` at `step` of `steps`, in the
    // picture's own pixels: nothing at step 0, the whole picture at the last
    // step, and each step holds all that the step before it held.
    QRegion revealed(const QSize& size, int step, int steps) const;

    // Where a sweep starts: an edge (one of x, y is 0) or a corner; -1 is the
    // left or top side, +1 the right or bottom side.
    struct Side {
        int x = 0, y = 0;
        bool operator==(const Side&) const = default;
    };
    struct Sweep {
        enum Kind {
            From,         // from side a across the area to the opposite side
            ToCentre,     // from the opposite sides a and b, meeting in the middle
            FromCentre,   // from the middle out to the opposite sides a and b
            Box           // a box growing from corner a to fill the area
        } kind = From;
        Side a, b;
    };
    // Interleaved bands: sixteen rows or columns; a part covers the even or the odd ones.
    enum class Bands { All, EvenRows, OddRows, EvenColumns, OddColumns };
    // One area of the picture (fractions of its width and height) swept one way.
    struct Part {
        QRectF area;
        Bands bands = Bands::All;
        Sweep sweep;
    };
private:
    // The phases run one after another, each for an equal share of the
    // steps; the parts of a phase are swept at the same time.
    std::vector<std::vector<Part>> phases_;
};

}  // namespace orv::imaging
