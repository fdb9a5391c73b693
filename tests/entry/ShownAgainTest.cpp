// A document shown again, after others: every box, list box, grid and fee
// line shows what is stored now, also when its rows, its fees or the
// columns of a table changed in between; grid columns keep their floors,
// hidden columns stay hidden.
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>

#include "NavigationFixture.h"
#include "entry/DataGrid.h"

using namespace orv;
using namespace orv::test;

class ShownAgain : public NavigationFixture {
protected:
    void SetUp() override {
        seedDocuments();
        t.db().exec("UPDATE document SET Charge1 = 200000, Charge2 = 12500, Paid = 212500, Notes = 'FIRST NOTE', "
                    "UCCDesc = 'TRACTOR' WHERE RNumber = '000001'");
        t.db().exec("INSERT INTO grantee (RNumber, Name, Sort) VALUES ('000001', 'BAKKEN NILS', 1)");
        t.db().exec("INSERT INTO location (RNumber, City, Lot, Legal, LegalLong, Sort) "
                    "VALUES ('000001', 'MARLOW', '00007', 'NE', 'THE LONG LEGAL', 1)");
        t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000001', '000003')");
        loadEntry();
    }

    // Everything the window shows of a document, control by control.
    QStringList shownNow() {
        QStringList out;
        for (QLineEdit* e : form->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(e->parent()) && !e->objectName().isEmpty())
                out << e->objectName() + "=" + e->text();
        for (QComboBox* c : form->findChildren<QComboBox*>()) out << c->objectName() + "=" + c->currentText();
        for (QPlainTextEdit* p : form->findChildren<QPlainTextEdit*>())
            out << p->objectName() + "=" + p->toPlainText();
        for (DataGrid* g : form->findChildren<DataGrid*>()) {
            QAbstractItemModel* m = g->model();
            for (int c = 0; c < m->columnCount(); ++c)
                out << g->objectName() + ":" + m->headerData(c, Qt::Horizontal).toString() +
                           (g->isColumnHidden(c) ? " hidden" : "");
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    out << QStringLiteral("%1[%2,%3]=%4").arg(g->objectName()).arg(r).arg(c).arg(m->index(r, c).data().toString());
        }
        out.sort();
        return out;
    }
    // The value a control shows in the list above.
    static QString valueOf(const QStringList& shown, const QString& control) {
        for (const QString& s : shown)
            if (s.startsWith(control + "=")) return s.mid(control.size() + 1);
        return QStringLiteral("<none>");
    }
};

TEST_F(ShownAgain, ADocumentShowsWhatIsStoredNowWhateverWasShownBetween) {
    showDocument("000001");
    const QStringList first = shownNow();
    EXPECT_EQ(valueOf(first, "Charge1"), "20.00");
    EXPECT_EQ(valueOf(first, "TextNotes"), "FIRST NOTE");
    EXPECT_EQ(valueOf(first, "TextLegalLong"), "THE LONG LEGAL");
    EXPECT_EQ(valueOf(first, "TextCity"), "MARLOW");

    // Another document between: the first one shows exactly as before.
    showDocument("000002");
    const QStringList second = shownNow();
    EXPECT_NE(second, first);
    EXPECT_EQ(valueOf(second, "TextNotes"), "");
    EXPECT_EQ(valueOf(second, "TextLegalLong"), "");
    showDocument("000001");
    EXPECT_EQ(shownNow(), first);

    // Its rows and fees changed meanwhile (as another workstation saves
    // them), and a column added to a table: all of it shows.
    showDocument("000002");
    t.db().exec("UPDATE document SET Charge1 = 300000, Notes = 'SECOND NOTE', UCCDesc = NULL WHERE RNumber = '000001'");
    t.db().exec("UPDATE grantor SET Name = 'RENAMED' WHERE RNumber = '000001'");
    t.db().exec("INSERT INTO grantee (RNumber, Name, Sort) VALUES ('000001', 'SECOND GRANTEE', 2)");
    t.db().exec("UPDATE location SET LegalLong = 'ANOTHER LEGAL', City = 'ALDEN' WHERE RNumber = '000001'");
    t.db().exec("ALTER TABLE grantor ADD COLUMN Remark TEXT");
    t.db().exec("UPDATE grantor SET Remark = 'NOTED' WHERE RNumber = '000001'");
    showDocument("000001");
    const QStringList changed = shownNow();
    EXPECT_EQ(valueOf(changed, "Charge1"), "30.00");
    EXPECT_EQ(valueOf(changed, "TextNotes"), "SECOND NOTE");
    EXPECT_EQ(valueOf(changed, "UCCDesc"), "");
    EXPECT_EQ(valueOf(changed, "TextLegalLong"), "ANOTHER LEGAL");
    EXPECT_EQ(valueOf(changed, "TextCity"), "ALDEN");
    auto* grantors = ctl<DataGrid>("DbGridGrantor");
    auto* grantees = ctl<DataGrid>("DBGridGrantee");
    EXPECT_EQ(grantors->dataControl()->value(0, "Name").toString(), "RENAMED");
    EXPECT_EQ(grantors->dataControl()->value(0, "Remark").toString(), "NOTED");
    EXPECT_TRUE(changed.contains("DbGridGrantor:Remark")) << changed.join('\n').toStdString();
    EXPECT_EQ(grantees->dataControl()->rowCount(), 2);
}

TEST_F(ShownAgain, GridColumnsKeepTheirFloorsAndHiddenColumnsStayHidden) {
    showDocument("000001");
    auto* grantors = ctl<DataGrid>("DbGridGrantor");
    auto* relations = ctl<DataGrid>("GridRelate");
    const int sort = int(grantors->dataControl()->columns().indexOf("Sort"));
    ASSERT_GE(sort, 0);
    ASSERT_FALSE(grantors->isColumnHidden(sort));
    const int wide = grantors->columnWidth(sort);
    const int caption = grantors->horizontalHeader()->sectionSizeHint(sort);
    ASSERT_GE(wide, caption);
    QStringList hidden;
    for (int c = 0; c < relations->model()->columnCount(); ++c)
        if (relations->isColumnHidden(c)) hidden << relations->dataControl()->columns().value(c);
    ASSERT_FALSE(hidden.isEmpty());

    // Narrowed by hand, widened again to its caption at the next document;
    // wider by hand, kept.
    grantors->setColumnWidth(sort, 3);
    showDocument("000002");
    EXPECT_EQ(grantors->columnWidth(sort), caption);
    grantors->setColumnWidth(sort, wide + 40);
    showDocument("000001");
    EXPECT_EQ(grantors->columnWidth(sort), wide + 40);

    for (const QString& n : {"000002", "000003", "000001"}) {
        showDocument(n);
        QStringList now;
        for (int c = 0; c < relations->model()->columnCount(); ++c)
            if (relations->isColumnHidden(c)) now << relations->dataControl()->columns().value(c);
        EXPECT_EQ(now, hidden) << n.toStdString();
    }
}
