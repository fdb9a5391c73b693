// The Locate window's Locate and Next commands: the criteria go to the
// search engine, its pages into the result grid and the counters.
#include <QCursor>

#include "core/Busy.h"
#include "core/ColumnSamples.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"
#include "platform/Screen.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {

// The hourglass on the window for the whole command, restored at every end.
class WaitPointer {
public:
    explicit WaitPointer(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~WaitPointer() { end(); }
    void end() {
        if (w_) w_->unsetCursor();
        w_ = nullptr;
    }

private:
    QWidget* w_;
};

// Runs a step against the database: again while it is busy and the clerk
// says Retry. A step the database refuses is passed over.
enum class Step { Done, Failed, Cancelled };
Step databaseStep(QWidget* parent, const std::function<void()>& step) {
    try {
        return RetryWhileBusy(parent, step) ? Step::Done : Step::Cancelled;
    } catch (const DbError&) {
        return Step::Failed;
    }
}

QString addTo(const QString& counter, int n) { return NumberText(Val(counter) + n); }

}  // namespace

locate::Criteria FrmFind2::ReadCriteria() const {
    locate::Criteria c;
    c.type = ui->srchOpt1->currentText();
    c.startName = ui->StartName->text();
    c.granteeStart = ui->GranteeStart->text();
    c.grantorEnd = ui->GrantorEnd->currentText();
    c.granteeEnd = ui->GranteeEnd->currentText();
    c.bookEnd = ui->BooKEnd->text();
    c.pageEnd = ui->PageEnd->text();
    c.startDate = ui->StartDate->text();
    c.endDate = ui->EndDate->text();
    c.startDoc = ui->StartDoc->text();
    c.endDoc = ui->EndDoc->text();
    c.book = ui->Book->text();
    c.page = ui->Page->text();
    c.instrument = ui->DBList2->currentText();
    c.city = ui->Text1->currentText();
    c.subdivision = ui->Text2->currentText();
    c.block = ui->block->text();
    c.lot = ui->lot->text();
    c.lotEnd = ui->LotEnd->text();
    c.twp = ui->twp->text();
    c.rge = ui->rge->text();
    c.sec = ui->sec->text();
    c.legal = ui->TextLegal->text();
    c.tract = ui->Tract->text();
    c.userName = run().sUserName;
    return c;
}

void FrmFind2::Command6_Click() {
    const QString noTitle;
    if (ui->srchOpt1->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please select a Search Type!"), MsgButtons::OK, MsgIcon::Exclamation, noTitle, this);
        ui->CheckSelct->setChecked(false);
        ui->srchOpt1->setFocus();
    }
    ui->NextRec->setStyleSheet(QStringLiteral("background-color: #00c000;"));
    ui->NextRec->show();
    ui->NextRecs->show();
    WaitPointer wait(this);

    const locate::Criteria criteria = ReadCriteria();

    // The first page merges by document number, then by the document's own
    // columns; the related-documents grid gets its widths.
    FlexGrid* grid = ui->GridLegal;
    grid->setMergeCells(3);
    for (int c = 1; c <= 15; ++c) grid->setMergeCol(c, c <= 7);
    // Its column 0 is the row header here: the widths of columns 1 to 6
    // go to the result's columns.
    const int relatedWidths[] = {200, 800, 3000, 1000, 800, 800, 2000};
    for (int c = 1; c < 7; ++c) ui->DbGridGrantor->setColumnWidth(c - 1, Screen::px(relatedWidths[c]));

    QString extraCaption = QStringLiteral("PIN");
    databaseStep(this, [&] { extraCaption = locate::ExtraFieldCaption(run().cnData); });

    ui->lblRec1->setText(QStringLiteral("1"));
    ui->lblRec2->setText(QStringLiteral("0"));

    const auto made = locate::MakePlan(criteria, extraCaption, run().clock->today());
    if (const auto* refused = std::get_if<locate::Refusal>(&made)) {
        if (refused->message.isEmpty()) return;   // no search type: nothing runs
        if (refused->showFrame) {
            ui->frmFind->show();
            ui->DbGridGrantor->hide();
        }
        wait.end();
        MsgBox(refused->message, MsgButtons::OK, MsgIcon::Exclamation, noTitle, this);
        if (!refused->focus.isEmpty())
            if (QWidget* box = findChild<QWidget*>(refused->focus)) box->setFocus();
        return;
    }
    const locate::Plan& plan = std::get<locate::Plan>(made);
    if (plan.endDate) run().sEndDate = *plan.endDate;

    // A new search replaces the open result, also when it finds nothing.
    result_.reset();
    std::unique_ptr<locate::Result> result;
    const Step ran =
        databaseStep(this, [&] { result = std::make_unique<locate::Result>(locate::Result::open(run().cnData, plan)); });
    if (ran == Step::Cancelled) return;
    if (!result || result->count() == 0) {
        wait.end();
        MsgBox(QStringLiteral("Whoops! No Records found for this Search"), MsgButtons::OK, MsgIcon::Exclamation, noTitle,
               this);
        return;
    }
    const qint64 count = result->count();
    const double pageSize = locate::PageSize(ui->NextRecs->text());
    auto pagingRule = [&] {
        if (pageSize > double(count)) {
            ui->NextRec->hide();
            ui->NextRecs->hide();
        }
    };
    if (plan.pagingBeforeQuestion) pagingRule();
    if (count > 1000 && MsgBox(locate::QuestionText(plan.question, count), MsgButtons::YesNo, MsgIcon::None,
                               std::nullopt, this) != MsgResult::Yes)
        return;
    if (!plan.pagingBeforeQuestion) pagingRule();
    result_ = std::move(result);

    grid->setCols(int(plan.captions.size()));
    for (int c = 0; c < plan.widths.size(); ++c) grid->setColWidth(c, plan.widths[c]);
    grid->setRows(0);
    grid->setFixedRows(0);
    grid->addRows({plan.captions});
    int counted = 0;
    bool atEnd = false;
    FillPage(pageSize, &counted, &atEnd);
    ui->lblRecCnt->setText(plan.countShown ? QString::number(count) : QString());
    ShowResultGrid();
    // Where the layout's width is too narrow for a column's caption or its
    // values (at the program's font), the column is widened.
    int numberLength = 6;
    databaseStep(this, [&] { numberLength = RecordingNumberLength(run().cnData); });
    for (int c = 0; c < plan.captions.size(); ++c) WidenColumnToSample(grid, c, plan.captions[c], numberLength);
}

void FrmFind2::NextRec_Click() {
    WaitPointer wait(this);
    FlexGrid* grid = ui->GridLegal;
    grid->setMergeCells(3);
    for (int c = 1; c <= 15; ++c) grid->setMergeCol(c, true);
    ui->lblRec1->setText(addTo(ui->lblRec2->text(), 1));
    if (!result_) return;
    int counted = 0;
    bool atEnd = false;
    FillPage(locate::PageSize(ui->NextRecs->text()), &counted, &atEnd);
    if (atEnd) {
        ui->NextRec->hide();
        ui->NextRecs->hide();
    }
    // After a filtered page the total is the size of the whole result.
    if (!result_->plan().picked.isEmpty()) {
        ui->lblRecCnt->setText(QString::number(result_->count()));
        ShowResultGrid();
    }
}

// One page of the open result into the grid; the counter moves on by the
// hits it counts.
void FrmFind2::FillPage(double pageSize, int* counted, bool* atEnd) {
    locate::Page page;
    databaseStep(this, [&] { page = result_->next(run().cnData, pageSize); });
    ui->GridLegal->addRows(page.rows);
    ui->lblRec2->setText(addTo(ui->lblRec2->text(), page.counted));
    *counted = page.counted;
    *atEnd = page.atEnd;
}

void FrmFind2::ShowResultGrid() {
    ui->frmFind->hide();
    ui->DbGridGrantor->hide();
    ui->GridLegal->show();
    ui->GridLegal->setFixedRows(1);
}

}  // namespace orv
