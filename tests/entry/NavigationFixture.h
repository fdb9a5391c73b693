#pragma once
// The entry window over a few stored documents, for the tests of the
// commands that move between documents, delete one or open other windows:
// three documents with padded numbers and one unpadded ("12", which sorts
// after them as text), each with a grantor; the department's last number
// is the highest padded one, so that Add proposes "000004".
#include "EntryFixture.h"
#include "entry/DocumentStore.h"

namespace orv::test {

inline const QString kNotUpdated =
    QStringLiteral("Document is not Updated!\rSelect Update on main menu bar to update record?");

class NavigationFixture : public EntryFixture {
protected:
    const QStringList numbers = {"000001", "000002", "000003", "12"};

    void seedDocuments() {
        for (const QString& n : numbers) {
            t.db().exec("INSERT INTO document (RNumber, Date, RecDate, Type, Department, RBook, RPage) "
                        "VALUES (?, '2026-03-15', '2026-03-16', 'WD', 'RECORDER', 'B1', '0001')",
                        {n});
            t.db().exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES (?, ?, 1)", {n, "GRANTOR OF " + n});
        }
        t.db().exec("UPDATE options SET OptAmt = '000003' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    }

    QLineEdit* numberBox() { return ctl<QLineEdit>("TextRNumber"); }
    QString shown() { return numberBox()->text(); }
    QString state() { return form->recordState(); }

    // Shows a stored document as leaving the number box does.
    void showDocument(const QString& number) {
        numberBox()->setText(number);
        form->TextRNumber_LostFocus();
        ASSERT_EQ(form->sShownRNumber, number.trimmed());
        ASSERT_EQ(state(), "&Unlock");
    }
    // The same document unlocked for editing.
    void editDocument(const QString& number) {
        showDocument(number);
        ctl<QAction>("MenuSaveAdd")->trigger();
        ASSERT_EQ(state(), "&Update");
    }
    // Add with a date and an instrument, and a row of each kind written
    // under the window's entry key; rows under the proposed number's text,
    // as another workstation's saved document would have them, beside it.
    void enterNewDocument() {
        addDocument("03/15/2026", "WD");
        ASSERT_EQ(state(), "&Save");
        ASSERT_EQ(shown(), "000004");
        writeRows(form->entryKey());
        writeRows(form->entryKey());
        writeRows("000004");
    }
    void writeRows(const QString& owner) {
        for (const char* table : {"grantor", "grantee"})
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name) VALUES (?, 'ROW')").arg(table), {owner});
        t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES (?, '000001')", {owner});
        t.db().exec("INSERT INTO location (RNumber, City) VALUES (?, 'MARLOW')", {owner});
        t.db().exec("INSERT INTO image (RNumber, Image) VALUES (?, ?)", {owner, owner + "-0001.tif"});
    }
    // The rows of the five child tables under one number or key.
    int rowsOf(const QString& owner) {
        int n = 0;
        for (const QString& table : ChildTables())
            n += t.db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber = ?").arg(table), {owner}).toInt();
        return n;
    }
    int count(const QString& query, const Params& params = {}) { return t.db().scalar(query, params).toInt(); }
    QStringList messages() { return t.dialogs().texts(); }
};

}  // namespace orv::test
