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

// Charge accounts on a filled county. The documents of the customers
// allowed to charge (`address.CustCrg`) are charged, about six in seven, and
// each gets a CHARGES receipt; the others were paid at the counter and get a
// RECEIPT. A customer pays the charges of each half month by a payment on
// account (POA) three to ten days after it ends, now and then rounded up to
// the next $25; a charge whose payment would fall after the county's last
// recording day stays unpaid (Paid 0). About one in seven of a customer's
// months with documents brings an adjustment (ADJ), mostly a credit. `Balance` is what the
// payments and adjustments leave after the charges they paid. On the county
// of 1,000,000 documents: about 150,000 charged documents and 290,000
// receipts. The other rows keep their values.
struct ChargeOptions {
    // Documents added first, in the county's last month, for the first
    // `monthCustomers` charge customers by number (half of them for the
    // first), each of those customers then getting a payment on account early
    // in the month and every second one an adjustment: a month to show.
    int monthCustomers = 0;
    int monthDocuments = 0;
    quint32 seed = 20261214;
};
struct ChargeFacts {
    int chargedDocuments = 0;
    int receipts = 0;
    int monthDocuments = 0;
    QString monthFrom, monthTo;   // the county's last month, ISO
};
ChargeFacts AddChargeAccounts(Database& db, const ChargeOptions& options = {});

}  // namespace orv::bench
