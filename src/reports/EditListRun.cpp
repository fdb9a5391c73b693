/*
 * Builds the fee and reception edit list through the journal steps the fee report uses. The main
 * designer for the shared steps is rptEdit14 when the expanded format is chosen, and rptEdit
 * otherwise. Its options come from the KeepTogether_FREdit preference, the dialog's Legal, Relate
 * and Notes boxes and the database's extra legal captions. pdfEdit passes the build to RunJournal
 * under the title that matches the paper size.
 */
#include "EditListRun.h"

#include "EditList.h"
#include "JournalData.h"
#include "rptLegalEdit.h"

namespace orv {

JournalPages BuildEditList(const ReportParams& p) {
    return BuildJournal(p, QStringLiteral("FEE AND RECEPTION EDIT LIST"), QStringLiteral("FEE AND RECEPTION TOTALS"),
                        [&](const JournalHeading& h, Database& db, const JournalQuery&) -> std::unique_ptr<report::Report> {
                            EditListOptions o;
                            o.keepTogether = KeepEditEntriesTogether();
                            o.legal = p.legal;
                            o.relate = p.Relate;
                            o.notes = p.Notes;
                            // The captions are read here with the run's database, so the EditList
                            // constructor does not read them again unless the list comes back
                            // empty.
                            o.extraLegalCaptions = ExtraLegalCaptions(db);
                            if (p.chkExpand) return std::make_unique<rptEdit14>(h, db, o);
                            return std::make_unique<rptEdit>(h, db, o);
                        });
}

bool pdfEdit(const ReportParams& p, QWidget* owner) {
    return RunJournal(p, owner, [&] { return BuildEditList(p); }, p.chkExpand ? kEditListExpandedTitle : kEditListTitle);
}

}  // namespace orv
