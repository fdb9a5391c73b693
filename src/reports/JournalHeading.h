#pragma once
// The heading every journal page carries (county, title, criteria line, print
// date and time, the period or number range, the fee-line captions) and the
// page-header band that prints it.
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>

#include "core/ReportParams.h"
#include "platform/report/Report.h"

namespace orv {

struct JournalHeading {
    QString title;      // Label1
    QString county;     // lblCounty
    QString criteria;   // fldCriteria
    QString date, time; // "Date ..." and "Time ..."
    QString rangeFrom, rangeTo;
    QStringList captions = QStringList(10, QStringLiteral("Chrg1"));

    // Date, time and range as the dialog's values and the clock give them.
    static JournalHeading from(const ReportParams& p, const QDateTime& now, QString title, QString county);
};

QFont JournalFont(double points = 8, bool bold = false);

// Column layout of a journal page: the ten fee cells and the total.
struct FeeColumns {
    int firstLeft, width, totalLeft, totalWidth;
    int left(int n) const { return firstLeft + width * (n - 1); }   // n = 1..10
};

// The full width of a letter journal's heading, rules and fee lines.
constexpr int kJournalWidth = 14400;

// The mask of a fee cell on a journal line or a day total.
inline const QString kFeeCellFormat = QStringLiteral("###,##0.00;; \\");

// The fee-line captions: 7 points, two lines high.
constexpr int kCaptionHeight = 330;
QFont CaptionFont(const QString& caption, int width, const report::TwipMetrics& metrics);

// The journals' landscape page: letter paper (8.5 x 14 when `legal`), 400
// twips left, 1000 top, 860 right and 200 bottom, the report 14580 twips
// wide (18690 on 8.5 x 14).
void SetJournalPage(report::PageSetup& page, bool legal = false);

// The page header of a journal designer: rules, heading lines and the fee
// captions (line 1 of the column headings at `captionTop`).
void BuildJournalHeader(report::Section& header, const JournalHeading& h, const FeeColumns& cols, int fullWidth,
                        int captionTop);

}  // namespace orv
