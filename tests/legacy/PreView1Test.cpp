// The Print Preview window offscreen: a preview run keeps the wanted page
// (1, 12, past the end) in the picture and opens no print job; the page
// buttons change the wanted page and run again the report the label names;
// the scroll bars move the picture; the text layout's totals follow its
// last page of documents.
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>

#include "legacy/DirectPrintFixture.h"
#include "legacy/PreView1.h"
#include "core/Settings.h"

namespace orv::legacy {
namespace {

using Outcome = DirectPrintRun::Outcome;

class PreView1Test : public test::DirectPrintFixture {
protected:
    // Eighty documents more, numbered 000201 on, on 3 May: some fifteen pages.
    void manyDocuments() {
        county();
        moreDocuments(201, 80);
    }
    DirectPrintInput previewInput(const QString& page) {
        DirectPrintInput in = input();
        in.chkPreView = true;
        in.pgPreview = page;
        return in;
    }
    // The page number in the picture's heading.
    static QString pageShown(const report::PageList& picture) {
        if (picture.isEmpty()) return {};
        const QStringList l = lines(picture.at(0));
        for (const QString& line : l) {
            const qsizetype at = line.lastIndexOf("Page ");
            if (at >= 0) return line.mid(at + 5);
        }
        return {};
    }
};

TEST_F(PreView1Test, ARunKeepsTheWantedPageAndOpensNoJob) {
    manyDocuments();
    SetOption("PRINTERFEE", "FEE", "");
    const DirectPrintRun first = pvreport1new(db(), previewInput("1"), services);
    EXPECT_EQ(first.outcome, Outcome::Previewed);
    EXPECT_EQ(first.previewLabel, "Fee and Reception Edit");
    EXPECT_EQ(first.device, "FEE");   // the printer is still looked for
    EXPECT_EQ(first.previewPageNo, 1);
    ASSERT_EQ(first.previewPage.count(), 1);
    EXPECT_EQ(pageShown(first.previewPage), "1");
    EXPECT_TRUE(lines(first.previewPage.at(0)).contains("000101 05/01/2005 05/01/2005 09:15 AM WARRANTY DEED 12 0034 10.00 5.00 15.00 Chg"));

    // Page 12: compared as a number; the pages before it are cleared.
    const DirectPrintRun twelve = pvreport1new(db(), previewInput("12"), services);
    EXPECT_EQ(twelve.previewPageNo, 12);
    EXPECT_EQ(pageShown(twelve.previewPage), "12");
    const QStringList l12 = lines(twelve.previewPage.at(0));
    EXPECT_TRUE(l12.filter("000101").isEmpty());
    EXPECT_EQ(l12.filter("Marlow County").size(), 1);

    // Past the end: the last page, with the totals and receipts.
    const DirectPrintRun past = pvreport1new(db(), previewInput("99"), services);
    EXPECT_LT(past.previewPageNo, 99);
    EXPECT_GT(past.previewPageNo, 12);
    const QStringList last = lines(past.previewPage.at(0));
    EXPECT_TRUE(last.contains("Total 33.75 Grand Total 307.25")) << last.join('\n').toStdString();

    // The daily journal numbers its preview pages by the run's counter too.
    DirectPrintInput day = previewInput("2");
    day.block.feeOpt = 2;
    moreDocuments(401, 40, 28);
    const DirectPrintRun daily = pvreportday(db(), day, services);
    EXPECT_EQ(daily.previewLabel, "Fee and Reception Daily Total");
    EXPECT_EQ(pageShown(daily.previewPage), "2");

    EXPECT_TRUE(target.jobs.isEmpty());
}

TEST_F(PreView1Test, TheTextLayoutsTotalsFollowItsLastPageOfDocuments) {
    county();
    // The documents end on page 1; the totals follow below them in the
    // picture, down to its foot.
    for (auto [procedure, label] : {std::pair{&pvReport2, kTextJournalLabel}, std::pair{&pvReport1, kEditLabel}}) {
        SCOPED_TRACE(label.toStdString());
        const DirectPrintRun r = procedure(db(), previewInput("1"), services);
        EXPECT_EQ(r.previewLabel, label);
        EXPECT_EQ(r.previewPageNo, 1);
        const QStringList l = lines(r.previewPage.at(0));
        EXPECT_FALSE(l.filter("000106").isEmpty());
        EXPECT_FALSE(l.filter(QRegularExpression("Totals for Report 29.00 4.50 33.50$")).isEmpty());
        for (const report::Item& it : r.previewPage.at(0).items) EXPECT_LT(it.rect.bottom(), 12500);
    }
    // The text journal's closing fits: the whole report on one picture.
    const DirectPrintRun all = pvReport2(db(), previewInput("5"), services);
    EXPECT_EQ(all.previewPageNo, 1);
    EXPECT_FALSE(lines(all.previewPage.at(0)).filter("Grand Total 67.25").isEmpty());
}

TEST_F(PreView1Test, ThePageButtonsTurnTheWantedPageAndRunTheLabelsReport) {
    manyDocuments();
    DirectPrintReports host(db(), previewInput("1"), services);
    host.runReport1new();
    PreView1* w = host.previewWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Print Preview");
    EXPECT_EQ(w->reportLabel(), "Fee and Reception Edit");
    int busy = 0;
    w->whileBusy = [&] {
        ++busy;
        EXPECT_TRUE(w->busyShown());
        EXPECT_EQ(w->progBar->maximum(), 0);   // a busy indicator
    };

    struct Case {
        const char* name;
        QString label, page;
        bool next;
        QString wanted;   // the box's text after the click
        QString shown;    // the page the picture shows after it
    };
    const Case cases[] = {
        {"<<< on page 1", kEditLabel, "1", false, "1", "1"},
        {">>>", kEditLabel, "1", true, "2", "2"},
        {">>> to page 12", kEditLabel, "11", true, "12", "12"},
        {"<<< from 12", kEditLabel, "12", false, "11", "11"},
        {"not a number, <<<", kEditLabel, "abc", false, "1", "1"},
        {"not a number, >>>", kEditLabel, "abc", true, "1", "1"},
        {"the expanded journal", kJournalLabel, "2", true, "3", "3"},
        {"the daily journal", kDailyLabel, "2", false, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->setReportLabel(c.label);
        host.setPgPreview(c.page);
        c.next ? w->Nextpg_Click() : w->LastPg_Click();
        EXPECT_EQ(host.pgPreview(), c.wanted);
        EXPECT_EQ(pageShown(w->page()), c.shown);
        EXPECT_EQ(w->reportLabel(), c.label);
        EXPECT_FALSE(w->busyShown());
    }
    EXPECT_EQ(busy, int(std::size(cases)));

    // Labels that name no report this window runs: the number changes, the page stays.
    for (const QString& label : {QStringLiteral(" Report"), kExpandedLabel, kTextJournalLabel,
                                 QStringLiteral("Index Report"), QStringLiteral("Customer Charge Report")}) {
        SCOPED_TRACE(label.toStdString());
        w->setReportLabel(label);
        const QString before = pageShown(w->page());
        host.setPgPreview("4");
        w->Nextpg_Click();
        EXPECT_EQ(host.pgPreview(), "5");
        EXPECT_EQ(pageShown(w->page()), before);
    }

    // A page turn whose run is refused: its message; the preview stays as it was.
    w->setReportLabel(kEditLabel);
    host.input().block.Text1.clear();
    t.dialogs().answer(MsgResult::OK);
    w->Nextpg_Click();
    EXPECT_EQ(t.dialogs().texts().value(0), "Please Enter a Number or Date Range!");
    EXPECT_EQ(host.pgPreview(), "6");
}

TEST_F(PreView1Test, TheScrollBarsMoveThePicture) {
    county();
    DirectPrintReports host(db(), previewInput("1"), services);
    host.runReport3();
    PreView1* w = host.previewWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->reportLabel(), "Fee and Reception");
    EXPECT_EQ(w->HScroll1->maximum(), 6000);
    EXPECT_EQ(w->VScroll1->singleStep(), 50);
    w->HScroll1->setValue(3000);
    w->VScroll1->setValue(1500);
    EXPECT_EQ(w->Picture1->pos(), QPoint(-200, -100));
    w->HScroll1->setValue(0);
    EXPECT_EQ(w->Picture1->x(), 0);
    // The picture is the page's size at fifteen twips to the pixel.
    EXPECT_EQ(w->Picture1->size(), QSize(1343, 833));
}

}  // namespace
}  // namespace orv::legacy
