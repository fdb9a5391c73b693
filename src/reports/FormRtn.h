#pragma once
// The Post Return Dates window: selects documents by a recording-number
// range or a recording-date range, posts the date their instruments went
// back, prints return-address labels (sheets and single labels) and shows
// the two return reports. Modeless, one instance; Close unloads it.
#include <QMainWindow>
#include <optional>

#include "ReturnPosting.h"
#include "platform/report/ReportOutput.h"

class QLineEdit;

namespace Ui {
class FormRtn;
}

namespace orv {

struct SheetLayout;

class FormRtn : public QMainWindow {
    Q_OBJECT
public:
    explicit FormRtn(QWidget* parent = nullptr);
    ~FormRtn() override;

    // The window's selection over its boxes. An empty selection when none
    // can be made; without a range, or with a date range that is no range,
    // the clerk is told and the focus goes to the start number.
    ReturnQuery GetQuery(bool DistinctOnly);

    void Report1_Click();    // POST
    void Cancel_Click();     // Close
    void command1_Click();   // Labels  (3 up laser)
    void command2_Click();   // Labels (2 up laser)
    void Command3_Click();   // Labels (1 up)
    void MenuGroup_Click();
    void MenuAll_Click();
    // LostFocus of SDate, EDate and Text3: the short forms.
    void DateBox_LostFocus(QLineEdit* box);

    // Shows the window with the focus in the start number.
    void showFocused();

    // The copy count last confirmed in the window's print dialog.
    int dialogCopies() const { return dialogCopies_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReturnRange range() const;
    int currentYear() const;
    void rangeWarning();
    // The return-label printer; nothing when the command ends (Cancel in the
    // print dialog, or a named printer that is missing: the message is shown).
    std::optional<report::PrintTarget> chooseReturnPrinter(bool* viaDialog, const QString& title);
    void printSheets(const SheetLayout& layout);
    void showReport(bool grouped);
    void showWait(bool on);

    ::Ui::FormRtn* ui;
    int dialogCopies_ = 1;
};

// Reports > Post Return Date: shows the window (loaded on first use),
// focus in the start number.
void ShowReturnPosting(QWidget* owner);

// Lets the entry window open the Post Return Dates window.
void RegisterReturnPosting();

}  // namespace orv
