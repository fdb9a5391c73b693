/*
 * The cell set is a 16-bit mask, and the table of aliquot codes maps each code to its cells and is
 * built once. LegalToCells decodes text by looking up each comma-separated piece in that table.
 * CellsToLegal encodes a set by taking the largest shapes first: the whole section, a row or
 * column name in one county, section halves, then codes per quarter. cellAt and placeOf convert
 * between cell numbers and grid places through one fixed grid.
 */
#include "Aliquot.h"

#include <QStringList>
#include <bit>

namespace orv::Aliquot {

Cells Cells::of(std::initializer_list<int> cells) {
    Cells c;
    for (int n : cells) c.add(n);
    return c;
}

Cells Cells::range(int first, int last) {
    Cells c;
    for (int n = first; n <= last; ++n) c.add(n);
    return c;
}

void Cells::add(int cell) {
    // Numbers outside 1..16 are ignored without notice, so of({0, 17}) is empty.
    if (cell >= 1 && cell <= 16) bits_ |= quint16(1u << (cell - 1));
}
void Cells::remove(int cell) {
    if (cell >= 1 && cell <= 16) bits_ &= quint16(~(1u << (cell - 1)));
}
void Cells::toggle(int cell) {
    if (cell >= 1 && cell <= 16) bits_ ^= quint16(1u << (cell - 1));
}
int Cells::count() const { return std::popcount(bits_); }

QList<int> Cells::list() const {
    QList<int> l;
    for (int n = 1; n <= 16; ++n)
        if (has(n)) l << n;
    return l;
}

// Each number is followed by a comma, the last included: cells {1, 2} give "1,2,".
QString Cells::listText() const {
    QString s;
    for (int n : list()) s += QString::number(n) + ',';
    return s;
}

namespace {

// kPart is indexed both as a quarter and as a cell within a quarter. Its order matches the
// clockwise numbering, so cell i of quarter q is 4q+i+1.
const char* const kPart[4] = {"NW4", "NE4", "SE4", "SW4"};   // quarter or cell in a quarter

// Cell n of quarter q, both 0-based in the order NW, NE, SE, SW.
int cell(int q, int i) { return 4 * q + i + 1; }

// A single cell's code is the cell part and then the quarter: q=1 (NE) and i=2 (SE) give "SE4NE4",
// which is cell 7.
QList<Token> buildTokens() {
    QList<Token> t;
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i < 4; ++i)
            t << Token{QLatin1String(kPart[i]) + QLatin1String(kPart[q]), Cells::of({cell(q, i)}), false};
    for (int q = 0; q < 4; ++q) {
        const QString quarter = QLatin1String(kPart[q]);
        // The halves of a quarter: N2 is NW+NE (i 0,1), S2 is SE+SW (2,3), E2 is NE+SE (1,2), and
        // W2 is NW+SW (0,3).
        t << Token{"N2" + quarter, Cells::of({cell(q, 0), cell(q, 1)}), false};
        t << Token{"S2" + quarter, Cells::of({cell(q, 2), cell(q, 3)}), false};
        t << Token{"E2" + quarter, Cells::of({cell(q, 1), cell(q, 2)}), false};
        t << Token{"W2" + quarter, Cells::of({cell(q, 0), cell(q, 3)}), false};
    }
    for (int q = 0; q < 4; ++q) t << Token{QLatin1String(kPart[q]), Cells::range(4 * q + 1, 4 * q + 4), false};
    // The section halves are pairs of quarters: N2 is NW+NE, E2 is NE+SE, S2 is SE+SW, and W2 is
    // SW+NW.
    t << Token{"N2", Cells::range(1, 8), false};
    t << Token{"E2", Cells::range(5, 12), false};
    t << Token{"S2", Cells::range(9, 16), false};
    t << Token{"W2", Cells::of({1, 2, 3, 4, 13, 14, 15, 16}), false};
    // These eight are whole grid rows and columns (N2N2 is the top row, 1,2,5,6); they are marked
    // extended-only.
    t << Token{"N2N2", Cells::of({1, 2, 5, 6}), true};
    t << Token{"S2N2", Cells::of({3, 4, 7, 8}), true};
    t << Token{"E2E2", Cells::of({6, 7, 10, 11}), true};
    t << Token{"W2E2", Cells::of({5, 8, 9, 12}), true};
    t << Token{"S2S2", Cells::of({11, 12, 15, 16}), true};
    t << Token{"N2S2", Cells::of({9, 10, 13, 14}), true};
    t << Token{"W2W2", Cells::of({1, 4, 13, 16}), true};
    t << Token{"E2W2", Cells::of({2, 3, 14, 15}), true};
    t << Token{"ALL", Cells::all(), false};
    return t;
}

// The grid's rows from north to south, columns from west to east.
constexpr int kGrid[4][4] = {{1, 2, 5, 6}, {4, 3, 8, 7}, {13, 14, 9, 10}, {16, 15, 12, 11}};

}  // namespace

const QList<Token>& tokens() {
    // The table is built on the first call and shared after that.
    static const QList<Token> t = buildTokens();
    return t;
}

// A place off the grid gives 0, which names no cell.
int cellAt(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) return 0;
    return kGrid[row][column];
}

// {-1, -1} when the cell is not in 1..16.
std::pair<int, int> placeOf(int cell) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (kGrid[r][c] == cell) return {r, c};
    return {-1, -1};
}

// For example, "NW4NW4,,n2,N2NE4" gives cells 1, 5 and 6: the empty piece is skipped, and "n2"
// matches nothing because case counts.
Cells LegalToCells(const QString& text, TokenSet set) {
    Cells result;
    if (text.isEmpty()) return result;
    for (const QString& piece : text.split(',')) {
        if (piece.isEmpty()) continue;
        for (const Token& t : tokens()) {
            // Under Basic, a row or column code is passed over, so its piece matches nothing.
            if (t.extendedOnly && set == TokenSet::Basic) continue;
            if (t.code == piece) {
                result.add(t.cells);
                break;
            }
        }
    }
    return result;
}

QString CellsToLegal(Cells cells, const QString& countyName) {
    if (cells.isEmpty()) return {};
    if (cells == Cells::all()) return QStringLiteral("ALL");
    // The name must match exactly, and so must the set: {1, 2, 5, 6} gives "N2N2" only in that
    // county.
    if (countyName == QLatin1String("ORRIDGE COUNTY"))
        for (const Token& t : tokens())
            if (t.extendedOnly && t.cells == cells) return t.code;

    QStringList out;
    // covered marks the quarters already taken by a section half; the quarter passes skip them.
    bool covered[4] = {false, false, false, false};
    // Halves of the section: N2, E2, S2, W2 and the quarters each covers.
    const struct { const char* code; int q1, q2; } halves[] = {
        {"N2", 0, 1}, {"E2", 1, 2}, {"S2", 2, 3}, {"W2", 0, 3}};
    // Halves are tried in the order N2, E2, S2, W2, and a half is skipped once either of its
    // quarters is covered. For cells 1-12, N2 is taken, E2 and W2 are skipped, S2 fails, and the
    // quarter pass then adds SE4, giving "N2,SE4".
    for (const auto& h : halves) {
        if (covered[h.q1] || covered[h.q2]) continue;
        const Cells need = [&] {
            Cells c = Cells::range(4 * h.q1 + 1, 4 * h.q1 + 4);
            c.add(Cells::range(4 * h.q2 + 1, 4 * h.q2 + 4));
            return c;
        }();
        // This is a subset test: every cell of the half must be picked.
        if ((cells.bits() & need.bits()) == need.bits()) {
            out << QLatin1String(h.code);
            covered[h.q1] = covered[h.q2] = true;
        }
    }
    // The picked cells of quarter q as bits NW=1, NE=2, SE=4, SW=8.
    auto local = [&](int q) { return (cells.bits() >> (4 * q)) & 0xF; };
    auto single = [&](int q, int i) { return QLatin1String(kPart[i]) + QLatin1String(kPart[q]); };
    for (int q = 0; q < 4; ++q) {
        if (covered[q]) continue;
        const QString quarter = QLatin1String(kPart[q]);
        // Patterns of one cell, two cells and all four. The diagonal pairs 0x5 and 0xA have no
        // code of their own, so each is written as two single cells.
        switch (local(q)) {
        case 0x1: out << single(q, 0); break;
        case 0x2: out << single(q, 1); break;
        case 0x4: out << single(q, 2); break;
        case 0x8: out << single(q, 3); break;
        case 0x3: out << "N2" + quarter; break;
        case 0xC: out << "S2" + quarter; break;
        case 0x6: out << "E2" + quarter; break;
        case 0x9: out << "W2" + quarter; break;
        case 0x5: out << single(q, 0) << single(q, 2); break;
        case 0xA: out << single(q, 1) << single(q, 3); break;
        case 0xF: out << quarter; break;
        // Three-cell patterns wait for the second pass, so they come after every simpler code in
        // the text. Other values, including 0, add nothing.
        default: break;
        }
    }
    // Three cells are written as a half of the quarter plus the remaining cell: 0xD (NW, SE, SW)
    // gives S2 of the quarter and then its NW cell.
    for (int q = 0; q < 4; ++q) {
        if (covered[q]) continue;
        const QString quarter = QLatin1String(kPart[q]);
        switch (local(q)) {
        case 0x7: out << "N2" + quarter << single(q, 2); break;   // NW, NE, SE
        case 0xE: out << "E2" + quarter << single(q, 3); break;   // NE, SE, SW
        case 0xD: out << "S2" + quarter << single(q, 0); break;   // NW, SE, SW
        case 0xB: out << "W2" + quarter << single(q, 1); break;   // NW, NE, SW
        default: break;
        }
    }
    return out.join(',');
}

}  // namespace orv::Aliquot
