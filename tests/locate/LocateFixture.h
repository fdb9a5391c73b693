#pragma once
// A small county on a real data folder for the Locate searches: documents
// with their parties and legal descriptions written row by row, and the
// search run through the engine as the window runs it.
#include <gtest/gtest.h>

#include "locate/LocateSearch.h"
#include "support/TestRun.h"

namespace orv::test {

struct Loc {
    QString city, subdivision, block, lot, twp, rge, sec, legal, pin, notes;
};

class LocateFixture : public ::testing::Test {
protected:
    TestRun t{TestRun::Data::Empty};

    // The one view-restricted instrument type of the county.
    LocateFixture() { t.db().exec("INSERT INTO instrument (Instrument, RestrictView) VALUES ('DD214', 'YES')"); }

    void doc(const QString& number, const QString& type = "WD", const QString& recDate = "2005-03-01",
             const QString& book = "7", const QString& page = "0001") {
        t.db().exec("INSERT INTO document (RNumber, Type, RecDate, RBook, RPage) VALUES (?, ?, ?, ?, ?)",
                    {number, type, recDate, book, page});
        docs_[number] = {type, recDate, book, page};
    }
    // A party row; it carries its document's type, date, book and page.
    void party(const QString& table, const QString& number, const QString& name, int sort = 1) {
        const QStringList d = docs_.value(number, {"WD", "2005-03-01", "7", "0001"});
        t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(table),
                    {number, name, d[0], table.toUpper(), sort, d[1], d[2], d[3]});
    }
    void grantor(const QString& number, const QString& name, int sort = 1) { party("grantor", number, name, sort); }
    void grantee(const QString& number, const QString& name, int sort = 1) { party("grantee", number, name, sort); }
    void location(const QString& number, const Loc& l, int sort = 1) {
        t.db().exec("INSERT INTO location (RNumber, City, Subdivision, Block, Lot, Twp, Rge, Sec, Legal, Pin, LegalLong, "
                    "Sort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {number, l.city, l.subdivision, l.block, l.lot, l.twp, l.rge, l.sec, l.legal, l.pin, l.notes, sort});
    }

    locate::Criteria criteria(const QString& type) {
        locate::Criteria c;
        c.type = type;
        c.userName = QStringLiteral("clerk");
        return c;
    }
    locate::Plan plan(const locate::Criteria& c) {
        auto made = locate::MakePlan(c, QStringLiteral("PIN"), QDate(2026, 12, 13));
        if (auto* r = std::get_if<locate::Refusal>(&made)) {
            ADD_FAILURE() << "refused: " << r->message.toStdString();
            return {};
        }
        return std::get<locate::Plan>(made);
    }
    // Every row of every page of a search, the caption row left out.
    QList<QStringList> rows(const locate::Criteria& c, double pageSize = 200) {
        locate::Result r = locate::Result::open(t.db(), plan(c));
        QList<QStringList> all;
        for (int guard = 0; !r.atEnd() && guard < 1000; ++guard) all << r.next(t.db(), pageSize).rows;
        return all;
    }
    // The rows as "DOC# NAME" (columns 1 and 2).
    QStringList hits(const locate::Criteria& c) {
        QStringList out;
        for (const QStringList& r : rows(c)) out << r.value(1) + ' ' + r.value(2);
        return out;
    }

private:
    QMap<QString, QStringList> docs_;
};

}  // namespace orv::test
