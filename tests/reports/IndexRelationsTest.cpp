// The relation lists that index books and the lien report embed: what a
// document relates to ("T") and what relates to it ("F"), one line per row in
// stored order, relating documents still being entered left out, and no
// heading line whichever mode the parent gives.
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "reports/IndexRelations.h"
#include "reports/RelationReports.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

class IndexRelationsTest : public ::testing::Test {
protected:
    IndexRelationsTest() {
        saved("000100", "12", "0034");
        saved("000120", "12", "0051");
        saved("000130", "13", "0002");
        relation("000120", "12", "0051", "000100", "12", "0034");
        relation("000130", "13", "0002", "000100", "12", "0034");
        // A document still being entered under its window's key.
        relation("~WS01-1A-XY12", "", "", "000100", "12", "0034");
    }
    Database& db() { return t.db(); }
    void saved(const QString& number, const QString& book, const QString& page) {
        db().exec(QStringLiteral("INSERT INTO document (RNumber, RBook, RPage) VALUES (?, ?, ?)"), {number, book, page});
    }
    void relation(const QString& number, const QString& book, const QString& page, const QString& to,
                  const QString& toBook, const QString& toPage) {
        db().exec(QStringLiteral("INSERT INTO relateto (RNumber, RBook, RPage, RelateToNumber, RelateToBook, "
                                 "RelateToPage) VALUES (?, ?, ?, ?, ?, ?)"),
                  {number, book, page, to, toBook, toPage});
    }
    static QStringList lines(report::Report& r, const QList<report::Row>& rows) {
        r.setSource(report::RowSource::rows(rows));
        return test::allLines(r.run(ReportServices()));
    }

    test::TestRun t{test::TestRun::Data::Empty};
};

TEST_F(IndexRelationsTest, EachSidePrintsItsRowsWithItsLetterAndNoHeading) {
    for (const QString mode : {QString(), QStringLiteral("Index"), QStringLiteral("Edit")}) {
        SCOPED_TRACE(mode.toStdString());
        subRelate to(mode);
        EXPECT_EQ(lines(to, RelatesToRows("000120")), QStringList({"000100 12 0034 T"}));
        subRelate none(mode);
        EXPECT_EQ(lines(none, RelatesToRows("000100")), QStringList());
    }
    subRelateFrom from;
    // The document being entered is not listed; the saved ones in stored order.
    EXPECT_EQ(lines(from, RelatesFromRows("000100")), QStringList({"000120 12 0051 F", "000130 13 0002 F"}));
    subRelateFrom none;
    EXPECT_EQ(lines(none, RelatesFromRows("000120")), QStringList());
}

TEST_F(IndexRelationsTest, LinesFollowTheStoredOrderNotTheNumbers) {
    saved("000200", "14", "0001");
    for (const char* to : {"000130", "000100", "000120"}) relation("000200", "14", "0001", to, "B", "P");
    subRelate r(QStringLiteral("Index"));
    EXPECT_EQ(lines(r, RelatesToRows("000200")),
              QStringList({"000130 B P T", "000100 B P T", "000120 B P T"}));
}

TEST_F(IndexRelationsTest, OneParentRunPrintsEachBandsOwnRelations) {
    // A parent embedding both lists per document, as the index books do.
    struct Parent : report::Report {
        Parent() {
            detail().height = 270;
            detail().field(QStringLiteral("Number"), {0, 0, 900, 270}, QStringLiteral("RNumber"));
            detail().subReport(QStringLiteral("To"), {1000, 0, 3405, 270});
            detail().subReport(QStringLiteral("From"), {5000, 0, 3060, 270});
        }
        void reportStart() override {
            detail().get<report::SubReport>(QStringLiteral("To")).setReport(std::make_unique<subRelate>(QStringLiteral("Index")));
            detail().get<report::SubReport>(QStringLiteral("From")).setReport(std::make_unique<subRelateFrom>());
        }
        void format(report::Section& s, const report::Row& row) override {
            if (&s != &detail()) return;
            const QString n = row.text(QStringLiteral("RNumber"));
            s.get<report::SubReport>(QStringLiteral("To")).setSource(RelatesTo(n));
            s.get<report::SubReport>(QStringLiteral("From")).setSource(RelatesFrom(n));
        }
    } parent;
    parent.setSource(report::RowSource::query(QStringLiteral("SELECT RNumber FROM document ORDER BY RNumber")));
    EXPECT_EQ(test::allLines(parent.run(ReportServices())),
              QStringList({"000100 000120 12 0051 F", "000130 13 0002 F", "000120 000100 12 0034 T",
                           "000130 000100 12 0034 T"}));
}

}  // namespace
}  // namespace orv
