#pragma once
// The entry window MTFORM1: the program's main window, where the clerk adds,
// loads, saves and unlocks documents, and whose menus open the other windows.
//
// The record state of the shown document is the caption of the save command
// MenuSaveAdd ("&Save", "&Unlock", "&Update", "Update"); every command reads it
// and compares it exactly. The main menus' Enabled states are saved, restored
// and restricted as one 16-flag MenuState.
//
// The window is thin: its handlers are split by area (MTFORM1_Record.cpp for
// adding, saving, unlocking and loading, MTFORM1_Parties.cpp for the grids'
// rows, MTFORM1_Location.cpp for the location frame and the cells,
// MTFORM1_Fees.cpp for the fee lines and the payment, MTFORM1_Customer.cpp
// for the customer and return-to blocks); the work on the database is done
// by engines without widgets (DocumentStore, Numbering, FeeLines, Aliquot,
// CustomerStore).
// Other windows reach its controls by objectName (FindControl), as the
// rights do.
#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

#include "entry/Aliquot.h"
#include "entry/CustomerStore.h"
#include "entry/DataControl.h"
#include "entry/DocumentRecord.h"
#include "entry/DocumentStore.h"
#include "entry/DocumentBoxes.h"
#include "entry/FieldLookups.h"
#include "entry/LocationFrame.h"
#include "platform/Money.h"
#include "entry/PartyRows.h"

namespace Ui {
class MTFORM1;
}
class QAction;
class QKeyEvent;
class QLabel;
class QFrame;
class QLineEdit;
class QPushButton;

namespace orv {

class DataGrid;
struct CellCommit;
struct IndexCopyChoice;
enum class CommitOutcome;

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

class MTFORM1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MTFORM1(QWidget* parent = nullptr);
    ~MTFORM1() override;

    // Public variables of the window.
    QString sCurrentDept;            // department of the logged-in user
    QString sLastSavedCustomerID;    // written by the customer window
    QStringList cDocClassList;       // class numbers of the shown document, as text
    QString sShownRNumber;           // trimmed number of the document last shown, added or saved
    int printCopies = 1;             // copies of the print dialog (CommonDialog1.Copies) as last chosen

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
    void AfterNewDoc();
    bool CheckDepartment();
    bool AskToRelease();

    // ---- related documents and release marks ----
    // The focus leaving GridRelate: the existence check, then the offer.
    void GridRelate_LostFocus();
    void LookRelate_Click();
    void Command12_Click();
    void CmdRelateTo_Click();
    void CmdRelateFrm_Click();

    // ---- document classes ----
    void GetDocClassList();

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
    // Gives up the new document being entered: deletes, in one transaction,
    // the child rows written under this window's entry key. False when the
    // database refused or the clerk cancelled while it was busy (the rows
    // stay behind under the key, which the window no longer uses; a later
    // run on this computer removes them).
    bool DiscardUnsavedNumber();
    // The key under which this window writes the rows of a new document.
    const QString& entryKey() const { return entryKey_; }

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
    // ---- recording labels (MTFORM1_Labels.cpp) ----
    void prtlabel(const QString& optv);
    void DocLabel1_Click();
    void DocLabel2_Click();
    void WireLabels();
    void F9_ShowPT55();

    // ---- adding, saving, loading (MTFORM1_Record.cpp) ----
    void MenuNew_Click();
    void MenuSaveAdd_Click();
    void TextRNumber_LostFocus();
    void fldClear();

    // ---- the location frame and the cells (MTFORM1_Location.cpp) ----
    void ShowLocationRow();
    // "<< Grid": marks the cells that the aliquot text in TextLegal names.
    void CmdGrid_Click();
    // "Legal >>", "Clear", a cell's label, a quarter's mark (its first cell;
    // 0 the centre mark).
    void CmdLegal_Click();
    void Command4_Click();
    void Labels1_Click(int i);
    void LabelQuarter_Click(int first);
    // The frame's buttons and Copy Lot.
    void CMDAdd_Click();
    void LocationCancel_Click();
    void LocationSaveAdd_Click();
    void LocationSaveEdit_Click();
    void CMDDel_Click();
    void Command10_Click();
    // The location grid: another line, a double click (by the line's position).
    void DBGrid1_RowColChange(int row);
    void DBGrid1_DblClick(int row);
    // Whether a location row is being added or edited.
    bool LocationRowEdited() const;
    // The quarter-quarter cells: marked (yellow) or not.
    bool CellMarked(int i) const;
    Aliquot::Cells MarkedCells() const;

    // ---- the party grids and the common name file (MTFORM1_Parties.cpp) ----
    void command1_Click();
    void Command6_Click();
    // Commits a name still being typed into a party grid, or kept there.
    void CommitPartyEdits();

    // ---- the instrument box (MTFORM1_Instrument.cpp) ----
    void ListType_GotFocus();
    void ListType_LostFocus();

    // The window's own rights check for commands withheld from the read-only user.
    static bool RefuseReadOnly();

    // ---- copy from the previous document (MTFORM1_CopyPrev.cpp) ----
    void MenuCopyPrevious_Click();
    void CopyPrevious_Click();

    // ---- location fields and side buttons (MTFORM1_LocationFields.cpp) ----
    // The code-table window on its township/range/section table.
    void ShowTrsTable();
    void command2_Click();
    void Command15_Click();
    // ---- moving between documents, deleting (MTFORM1_Navigation.cpp) ----
    void cmdNext_Click();
    void CMDPrevious_Click();
    void menuDelete_Click();
    void MenuCopyFrom_Click();
    // A document chosen in the Locate window's results: the window shows
    // it and comes back. Unless the user is the read-only user, the save
    // command takes `state` first: in "&Update" a number that is gone is
    // reported and the shown number comes back; in "Update" an empty
    // document shows under it.
    void OpenFoundDocument(const QString& number, const QString& state = kStateFromLocate);
    // True once the window's unload has started (its neighbours close with it).
    bool isUnloading() const { return unloading_; }

    // ---- the Copy window's commands (MTFORM1_Copy.cpp) ----
    // How a command leaves the Copy window.
    enum class CopyEnd { Close, StayOpen, FocusTarget };
    // "Copy To A New Document": a new document under the next number with
    // the ticked rows of the document shown.
    CopyEnd CopyToNewDocument(const IndexCopyChoice& choice);
    // "Append  to Document": the ticked rows of the document shown added to
    // the saved document `target`, which then shows.
    CopyEnd AppendToDocument(const IndexCopyChoice& choice, const QString& target);

    // ---- menus that open other windows, Find, Locate, Legal, Image (MTFORM1_Menus.cpp) ----
    void menuFind_Click();
    void MenuLocate_Click();
    void MenuGrid_Click();
    void MenuImage_Click();
    void MenuDoc_Click();
    void MenuFee_Click();
    void MenuLien_Click();
    void MenuRtn_Click();
    void mnuReportsTableReports_Click();
    void mnuReportPT55_Click();
    void MenuName_Click();
    void subdivision_Click();
    void MenuTSR_Click();
    void MenuOptions_Click();
    void mnuFileAdvanced_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Ui::MTFORM1* ui;

    // ---- MTFORM1_Record.cpp ----
    void LoadTypedNumber();
    void CheckTypedNewNumber();
    void AbandonNewDocument();
    void SaveDocumentBoxes();
    void UnlockDocument();
    DocumentRecord ReadBoxes() const;
    void ShowDocument(const DocumentRecord& r, const ShownRows& shown);
    void ShowSavedRows(const ShownRows& shown);
    void SetDocumentBoxesEnabled(bool on);
    void SetLocationBoxesEnabled(bool on);
    void SetGridEditing(bool on);
    void BindEmptyChildViews(const QString& number);
    void ClearWindowForAdd();
    // AfterChangeDoc with the marks of the shown document read already.
    void AfterChangeDoc(const ShownRows& marks);
    void ShowRelatesFrom(bool on);
    void ShowDocClasses(const QList<int>& ids, const QString& names);
    void ShowNotice(const Notice& notice);
    bool inNumberBox_ = false;
    bool unloading_ = false;

    // ---- MTFORM1_Parties.cpp ----
    void ConnectGridRows();
    void ConnectPartyCommits();
    DataGrid* PartyGrid(PartySide side) const;
    CommitOutcome CommitPartyCell(PartySide side, CellCommit& c);
    void RenumberParties(PartySide side);
    void AddToCommonNames(PartySide side);
    bool CompleteRelateRow(QVariantMap& row);
    void ConnectRelations();
    // The Number cell of GridRelate's current row, as the clerk sees it.
    QString CurrentRelateNumber() const;
    // Marks `referenced` released by the shown number (a new document's
    // entry key until its save); false when there is no such document.
    bool MarkReferencedReleased(const QString& referenced);
    // A new document's marks: referenced number -> its earlier ReleasedBy.
    QHash<QString, QVariant> keyedReleaseMarks_;
    void TakeBackReleaseMarks();
    // The number a row typed into a grid is written under: the entry key
    // while a new document is entered, else the document's number.
    QString RowOwner() const;
    QString entryKey_;
    // The document row as the window last showed it (load or save): an
    // update is refused when the stored row differs from it.
    RowSet shownRow_;

    // ---- MTFORM1_Instrument.cpp ----
    void ConnectInstrumentBox();
    bool inListTypeCheck_ = false;
    // The box's focus handlers; gone before the window's controls are
    // destroyed, so that no handler runs on a window being destroyed.
    std::unique_ptr<QObject> listTypeFocus_;

    // ---- MTFORM1_Location.cpp ----
    QList<LocationRow> LocationRowsShown() const;
    void ConnectLocationFrame();
    void ShowLocationButtons(bool browsing);
    QString LocationOwner() const;
    void MarkLocationsChanged();
    void ReloadLocations(int position);
    void SelectLocationRow(int index);
    bool LeaveNumberBoxFor(QWidget* button);

    // ---- MTFORM1_Fields.cpp: dates, time, pages, return-to name ----
    void ConnectFieldHandlers();
    bool ReadDateBox(QLineEdit* box);
    void RefuseDate(QLineEdit* box);
    void TextDate_LostFocus();
    void DateBox_LostFocus(QLineEdit* box);
    void TextTime_LostFocus();
    void TextPages_LostFocus();
    void FillAddressLists();
    void TextReturn_GotFocus();
    void TextReturn_Change();
    void TextReturn_LostFocus();

    // ---- MTFORM1_Lookup.cpp: the one lookup list of five fields ----
    void ConnectLookupList();
    void OpenLookup(LookupSource source, bool raise, bool clearText);
    static bool LookupWithheld(const char* button);
    void optLook1_Click();
    void optLook2_Click();
    void optLook3_Click();
    void optLook3r_Click();
    void optLook4_Click();
    // The instrument list for the instrument box ("Instrument Lookup").
    void OpenInstrumentLookup();
    QString LookupText() const;
    void ReleaseLookupButtons();
    // A pick by double-click or Enter.
    void GrantorLook_Chosen();
    void GrantorLook_Pick(bool byLeaving);
    void PickIntoGrid(DataGrid* grid, const QString& v, bool copy, bool moveFocus);
    void GrantorLook_Cancel();
    bool lookupClosing_ = false;
    // While the document boxes are being locked: a box that had the focus
    // passes it on, and what the focus reaches that way opens no list.
    bool lockingBoxes_ = false;

    // ---- MTFORM1_LocationFields.cpp ----
    void ConnectLocationFields();
    void TextTwp_LostFocus();
    void TextRge_LostFocus();
    void TextSec_LostFocus();
    void FilterSubdivisions();
    // A child of the window, so that it outlives the window's members while
    // the controls are deleted.
    SubdivisionLists* subdivisionLists_ = new SubdivisionLists(this);

    // ---- MTFORM1_CopyPrev.cpp ----
    void ConnectCopyPrevious();
    // ---- MTFORM1_Navigation.cpp ----
    void ConnectNavigationCommands();
    // The guard's checks; each true when the command ends there.
    bool RefusesWhileLocationEdited();
    bool KeepsEditedDocument();
    bool KeepsNewDocument();
    // No to a new document: its rows go and the child views show none.
    void GiveUpNewDocument();
    // The location frame emptied and the child views pointed at no document.
    void ResetChildViews();
    // No document shown: the number box empty and focused, today's dates,
    // the save command reading "&Update".
    void ShowNoDocument(bool withTime, bool saveEnabled);
    // Loads `number` as leaving the number box does; true when it shows.
    bool ShowNumber(const QString& number);
    void FocusWithoutLoad(QWidget* w);
    // Runs database work, asking while the database is busy and showing any
    // other error; false when it did not run to its end.
    bool RunOnData(const std::function<void()>& work);

    // ---- MTFORM1_Copy.cpp ----
    // The Copy window's blanking of the document and its rows.
    void ClearForCopy(const QString& owner, bool keepReturnTo);
    bool GivesUpNewDocumentForCopy();

    // ---- MTFORM1_Menus.cpp ----
    void ConnectMenuCommands();
    // A menu whose access letter is pressed with Alt opens at the first
    // press, also where a label shares the letter. True when one did.
    bool OpenMenuByLetter(const QKeyEvent* e);
    int menuLetterKey_ = 0;
    void OpenLocateWindow();
    void HideImageScreen();
    void AXShowDocument();

    // ---- MTFORM1_Fees.cpp ----
    void ConnectFeeCommands();
    void LoadFeeCaptions();
    void ShowFeeLines(const DocumentRecord& r);
    void PayOpt_Click();
    void CmdPay_Click();
    // Fee line n (0..9) switched on or off: priced or emptied, then the totals.
    void ToggleFeeLine(int n);
    void UpdateFeeTotals();
    void LeaveFeeBox(int n);
    void TextPaid_LostFocus();
    void Command3_Click();
    // The paid box takes the total and the document is no longer charged.
    void PayFees();
    // The clerk is told when the customer shown may not charge.
    bool CustomerMayCharge();
    // The clearing of the window sets the Pay toggle as the office's default
    // says, without the charge check.
    void SetPayQuietly(bool on);
    bool AmountRefused(QLineEdit* box);
    void FocusUnreadableAmount();
    Money FeeSum() const;
    std::array<QLineEdit*, 10> feeBoxes_{};
    std::array<QPushButton*, 10> feeToggles_{};
    bool payQuietly_ = false;

    // ---- MTFORM1_Customer.cpp ----
    void ConnectCustomerCommands();
    void Command14_Click();
    void Command8_Click();
    void Command13_Click();
    void Command7_Click();
    void custName_LostFocus();
    void custAdd3_LostFocus();
    void ShowCustomer(const Customer& c);
    CustomerBlock ShownCustomerBlock() const;

    void Form_Load();
    void Form_Unload();
    void ApplyMenuState(const MenuState& state);
    // Runs `change`, the menu bar laid out once for all the menus it changes.
    void ChangeMenus(const std::function<void()>& change);
    void LoadWindowPosition();
    void StoreWindowPosition();
    void ReadLoadOptions();
    void ConnectCommands();
    void SetTabOrder();
    void ShowLookupAddresses();
    void UnloadNeighbour(const QString& objectName);

    std::unique_ptr<DocumentBoxes> boxes_;
    std::unique_ptr<LocationFrame> location_;
    MenuState SavedMenuState;
    bool bMenuStateSaved = false;
    Database configDb_;
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyWidget_;
};

}  // namespace orv
