#pragma once
// A synthetic county for measurements: a data folder with the demo county's
// code tables and N recorded documents. A document names two to four
// parties, and about one in three hundred names 30 to 200; about a third of
// the people carry a surname that occurs nowhere else in the county, the
// rest common surnames and companies. Most deeds and mortgages have one to
// three location rows, other instruments seldom one. Every release relates
// to an earlier mortgage and one other document in ten to an earlier one.
#include <QString>

namespace orv {
class Database;
}

namespace orv::bench {

struct CountyFacts {
    int documents = 0;
    int numberLength = 7;
    QString lastNumber;
};

// Makes DIR as a new data folder holding `documents` documents; seed fixes
// the random choices. Throws DbError on failure.
CountyFacts GenerateCounty(const QString& dir, int documents, quint32 seed = 20261213);

// Adds `documents` documents to a main database that holds the demo
// county's code tables and no document (the demo data folder uses it too).
CountyFacts FillCounty(Database& db, int documents, quint32 seed = 20261213);

// The number of the n-th document (1-based) in a county of that size.
QString NumberOf(int n, int length = 7);

}  // namespace orv::bench
