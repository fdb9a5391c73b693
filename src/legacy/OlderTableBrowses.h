#pragma once
// The Locate window's earlier whole-table browses and the procedures that
// opened a browsed or picked document, kept for reference and reached by no
// window. A browse hides the criteria and the older result grid and gives a
// titled browse grid the whole table (rows under an entry key left out, rows
// whose number has no document row listed, no row limit). An opener hands
// the stored number of the row or entry picked to the entry window, which
// loads it as a found document is loaded (captioned "Update"; the read-only
// user gets neither Delete nor the caption); without a readable number it
// opens nothing.
#include <QWidget>

#include "legacy/LocateRuns.h"

namespace orv::legacy {

struct TableBrowseRun {
    bool failed = false;
    LocateView view;                  // the criteria and the older grid hidden; the grid holds the table
    bool browseGridVisible = false;   // the browse grid, which shows the rows of view.grid
    QString title;                    // the browse grid's caption
    std::optional<QStringList> instruments;   // the Instrument box's list, reloaded (document browse)
    std::optional<Message> message;   // a failure's message
};

TableBrowseRun BrowseDocumentFile(Database& db, LocateView view, const ShowMessage& show = {});
TableBrowseRun BrowseImageFile(Database& db, LocateView view, const ShowMessage& show = {});
TableBrowseRun BrowseLocationFile(Database& db, LocateView view, const ShowMessage& show = {});
TableBrowseRun BrowseGranteeFile(Database& db, LocateView view, const ShowMessage& show = {});
TableBrowseRun BrowseGrantorFile(Database& db, LocateView view, const ShowMessage& show = {});

// The number handed to the entry window; empty when nothing was opened.
// The browse grid's selected row of a whole-table browse (the first row
// when none is selected). The Locate window stays.
QString OpenFileBrowseDocument(const ResultGrid& browsed, std::optional<qsizetype> selectedRow = std::nullopt);
// The same from the document grid's rows.
QString OpenBrowsedDocument(const ResultGrid& documents, std::optional<qsizetype> selectedRow = std::nullopt);
// The number that begins the picked entry's text (its first eight
// characters); the Locate window is hidden afterwards. A failure is shown
// through `show`.
QString OpenPickedDocument(const QString& pickedEntry, QWidget& locateWindow, const ShowMessage& show = {});

}  // namespace orv::legacy
