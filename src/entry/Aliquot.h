#pragma once
// Quarter-quarter cells of a section and the aliquot codes that name them.
//
// The 16 cells are numbered by quarter, NW 1-4, NE 5-8, SE 9-12, SW 13-16,
// each quarter clockwise from its north-west cell. On the ground (north at
// the top) the grid reads
//      1  2  5  6
//      4  3  8  7
//     13 14  9 10
//     16 15 12 11
// An aliquot text is a list of codes joined by commas ("NW4NW4,N2NE4").
// This is the one reading and writing of aliquot text in the program: the
// entry window's load, its "<< Grid" button and its location scroll bar all
// decode with LegalToCells, so the same text always marks the same cells.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace orv::Aliquot {

// A set of the 16 cells (bit n-1 = cell n).
class Cells {
public:
    constexpr Cells() = default;
    constexpr explicit Cells(quint16 bits) : bits_(bits) {}
    static Cells of(std::initializer_list<int> cells);
    static Cells range(int first, int last);   // first..last inclusive
    static constexpr Cells all() { return Cells(0xFFFF); }

    bool has(int cell) const { return cell >= 1 && cell <= 16 && (bits_ >> (cell - 1)) & 1u; }
    void add(int cell);
    void remove(int cell);
    void toggle(int cell);
    void add(Cells o) { bits_ |= o.bits_; }
    bool isEmpty() const { return bits_ == 0; }
    int count() const;
    quint16 bits() const { return bits_; }
    QList<int> list() const;   // ascending
    // The cell list as the program writes it: "1,2,5,6," (empty for no cell).
    QString listText() const;
    bool operator==(const Cells&) const = default;

private:
    quint16 bits_ = 0;
};

// Which codes a reader knows: the 41 basic codes, or those and the eight
// row and column names ("N2N2" ... "E2W2").
enum class TokenSet { Basic, Extended };

struct Token {
    QString code;
    Cells cells;
    bool extendedOnly;   // a row or column name
};

// Every code in the order readers try them: the 16 single cells, the 16
// halves of quarters, the 4 quarters, the 4 halves, the 8 row and column
// names, "ALL".
const QList<Token>& tokens();

// The cell at a place of the grid, row and column 0-3 from the north-west.
int cellAt(int row, int column);
// The place of a cell on the grid (row, column), 0-based.
std::pair<int, int> placeOf(int cell);

// The cells an aliquot text names. The text is split at every comma; each
// piece that equals a code exactly (same case, nothing trimmed) adds its
// cells; any other piece is passed over. The entry window reads with the
// extended set everywhere.
Cells LegalToCells(const QString& text, TokenSet set = TokenSet::Extended);

// The aliquot text for a set of cells: "" for none, "ALL" for all 16; in
// "ORRIDGE COUNTY" a set that is exactly one row or column gives its name;
// otherwise a half of the section, then the quarters' codes, then the codes
// of quarters with three cells picked.
QString CellsToLegal(Cells cells, const QString& countyName);

}  // namespace orv::Aliquot
