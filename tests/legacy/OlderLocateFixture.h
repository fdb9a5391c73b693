#pragma once
// A small county for the Locate window's older procedures, run through the
// live Locate window opened from the entry window: the boxes are typed into
// the window and read from it, and what a procedure changes is shown on it.
//
//   000123 DEED 03/01/2005 book 0007: grantors ADAMS (1), BAKER (2); grantees
//          ZIMMER (1), CARTER (2); images 0007/0002 and 0007/0001; three
//          location rows: CENTER, EAST ADDITION 003 00012; T12N R34W 05
//          NW4NW4; T12N R34W 04 SE4
//   000124 MORTGAGE 04/02/2005: grantor EVANS, grantee ADAMS; no image, no location
//   000125 "deed" 05/10/2005: grantor FOSTER, no grantee; image 0008/0010;
//          location T12N (no range) 06 NE4
//   000126 no type 05/20/2005: grantor ADAMSON, grantee HILL
//   000200 DEED 06/01/2005: grantor SMITH, grantee JONES
//   000224 DEED 06/02/2005: grantor SMITHERS, grantee SMITH
//   a grantor GHOST of 000999, which has no document; grantor and grantee
//   ADAMS, a location and an image under a workstation's entry key.
#include <QLabel>

#include "entry/EntryFixture.h"
#include "legacy/LocateWindowValues.h"
#include "legacy/OlderLocateBrowses.h"
#include "locate/FrmFind2.h"

namespace orv::legacy::test {

inline const QString kEntryKey = QStringLiteral("~WS01-1a-k3x9");

class OlderLocate : public orv::test::EntryFixture {
public:
    FrmFind2* locate = nullptr;
    QList<Message> shown;   // every message box, in order
    std::deque<MsgResult> answers;

    void SetUp() override {
        Database& db = t.db();
        Transaction tx(db);
        for (const char* table : {"document", "grantor", "grantee", "location", "image", "relateto"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        doc("000123", "DEED", "2005-03-01", "0007", "0001");
        party("grantor", "000123", "ADAMS", 1);
        party("grantor", "000123", "BAKER", 2);
        party("grantee", "000123", "ZIMMER", 1);
        party("grantee", "000123", "CARTER", 2);
        image("000123", "0007", "0002");
        image("000123", "0007", "0001");
        location("000123", {"CENTER", "EAST ADDITION", "003", "00012", {}, {}, {}, {}});
        location("000123", {{}, {}, {}, {}, "T12N", "R34W", "05", "NW4NW4"});
        location("000123", {{}, {}, {}, {}, "T12N", "R34W", "04", "SE4"});
        doc("000124", "MORTGAGE", "2005-04-02", "0007", "0002");
        party("grantor", "000124", "EVANS", 1);
        party("grantee", "000124", "ADAMS", 1);
        doc("000125", "deed", "2005-05-10", "0008", "0010");
        party("grantor", "000125", "FOSTER", 1);
        image("000125", "0008", "0010");
        location("000125", {{}, {}, {}, {}, "T12N", {}, "06", "NE4"});
        doc("000126", {}, "2005-05-20", "0008", "0011");
        party("grantor", "000126", "ADAMSON", 1);
        party("grantee", "000126", "HILL", 1);
        doc("000200", "DEED", "2005-06-01", "0009", "0001");
        party("grantor", "000200", "SMITH", 1);
        party("grantee", "000200", "JONES", 1);
        doc("000224", "DEED", "2005-06-02", "0009", "0002");
        party("grantor", "000224", "SMITHERS", 1);
        party("grantee", "000224", "SMITH", 1);
        party("grantor", "000999", "GHOST", 1);
        party("grantor", kEntryKey, "ADAMS", 1);
        party("grantee", kEntryKey, "ADAMS", 1);
        location(kEntryKey, {"CENTER", "KEYED ADDITION", "001", "00001", {}, {}, {}, {}});
        image(kEntryKey, "0001", "0001");
        tx.commit();
    }

    // The entry window with the Locate window opened from it.
    void openLocate(const QString& user = QStringLiteral("clerk")) {
        RegisterLocateWindows();
        loadEntry(user);
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        form->MenuLocate_Click();
        locate = run().forms.find<FrmFind2>();
        ASSERT_NE(locate, nullptr);
        QApplication::processEvents();
    }

    Database& db() { return t.db(); }
    template <class T> T* box(const char* name) { return orv::test::control<T>(locate, name); }
    void typeInto(const char* name, const QString& text) {
        QWidget* w = orv::test::control<QWidget>(locate, name);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(text);
        else if (auto* list = qobject_cast<QComboBox*>(w)) list->setEditText(text);
    }
    LocateBoxes boxes() { return ReadLocateBoxes(*locate, QDate(2005, 6, 15)); }
    LocateView view(ResultGrid grid = {}) { return ReadLocateView(*locate, std::move(grid)); }
    QString countLabel() { return box<QLabel>("lblRecCnt")->text(); }
    QString focused() { return locate->focusWidget() ? locate->focusWidget()->objectName() : QString(); }

    // The message boxes of a procedure: recorded, answered from `answers`
    // (the first button when none is queued).
    ShowMessage messages() {
        return [this](const Message& m) {
            shown << m;
            if (answers.empty()) return FirstButton(m.buttons);
            const MsgResult a = answers.front();
            answers.pop_front();
            return a;
        };
    }
    QStringList shownTexts() const {
        QStringList out;
        for (const Message& m : shown) out << m.text;
        return out;
    }

    void doc(const QString& number, const QVariant& type, const QString& recDate, const QString& book,
             const QString& page) {
        t.db().exec("INSERT INTO document (RNumber, Type, RecDate, RBook, RPage, Department) VALUES (?, ?, ?, ?, ?, "
                    "'RECORDER')",
                    {number, type, recDate, book, page});
    }
    // A party row with its document's type, date, book and page.
    void party(const char* table, const QString& number, const QString& name, int sort) {
        const Row d = t.db().first("SELECT Type, RecDate, RBook, RPage FROM document WHERE RNumber = ?", {number});
        t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Kind, Type, RecDate, RBook, RPage, Sort) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(QLatin1String(table)),
                    {number, name, QString(table).toUpper(), d.value(0), d.value(1), d.value(2), d.value(3), sort});
    }
    void image(const QString& number, const QString& book, const QString& page) {
        t.db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, ?, ?, ?)",
                    {number, book, page, number + "-" + page + ".tif"});
    }
    void location(const QString& number, const LegalParts& l) {
        t.db().exec("INSERT INTO location (RNumber, City, Subdivision, Block, Lot, Twp, Rge, Sec, Legal) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {number, l.city, l.subdivision, l.block, l.lot, l.twp, l.rge, l.sec, l.legal});
    }
};

// A grid's rows in grid terms (column 0 first), the caption row left out.
inline QList<QStringList> gridRows(const ResultGrid& g) {
    QList<QStringList> out;
    for (int r = 1; r <= g.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c) cells << g.text(r, c);
        out << cells;
    }
    return out;
}

inline QList<int> gridWidths(const ResultGrid& g) {
    QList<int> out;
    for (int c = 0; c < g.cols(); ++c) out << g.colWidth(c);
    return out;
}

inline QList<int> mergedColumns(const ResultGrid& g) {
    QList<int> out;
    for (int c = 0; c < g.cols(); ++c)
        if (g.mergeCol(c)) out << c;
    return out;
}

// One column of a result by name.
inline QStringList column(const ResultGrid& g, const QString& field) {
    QStringList out;
    for (qsizetype r = 0; r < g.rowCount(); ++r) out << g.value(r, field);
    return out;
}

}  // namespace orv::legacy::test
