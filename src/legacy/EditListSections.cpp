/*
 * Reads and shapes what the edit lists print under each document. Pure helpers work on a fetched
 * Row or a text: the return-to lines, the detail beside a parties row, and wrapping. The queries
 * go through `Database::select` with the document number as their only bound value, ordered by
 * `Sort` or by book and page, with `rowid` breaking ties. `ExtraCaptions` reads its labels as
 * options through `OptionRow`.
 */
#include "legacy/EditListSections.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "legacy/DirectPrintFrame.h"

namespace orv::legacy {

std::array<QString, 4> ReturnLines(const Row& doc) {
    std::array<QString, 4> lines;
    const char* columns[] = {"ReturnTo", "Add1", "Add2", "Add3"};
    QString joined;
    for (const char* c : columns) {
        // A Null in any of the four columns gives four empty lines at once. The joined text only
        // tests whether all four are empty.
        if (doc.isNull(QLatin1String(c))) return {};
        joined += text(doc, QLatin1String(c));
    }
    if (joined.isEmpty()) return {};
    // The values are read again and only trailing blanks are trimmed; leading blanks stay.
    for (int i = 0; i < 4; ++i) lines[size_t(i)] = TrimmedRight(text(doc, QLatin1String(columns[i])));
    return lines;
}

std::optional<DocDetail> DetailOfRow(const Row& doc, int docRow) {
    // Only parties rows 2 to 5 have a detail; any other `docRow` gives none.
    switch (docRow) {
    case 2: {
        const QString fileNo = text(doc, QStringLiteral("FileNo"));
        // The test is on `NumberOf`'s value, but the detail shows the file number as stored; a
        // file number reading as 0 gives no detail.
        if (NumberOf(fileNo) != 0) return DocDetail{QStringLiteral("FileNo:"), fileNo};
        break;
    }
    case 3: {
        const std::optional<Money> consider = MoneyOf(doc, QStringLiteral("Consider"));
        // A Null or zero consideration gives no detail; otherwise it is formatted with a dollar
        // sign and group separators.
        if (consider && *consider != Money())
            return DocDetail{QStringLiteral("Consider:"), Format(*consider, QStringLiteral("$##,###,###.00"))};
        break;
    }
    case 4:
        if (const QString desc = text(doc, QStringLiteral("UCCDesc")); !desc.isEmpty())
            return DocDetail{QStringLiteral("Desc:"), desc};
        break;
    case 5:
        if (const QString from = text(doc, QStringLiteral("ReceivedFrom")); !from.isEmpty())
            return DocDetail{QStringLiteral("From:"), from};
        break;
    default: break;
    }
    return std::nullopt;
}

Rows PartyRows(Database& db, const QString& side, const QString& number) {
    // Any side other than "grantee" reads the grantor table, so only one of these two literals is
    // ever put into the SQL.
    const QString table = side == QLatin1String("grantee") ? QStringLiteral("grantee") : QStringLiteral("grantor");
    return db.select(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid").arg(table), {number});
}

Rows RelateToRows(Database& db, const QString& number) {
    return db.select(QStringLiteral("SELECT RelateToBook, RelateToPage, RelateToNumber FROM relateto WHERE RNumber = ? "
                                    "ORDER BY RelateToBook, RelateToPage, rowid"),
                     {number});
}

Rows RelateFromRows(Database& db, const QString& number) {
    // Rows kept under the entry key of a document still being entered name
    // no saved document and are left out.
    return db.select(QStringLiteral("SELECT d.RBook, d.RPage, d.RNumber FROM relateto r JOIN document d "
                                    "ON d.RNumber = r.RNumber WHERE r.RelateToNumber = ? "
                                    "ORDER BY r.RelateToBook, r.RelateToPage, r.rowid"),
                     {number});
}

QStringList ExtraCaptions(Database& db) {
    QStringList captions{QStringLiteral("Pin"), QStringLiteral("Geo"), QStringLiteral("CoS")};
    for (int i = 0; i < 3; ++i) {
        // Options GRIDLBL1 to GRIDLBL3 replace captions 0 to 2. A missing option keeps the
        // default, while an option with an empty `OptVal` gives an empty caption.
        const Row option = OptionRow(db, QStringLiteral("GRIDLBL%1").arg(i + 1));
        if (!option.isEmpty()) captions[i] = text(option, QStringLiteral("OptVal"));
    }
    return captions;
}

Rows LocationRows(Database& db, const QString& number) {
    return db.select(QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY Sort, rowid"), {number});
}

QStringList WrapText(QString t) {
    // Each of \r and \n becomes a blank, so a CR LF pair becomes two blanks.
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const qsizetype length = t.size();
    QStringList lines;
    // 1-based positions: the line runs from `s`, its window to `e`.
    qsizetype s = 1, e = 100;
    // An empty text never enters the loop and gives no lines.
    while (s <= length) {
        // Once the window reaches the last character, the rest goes out whole.
        if (e >= length) {
            lines << t.mid(s - 1);
            break;
        }
        qsizetype k = e + 1;
        while (k >= s && t.at(k - 1) != QLatin1Char(' ')) --k;
        if (k < s) {
            lines << t.mid(s - 1, e - s + 1);   // no blank: cut at the window's end
            s = e + 1;
        } else {
            e = k - 1;
            lines << t.mid(s - 1, e - s + 1);
            s = e + 2;
        }
        // The next window is 101 characters, from s to s+100, clamped to the text's length.
        e = std::min(s + 100, length);
    }
    return lines;
}

}  // namespace orv::legacy
