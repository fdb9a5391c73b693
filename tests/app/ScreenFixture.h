#pragma once
// The program's windows in one run, for the tests of what the clerk reads on
// them: every feature folder's windows registered as the program registers
// them, the supervisor logged in, and a small county whose values are as
// wide as a clerk meets them (ten-digit recording numbers, four-digit pages,
// "00ALL" lots, "T123N" and "R123W").
#include <QApplication>
#include <QFontInfo>

#include "accounts/AccountsWindows.h"
#include "admin/AdminWindows.h"
#include "app/ScreenChecks.h"
#include "entry/EntryFixture.h"
#include "imaging/ImagingWindows.h"
#include "labelprint/LabelFrame.h"
#include "locate/FrmFind2.h"
#include "platform/Screen.h"
#include "reports/DocumentReport.h"
#include "reports/FormCert.h"

namespace orv::test {

class ScreenFixture : public EntryFixture {
protected:
    static constexpr int kNumberLength = 10;
    static inline const QString kNumber = QStringLiteral("0000000150");
    static inline const QString kRelease = QStringLiteral("0000000151");

    ScreenFixture() {
        t.dialogs().setLenient(true);
        t.db().exec("UPDATE options SET OptAmt = '10' WHERE OptDesc = 'RLENGTH'");
        for (const QString& n : {kNumber, kRelease}) {
            const QString type = n == kNumber ? "MTG" : "REL";
            t.db().exec("INSERT INTO document (RNumber, Type, \"Group\", Date, RecDate, Time, RBook, RPage, "
                        "Pages, Department) VALUES (?, ?, 'MORTGAGES', '2026-12-31', '2026-12-31', '12:59:00', "
                        "'1234', '0556', 5, 'RECORDER')",
                        {n, type});
            for (const QString table : {"grantor", "grantee"})
                t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                                           "VALUES (?, ?, ?, ?, 1, '2026-12-31', '1234', '0556')")
                                .arg(table),
                            {n, "SMITH JOHN " + table.toUpper(), type, table.toUpper()});
            t.db().exec("INSERT INTO location (RNumber, City, Subdivision, Lot, Block, Twp, Rge, Sec, Legal, Pin, "
                        "Sort) VALUES (?, 'MARLOW', 'ORIGINAL TOWNSITE', '00ALL', '012', 'T123N', 'R123W', '36', "
                        "'NW4NW4', '12-345-678', 1)",
                        {n});
        }
        t.db().exec("INSERT INTO relateto (RNumber, RelateToBook, RelateToPage, RelateToNumber, RBook, RPage) VALUES "
                    "(?, '1234', '0556', ?, '1234', '0557')",
                    {kRelease, kNumber});
        loadEntry(QStringLiteral("admin"));
    }

    // Loads a document into the entry window as the clerk does.
    void showDocument(const QString& number) {
        // The focus moves only in the active window, and another window may
        // have been in front.
        form->show();
        QApplication::setActiveWindow(form);
        typeAndLeave(ctl<QLineEdit>("TextRNumber"), number);
        ASSERT_EQ(ctl<QComboBox>("ListType")->currentText(), number == kNumber ? "MTG" : "REL");
    }
};

}  // namespace orv::test
