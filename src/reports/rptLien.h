#pragma once
// The lien report: one band per party row of the lien query, printed only
// for a lien still standing (its document of a chosen type and unreleased,
// no related document released, not a grantee row of a type whose grantees
// are not shown), with the document's recording data, return address, file
// number, consideration, description and notes, its parties in two columns
// and the documents it relates to; the footer text at the end. Letter paper,
// landscape; previewed under the title "Index Report".
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/report/Report.h"

namespace orv {

class Database;

struct LienReportParams {
    QString county;               // lblCounty
    QString name;                 // the searched name (Text1)
    QString startDate, endDate;   // the date boxes as shown
    QStringList types;            // the instrument types searched (List2)
    QString department;           // the Print Reports dialog's department
    bool chkLetter = false;       // "PageBreak by Letter"
    int indexOption = 1;          // the dialog's sort option, 1 to 9
    QString footer;               // the footer text, placeholders filled in
    QDateTime now;
};

class rptLien : public report::Report {
public:
    rptLien(Database& db, LienReportParams p);
    // Prepares the report footer for a run without rows: "No documents found."
    // at its top, the footer text 600 twips down.
    void ShowNoDocsFound();
    void CheckShowGrantee() {}

    // Whether the dialog's sort option puts the grantees in the left column.
    static bool granteesLeft(int indexOption);

protected:
    void reportStart() override;
    void format(report::Section& section, const report::Row& row) override;
    void pageStart(int page, const report::Row& first) override;
    void reportEnd() override;

private:
    void fillBand(report::Section& d, const QSqlRecord& doc);
    Database& db_;
    LienReportParams p_;
    QString currentLetter_;
    QString pageLetter_;
};

// The list of the documents a lien relates to, embedded in each band: the
// index book's relates list (number, book, page, "T").
std::unique_ptr<report::Report> NewRelatesList();

// The report's preview: key and title.
inline const QString kLienPreviewKey = QStringLiteral("rptLien");
inline const QString kLienPreviewTitle = QStringLiteral("Index Report");

}  // namespace orv
