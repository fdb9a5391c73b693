/*
 * Formats township, range and section numbers and inserts every combination of three inclusive
 * ranges into table TRS in one transaction. The range boxes become whole numbers through Val. The
 * first and last values of each range are formatted first, so a text too wide for the table stops
 * the run before any insert. Each row added is passed to the shown callback.
 */
#include "TrsBuilder.h"

#include "core/Helpers.h"
#include "platform/Text.h"

namespace orv {

namespace {
// "000" and the number, its last `width` characters.
QString padded(long long n, int width) {
    // padded(7, 2) gives "0007", cut to "07". A width of 6 returns "0007" whole, not six
    // characters, and a width of 0 or less gives "".
    const QString s = QStringLiteral("000") + QString::number(n);
    return width >= s.size() ? s : s.right(std::max(width, 0));
}
// The cast cuts toward zero, so "12.9" gives 12.
long long bound(const QString& box) { return static_cast<long long>(Val(box)); }
}  // namespace

QString TownshipText(const TrsForm& f, long long n, const QString& dir) {
    return f.prefix ? QStringLiteral("T") + padded(n, f.twpWidth) + Trim(dir) : padded(n, f.twpWidth);
}

QString RangeText(const TrsForm& f, long long n, const QString& dir) {
    return f.prefix ? QStringLiteral("R") + padded(n, f.rgeWidth) + Trim(dir) : padded(n, f.rgeWidth);
}

// Always the last two characters: 5 gives "05" and 123 gives "23".
QString SectionText(long long n) { return (QStringLiteral("00") + QString::number(n)).right(2); }

TrsBuild BuildTrsRows(Database& db, const TrsForm& form, const TrsRanges& r,
                      const std::function<void(const QString&)>& shown) {
    TrsBuild b;
    const long long t1 = bound(r.twpFrom), t2 = bound(r.twpTo);
    const long long r1 = bound(r.rgeFrom), r2 = bound(r.rgeTo);
    const long long s1 = bound(r.secFrom), s2 = bound(r.secTo);

    // The texts only grow with the number: the bounds tell the widest.
    auto tooWide = [&](const QString& what, const QString& a, const QString& z) {
        const QString& wide = a.size() >= z.size() ? a : z;
        if (wide.size() <= kTrsWidth) return false;
        b.refused = QStringLiteral("The %1 \"%2\" is longer than the %3 characters the table holds.")
                        .arg(what, wide)
                        .arg(kTrsWidth);
        return true;
    };
    // The width check runs only when all three ranges are non-empty. Otherwise the loops insert
    // nothing and an empty transaction is committed.
    if (t1 <= t2 && r1 <= r2 && s1 <= s2) {
        if (tooWide(QStringLiteral("township"), TownshipText(form, t1, r.twpDir), TownshipText(form, t2, r.twpDir)) ||
            tooWide(QStringLiteral("range"), RangeText(form, r1, r.rgeDir), RangeText(form, r2, r.rgeDir)) ||
            tooWide(QStringLiteral("section"), SectionText(s1), SectionText(s2)))
            return b;
    }

    Transaction tx(db);
    // Rows come to the product of the three range sizes. For example, 2 townships, 3 ranges and 36
    // sections give 216 inserts.
    for (long long t = t1; t <= t2; ++t) {
        const QString twp = TownshipText(form, t, r.twpDir);
        for (long long g = r1; g <= r2; ++g) {
            const QString rge = RangeText(form, g, r.rgeDir);
            for (long long s = s1; s <= s2; ++s) {
                const QString sec = SectionText(s);
                db.exec(QStringLiteral("INSERT INTO TRS (Twp, Rge, Sec) VALUES (?, ?, ?)"), {twp, rge, sec});
                ++b.rows;
                if (shown) shown(twp + QLatin1Char(' ') + rge + QLatin1Char(' ') + sec);
            }
        }
    }
    tx.commit();
    return b;
}

}  // namespace orv
