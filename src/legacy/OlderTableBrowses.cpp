#include "legacy/OlderTableBrowses.h"

#include "core/RunContext.h"
#include "core/Schema.h"
#include "entry/MTFORM1.h"

namespace orv::legacy {

namespace {

// How the table's columns are written in the grid, from the table model.
CellForms formsOf(const QString& table) {
    CellForms forms;
    if (const Schema::Table* t = Schema::findTable(table))
        for (const Schema::Column& c : t->columns) {
            if (c.kind == Schema::Kind::Date) forms.insert(c.name, CellForm::Date);
            else if (c.kind == Schema::Kind::Time) forms.insert(c.name, CellForm::Time);
            else if (c.kind == Schema::Kind::Money) forms.insert(c.name, CellForm::Money);
        }
    return forms;
}

struct TableBrowse {
    const char* table;
    const char* order;   // besides the rowid that ends every order
    const char* title;
    bool reloadInstruments = false;
};

TableBrowseRun browse(Database& db, LocateView view, const ShowMessage& show, const TableBrowse& b) {
    TableBrowseRun r;
    r.view = std::move(view);
    r.view.frameVisible = false;
    r.view.grid.visible = false;
    r.browseGridVisible = true;
    try {
        if (b.reloadInstruments) {
            QStringList list;
            for (const Row& row : db.select(QStringLiteral("SELECT Instrument FROM instrument ORDER BY Instrument, rowid")))
                list << text(row, QStringLiteral("Instrument"));
            r.instruments = list;
        }
        // The whole table as it stands, a row whose number has no document
        // row too; only the rows of documents still being entered (under a
        // workstation's entry key) are left out. The document table holds
        // saved documents only.
        const QString table = QLatin1String(b.table);
        const QString entered = table == QLatin1String("document")
                                    ? QString()
                                    : QStringLiteral(" WHERE ") + NotUnderEntryKey(QStringLiteral("t"));
        r.view.grid.fill(db,
                         QStringLiteral("SELECT t.* FROM %1 t%2 ORDER BY %3, t.rowid")
                             .arg(table, entered, QLatin1String(b.order)),
                         {}, formsOf(table));
    } catch (const DbError& e) {
        const SearchRun failed = FailedRun(std::move(r.view), e.description(), show);
        r.failed = true;
        r.view = failed.view;
        r.message = failed.message;
        return r;
    }
    r.title = QLatin1String(b.title);
    return r;
}

// The number of a grid's row (the first row when none is selected), as stored.
QString numberOf(const ResultGrid& grid, std::optional<qsizetype> selectedRow) {
    return grid.value(selectedRow.value_or(0), QStringLiteral("RNumber"));
}

// The number goes to the entry window's number box; its own load shows the
// document, as for a document found by the Locate search.
QString open(const QString& number) {
    if (number.trimmed().isEmpty()) return {};
    run().forms.get<MTFORM1>()->OpenFoundDocument(number, kStateFromLocate);
    return number;
}

}  // namespace

TableBrowseRun BrowseDocumentFile(Database& db, LocateView view, const ShowMessage& show) {
    return browse(db, std::move(view), show, {"document", "t.RNumber", "DOCUMENT FILE", true});
}

TableBrowseRun BrowseImageFile(Database& db, LocateView view, const ShowMessage& show) {
    return browse(db, std::move(view), show, {"image", "t.RNumber, t.Book, t.Page", "IMAGE FILE"});
}

TableBrowseRun BrowseLocationFile(Database& db, LocateView view, const ShowMessage& show) {
    return browse(db, std::move(view), show, {"location", "t.RNumber", "LOCATION FILE"});
}

TableBrowseRun BrowseGranteeFile(Database& db, LocateView view, const ShowMessage& show) {
    return browse(db, std::move(view), show, {"grantee", "t.RNumber", "GRANTEE FILE"});
}

TableBrowseRun BrowseGrantorFile(Database& db, LocateView view, const ShowMessage& show) {
    return browse(db, std::move(view), show, {"grantor", "t.RNumber", "GRANTOR FILE"});
}

QString OpenFileBrowseDocument(const ResultGrid& browsed, std::optional<qsizetype> selectedRow) {
    return open(numberOf(browsed, selectedRow));
}

QString OpenBrowsedDocument(const ResultGrid& documents, std::optional<qsizetype> selectedRow) {
    return open(numberOf(documents, selectedRow));
}

QString OpenPickedDocument(const QString& pickedEntry, QWidget& locateWindow, const ShowMessage& show) {
    try {
        const QString number = open(pickedEntry.left(8));
        if (number.isEmpty()) return {};
        locateWindow.hide();
        return number;
    } catch (const DbError& e) {
        std::optional<Message> shown;
        Tell(shown, show, Warning(e.description()));
        return {};
    }
}

}  // namespace orv::legacy
