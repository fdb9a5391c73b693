#pragma once
// A synthetic county for measurements: a data folder with the demo county's
// code tables and N recorded documents, each with about three party names;
// one document in ten has a location row and one in ten a relation.
#include <QString>

namespace orv::bench {

struct CountyFacts {
    int documents = 0;
    int numberLength = 7;
    QString lastNumber;
};

// Makes DIR as a new data folder holding `documents` documents; seed fixes
// the random choices. Throws DbError on failure.
CountyFacts GenerateCounty(const QString& dir, int documents, quint32 seed = 20261213);

// The number of the n-th document (1-based) in a county of that size.
QString NumberOf(int n, int length = 7);

}  // namespace orv::bench
