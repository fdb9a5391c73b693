#pragma once
// The entry window MTFORM1: the program's main window, where the clerk adds,
// loads, saves and unlocks documents, and whose menus open the other windows.
//
// The record state of the shown document is the caption of the save command
// MenuSaveAdd ("&Save", "&Unlock", "&Update", "Update"); every command reads it
// and compares it exactly. The main menus' Enabled states are saved, restored
// and restricted as one 16-flag MenuState.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

#include "entry/Aliquot.h"
#include "entry/DataControl.h"
#include "entry/DocumentRecord.h"
#include "entry/DocumentStore.h"

namespace Ui {
class MTFORM1;
}
class QAction;
class QLabel;
class QFrame;

namespace orv {

class DataGrid;

// The Enabled states of the 16 main menus, always in this order.
struct MenuState {
    enum Menu {
        File, MenuLogin, MenuNew, MenuSaveAdd, menuDelete, Copy, menuFind, MenuCash, MenuGrid, MenuImage,
        MenuLocate, Reports, Tables, MenuHelp, MenuCopyFrom, MenuCopyPrevious, Count
    };
    std::array<bool, Count> flags{};
    bool operator==(const MenuState&) const = default;
};

// The record states: the captions of MenuSaveAdd.
inline const QString kStateNew = QStringLiteral("&Save");
inline const QString kStateLocked = QStringLiteral("&Unlock");
inline const QString kStateEditing = QStringLiteral("&Update");
inline const QString kStateFromLocate = QStringLiteral("Update");

// The digit count of township numbers, set by the entry window's load from
// the option TWPLEN (2 when it is empty or missing).
inline int nTwpLen = 2;

// "YES" while the shown document is withheld from the read-only user because
// its instrument type is view-restricted, otherwise "". The image screen
// shows the data folder's placeholder page while it reads "YES".
inline QString sRestricted;

// Ends the program at once (the answer Yes to "Do you really want to quit?"
// and the Exit command): no further closing step of any window runs. Tests
// replace it to see that it was called.
std::function<void()>& EndProgramHook();

class MTFORM1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MTFORM1(QWidget* parent = nullptr);
    ~MTFORM1() override;

    // The window's controls, reached by other windows as the program's windows do.
    Ui::MTFORM1* ui;

    // Public variables of the window.
    QString sCurrentDept;            // department of the logged-in user
    QString sLastSavedCustomerID;    // written by the customer window
    QStringList cDocClassList;       // class numbers of the shown document, as text
    QString sShownRNumber;           // trimmed number of the document last shown, added or saved

    // The window's data sources (all on the main database but DataFig).
    DataControl* DataDocument;
    DataControl* DataGrantor;
    DataControl* DataGrantee;
    DataControl* DataGridRelate;
    DataControl* DataLocation;
    DataControl* DataImage;
    DataControl* DataAddress;
    DataControl* DataCharge;
    DataControl* DataCity;
    DataControl* DataSubdivision;
    DataControl* DataFind;
    DataControl* DataType;
    DataControl* DataCD;
    DataControl* DataName;
    DataControl* DataOptions;
    DataControl* DataFig;
    DataControl* DataPref;

    // The two fixed menu sets, filled when the window loads.
    MenuState AddingMenuState;
    MenuState LocationMenuState;

    // ---- record state and menu state ----
    QString recordState() const;
    void setRecordState(const QString& caption);
    MenuState currentMenuState() const;
    QAction* menuStateAction(MenuState::Menu m) const;
    bool menuStateWaiting() const { return bMenuStateSaved; }

    void SaveMenuState();
    void RestoreMenuState();
    void SetMenuStateAdding();
    void SetAppCaption();
    void UpdateNDRINStatus();
    void UpdateRelatesFromStatus();
    void UpdateEnableState();
    void AfterChangeDoc();
    void AfterUpdateDoc();
    void AfterNewDoc();
    bool CheckDepartment();
    bool AskToRelease();

    // ---- document classes ----
    void GetDocClassList();
    void SaveDocClasses();

    // ---- the quarter-quarter cells of the section panel (1..16) ----
    QFrame* Shape1(int i) const;
    QLabel* Labels1(int i) const;

    // ---- life cycle, hot keys, Exit ----
    void Form_KeyDown(int key, Qt::KeyboardModifiers mods);
    void Exit_Click();
    void MenuLogin_Click();
    // Asks about a document being entered ("&Save") or edited ("&Update")
    // before the window leaves it; true when the clerk stays with it.
    bool StaysWithDocument();
    // Gives up the new number being entered: deletes, in one transaction,
    // the child rows that this window wrote itself since the Add (whether or
    // not a document carries the number meanwhile), never rows that another
    // workstation wrote under the same number. False when the database
    // refused (the clerk is told; the rows stay listed).
    bool DiscardUnsavedNumber();

    // ---- Tables, File and Help commands ----
    void MenuCertificates_Click();
    void Customers_Click();
    void Instruments_Click();
    void city_Click();
    void MenuCharges_Click();
    void MenuDepartment_Click();
    void MenuCashCode_Click();
    void MenuAbout_Click();
    void cmdClass_Click();
    void MenuCash_Click();
    void F9_ShowPT55();

    // ---- adding, saving, loading (MTFORM1_Record.cpp) ----
    void MenuNew_Click();
    void MenuSaveAdd_Click();
    void TextRNumber_LostFocus();
    void ShowLocationRow();
    void fldClear();
    // "<< Grid": marks the cells that the aliquot text in TextLegal names.
    void CmdGrid_Click();
    // The quarter-quarter cells: marked (yellow) or not.
    bool CellMarked(int i) const;
    Aliquot::Cells MarkedCells() const;

    // The window's own rights check for commands withheld from the read-only user.
    static bool RefuseReadOnly();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- MTFORM1_Record.cpp ----
    void ConnectRecordCommands();
    void LoadTypedNumber();
    void CheckTypedNewNumber();
    void AbandonNewDocument();
    void SaveDocumentBoxes();
    void UnlockDocument();
    void OpenInstrumentLookup();
    void GrantorLook_Chosen();
    DocumentRecord ReadBoxes() const;
    void ShowDocument(const DocumentRecord& r);
    void ShowSavedValues(const DocumentRecord& r);
    void SetDocumentBoxesEnabled(bool on);
    void SetLocationBoxesEnabled(bool on);
    void SetGridEditing(bool on);
    void BindChildViews(const QString& number, bool shownDocument);
    void ClearLocationBoxes();
    void ShowFirstLocationRow();
    void ShowNoLocationRows();
    void FillLocationBoxes(const LocationRow& row);
    QList<LocationRow> LocationRowsShown() const;
    void PaintCells(Aliquot::Cells cells);
    void ClearWindowForAdd();
    bool CompletePartyRow(QVariantMap& row, const QString& kind);
    bool CompleteRelateRow(QVariantMap& row);
    void TrackUnsavedRows(DataGrid* grid);
    bool inNumberBox_ = false;
    // From the Add until the number is saved, given up or another document
    // loaded: the rows this window wrote under the new number.
    WrittenRows unsavedRows_;

    void Form_Load();
    void Form_Unload();
    void ApplyMenuState(const MenuState& state);
    void LoadWindowPosition();
    void StoreWindowPosition();
    void LoadFeeCaptions();
    void ReadLoadOptions();
    void BuildSectionCells();
    void ConnectCommands();
    void SetTabOrder();
    void PayOpt_Click();
    void CmdPay_Click();
    QString FeeSum() const;
    void ShowLookupAddresses();
    void UnloadNeighbour(const QString& objectName);

    MenuState SavedMenuState;
    bool bMenuStateSaved = false;
    Database configDb_;
    std::array<QFrame*, 17> shapes_{};
    std::array<QLabel*, 17> cellLabels_{};
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyWidget_;
};

}  // namespace orv
