#pragma once
// The queries of the older print command, one per search type: the boxes'
// values become conditions with bound values, in the order the command
// always appended them. Texts compare as the columns do (without regard to
// case); a date range takes whole days. Rows under a workstation's entry key
// are left out; a location row without its document still comes.
#include <variant>

#include "legacy/LocatePrintCommand.h"

namespace orv::legacy {

struct PrintQuery {
    QString sql;
    Params params;
};

// A query that is not made: the message, the box that takes the focus, and
// whether the criteria frame shows (with the related grid hidden).
struct QueryRefusal {
    LocatePrintRun::Outcome outcome = LocatePrintRun::Outcome::Required;
    QString message;
    QString focus;
    bool showFrame = false;
};

using QueryOrRefusal = std::variant<PrintQuery, QueryRefusal>;

// "Grantor", "Grantee", "Document Number", "Record Date", "Book/Page": the
// party table of a name type, else the documents.
QueryOrRefusal DocumentPartyQuery(const LocatePrintInput& in);
// "Name": both party tables, the grantee half at most 50,000 rows.
QueryOrRefusal NameQuery(const LocatePrintInput& in);
// "Grantee1": grantee rows of a name range.
QueryOrRefusal Grantee1Query(const LocatePrintInput& in);
// "Twp Rge": location rows of a township with their documents' grantors.
QueryOrRefusal TwpRgeQuery(const LocatePrintInput& in);
// "City": location rows of a city with their documents.
QueryOrRefusal CityQuery(const LocatePrintInput& in);
// "Tract/Pin": location rows of a pin with their documents' grantors.
QueryOrRefusal TractQuery(const LocatePrintInput& in);
// "Legal": the Twp Rge rows for the result grid, by document number.
QueryOrRefusal LegalQuery(const LocatePrintInput& in);

// The rows a query gives; throws DbError when the database refuses it.
qint64 CountRows(Database& db, const PrintQuery& q);

// The question before a result of more than 1000 rows; on No the run ends
// declined. True to go on.
bool GoOnWithLarge(LocatePrintRun& r, const LocatePrintServices& s, const QString& question);

inline const QString kStartingTwpText = QStringLiteral("Please Enter a Starting Twp!");
inline const QString kNoCriteriaText = QStringLiteral("Please Enter a search criteria!");

}  // namespace orv::legacy
