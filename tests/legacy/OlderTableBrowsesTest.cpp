// The Locate window's earlier whole-table browses and the procedures that
// open a browsed or picked document in the real entry window.
#include "legacy/OlderTableBrowses.h"
#include "OlderLocateFixture.h"

namespace orv::legacy::test {
namespace {

class OlderTables : public OlderLocate {
public:
    using Browse = TableBrowseRun (*)(Database&, LocateView, const ShowMessage&);
    TableBrowseRun browse(Browse b) { return b(t.db(), view(), messages()); }
    int rowOf(const ResultGrid& g, const QString& field, const QString& value) {
        for (qsizetype r = 0; r < g.rowCount(); ++r)
            if (g.value(r, field) == value) return int(r);
        return -1;
    }
};

TEST_F(OlderTables, EachBrowseShowsTheWholeTableUnderItsTitle) {
    openLocate();
    // Rows of 000999, which has no document row: the tables hold them, the browses list them.
    party("grantee", "000999", "GHOSTLY", 1);
    image("000999", "0099", "0001");
    location("000999", {{}, {}, {}, {}, "T13N", "R35W", "01", "ORPHAN"});
    struct Case {
        Browse browse;
        QString title;
        QStringList numbers;
        QString field;
        QStringList values;
    };
    const Case cases[] = {
        {BrowseDocumentFile, "DOCUMENT FILE", {"000123", "000124", "000125", "000126", "000200", "000224"}, "RecDate",
         {"03/01/2005", "04/02/2005", "05/10/2005", "05/20/2005", "06/01/2005", "06/02/2005"}},
        // By number, book and page; the image under an entry key is left out, the one without a document is not.
        {BrowseImageFile, "IMAGE FILE", {"000123", "000123", "000125", "000999"}, "Page",
         {"0001", "0002", "0010", "0001"}},
        {BrowseLocationFile, "LOCATION FILE", {"000123", "000123", "000123", "000125", "000999"}, "Legal",
         {"", "NW4NW4", "SE4", "NE4", "ORPHAN"}},
        {BrowseGranteeFile, "GRANTEE FILE", {"000123", "000123", "000124", "000126", "000200", "000224", "000999"},
         "Name", {"ZIMMER", "CARTER", "ADAMS", "HILL", "JONES", "SMITH", "GHOSTLY"}},
        // GHOST, whose number has no document, but not the row under an entry key.
        {BrowseGrantorFile, "GRANTOR FILE",
         {"000123", "000123", "000124", "000125", "000126", "000200", "000224", "000999"}, "Name",
         {"ADAMS", "BAKER", "EVANS", "FOSTER", "ADAMSON", "SMITH", "SMITHERS", "GHOST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const TableBrowseRun r = browse(c.browse);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.title, c.title);
        EXPECT_TRUE(r.browseGridVisible);
        EXPECT_FALSE(r.view.frameVisible);
        EXPECT_FALSE(r.view.grid.visible);
        EXPECT_EQ(column(r.view.grid, "RNumber"), c.numbers);
        EXPECT_EQ(column(r.view.grid, c.field), c.values);
        EXPECT_EQ(r.instruments.has_value(), c.browse == BrowseDocumentFile);
        ShowOnLocateWindow(*locate, r.view);
        EXPECT_TRUE(box<QWidget>("frmFind")->isHidden());
    }
    // The document browse reloads the Instrument box's list.
    QStringList instruments;
    for (const Row& row : t.db().select("SELECT Instrument FROM instrument ORDER BY Instrument, rowid"))
        instruments << text(row, "Instrument");
    ASSERT_FALSE(instruments.isEmpty());
    t.db().exec("INSERT INTO instrument (Instrument) VALUES ('AAA NEW TYPE')");
    instruments.prepend("AAA NEW TYPE");
    typeInto("DBList2", "DEED");
    const TableBrowseRun documents = browse(BrowseDocumentFile);
    ASSERT_TRUE(documents.instruments);
    EXPECT_EQ(*documents.instruments, instruments);
    ReloadInstrumentBox(*locate, *documents.instruments);
    auto* list = box<QComboBox>("DBList2");
    EXPECT_EQ(list->itemText(0), "AAA NEW TYPE");
    EXPECT_EQ(list->count(), instruments.size());
    EXPECT_EQ(list->currentText(), "DEED");

    // An empty table is shown and titled all the same.
    t.db().exec("DELETE FROM image");
    const TableBrowseRun empty = browse(BrowseImageFile);
    EXPECT_FALSE(empty.failed);
    EXPECT_EQ(empty.title, "IMAGE FILE");
    EXPECT_EQ(empty.view.grid.rowCount(), 0);
    EXPECT_TRUE(empty.view.grid.holdsResult());
    EXPECT_TRUE(shown.isEmpty());

    // A table that cannot be read: its message, no rows, no title.
    t.db().exec("ALTER TABLE instrument RENAME TO instrument_gone");
    const TableBrowseRun failed = browse(BrowseDocumentFile);
    EXPECT_TRUE(failed.failed);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().text.contains("no such table")) << shown.first().text.toStdString();
    EXPECT_EQ(failed.view.grid.rowCount(), 0);
    EXPECT_EQ(failed.view.countCaption, "");
    EXPECT_FALSE(failed.view.frameVisible);
    EXPECT_EQ(failed.title, "");
}

TEST_F(OlderTables, ABrowsedRowOpensItsStoredNumberInTheEntryWindow) {
    openLocate();
    const TableBrowseRun grantors = browse(BrowseGrantorFile);
    const int evans = rowOf(grantors.view.grid, "Name", "EVANS");
    ASSERT_GE(evans, 0);
    EXPECT_EQ(OpenFileBrowseDocument(grantors.view.grid, evans), "000124");
    EXPECT_EQ(form->sShownRNumber, "000124");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000124");
    EXPECT_EQ(ctl<QLineEdit>("RBook")->text(), "0007");
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(locate->isVisible());   // the Locate window stays
    // No row selected: the first row, the current one after a browse.
    EXPECT_EQ(OpenFileBrowseDocument(grantors.view.grid), "000123");
    EXPECT_EQ(form->sShownRNumber, "000123");

    // The document grid's rows: the number as stored, with its zeros.
    ResultGrid documents;
    documents.fill(t.db(), "SELECT * FROM document ORDER BY RNumber", {});
    EXPECT_EQ(OpenBrowsedDocument(documents, 4), "000200");
    EXPECT_EQ(form->sShownRNumber, "000200");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000200");

    // No readable number opens nothing: no row, no number column, a Null number.
    ResultGrid noNumber;
    noNumber.fill(t.db(), "SELECT Name FROM grantor ORDER BY Name", {});
    ResultGrid nullNumber;
    nullNumber.fill(t.db(), "SELECT NULL AS RNumber", {});
    EXPECT_EQ(OpenBrowsedDocument(ResultGrid{}), "");
    EXPECT_EQ(OpenFileBrowseDocument(noNumber, 0), "");
    EXPECT_EQ(OpenFileBrowseDocument(nullNumber, 0), "");
    EXPECT_EQ(OpenFileBrowseDocument(grantors.view.grid, 99), "");
    EXPECT_EQ(form->sShownRNumber, "000200");
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

TEST_F(OlderTables, APickedEntryOpensTheNumberItBeginsWithAndHidesTheLocateWindow) {
    openLocate();
    EXPECT_EQ(OpenPickedDocument("000124  EVANS           04/02/2005", *locate), "000124  ");
    EXPECT_EQ(form->sShownRNumber, "000124");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(locate->isVisible());
    EXPECT_TRUE(run().forms.isLoaded<FrmFind2>());
    // A shorter entry is taken whole.
    form->MenuLocate_Click();
    EXPECT_EQ(OpenPickedDocument("000126", *locate), "000126");
    EXPECT_EQ(form->sShownRNumber, "000126");
    // Nothing readable: nothing opens and the Locate window stays.
    form->MenuLocate_Click();
    for (const QString& entry : {QString(), QString("        SMITH")}) {
        EXPECT_EQ(OpenPickedDocument(entry, *locate), "");
        EXPECT_TRUE(locate->isVisible());
        EXPECT_EQ(form->sShownRNumber, "000126");
    }
}

TEST_F(OlderTables, TheReadOnlyUserOpensWithoutDeleteOrTheUpdateCaption) {
    openLocate("Visitors");
    const QString state = form->recordState();
    struct Case {
        const char* name;
        std::function<QString(OlderTables&)> open;
        QString number;
    };
    const Case cases[] = {
        {"a browsed row",
         [](OlderTables& s) {
             const TableBrowseRun r = s.browse(BrowseDocumentFile);
             return OpenFileBrowseDocument(r.view.grid, 1);
         },
         "000124"},
        {"a document grid's row",
         [](OlderTables& s) {
             ResultGrid documents;
             documents.fill(s.db(), "SELECT RNumber FROM document ORDER BY RNumber", {});
             return OpenBrowsedDocument(documents, 2);
         },
         "000125"},
        {"a picked entry", [](OlderTables& s) { return OpenPickedDocument("000126  ADAMSON", *s.locate); }, "000126  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->MenuLocate_Click();
        EXPECT_EQ(c.open(*this), c.number);
        EXPECT_EQ(form->sShownRNumber, c.number.trimmed());
        EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
        EXPECT_NE(form->recordState(), kStateFromLocate);
    }
    EXPECT_EQ(form->recordState(), state);
}

}  // namespace
}  // namespace orv::legacy::test
