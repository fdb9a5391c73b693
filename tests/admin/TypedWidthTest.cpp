// Text typed into a window that is longer than its column's declared width
// is refused before anything is written, the message naming the box or
// field; text that fits to the last character is stored.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "accounts/AccountsWindows.h"
#include "accounts/FormReceipt.h"
#include "accounts/tblEnter.h"
#include "admin/AdminFixture.h"
#include "admin/AdminWindows.h"
#include "admin/FrmTables.h"
#include "core/AppWindows.h"
#include "entry/DataGrid.h"
#include "reports/FormCert.h"

namespace orv::test {
namespace {

// Registers the admin, accounts and certificate windows and adds certificate 000001 so the
// certificates' Locate has a row 0 to edit. The using-declarations let the case lambdas, which get
// the fixture by reference, reach its protected members.
struct TypedWidths : AdminFixture {
    using AdminFixture::in;
    using AdminFixture::openMode;
    using EntryFixture::addDocument;
    using EntryFixture::ctl;
    using EntryFixture::form;
    using EntryFixture::t;

    TypedWidths() {
        RegisterAdminWindows();
        RegisterAccounts();
        RegisterCertificates();
        t.db().exec("INSERT INTO certificate (RNumber, DocType, Name) VALUES ('000001', 'ABSTRACT', 'SMITH')");
    }
    // The scalar as text, compared with "0" or "1".
    QString count(const QString& sql) { return t.db().scalar(sql).toString(); }
    // Unloads each window a case may open and then runs the deferred deletes, so the next call of
    // `type` starts from a newly opened window.
    void closeWindows() {
        run().forms.unload<tblEnter>();
        run().forms.unload<FormReceipt>();
        run().forms.unload<FormCert>();
        run().forms.unload<FrmTables>();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct WidthCase {
    const char* name;
    QString field;   // as the refusal names it
    // The column's declared width; each case types width + 1 characters, then exactly width.
    int width;
    // Types `text` where the window takes it and gives the command that writes.
    std::function<void(TypedWidths&, const QString& text)> type;
    // Counts the rows that hold `text` (or a row the command adds).
    std::function<QString(TypedWidths&, const QString& text)> stored;
    QString refusal = {};   // the window's own words where it checks the width itself
};

TEST_F(TypedWidths, ALongerTextIsRefusedWithItsFieldNamedAndNothingWritten) {
    const QList<WidthCase> cases = {
        {"Customers: the name of a new customer", "Name", 50,
         [](TypedWidths& f, const QString& text) {
             appWindows().customerWindow(f.form);
             tblEnter* w = run().forms.find<tblEnter>();
             // Add and then Save: the typed name, with a balance of 0, goes to a new address row.
             w->MenuAdd_Click();
             w->findChild<QComboBox*>("txtName")->setEditText(text);
             w->findChild<QLineEdit*>("txtBalance")->setText("0");
             w->MenuSave_Click();
         },
         [](TypedWidths& f, const QString& text) { return f.count("SELECT count(*) FROM address WHERE Name = '" + text + "'"); }},
        {"Receipts: the Doc No", "Doc No", 20,
         [](TypedWidths& f, const QString& text) {
             // The text arrives as the receipt's document number; Command5 is the Save.
             appWindows().receiptWindow(f.form, ReceiptHandOff{"03/15/2026", "10:00:00 AM", "5.00", text, "SMITH"});
             run().forms.find<FormReceipt>()->Command5_Click();
         },
         [](TypedWidths& f, const QString& text) { return f.count("SELECT count(*) FROM receipt WHERE RNumber = '" + text + "'"); }},
        {"Certificates: a number typed into the result grid", "Certificate No", 10,
         [](TypedWidths& f, const QString& text) {
             appWindows().certificatesWindow(f.form);
             FormCert* w = run().forms.find<FormCert>();
             // Locate fills the result grid; editing a cell is itself the write.
             w->Command4_Click();
             w->findChild<QTableWidget*>("DBGridar")->item(0, 0)->setText(text);
         },
         [](TypedWidths& f, const QString& text) { return f.count("SELECT count(*) FROM certificate WHERE RNumber = '" + text + "'"); }},
        {"Entry window: the Return To name of a new document", "ReturnTo", 50,
         [](TypedWidths& f, const QString& text) {
             // The refused save leaves the new document in the window.
             if (f.form->recordState() != "&Save") f.addDocument("03/15/2026", "WD");
             f.ctl<QComboBox>("TextReturn")->setEditText(text);
             f.ctl<QAction>("MenuSaveAdd")->trigger();
         },
         [](TypedWidths& f, const QString& text) { return f.count("SELECT count(*) FROM document WHERE ReturnTo = '" + text + "'"); },
         "Return to Name can not be longer than 50 characters!"},
        {"Tables: a township typed into the TRS grid", "Twp", 5,
         [](TypedWidths& f, const QString& text) {
             // Opens the TRS code table; row 0 is the row inserted before the loop.
             ShowTablesWindow(f.form, "MenuTSR");
             auto* grid = TypedWidths::in<DataGrid>(run().forms.find<FrmTables>(), "DBTRS");
             grid->updateCell(0, "Twp", text);
             grid->dropPendingEdit();
         },
         [](TypedWidths& f, const QString& text) { return f.count("SELECT count(*) FROM TRS WHERE Twp = '" + text + "'"); }},
        {"Configuration: a user's full name", "Full Name", 50,
         [](TypedWidths& f, const QString& text) {
             // Mode 5 is the users frame of the configuration window; Command4 saves the user.
             f.openMode(5, [&](cdform* w) {
                 TypedWidths::in<QLineEdit>(w, "txtFullName")->setText(text);
                 w->Command4_Click();
             });
         },
         [](TypedWidths& f, const QString& text) { return f.count("SELECT count(*) FROM cddrive WHERE FullName = '" + text + "'"); }},
    };
    // Gives the TRS grid a row 0 to edit.
    t.db().exec("INSERT INTO TRS (Twp, Rge, Sec) VALUES ('T1N', 'R3W', '01')");
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For example, for Twp with width 5 this is "XXXXXX", and the expected refusal reads "Twp"
        // holds 6 characters, but only 5 can be stored there.
        const QString tooLong = QString(c.width + 1, 'X');
        t.dialogs().clear();
        // The steps may raise other dialogs; here unanswered ones are ignored rather than failing
        // the case.
        t.dialogs().onUnexpected = [](const QString&) {};
        c.type(*this, tooLong);
        closeWindows();
        // Cases where the window checks the width itself give their own text; the others expect
        // the common message built from the field name and the two widths.
        const QString refusal =
            !c.refusal.isEmpty() ? c.refusal
                                 : QStringLiteral("\"%1\" holds %2 characters, but only %3 can be stored there.")
                                       .arg(c.field).arg(c.width + 1).arg(c.width);
        // All messages are joined, so the refusal may appear among others.
        EXPECT_TRUE(t.dialogs().texts().join('|').contains(refusal))
            << t.dialogs().texts().join('|').toStdString();
        // No row holds the long text.
        EXPECT_EQ(c.stored(*this, tooLong), "0");

        // To the last character: stored.
        const QString fits = QString(c.width, 'Y');
        t.dialogs().clear();
        c.type(*this, fits);
        closeWindows();
        // Other messages may appear; only the width refusal must not.
        EXPECT_FALSE(t.dialogs().texts().join('|').contains("can be stored there")) << t.dialogs().texts().join('|').toStdString();
        // Exactly one row, so the text was stored whole.
        EXPECT_EQ(c.stored(*this, fits), "1");
    }
}

}  // namespace
}  // namespace orv::test
