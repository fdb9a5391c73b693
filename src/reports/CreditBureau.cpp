/*
 * Prints the credit bureau listing of documents recorded in a date range on a DirectPrinter.
 * CreditBureauDocuments selects the rows; PrintCreditBureau draws the heading and then each
 * document for every copy. pageTest runs before each printed line and, once the pen is past
 * kPageDepth, starts a page and repeats the heading. Extra grantors and grantees continue on the
 * lines below their document, and a DbError kills the job.
 */
#include "CreditBureau.h"

#include "LienSearch.h"
#include "UccAbstract.h"
#include "core/Format.h"

namespace orv {

using print::DirectPrinter;
using print::Tab;

namespace {

// A pen position past this depth starts a new page.
constexpr double kPageDepth = 14400;   // ten inches

void heading(DirectPrinter& p, const CreditBureauInput& in) {
    p.print({Tab{50}, in.county, Tab{80}, QStringLiteral("CREDIT BUREAU REPORT"), Tab{120},
             QStringLiteral("From ") + in.startText + QStringLiteral(" - ") + in.endText, Tab{160},
             QStringLiteral("DATE:"), Tab{166}, ShortDate(in.today), Tab{190}, QStringLiteral("Page: "), Tab{196},
             QString::number(p.page())});
    p.print({Tab{5}, QString(201, QLatin1Char('_'))});
    p.print();
    p.print({Tab{5}, QStringLiteral("GRANTOR"), Tab{50}, QStringLiteral("GRANTEE"), Tab{100}, QStringLiteral("DESCRIPTION"),
             Tab{150}, QStringLiteral("AMOUNT"), Tab{165}, QStringLiteral("SA&FS #"), Tab{180}, QStringLiteral("TYPE")});
    p.print({Tab{5}, QString(201, QLatin1Char('_'))});
}

void pageTest(DirectPrinter& p, const CreditBureauInput& in) {
    if (p.currentY() > kPageDepth) {
        p.newPage();
        heading(p, in);
    }
}

}  // namespace


// The end bound is the day after `endIso`, taken exclusively, so records with a time on the last
// day are still included.
Rows CreditBureauDocuments(Database& db, const QString& startIso, const QString& endIso) {
    return db.select(QStringLiteral("SELECT * FROM document WHERE RecDate >= ? AND RecDate < ? ORDER BY Type, RNumber, rowid"),
                     {startIso, DayAfter(endIso)});
}

// A number FileNumberValue can read prints without leading zeros, and 0 prints blank; text it
// can't read is kept as stored, untrimmed.
QString ListedFileNumber(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.isEmpty()) return {};
    const std::optional<qint32> v = FileNumberValue(t);
    if (!v) return stored;
    return *v == 0 ? QString() : QString::number(*v);
}

report::Result PrintCreditBureau(DirectPrinter& p, Database& db, const Rows& documents, const CreditBureauInput& in) {
    try {
        // A copies value below 1 still prints one copy.
        for (int copy = 0; copy < std::max(1, in.copies); ++copy) {
            p.print();
            p.setFontName(QStringLiteral("Courier New"));
            p.setFontSize(8);
            heading(p, in);
            for (const Row& d : documents) {
                const QString number = text(d, QStringLiteral("RNumber"));
                pageTest(p, in);
                const QStringList g = PartyNames(db, QStringLiteral("grantor"), number);
                const QStringList e = PartyNames(db, QStringLiteral("grantee"), number);
                p.print();
                p.print({Tab{5}, g.value(0), Tab{50}, e.value(0), Tab{100}, text(d, QStringLiteral("UCCDesc")), Tab{150},
                         d.isNull(QStringLiteral("Consider")) ? QString()
                                                              : PrintoutAmount(d.value(QStringLiteral("Consider"))),
                         Tab{165}, ListedFileNumber(text(d, QStringLiteral("FileNo"))), Tab{180},
                         text(d, QStringLiteral("Type"))});
                // Index 0 went on the document line; QStringList::value gives empty past the end,
                // so the longer party list decides how many lines follow.
                for (qsizetype k = 1; k < std::max(g.size(), e.size()); ++k) {
                    pageTest(p, in);
                    p.print({Tab{5}, g.value(k), Tab{50}, e.value(k)});
                }
            }
        }
    } catch (const DbError& e) {
        // The half-drawn job is abandoned, not sent.
        p.killDoc();
        return report::Result::failure(e.description());
    }
    return p.endDoc();
}

}  // namespace orv
