#pragma once
// The receipt window: takes money at the counter and stores it as a
// numbered receipt, as a payment on account or as an adjustment; prints and
// reprints receipts; shows the department's receipt register.
#include <QWidget>

#include "core/AppWindows.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orv {

class FormReceipt : public QWidget {
    Q_OBJECT
public:
    FormReceipt();

    // The entry window's Receipt button: date, time, amount, document and
    // payer overwritten, the payer box focused.
    void Fill(const ReceiptHandOff& handOff);

    void UpdatePOAStatus();

    void ToDay_Click();
    void Command1_Click();    // Cash
    void Command5_Click();    // Save
    void Command3_Click();    // Save/Print
    void Command2_Click();    // Reprint Log No
    void Check1_Click();      // Receipts List
    void optPOA_Click();
    void chkAdjustment_Click();
    // The list's delete of its selected row, with the guard.
    void DeleteListedRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save(bool print);
    void holdFields();
    void fillList();
    void listCellChanged(int row, int column);

    QFrame* frm1;
    QPushButton *ToDay, *Command1, *Command5, *Command4, *Command3, *Command2, *Check1;
    QLineEdit *ReceiptDate, *ReceiptTime, *WhatFor, *CheckNo, *Amount, *DocNo, *Text1;
    QLabel *CustId, *LabelCashCode;
    QComboBox *WhoTo, *CashCode;
    QCheckBox *optPOA, *chkAdjustment;
    QTableWidget* DBGrid1;

    bool bPayerMayCharge = false;
    QString sHeldAmount, sHeldDocNo;
    bool bFieldsHeld = false;
    bool filling_ = false;
};

// Opens (or brings up) the receipt window filled in as handed.
void ShowReceiptWindow(QWidget* owner, const ReceiptHandOff& handOff);

}  // namespace orv
