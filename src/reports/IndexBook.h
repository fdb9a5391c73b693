#pragma once
// The grantor/grantee index book: one line per party name of the period's
// documents, with the other names of its side beneath it, the other side's
// names beside it, the document's data, what it relates to ("T") and what
// relates to it ("F"). `rptIndex3` prints on letter paper, `rptIndex14`
// ("Expanded Format", with the notes) on 8.5 x 14 paper; both landscape.
// With "PageBreak by Letter" each first letter starts a page and the page
// foot carries it.
#include <QString>

#include "IndexSelection.h"
#include "JournalHeading.h"
#include "core/ReportParams.h"

namespace orv {

inline const QString kIndexBookPreviewKey = QStringLiteral("IndexBook");
inline const QString kIndexBookTitle = QStringLiteral("Index Report");

// The side an index option lists: options 1, 4 and 6 the grantors, 2, 5 and
// 7 the grantees.
bool ListsGrantees(int option);

// The party rows of the period and filters, with their documents; a
// document without a party on the side is one row without a name (not in a
// number range, which is the party row's). Orders as the option says; a
// "(1st Let)" order takes the first letter without regard to case.
JournalQuery IndexBookSelection(const ReportParams& p, const JournalPeriod& period);

struct IndexBookOptions {
    bool grantees = false;      // the side listed
    bool letterBreaks = false;  // "PageBreak by Letter"
    bool notes = false;         // "Notes" (8.5 x 14 only)
    QString department;         // the heading's department, when one is chosen
};

class IndexBook : public report::Report {
public:
    struct Layout;

protected:
    IndexBook(const QString& title, const JournalHeading& heading, IndexBookOptions options, const Layout& layout);
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;
    // Whether a name's letter starts a new page after the remembered one
    // (empty before the first name); the letter is then remembered.
    virtual bool breaksAt(const QString& remembered, const QString& letter) const = 0;
    virtual void placeRule(report::Section& detail, bool relatedFrom);
    // The list of the other side's names (`ownSide` false) or of the row's own side.
    virtual std::unique_ptr<report::Report> nameList(bool ownSide) const = 0;

    IndexBookOptions options_;
    const Layout& layout_;

private:
    QString number_;
    qlonglong partyRow_ = 0;
    QString letter_;   // the remembered first letter of this run
};

// Letter paper: a page at every change of letter; the row's rule moves up
// under the relates-to line when nothing relates to the document.
class rptIndex3 : public IndexBook {
public:
    rptIndex3(const JournalHeading& heading, IndexBookOptions options);

protected:
    bool breaksAt(const QString& remembered, const QString& letter) const override;
    void placeRule(report::Section& detail, bool relatedFrom) override;
    std::unique_ptr<report::Report> nameList(bool ownSide) const override;
};

// 8.5 x 14 paper: a page only at a letter after the remembered one; the
// notes line when "Notes" is checked.
class rptIndex14 : public IndexBook {
public:
    rptIndex14(const JournalHeading& heading, IndexBookOptions options);

protected:
    bool breaksAt(const QString& remembered, const QString& letter) const override;
    std::unique_ptr<report::Report> nameList(bool ownSide) const override;
};

// The expanded book's name lists, one name (the rows' Name) to a 300-twip
// line: the own side's (7380 twips wide) and the other side's (7650).
std::unique_ptr<report::Report> rptGrantorIndex();
std::unique_ptr<report::Report> rptGranteeIndex();

// "INDEX TO " + group, or "INDEX TO ALL TYPES".
QString IndexTitle(const ReportParams& p);

// The pages of the run (no output); a fresh report for every run.
IndexPages BuildIndexBook(const ReportParams& p);

// The whole run as Preview and Print start it.
PeriodRefusal pdfIndex3(const ReportParams& p, QWidget* owner);

}  // namespace orv
