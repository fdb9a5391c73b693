/*
 * Carries out the older Locate print command for one set of window values and returns the
 * resulting view, outcome and message. PrintLocateReport resets the view counters and picks a
 * branch by search type. Most branches go through Command, which turns a query or refusal into a
 * count check, closes any earlier preview and runs rptLocate into pages for the preview. The
 * branches order those steps differently, for example whether the wait frame comes up before or
 * after counting. The Legal type goes to its own search, and the host supplies questions, preview
 * and cursor through the services.
 */
#include "legacy/LocatePrintCommand.h"

#include "core/Format.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "legacy/LegalPrintSearch.h"
#include "legacy/LocatePrintQueries.h"
#include "legacy/LocateRuns.h"
#include "legacy/rptLocate.h"
#include "platform/report/PreviewWindow.h"

namespace orv::legacy {

namespace {

using LocatePrintOutcome = LocatePrintRun::Outcome;

// NextRec's green.
const QColor kNextGreen(0, 0xC0, 0);



// One run of the command: the steps the type branches share.
class Command {
public:
    // The command holds references only, so the input, services and run must outlive it;
    // PrintLocateReport keeps all four on its stack.
    Command(Database& db, const LocatePrintInput& in, const LocatePrintServices& s, LocatePrintRun& r)
        : db_(db), in_(in), s_(s), r_(r) {}

    void say(LocatePrintOutcome outcome, const QString& text) {
        r_.outcome = outcome;
        r_.message = Warning(text);
    }

    // The query of a branch, or its refusal told; nullopt when refused.
    std::optional<PrintQuery> query(const QueryOrRefusal& made) {
        // A successful build passes the query through unchanged.
        if (const auto* q = std::get_if<PrintQuery>(&made)) return *q;
        const QueryRefusal& no = std::get<QueryRefusal>(made);
        say(no.outcome, no.message);
        r_.focus = no.focus;
        // Some refusals bring the search frame back and hide the result grid; others leave the
        // view as it was.
        if (no.showFrame) {
            r_.view.locate.frameVisible = true;
            r_.view.locate.grid.visible = false;
        }
        return std::nullopt;
    }

    // The count of hits; nullopt when the command ends here (nothing found,
    // a refused query, No to the question). `known` is a count already taken.
    std::optional<qint64> countCheck(const PrintQuery& q, std::optional<qint64> known = {}) {
        qint64 n = 0;
        try {
            // A count already taken skips the COUNT query, as in the township branch, where the
            // grid's row count is reused.
            n = known ? *known : CountRows(db_, q);
        } catch (const DbError& e) {
            say(LocatePrintOutcome::Failed, e.description());
            return std::nullopt;
        }
        if (n == 0) {
            say(LocatePrintOutcome::NoRecords, kNoRecordsText);
            return std::nullopt;
        }
        // More than 1000 hits asks first; No, or no ask service at all, leaves the Declined
        // outcome.
        if (n > 1000 && !GoOnWithLarge(r_, s_, QStringLiteral("There are  %1 found, do you want to continue").arg(n)))
            return std::nullopt;
        return n;
    }

    void waitDisplay() { r_.waitShown = true; }

    // The printout shown earlier goes before a new one is made.
    void closeEarlier() {
        if (s_.closeEarlier) s_.closeEarlier();
        r_.earlierClosed = true;
    }

    // Runs the printout on the query and shows it; `count` for rcnt.
    void launch(const PrintQuery& q, const QString& count) {
        // The count text goes into the heading; an empty string prints no count.
        LocateHeading h{in_.county, in_.now, in_.printReports, in_.searchType, count};
        rptLocate report(db_, h);
        // The printout reads the same SQL and bound values that were counted, so it shows those
        // rows.
        report.setSource(report::RowSource::query(q.sql, q.params));
        report::Services services;
        services.db = &db_;
        services.format = [](const QVariant& v, const QString& mask) { return Format(v, mask); };
        try {
            // Pages are stored only when the run succeeds; a database or report failure leaves the
            // earlier pages and sets Failed.
            r_.pages = report.run(services);
        } catch (const DbError& e) {
            say(LocatePrintOutcome::Failed, e.description());
            return;
        } catch (const report::RunError& e) {
            say(LocatePrintOutcome::Failed, e.text());
            return;
        }
        if (s_.preview) s_.preview(r_.pages);
        // Previewed is set even when no preview service was given.
        r_.outcome = LocatePrintOutcome::Previewed;
    }

    // Grantor, Grantee, Document Number, Record Date, Book/Page.
    void documentsAndParties() {
        // DocumentPartyQuery covers all five document types and chooses its table and ordering
        // from the type.
        const auto q = query(DocumentPartyQuery(in_));
        if (!q) return;
        const auto n = countCheck(*q);
        if (!n) return;
        waitDisplay();
        closeEarlier();
        launch(*q, QString::number(*n));
    }

    // Name and Grantee1: the wait frame is up before the count.
    void names(const QueryOrRefusal& made) {
        const auto q = query(made);
        if (!q) return;
        // Unlike the document branch, the earlier preview closes and the wait frame comes up
        // before the count, so both happen even when nothing is found.
        closeEarlier();
        waitDisplay();
        const auto n = countCheck(*q);
        if (!n) return;
        launch(*q, QString::number(*n));
    }

    // Twp Rge: the rows into DataImage and its grid first, then the printout
    // without a count beside "Records Found".
    void township() {
        const auto q = query(TwpRgeQuery(in_));
        if (!q) return;
        ResultGrid shown = r_.view.locate.grid;
        try {
            // The grid is filled on a copy and assigned back only on success, so a refused query
            // keeps the old grid.
            shown.fill(db_, q->sql, q->params, {{QStringLiteral("RecDATE"), CellForm::Date}});
        } catch (const DbError& e) {
            say(LocatePrintOutcome::Failed, e.description());
            return;
        }
        r_.view.locate.grid = shown;
        if (shown.rowCount() == 0) {
            say(LocatePrintOutcome::NoRecords, kNoRecordsText);
            return;
        }
        // For example, page size "200" over 150 rows hides the Next controls.
        if (Val(in_.nextRecs) > double(shown.rowCount())) r_.view.nextVisible = false;
        closeEarlier();
        // The grid's row count stands in for the count query, so the large-result question uses
        // the same number.
        if (!countCheck(*q, shown.rowCount())) return;
        waitDisplay();
        launch(*q, QString());
    }

    void city() {
        const auto q = query(CityQuery(in_));
        if (!q) return;
        // The end-date box is recorded before the query is counted, so it is kept even when
        // nothing is found or the user declines.
        r_.endDate = in_.boxes.endDate;
        closeEarlier();
        const auto n = countCheck(*q);
        if (!n) return;
        waitDisplay();
        launch(*q, QString::number(*n));
    }

    // Tract/Pin: no count and no question; an empty result prints empty.
    void tract() {
        const auto q = query(TractQuery(in_));
        if (!q) return;
        closeEarlier();
        // An empty result still runs the printout, giving pages with no rows.
        launch(*q, QString());
    }

private:
    Database& db_;
    const LocatePrintInput& in_;
    const LocatePrintServices& s_;
    LocatePrintRun& r_;
};

}  // namespace

bool GoOnWithLarge(LocatePrintRun& r, const LocatePrintServices& s, const QString& question) {
    // The question is recorded on the run whether or not it is answered.
    r.question = Question(question, MsgButtons::YesNo);
    // With no ask service the answer counts as No.
    if (s.ask && s.ask(*r.question)) return true;
    r.outcome = LocatePrintOutcome::Declined;
    return false;
}

LocatePrintServices LocatePrintServices::ofRun(QWidget* owner) {
    LocatePrintServices s;
    // Only a Yes result counts as going on.
    s.ask = [owner](const Message& m) { return run().dialogs->message(owner, m) == MsgResult::Yes; };
    s.closeEarlier = [] {
        // The preview is looked up by the same key that preview uses below, so only an earlier
        // Locate printout is closed.
        if (report::PreviewWindow* w = ReportOut().openPreview(kLocatePreviewKey)) w->close();
    };
    s.preview = [](const report::PageList& pages) {
        ReportOut().preview(pages, kLocatePreviewKey, kLocatePreviewTitle, nullptr);
    };
    s.hourglass = [owner](bool on) {
        // With no owner widget there is nothing to put the pointer on, so the call does nothing.
        if (!owner) return;
        if (on) owner->setCursor(Qt::WaitCursor);
        else owner->unsetCursor();
    };
    return s;
}

LocatePrintRun PrintLocateReport(Database& db, const LocatePrintInput& in, LocatePrintView view,
                                 const LocatePrintServices& s) {
    LocatePrintRun r;
    // Starting at NoSearchType means a type that matches no branch below also ends with that
    // outcome, but with no message.
    r.outcome = LocatePrintOutcome::NoSearchType;
    r.view = std::move(view);
    Command c(db, in, s, r);
    const QString& type = in.searchType;
    // An empty type falls through every branch below after the view is reset, so it leaves the
    // message and the focus on srchOpt1.
    if (type.isEmpty()) {
        // Told, and the run goes on to its end without a search.
        c.say(LocatePrintOutcome::NoSearchType, QStringLiteral("Please select a Search Type!"));
        r.view.checkSelct = false;
        r.focus = QStringLiteral("srchOpt1");
    }
    r.view.nextColor = kNextGreen;
    r.view.nextVisible = true;
    // Made after the start steps and alive until return, so it spans whichever branch runs.
    WaitCursor wait(s.hourglass);
    r.view.rec1 = QStringLiteral("1");
    r.view.rec2 = QStringLiteral("0");

    static const QStringList documentTypes = {QStringLiteral("Grantor"), QStringLiteral("Grantee"),
                                              QStringLiteral("Document Number"), QStringLiteral("Record Date"),
                                              QStringLiteral("Book/Page")};
    if (documentTypes.contains(type)) {
        c.documentsAndParties();
    } else if (type == QLatin1String("Grantee1")) {
        // The related grid's look for the grantee list.
        if (!in.boxes.granteeStart.isEmpty()) {
            // The grid look is set only when the grantee box holds a name, which is the case
            // Grantee1Query accepts.
            r.view.locate.grid.fixedRows = 1;
            r.view.locate.grid.foreColor = QColor(0, 0, 128);
        }
        c.names(Grantee1Query(in));
    } else if (type == QLatin1String("Name")) {
        c.names(NameQuery(in));
    } else if (type == QLatin1String("Twp Rge")) {
        c.township();
    } else if (type == QLatin1String("City")) {
        c.city();
    } else if (type == QLatin1String("Legal")) {
        RunLegalSearch(db, in, r, s);
    } else if (type == QLatin1String("Tract/Pin")) {
        c.tract();
    }
    return r;
}

}  // namespace orv::legacy
