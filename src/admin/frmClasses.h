#pragma once
// The document classes window: ticks the classes of the entry window's
// document (handed back by OK, stored by the document's save) and keeps the
// class list itself (added, renamed and deleted in the database at once).
#include <QDialog>
#include <QMenu>
#include <memory>

namespace Ui { class frmClasses; }
class QTreeWidgetItem;

namespace orv {

class MTFORM1;

class frmClasses : public QDialog {
    Q_OBJECT
public:
    explicit frmClasses(MTFORM1* entry);
    ~frmClasses() override;

    void LoadClasses();
    void ResortClasses();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdManageList_Click();
    void mnuAddItem_Click();
    void mnuEditItem_Click();
    void mnuDeleteItem_Click();

    QMenu* mnuPopup;
    QAction* mnuAddItem;
    QAction* mnuEditItem;
    QAction* mnuDeleteItem;

private:
    // The read-only user keeps the list as it is: told so, true.
    bool refusedToReadOnly();
    void nameEdited(QTreeWidgetItem* item);
    QTreeWidgetItem* addRow(int id, const QString& name, bool ticked);
    std::unique_ptr<Ui::frmClasses> ui;
    MTFORM1* entry_;
    bool filling_ = false;
};

// "Classes...": the window modal to the entry window.
frmClasses* ShowClassesWindow(MTFORM1* entry);

// The number of a list row: its key ("C12") without the first character.
int ClassIdOfKey(const QString& key);

}  // namespace orv
