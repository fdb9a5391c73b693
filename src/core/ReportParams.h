#pragma once
// The parameter block of the reports: the values of the Print Reports
// dialog that every report run reads. While the dialog is closed a read gets
// the start values (and shows no window); the dialog edits the open block;
// closing the dialog brings the start values back. Each report run builds
// its own parameter struct from a copy.
#include <QString>

namespace orv {

struct ReportParams {
    // Period: dates ("mm/dd/yyyy" once the box was left) or numbers as typed.
    QString Text1, Text2, NumberStart, NumberEnd;
    // Filters: texts of the four boxes; the class chosen (0: none).
    QString TextType, Department, cboDocClass, cboUsers;
    long lSelectedClassID = 0;
    // General options.
    bool chkExpand = false;
    bool chkPdf = false;
    bool chkPrtPre = false;   // preview (true) or print; start value from PRINTPREVIEW
    // Fee & Reception: 1 "Detail", 2 "Total by Day", 3 "Total Only".
    int feeOpt = 1;
    // Fee & Reception Edit: what the edit list includes.
    bool legal = false, Relate = false, Notes = false;
    // Index: the sort option 1..9 (Option1 .. Option9) and its boxes.
    int indexOption = 1;
    bool chkLetter = false, chkIndexNotes = false, chkExcludeDocsWithLegals = false;
    // Customer Charge.
    QString Customer;
    bool custAll = false;
    int optCCLayout = 0;   // 0 "Detail", 1 "Summary", 2 "Statement"
    int crgOpt = 1;        // 1 "Detail", 2 "Total by Day", 3 "Total Only"
    // The selected tab's key: "FNR", "FNREDIT", "INDEX", "CUSTCHARGE".
    QString tsReports = QStringLiteral("FNR");
    // The filters as one line, rebuilt by each Preview or Print.
    QString sReportCriteria;

    bool operator==(const ReportParams&) const = default;
};

class ReportParameterBlock {
public:
    // The values as they stand: the open dialog's, or the start values.
    ReportParams values();
    // The dialog opens the block (start values) and edits it.
    ReportParams& open();
    bool isOpen() const { return open_; }
    // Closing the dialog forgets every value.
    void close();
    // The start values: everything empty or off, the first choices, the
    // preview flag from the option PRINTPREVIEW.
    static ReportParams startValues();

private:
    bool open_ = false;
    ReportParams values_;
};

}  // namespace orv
