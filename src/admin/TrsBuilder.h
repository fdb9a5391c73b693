#pragma once
// The township/range/section table built from ranges, without widgets.
#include <QString>
#include <functional>

#include "platform/Database.h"

namespace orv {

struct TrsRanges {
    QString twpFrom, twpTo, twpDir;
    QString rgeFrom, rgeTo, rgeDir;
    QString secFrom, secTo;
};

struct TrsForm {
    bool prefix = true;   // "T" and "R" with the directions, unless UseTRPrefix is NO
    int twpWidth = 2;     // the run's township digit count
    int rgeWidth = 2;     // RGELEN, 2 when missing or empty
};

// The stored texts of one township, range or section number.
QString TownshipText(const TrsForm& f, long long n, const QString& dir);
QString RangeText(const TrsForm& f, long long n, const QString& dir);
QString SectionText(long long n);

// The widest text TRS.Twp and TRS.Rge hold.
constexpr int kTrsWidth = 5;

struct TrsBuild {
    long long rows = 0;
    QString refused;   // why nothing was built (a text too wide for the table)
};

// Adds one row per township, range and section of the ranges, in that
// order, in one transaction; `shown` gets each combination as it is added.
// A text wider than the table takes refuses the build before anything is
// added; a database error is thrown with nothing added.
TrsBuild BuildTrsRows(Database& db, const TrsForm& form, const TrsRanges& ranges,
                      const std::function<void(const QString&)>& shown);

}  // namespace orv
