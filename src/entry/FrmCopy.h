#pragma once
// The Copy window: the clerk ticks what of the document on the entry window
// to take over (names of either side, legal rows, the return-to block) and
// starts a new document from it or adds it to another saved document.
// Modeless, one instance, beside the entry window that opened it; it keeps
// nothing between two openings. The work is the entry window's
// (CopyToNewDocument, AppendToDocument).
#include <QDialog>
#include <QPointer>

#include "entry/IndexCopy.h"

namespace Ui {
class FrmCopy;
}

namespace orv {

class MTFORM1;

class FrmCopy : public QDialog {
    Q_OBJECT
public:
    explicit FrmCopy(MTFORM1* entry);
    ~FrmCopy() override;

    // What is ticked.
    IndexCopyChoice choice() const;

    void command1_Click();   // Copy To A New Document
    void Command3_Click();   // Append  to Document
    void command2_Click();   // Cancel

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // Closed and gone; ticks and the typed number with it.
    void unload();

    ::Ui::FrmCopy* ui;
    QPointer<MTFORM1> entry_;
};

// Copy > From: the Copy window on `entry`'s document, made when not open,
// brought forward when it is.
FrmCopy* ShowCopyWindow(MTFORM1* entry);

}  // namespace orv
