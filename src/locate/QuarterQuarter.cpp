#include "QuarterQuarter.h"

#include <array>

#include "entry/Aliquot.h"

namespace orv::locate {

namespace {

const char* const kQuarter[4] = {"NW4", "NE4", "SE4", "SW4"};

// Cell n (1-16) as the quarter it lies in (0-3) and its place in that quarter (0-3).
int quarterOf(int cell) { return (cell - 1) / 4; }
int placeOf(int cell) { return (cell - 1) % 4; }

QString cellName(int cell) {
    return QLatin1String(kQuarter[placeOf(cell)]) + QLatin1String(kQuarter[quarterOf(cell)]);
}

// The cover list of cell n: its own name, the half of its quarter north or
// south, east or west, the strip of four across the section, the column of
// four down it; then the section's half north or south, east or west, and
// its quarter.
QStringList buildCoverList(int cell) {
    const int q = quarterOf(cell);
    const int p = placeOf(cell);   // 0 NW, 1 NE, 2 SE, 3 SW
    const QString quarter = QLatin1String(kQuarter[q]);
    const bool northInQuarter = p == 0 || p == 1;
    const bool westInQuarter = p == 0 || p == 3;
    const bool northQuarter = q == 0 || q == 1;
    const bool westQuarter = q == 0 || q == 3;
    const QString strip = QLatin1String(northInQuarter ? "N2" : "S2") + QLatin1String(northQuarter ? "N2" : "S2");
    const QString column = QLatin1String(westInQuarter ? "W2" : "E2") + QLatin1String(westQuarter ? "W2" : "E2");
    return {cellName(cell),
            QLatin1String(northInQuarter ? "N2" : "S2") + quarter,
            QLatin1String(westInQuarter ? "W2" : "E2") + quarter,
            strip,
            column,
            QLatin1String(northQuarter ? "N2" : "S2"),
            QLatin1String(westQuarter ? "W2" : "E2"),
            quarter};
}

const std::array<QStringList, 17>& coverLists() {
    static const std::array<QStringList, 17> lists = [] {
        std::array<QStringList, 17> l;
        for (int n = 1; n <= 16; ++n) l[n] = buildCoverList(n);
        return l;
    }();
    return lists;
}

int cellNumber(const QString& name) {
    if (name.size() != 6) return 0;
    for (int n = 1; n <= 16; ++n)
        if (coverLists()[n].front() == name) return n;
    return 0;
}

bool cellPasses(const QString& legal, int cell) {
    const QStringList& names = coverLists()[cell];
    for (int i = 0; i < names.size(); ++i)
        if (i < 5 ? LegalContains(legal, names[i]) : LegalHasEntry(legal, names[i])) return true;
    return false;
}

// The cells of a wider aliquot name, none for a text that is no such name.
Aliquot::Cells wideCells(const QString& entry) {
    for (const Aliquot::Token& t : Aliquot::tokens())
        if (t.code == entry) return t.cells;
    return {};
}

}  // namespace

QStringList CellCoverList(const QString& name) {
    const int n = cellNumber(name);
    return n ? coverLists()[n] : QStringList();
}

bool LegalContains(const QString& legal, const QString& name) {
    if (legal == QLatin1String("ALL")) return true;
    return legal.contains(name);
}

bool LegalHasEntry(const QString& legal, const QString& name) {
    if (legal == name) return true;
    if (legal.startsWith(name + ',')) return true;
    if (legal.size() > name.size() && legal.endsWith(',' + name)) return true;
    return LegalContains(legal, ',' + name + ',');
}

bool LegalMatchesPick(const QString& legal, const QString& picked) {
    if (picked == QLatin1String("ALL")) return true;
    for (const QString& entry : picked.split(',')) {
        if (entry.isEmpty()) continue;
        if (entry == QLatin1String("ALL")) return true;
        if (const int n = cellNumber(entry)) {
            if (cellPasses(legal, n)) return true;
            continue;
        }
        const Aliquot::Cells cells = wideCells(entry);
        if (!cells.isEmpty()) {
            for (int c : cells.list())
                if (cellPasses(legal, c)) return true;
            continue;
        }
        if (LegalContains(legal, entry)) return true;
    }
    return false;
}

}  // namespace orv::locate
