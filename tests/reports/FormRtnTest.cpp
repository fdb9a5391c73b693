// The Post Return Dates window driven offscreen: showing and closing, the
// date boxes, POST and its messages, the label printer, and the two return
// reports in their preview.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include "core/AppWindows.h"
#include "ReturnFixture.h"
#include "core/ReportRun.h"
#include "core/Rights.h"
#include "core/Settings.h"
#include "reports/FormRtn.h"
#include "reports/rptRtn.h"

namespace orv {
namespace {

using test::RecordingOutput;
using test::sqlText;

// Fixture that opens the Post Return Dates window before each test and keeps a pointer to it;
// helpers reach its controls by object name, fill the number and date boxes, and read back what
// the scripted dialogs and test printers recorded.
class PostReturnDates : public test::ReturnFixture {
protected:
    PostReturnDates() {
        t.dialogs().setLenient(true);
        // The group report test later expects this county name as the first heading line, and this
        // user name is the one not refused when posting.
        t.ctx().sCountyName = "Marlow County";
        t.ctx().sUserName = "clerk";
        ShowReturnPosting(nullptr);
        // The window is looked up in the run's form registry rather than taken from
        // ShowReturnPosting, so a null here means no window was registered; the first test asserts
        // it is not null.
        form = run().forms.find<FormRtn>();
    }
    // A missing control records a non-fatal failure naming it and returns the pointer as is, so
    // the name in the failure says which lookup failed.
    template <class T> T* ctl(const char* name) {
        T* c = form->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit* box(const char* name) { return ctl<QLineEdit>(name); }
    void type(const char* name, const QString& text) { box(name)->setText(text); }
    // The two date boxes default to empty, so each call also clears dates a previous case left
    // behind; otherwise one table row would leak into the next.
    void range(const QString& start, const QString& end, const QString& sdate = {}, const QString& edate = {}) {
        type("Text1", start);
        type("Text2", end);
        type("SDate", sdate);
        type("EDate", edate);
    }
    // A synthetic focus-out with a tab reason is enough to run the box's leave handling, with no
    // real focus change and no visible window manager needed.
    void leave(const char* name) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box(name), &out);
    }
    QStringList messages() { return t.dialogs().texts(); }
    // The test printers' PDF files written so far (the printer handed to a
    // print dialog is one of them until the dialog picks a file).
    QStringList written() {
        QStringList out;
        for (const QString& f : t.printers().outputs())
            if (QFileInfo(f).size() > 0) out << f;
        return out;
    }
    // Only valid after at least one message was recorded; callers check messages() first.
    Message lastMessage() { return t.dialogs().messages().last(); }
    // The output is moved into the context, which then owns it; the returned reference stays
    // usable while the context keeps this output, and every report preview or print in the test
    // lands in its call list.
    RecordingOutput& recordPrinting() {
        auto out = std::make_unique<RecordingOutput>();
        RecordingOutput& r = *out;
        t.ctx().reportOutput = std::move(out);
        return r;
    }
    FormRtn* form = nullptr;
};

TEST_F(PostReturnDates, OneModelessWindowFocusedOnTheStartNumberThatCloseUnloads) {
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Post Return Dates");
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    // Focus starts in the start-number box, Text1.
    EXPECT_EQ(form->focusWidget(), box("Text1"));
    for (const auto& [name, caption] : {std::pair{"Report1", "POST"}, {"Cancel", "Close"},
                                        {"command1", "Labels  (3 up laser)"}, {"command2", "Labels (2 up laser)"},
                                        {"Command3", "Labels (1 up)"}})
        EXPECT_EQ(ctl<QPushButton>(name)->text(), caption);
    // The wait frame exists but stays hidden while the window is idle.
    EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisible());
    range("000101", "000104");
    // A second ShowReturnPosting while the window is open brings back the same instance, which is
    // why the typed start number "000101" is still there.
    ShowReturnPosting(nullptr);
    EXPECT_EQ(run().forms.find<FormRtn>(), form);
    EXPECT_EQ(box("Text1")->text(), "000101");

    // Both the Close button and the File menu's Close must unload the window, not just hide it.
    for (const char* how : {"Close", "File > Close"}) {
        SCOPED_TRACE(how);
        if (QString(how) == "Close") ctl<QPushButton>("Cancel")->click();
        else ctl<QAction>("menuClose")->trigger();
        // Deferred deletions are flushed so the closed window is really destroyed before the
        // registry is asked for it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(run().forms.find<FormRtn>(), nullptr);
        ShowReturnPosting(nullptr);
        form = run().forms.find<FormRtn>();
        // An empty start number proves the reopened window is a new instance, not the one with
        // "000101" typed in.
        EXPECT_EQ(box("Text1")->text(), "");
    }
}

TEST_F(PostReturnDates, DateBoxesTakeTheirShortFormsWhenLeft) {
    // Four digits become month and day in 2026; six digits are read as MMDDYY, so "031505" becomes
    // 03/15/2005; slashed short forms get zero-padded month and day and a four-digit year; text
    // that is no date, eight digits without slashes and an empty box are left as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"0315", "03/15/2026"}, {"031505", "03/15/2005"}, {"7/4/05", "07/04/2005"},
        {"abc", "abc"},         {"03152005", "03152005"}, {"", ""},
    };
    // Text3 is the post date box, so all three date boxes follow the same rules.
    for (const char* name : {"SDate", "EDate", "Text3"})
        for (const auto& [typed, shown] : cases) {
            SCOPED_TRACE(std::string(name) + " " + typed);
            type(name, typed);
            leave(name);
            EXPECT_EQ(box(name)->text(), shown);
        }
    // The number boxes keep what was typed.
    type("Text1", "0315");
    leave("Text1");
    EXPECT_EQ(box("Text1")->text(), "0315");
    // Leaving a box never raises a message, even for "abc".
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PostReturnDates, PostTellsTheClerkWhatHappened) {
    // The seeded data has four documents in 000101–000104 and none in 000900–000999.
    seed();
    struct Case {
        const char* name;
        QStringList boxes;   // Text1, Text2, SDate, EDate, Text3
        QString message;
        MsgIcon icon;
        QString title;
        const char* focus;
        int posted;
    };
    // Validation messages carry an empty title; the outcome messages carry the application title.
    const QString app = kAppTitle;
    const Case cases[] = {
        {"no range", {"", "", "", "03/31/2005", "03/15/2005"}, "Please Enter a Valid Document Range",
         MsgIcon::Exclamation, "", "Text1", 0},
        {"a start number alone", {"000101", "", "", "", "03/15/2005"}, "Please Enter a Valid Document Range",
         MsgIcon::Exclamation, "", "Text1", 0},
        {"a post date that is no date", {"000101", "000104", "", "", "abc"}, "Please Enter a Valid Date",
         MsgIcon::Exclamation, "", "Text3", 0},
        {"no documents", {"000900", "000999", "", "", "03/15/2005"}, "No documents found.  Please try again.",
         MsgIcon::Exclamation, app, nullptr, 0},
        {"posted", {"000101", "000104", "", "", "03/15/2005"}, "Posting complete!", MsgIcon::Information, app,
         nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        // Focus is moved to Text2 first, so a passing focus check proves that POST itself moved
        // focus to the box named in the case.
        box("Text2")->setFocus();
        range(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
        type("Text3", c.boxes[4]);
        ctl<QPushButton>("Report1")->click();
        // Exactly one message per press; ASSERT stops the case before lastMessage() could read an
        // empty list.
        ASSERT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(lastMessage().icon, c.icon);
        EXPECT_EQ(lastMessage().title, c.title);
        if (c.focus) {
            EXPECT_EQ(form->focusWidget(), box(c.focus));
        }
        // Only the last case posts. Three rows get 2005-03-15 out of 000101–000104; 000104 is the
        // one the group report's reprint shows as already returned on 03/10/2005. The earlier
        // cases must leave the count at 0.
        EXPECT_EQ(sqlText(t.db(), "SELECT COUNT(*) FROM document WHERE Returned = '2005-03-15'"),
                  QString::number(c.posted));
    }
}

TEST_F(PostReturnDates, AFailedPostIsReportedAndTheReadOnlyUserIsRefused) {
    seed();
    range("000101", "000103");
    type("Text3", "03/15/2005");
    // The trigger aborts any update of 000103, so posting fails part way through the range.
    t.db().exec(
        "CREATE TRIGGER refuse103 BEFORE UPDATE ON document WHEN NEW.RNumber = '000103' "
        "BEGIN SELECT RAISE(ABORT, 'document 000103 is locked'); END");
    form->Report1_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("No return date was posted: "));
    EXPECT_TRUE(messages().first().contains("document 000103 is locked"));
    // Only one row carries a return date, the earlier one on 000104, so 000101 and 000102 were not
    // left posted when 000103 failed.
    EXPECT_EQ(sqlText(t.db(), "SELECT COUNT(*) FROM document WHERE Returned IS NOT NULL"), "1");

    // A login as a public name while the window stayed open.
    t.db().exec("DROP TRIGGER refuse103");
    t.dialogs().clear();
    // The read-only name is set while the window stays open, so the refusal is checked at the time
    // of the click, not when the window opened.
    t.ctx().sUserName = kReadOnlyUser;
    // The button and a direct call to the handler must both refuse with the withheld text, and
    // neither posts anything.
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "POST clicked" : "handler");
        t.dialogs().clear();
        if (button) ctl<QPushButton>("Report1")->click();
        else form->Report1_Click();
        ASSERT_EQ(messages(), QStringList{WithheldText()});
        EXPECT_EQ(lastMessage().icon, MsgIcon::Exclamation);
        EXPECT_EQ(sqlText(t.db(), "SELECT COUNT(*) FROM document WHERE Returned IS NOT NULL"), "1");
    }
}

TEST_F(PostReturnDates, TheLabelPrinterIsNamedExactly) {
    seed();
    range("000101", "000104");
    t.printers().setCurrentPrinter("Office Laser");
    // Only the exact name matches: lower case, a trailing space and an empty option are all
    // refused, and the empty one yields "Printer Device Name  not found!" with two spaces.
    for (const char* value : {"label", "LABEL ", ""}) {
        SCOPED_TRACE(value);
        t.dialogs().clear();
        SetOption("PRINTERRTN", value, QString());
        // Each of the three label buttons checks the option on its own, hence three identical
        // messages per value.
        for (const char* button : {"command1", "command2", "Command3"}) ctl<QPushButton>(button)->click();
        EXPECT_EQ(messages(), QStringList(3, QStringLiteral("Printer Device Name %1 not found!").arg(value)));
        EXPECT_EQ(lastMessage().title, "");
        EXPECT_EQ(lastMessage().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(written().isEmpty());
    }
    t.dialogs().clear();
    SetOption("PRINTERRTN", "LABEL", QString());
    // The OK answer is for the "labels to print" prompt, which offers OK and Cancel.
    t.dialogs().answer(MsgResult::OK);
    ctl<QPushButton>("command1")->click();
    // The double space is part of the prompt text. The two labels are the two return-to names of
    // the unposted documents, JONES for 000101 and SMITH for 000102 and 000103.
    EXPECT_EQ(messages(), QStringList{"There are  2 labels to print!"});
    EXPECT_EQ(lastMessage().buttons, MsgButtons::OKCancel);
    EXPECT_EQ(lastMessage().title, kAppTitle);
    ASSERT_EQ(written().size(), 1);
    EXPECT_TRUE(written().first().contains("LABEL"));
    // Printing to LABEL leaves the current printer as it was.
    EXPECT_EQ(t.printers().currentPrinter(), "Office Laser");
    // Labels are in the PDF, JONES and SMITH side by side.
    const QString text = test::pdfText(written().first());
    EXPECT_TRUE(text.contains(QRegularExpression("JONES +SMITH"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("1 Main St +1 Elm St"))) << text.toStdString();
    EXPECT_FALSE(text.contains("ADAMS"));
}

TEST_F(PostReturnDates, WithoutTheOptionThePrintDialogChoosesAndCounts) {
    seed();
    range("000101", "000104");
    // Cancel in the dialog: nothing, no message.
    t.dialogs().answerPrint(false);
    ctl<QPushButton>("command1")->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(written().isEmpty());

    // Two copies confirmed in the dialog: the sheets print twice at once...
    t.dialogs().onPrintDialog = [](QPrinter* p) { p->setCopyCount(2); };
    t.dialogs().answerPrint(true);
    ctl<QPushButton>("command2")->click();
    // The count prompt appears once per copy.
    EXPECT_EQ(messages(), QStringList(2, "There are  2 labels to print!"));
    EXPECT_EQ(form->dialogCopies(), 2);
    ASSERT_EQ(written().size(), 1);
    // Both copies land in one file, one sheet per copy.
    EXPECT_TRUE(test::pdfInfo(written().first()).contains(QRegularExpression("Pages: +2")));

    // ...the single labels from the next press on, choosing the printer in every run.
    t.dialogs().clear();
    // The copy count of 2 from the last press carries over, so the single-label press runs twice;
    // each run opens its own dialog, which is why two answers are queued.
    t.dialogs().onPrintDialog = nullptr;
    t.dialogs().answerPrint(true);
    t.dialogs().answerPrint(true);
    ctl<QPushButton>("Command3")->click();
    EXPECT_EQ(messages(), QStringList(2, "There are  2 labels to print!"));
    // Each run's labels print on the printer its dialog confirmed.
    ASSERT_EQ(written().size(), 1 + 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(test::pdfInfo(written()[i]).contains(QRegularExpression("Pages: +2"))) << test::pdfInfo(written()[i]).toStdString();

    // No range: the printer first, then the message.
    t.dialogs().clear();
    range("", "");
    t.dialogs().answerPrint(true);
    // The print dialog comes before the range check, so an answer must be queued even though the
    // press ends with a message.
    ctl<QPushButton>("command1")->click();
    EXPECT_EQ(messages(), QStringList{"Please Enter a Valid Document Range"});
    EXPECT_EQ(t.dialogs().records().first().kind, ScriptedDialogs::Record::Kind::PrintDialog);
    // After the refusal, focus returns to the start-number box.
    EXPECT_EQ(form->focusWidget(), box("Text1"));
}

// "Print to File (PDF)" picked in the dialog: the sheets, and every single
// label of the run, are in the file named there.
TEST_F(PostReturnDates, LabelsPrintIntoTheFilePickedInTheDialog) {
    seed();
    range("000101", "000104");
    const QString sheets = t.path("sheets.pdf"), single = t.path("single.pdf");
    t.dialogs().answerPrintToFile(sheets);
    ctl<QPushButton>("command1")->click();
    t.dialogs().answerPrintToFile(single);
    ctl<QPushButton>("Command3")->click();
    EXPECT_EQ(messages(), QStringList(2, "There are  2 labels to print!"));
    // The files picked in the dialog are not test printer outputs, so written() stays empty; the
    // pages are only in the two chosen files.
    EXPECT_TRUE(written().isEmpty()) << written().join(' ').toStdString();
    EXPECT_TRUE(test::pdfText(sheets).contains(QRegularExpression("JONES +SMITH"))) << test::pdfText(sheets).toStdString();
    EXPECT_TRUE(test::pdfInfo(single).contains(QRegularExpression("Pages: +2"))) << test::pdfInfo(single).toStdString();
    const QString labels = test::pdfText(single);
    EXPECT_TRUE(labels.contains("JONES") && labels.contains("SMITH")) << labels.toStdString();
}

TEST_F(PostReturnDates, TheGroupReportListsEachReturnToWithItsCount) {
    seed();
    RecordingOutput& out = recordPrinting();
    // The range reaches 000150 and 000200, which add the O'BRIEN group and the group without a
    // name.
    range("000101", "000200");
    ctl<QAction>("MenuGroup")->trigger();
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(out.calls.size(), 1);
    EXPECT_EQ(out.calls[0].kind, RecordingOutput::Call::Kind::Preview);
    EXPECT_EQ(out.calls[0].key, "rptRtn1");
    EXPECT_EQ(out.calls[0].title, "Return Documents");
    // The wait frame is hidden again once the preview was handed over.
    EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisible());
    const QStringList lines = test::allLines(out.calls[0].pages);
    // Groups run by return-to name with the unnamed group first, and within a group by number
    // descending (000103 before 000102). 000104 is absent because it is already returned.
    const QStringList want = {"Marlow County Page 1",
                              "Return Label Report",
                              "Sunday, December 13, 2026 10:30:00 AM",
                              "Return To Number Rec Date Doc Type Book Page Returned",
                              "",   // the group of documents without a name
                              "000200 04/02/2005 DEED 12 0034",
                              "1 Documents",
                              "JONES",
                              "000101 03/01/2005 DEED 12 0034",
                              "1 Documents",
                              "O'BRIEN",
                              "000150 04/01/2005 DEED 12 0034",
                              "1 Documents",
                              "SMITH",
                              "000103 03/03/2005 DEED 12 0034",
                              "000102 03/02/2005 DEED 12 0034",
                              "2 Documents"};
    EXPECT_EQ(lines, want);

    // Reprint lists the returned document with its date.
    box("Text2")->setText("000104");
    ctl<QCheckBox>("Check1")->setChecked(true);
    form->MenuGroup_Click();
    ASSERT_EQ(out.calls.size(), 2);
    EXPECT_TRUE(test::allLines(out.calls[1].pages).contains("000104 03/04/2005 DEED 12 0034 03/10/2005"));
}

TEST_F(PostReturnDates, TheAllReportAndItsRefusals) {
    seed();
    RecordingOutput& out = recordPrinting();
    range("000101", "000104");
    form->MenuAll_Click();
    ASSERT_EQ(out.calls.size(), 1);
    EXPECT_EQ(out.calls[0].key, "rptRtn2");
    EXPECT_EQ(out.calls[0].title, "Return Documents");
    const QStringList lines = test::allLines(out.calls[0].pages);
    // The first four lines are the heading, as in the group report; the rows are sorted by name,
    // then by number descending.
    EXPECT_EQ(lines.mid(4), (QStringList{"JONES 000101 03/01/2005 DEED 12 0034", "SMITH 000103 03/03/2005 DEED 12 0034",
                                         "SMITH 000102 03/02/2005 DEED 12 0034"}));
    struct Case {
        const char* name;
        QStringList boxes;
        QStringList messages;
    };
    const Case cases[] = {
        {"no records", {"000900", "000999", "", ""}, {"Whoops! No Records found for this Search"}},
        {"no range", {"", "", "", ""}, {"Please Enter a Valid Document Range"}},
        {"a date range without its end", {"", "", "03/01/2005", ""}, {"Please Enter a Valid Document Range"}},
        {"only an end number", {"", "000104", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        range(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
        // Each case runs both reports, so every expected message appears twice.
        form->MenuAll_Click();
        form->MenuGroup_Click();
        EXPECT_EQ(messages(), c.messages + c.messages);
        // No case adds a report call; "only an end number" is dropped without any message at all.
        EXPECT_EQ(out.calls.size(), 1);
    }
}

TEST_F(PostReturnDates, TheReportsOnPaper) {
    seed();
    range("000101", "000200");
    // A fixed heading time of 14:05:09 must show as 2:05:09 PM.
    const ReturnReportHeading h{"Marlow County", QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))};
    for (int grouped = 0; grouped < 2; ++grouped) {
        SCOPED_TRACE(grouped);
        std::unique_ptr<report::Report> r;
        // grouped 1 builds rptRtn1, the group report; grouped 0 builds rptRtn2, the flat list.
        if (grouped) r = std::make_unique<rptRtn1>(h);
        else r = std::make_unique<rptRtn2>(h);
        const report::PageList pages = BuildReturnReport(*r, form->GetQuery(false), ReportServices());
        const QString pdf = t.path(QStringLiteral("rtn%1.pdf").arg(grouped));
        ASSERT_TRUE(report::ReportOutput().exportPdf(pages, pdf));
        const QString text = test::pdfText(pdf);
        for (const char* s : {"Marlow County", "Sunday, December 13, 2026 +2:05:09 PM +Return Label Report",
                              "Page +1", "Return To", "Returned"}) {
            SCOPED_TRACE(s);
            EXPECT_TRUE(text.contains(QRegularExpression(s))) << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QRegularExpression(grouped ? "2 +Documents" : "SMITH +000103 +03/03/2005")))
            << text.toStdString();
        // 612 by 792 points is US letter, 8.5 by 11 inches at 72 points per inch.
        EXPECT_TRUE(test::pdfInfo(pdf).contains(QRegularExpression("Page +1 size: +612 x 792 pts")));
    }
}

// A long weekday and month name pushes the time and title to the right: date, time, title and
// "Page" must sit left to right on one line without overlapping.
TEST_F(PostReturnDates, ALongDateMovesTheTimeAndHeadingRatherThanOverlapping) {
    seed();
    const ReturnReportHeading h{"Marlow County", QDateTime(QDate(2026, 9, 30), QTime(12, 59, 59))};
    rptRtn1 r(h);
    const report::PageList pages = BuildReturnReport(r, orv::GetQuery({"000101", "000104"}, false, 2026), ReportServices());
    const report::Page& page = pages.at(0);
    const auto date = test::find(page, "Wednesday, September 30, 2026");
    const auto time = test::find(page, "12:59:59 PM");
    const auto heading = test::find(page, "Return Label Report");
    ASSERT_TRUE(date && time && heading);
    EXPECT_EQ(date->top(), time->top());
    EXPECT_LE(date->right(), time->left());
    EXPECT_LE(time->right(), heading->left());
    EXPECT_LE(heading->right(), test::find(page, "Page")->left());
}

}  // namespace
}  // namespace orv
