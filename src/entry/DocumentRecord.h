#pragma once
// Everything the entry window shows of one document, as its boxes hold it,
// and what the clerk typed. The window moves values between its boxes and a
// DocumentRecord; DocumentStore reads and writes the record.
//
// Dates are the texts of the boxes ("mm/dd/yyyy"), the time "hh:mm AM",
// amounts as shown ("12.50"); an empty text is an empty box.
#include <QList>
#include <QString>
#include <array>

namespace orv {

// One row of the grantor or grantee grid.
struct PartyRow {
    qint64 rowId = 0;   // the row in its table; 0 for a row not stored
    QString name;
    QString type;
    QString kind;       // "GRANTOR" or "GRANTEE"
    int sort = 0;
    QString recDate;    // "mm/dd/yyyy" or ""
    QString rBook;
    QString rPage;
    bool operator==(const PartyRow&) const = default;
};

// One row of the relates grid.
struct RelateRow {
    qint64 rowId = 0;
    QString relateToBook;
    QString relateToPage;
    QString relateToNumber;
    QString rBook;
    QString rPage;
    bool operator==(const RelateRow&) const = default;
};

// One location (legal-description) row, in the location frame's boxes.
struct LocationRow {
    qint64 rowId = 0;
    QString city;         // TextCity
    QString subdivision;  // TextSubdivision
    QString lot;          // TextLot
    QString block;        // TextBlock
    QString twp;          // TextTwp
    QString rge;          // TextRge
    QString sec;          // TextSec
    QString legal;        // TextLegal
    QString legalLong;    // TextLegalLong
    QString coS;          // TextCoS
    QString geo;          // TextGeo
    QString pin;          // TextPin
    int sort = 0;
    bool operator==(const LocationRow&) const = default;
};

struct DocumentRecord {
    // The document's own boxes.
    QString rNumber;       // TextRNumber
    QString docDate;       // TextDate
    QString recDate;       // TextRecDate
    QString recTime;       // TextTime
    QString type;          // ListType
    QString pages;         // TextPages
    QString rBook;         // RBook
    QString rPage;         // RPage

    // Fee lines and payment.
    std::array<QString, 10> charges;      // Charge1..Charge10
    std::array<bool, 10> chargeChecked{};  // CrgChk1..CrgChk10
    QString total;         // TextTotal
    QString paid;          // TextPaid
    bool exempt = false;   // chkExempt
    bool charged = false;  // chkCrg

    // Return-to block.
    QString returnTo;      // TextReturn
    QString add1, add2, add3;   // TextAdd1..TextAdd3
    QString receivedFrom;  // ReceivedFrom
    QString returned;      // RtnDate

    // Customer block.
    QString custId;        // the label CustId ("" when no customer)
    QString custName;      // custName
    QString custAdd1, custAdd2, custAdd3;   // custAdd1..custAdd3
    bool custCrg = false;  // chkCustCrg

    QString notes;         // TextNotes
    QString uccDesc;       // UCCDesc
    QString consider;      // Consider
    QString fromBook, fromPage, fromNumber;   // the hidden FromBook, FromPage, FromNumber
    QString fileNo;        // FileNo
    QString releasedBy;    // ReleasedBy

    // Shown only indirectly: the export state (the NDRIN marker shows "S"),
    // and the columns the window never shows.
    QString cngSent;
    QString department;
    QString docCreator;
    QString group;

    // The grids, location rows and classes of the document.
    QList<PartyRow> grantors;
    QList<PartyRow> grantees;
    QList<RelateRow> relations;
    QList<LocationRow> locations;   // in Sort order
    QList<int> classIds;            // cDocClassList
    QString classNames;             // txtClasses: names in name order joined by ", "
};

}  // namespace orv
