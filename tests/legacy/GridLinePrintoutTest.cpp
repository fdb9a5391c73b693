// The older line printouts of the Locate result grid on a recording
// printer: where the columns start, when a page breaks, copies as
// documents, the printer of the PRINTERLOCATE option or the print dialog,
// a grid too wide that kills its job, and the printout of a live search on
// a test printer's PDF file.
#include "LocatePrintFixture.h"
#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"

namespace orv::legacy {
namespace {

using GridLinesOutcome = GridLinesRun::Outcome;

// The printed texts of a page, in drawing order.
QStringList printed(const report::Page& page) {
    QStringList out;
    for (const report::Item& i : page.items)
        if (i.kind == report::Item::Kind::Text) out << i.text;
    return out;
}
double leftOf(const report::Page& page, const QString& text) {
    for (const report::Item& i : page.items)
        if (i.text == text) return i.rect.left();
    ADD_FAILURE() << "no " << text.toStdString();
    return -1;
}

QFont courier8() {
    QFont f(QStringLiteral("Arial"), 10);
    f.setPointSizeF(8);
    f.setFamily(QStringLiteral("Courier New"));
    f.setPointSizeF(8);
    return f;
}

class GridLines : public LocatePrintFixture {
protected:
    report::TwipMetrics m;
    print::RecordingTarget target;
    QFont windowFont{QStringLiteral("MS Sans Serif"), 8};

    LocateGridInput grid(int rows, int cols = 4) {
        LocateGridInput in;
        in.grid << QStringList{"", "DOC#", "GRANTOR", "LEGAL"}.mid(0, cols);
        while (in.grid.first().size() < cols) in.grid.first() << QString("C%1").arg(in.grid.first().size());
        for (int r = 1; r <= rows; ++r) {
            QStringList l{""};
            for (int c = 1; c < cols; ++c) l << QString("R%1C%2").arg(r).arg(c);
            in.grid << l;
        }
        in.widths = QList<int>(cols, 1000);
        in.widths[0] = 200;
        in.windowFont = windowFont;
        return in;
    }

    // Services that record the jobs sent and the dialogs shown.
    int dialogs = 0;
    int dialogCopies = 1;
    std::optional<QString> dialogChoice = QString("Office Laser");
    QStringList devices;
    DirectPrintServices services() {
        DirectPrintServices s;
        s.installedPrinters = {"Office Laser", "Receipts"};
        s.currentPrinter = "Receipts";
        s.dialog = [this](int* copies) {
            ++dialogs;
            *copies = dialogCopies;
            return dialogChoice;
        };
        s.send = [this](const report::PageList& job, const QString& device) {
            devices << device;
            return target.send(job);
        };
        return s;
    }
    void option(const QVariant& value) {
        t.db().exec("DELETE FROM options WHERE OptDesc = 'PRINTERLOCATE'");
        if (value.isValid()) t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('PRINTERLOCATE', ?)", {value});
    }
};

TEST_F(GridLines, ColumnsStartByTheGridWidthsMeasuredInTheWindowsFont) {
    LocateGridInput in = grid(1);
    in.grid[1][2] = "A NAME FAR WIDER THAN ITS COLUMN OF THE GRID";
    print::DirectPrinter p(target, m);
    ASSERT_TRUE(PrintGridLines(p, in, 1).ok);
    ASSERT_EQ(target.jobs.size(), 1);
    const report::Page& page = target.jobs[0].at(0);
    EXPECT_EQ(printed(page), (QStringList{"DOC#", "GRANTOR", "LEGAL", "R1C1", "A NAME FAR WIDER THAN ITS COLUMN OF THE GRID",
                                          "R1C3"}));
    const QFont printer = courier8();
    double start = 3;
    for (int c = 1; c <= 3; ++c) {
        const QString caption = in.grid[0][c];
        EXPECT_NEAR(leftOf(page, caption), start, 0.01) << caption.toStdString();
        EXPECT_NEAR(leftOf(page, in.grid[1][c]), start, 0.01);   // the cells start under their captions
        start += m.width(caption, printer) + 1000 - m.width(caption, windowFont) + m.width("  ", windowFont);
    }
    for (const report::Item& i : page.items) EXPECT_EQ(i.font.family(), "Courier New");
    // An empty first line in the printer's font, then the captions and an empty line.
    const double first = m.lineHeight(QFont("Arial", 10));
    const double line = m.lineHeight(printer);
    EXPECT_NEAR(page.items[0].rect.top(), first, 0.01);
    EXPECT_NEAR(page.items[3].rect.top(), first + 2 * line, 0.01);
}

// A row that ends at 14400 twips stays on its page; one that ends past it
// is followed by a new page under the heading again.
TEST_F(GridLines, ANewPageAfterARowEndingPast14400) {
    const double first = m.lineHeight(QFont("Arial", 10));
    const double line = m.lineHeight(courier8());
    for (const int rows : {5, 4}) {
        // Start so that row 3 ends exactly at 14400, as the printout adds its lines.
        auto rowEnd = [&](double y0, int row) {
            double y = y0;
            y += first;
            y += line;
            y += line;
            for (int r = 0; r < row; ++r) y += line;
            return y;
        };
        double y0 = 14400 - (first + 5 * line);
        for (int i = 0; i < 10 && rowEnd(y0, 3) != 14400; ++i) y0 += 14400 - rowEnd(y0, 3);
        ASSERT_EQ(rowEnd(y0, 3), 14400.0);
        target.jobs.clear();
        print::DirectPrinter p(target, m);
        p.setCurrentY(y0);
        ASSERT_TRUE(PrintGridLines(p, grid(rows), 1).ok);
        ASSERT_EQ(target.jobs.size(), 1);
        const report::PageList& job = target.jobs[0];
        ASSERT_EQ(job.count(), 2) << rows;
        QStringList one = printed(job.at(0));
        EXPECT_EQ(one.mid(0, 3), (QStringList{"DOC#", "GRANTOR", "LEGAL"}));
        EXPECT_EQ(one.last(), "R4C3");   // rows 1 to 4: row 3 ended at 14400, row 4 past it
        const QStringList two = printed(job.at(1));
        // The last row ending past 14400 leaves a page with the heading alone.
        EXPECT_EQ(two, rows == 5 ? (QStringList{"DOC#", "GRANTOR", "LEGAL", "R5C1", "R5C2", "R5C3"})
                                 : (QStringList{"DOC#", "GRANTOR", "LEGAL"}));
        EXPECT_NEAR(job.at(1).items[0].rect.top(), 0, 0.01);
    }
}

TEST_F(GridLines, CopiesAreDocumentsOfTheirOwn) {
    dialogCopies = 3;
    const GridLinesRun r = PrintGrid(grid(2), services());
    EXPECT_EQ(r.outcome, GridLinesOutcome::Printed);
    EXPECT_EQ(r.device, "Office Laser");
    ASSERT_EQ(target.jobs.size(), 3);
    EXPECT_EQ(devices, QStringList(3, "Office Laser"));
    for (const report::PageList& job : target.jobs) {
        ASSERT_EQ(job.count(), 1);
        EXPECT_EQ(printed(job.at(0)).mid(0, 4), (QStringList{"DOC#", "GRANTOR", "LEGAL", "R1C1"}));
    }

    // The captions alone: one page a copy, the heading only.
    target.jobs.clear();
    dialogCopies = 1;
    PrintGrid(grid(0), services());
    ASSERT_EQ(target.jobs.size(), 1);
    EXPECT_EQ(printed(target.jobs[0].at(0)), (QStringList{"DOC#", "GRANTOR", "LEGAL"}));

    // Cancel in the dialog: nothing printed, nothing said.
    target.jobs.clear();
    dialogChoice.reset();
    const GridLinesRun c = PrintGrid(grid(2), services());
    EXPECT_EQ(c.outcome, GridLinesOutcome::Cancelled);
    EXPECT_TRUE(c.message.isEmpty());
    EXPECT_TRUE(target.jobs.isEmpty());
}

TEST_F(GridLines, ThePrinterOfTheOptionOrOfTheDialog) {
    dialogCopies = 2;
    struct Case {
        QVariant value;   // invalid: no option row
        QStringList installed;
        GridLinesOutcome outcome;
        QString device, message;
        int dialogsShown, jobs;
    };
    const Case cases[] = {
        {QVariant(), {"Office Laser", "Receipts"}, GridLinesOutcome::Printed, "Office Laser", "", 1, 2},
        {QString("Office Laser"), {"Office Laser", "Receipts"}, GridLinesOutcome::Printed, "Office Laser", "", 0, 1},
        {QString("office laser"), {"Office Laser", "Receipts"}, GridLinesOutcome::PrinterMissing, "",
         "Printer Device Name office laser not found!", 0, 0},
        {QString("Office Laser "), {"Office Laser", "Receipts"}, GridLinesOutcome::PrinterMissing, "",
         "Printer Device Name Office Laser  not found!", 0, 0},
        {QString(""), {"Office Laser", "Receipts"}, GridLinesOutcome::PrinterMissing, "",
         "Printer Device Name  not found!", 0, 0},
        // A Null value and an empty one with no printer at all: the current printer.
        {QVariant(QMetaType::fromType<QString>()), {"Office Laser", "Receipts"}, GridLinesOutcome::Printed,
         "Receipts", "", 0, 1},
        {QString(""), {}, GridLinesOutcome::Printed, "Receipts", "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.isValid() ? (c.value.isNull() ? "Null" : c.value.toString().toStdString()) : "no row");
        option(c.value);
        dialogs = 0;
        target.jobs.clear();
        devices.clear();
        DirectPrintServices s = services();
        s.installedPrinters = c.installed;
        const GridLinesRun r = menuLocate_Click(t.db(), grid(1), s);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.device, c.device);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(dialogs, c.dialogsShown);
        EXPECT_EQ(target.jobs.size(), c.jobs);
    }
}

TEST_F(GridLines, AGridTooWideKillsItsJobAndSaysSo) {
    const GridLinesRun ok = PrintGrid(grid(1, 21), services());
    EXPECT_EQ(ok.outcome, GridLinesOutcome::Printed);
    EXPECT_EQ(printed(target.jobs[0].at(0)).size(), 40);
    target.jobs.clear();

    const GridLinesRun r = PrintGrid(grid(1, 22), services());
    EXPECT_EQ(r.outcome, GridLinesOutcome::Failed);
    EXPECT_EQ(r.message, "The result grid has 21 columns to print, more than the 20 this printout can place.");
    EXPECT_TRUE(target.jobs.isEmpty());

    // A printer that refuses the job: told.
    target.refuseWith = "The printer is out of paper.";
    const GridLinesRun refused = PrintGrid(grid(1), services());
    EXPECT_EQ(refused.outcome, GridLinesOutcome::Failed);
    EXPECT_EQ(refused.message, "The printer is out of paper.");
}

// The grid of a search in the live window, on a test printer's PDF file.
TEST_F(GridLines, TheLiveGridOnAPrintersPdf) {
    searchTwoDocumentsOfATownship();
    option(QString("Office Laser"));
    const GridLinesRun r = menuLocate_Click(t.db(), gridInput(), DirectPrintServices::ofRun("LocateOld"));
    ASSERT_EQ(r.outcome, GridLinesOutcome::Printed) << r.message.toStdString();
    ASSERT_EQ(t.printers().outputs().size(), 1);
    const QString text = orv::test::pdfText(t.printers().outputs().first());
    EXPECT_TRUE(text.contains("DOC#")) << text.toStdString();
    EXPECT_TRUE(text.contains("GRANTOR 000010"));
    EXPECT_TRUE(text.contains("GRANTOR 000011"));
}

}  // namespace
}  // namespace orv::legacy
