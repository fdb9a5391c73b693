#pragma once
// The Locate search engine, without widgets: the criteria of the Locate
// window become a plan (the hits' query with bound values, the grid's
// layout, the look-ups, the filter and the wording of the questions); the
// plan's query gives the open result, the hits' keys in their order, from
// which one page filler makes the rows of the first page and of every Next
// page. No statement stays open between two pages.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "platform/Database.h"

namespace orv::locate {

// The ten search types, as the search-type box names them.
inline const QStringList kSearchTypes = {"Grantor", "Grantee",  "Name",    "Document Number", "Record Date",
                                         "Book/Page", "City",   "Twp Rge", "Legal",           "Tract/Pin"};

// What the clerk typed, each box's text as it stands.
struct Criteria {
    QString type;           // srchOpt1
    QString startName;      // StartName (Grantor)
    QString granteeStart;   // GranteeStart
    QString grantorEnd, granteeEnd, bookEnd, pageEnd;   // the hidden boxes
    QString startDate, endDate;
    QString startDoc, endDoc;
    QString book, page;
    QString instrument;     // DBList2
    QString city;           // Text1
    QString subdivision;    // Text2
    QString block, lot, lotEnd;
    QString twp, rge, sec;
    QString legal;          // TextLegal
    QString tract;          // Tract
    QString userName;       // the logged-in user
};

// How the hits of a search are found and shown.
enum class Branch { GrantorTable, Grantee, Name, TwpRge, City, Tract, Legal };

// A search that does not run: the message, the box that takes the focus,
// and whether the criteria frame is shown (and the related grid hidden).
struct Refusal {
    QString message;
    QString focus;
    bool showFrame = true;
};

// The wording of the question before a result of more than 1000 hits.
enum class Question { Records, PossibleMatch, NameFound };

// One term of a search's total order: an expression of the hits' query,
// ascending (Null first) or descending (Null last).
struct OrderTerm {
    QString expr;
    bool descending = false;
};

struct Plan {
    Branch branch = Branch::GrantorTable;
    QString type;                  // the search type it was made for
    // The hits' query in pieces: a hit's keys, where hits come from, the
    // conditions (bound values only) and the order, total to the last term.
    QString keys;                  // "g.rowid"; "l.rowid, g.rowid"
    QString from;
    QString where;
    Params params;
    QList<OrderTerm> order;
    int leadBound = -1;            // the value in params that is the lower bound of the first order term
    // The Name search: each side's conditions (grantor, grantee) and the
    // number of grantee rows it takes at most, the first in name order.
    QString sideWhere[2];
    Params sideParams[2];
    int granteeCap = 0;
    // A search by a name range and nothing else: the table and the range of
    // each side it reads (one, or both for the Name search). Its hits are
    // counted from the name index and the document's number index, without
    // reading a table; empty for any other search.
    struct NameRange {
        QString table;
        QVariant from, to;
    };
    QList<NameRange> nameRanges;
    bool noHits = false;           // a criterion that is no value (a date that is none): nothing is found
    QStringList captions;          // the caption row, column 0 first
    QList<int> widths;             // in twips
    Question question = Question::Records;
    bool pagingBeforeQuestion = false;
    bool countShown = true;        // lblRecCnt shows the count after the first page
    QString granteeFilter;         // other-party start filter of the grantor-table searches
    QString picked;                // the quarter-quarter filter ("" = none)
    std::optional<QString> endDate;   // what the City search leaves in sEndDate
};

// Criteria into a plan, or the validation message. `extraCaption` is the
// caption of the pin column ("PIN" unless the setting GRIDLBL1 gives
// another); `today` reads dates typed without a year.
std::variant<Plan, Refusal> MakePlan(const Criteria& c, const QString& extraCaption, const QDate& today);

// The caption of the pin column: the setting GRIDLBL1, or "PIN".
QString ExtraFieldCaption(Database& db);

// "There are  n records found for this search, continue?" and its variants.
QString QuestionText(Question q, qint64 count);

// Two texts in the order of the database's case-blind text columns (letters
// A to Z as a to z, otherwise by their codes): < 0, 0 or > 0.
int CompareNoCase(const QString& a, const QString& b);

// The page size: the leading number of the page-size box, 0 without one.
double PageSize(const QString& text);

// The rows a page gives and how it moves the counters.
struct Page {
    QList<QStringList> rows;   // cells, column 0 first (8 or all of them)
    int counted = 0;           // what lblRec2 moves on by
    bool atEnd = false;        // the page reached the end of the result
};

// The open result of a search: its plan, the number of its hits and where
// the next page starts. A page is read by the order's values of the last hit
// examined (no statement stays open, no list of every hit is kept): the
// first page reads only its own hits, whatever their number.
class Result {
public:
    // Counts the plan's hits; throws DbError when the database refuses the query.
    static Result open(Database& db, const Plan& plan);

    const Plan& plan() const { return plan_; }
    qint64 count() const { return count_; }
    qint64 position() const { return pos_; }
    bool atEnd() const { return end_ || pos_ >= count_; }

    // Examines up to `pageSize` hits from the current one and moves past them.
    Page next(Database& db, double pageSize);

private:
    struct Key {
        qint64 a = 0;    // the party row, the location row, or the side of a Name hit
        qint64 b = -1;   // the grantor row of a location hit (-1: none), the row of a Name hit
        QStringList row; // a Name hit's cells as its party row gives them (number, name, kind, date, book, page, type)
    };
    // The next hits after the last one examined, at most `limit`, in order.
    QList<Key> readKeys(Database& db, qint64 limit);
    QList<Key> readNameKeys(Database& db, qint64 limit);
    // The count of a search by a name range alone (and for the Name search
    // the last grantee row within the cap), from the name index, the rows of
    // saved documents only.
    void countByNames(Database& db);
    Plan plan_;
    qint64 count_ = 0;
    qint64 pos_ = 0;
    bool end_ = false;             // a page found fewer hits than it asked for
    QVariantList last_;            // the order's values of the last hit examined (none yet: empty)
    QVariantList cap_;             // the Name search: the last grantee row taken (name, number, rowid)
};

}  // namespace orv::locate
