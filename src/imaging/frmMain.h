#pragma once
// frmMain: the image screen, one per run. A frame whose child windows are
// the image windows (Viewer, one per open image), with a panel along its
// foot: the status line, the navigator over the current document's image
// rows, the row's boxes and buttons, and the Zoom box. The rows are those of
// the entry window's DataImage.
//
// Split by area: frmMain.cpp (load, close, menus, registry, status, Zoom),
// frmMain_Rows.cpp (the row commands, Browse and Attach, opening from the
// entry window), frmMain_Navigator.cpp (the navigator and the page shown at
// the Zoom box's percentage), frmMain_View.cpp (View and Window commands).
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>

#include "imaging/ImageDialogs.h"
#include "imaging/ImageRows.h"
#include "platform/Scanner.h"
#include "platform/imaging/ImageDoc.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QScrollBar;

namespace orv {

class DataControl;
class MTFORM1;
class Viewer;

// The rows that Attach wrote under the entry keys of new documents, kept for
// the run, so that their page files can take the number the document is
// saved under.
struct EnteredPages {
    QMap<QString, QList<qint64>> rowsByKey;
};

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(std::shared_ptr<EnteredPages> entered = std::make_shared<EnteredPages>(),
                     QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- state of the image screen and its windows ----
    int nKidCount = 0;
    QList<qint64> vKidWindows;   // slots 0 .. nKidCount; the last is the spare
    bool bImageBusy = false;
    int nDitherType = 0;
    int nBitonalScaling = 0;
    int nPaintPalette = 0;
    bool bNetscapePalette = false;
    // The zoom of the page shown, in percent: what CheckZoom tests.
    qint64 nZoomPercent = 0;
    bool bShowProgress = false;
    bool bPaintWhileLoad = false;
    QStringList sFileTypeNames, sFileTypePatterns;
    // The page number and progressive-pass count the file dialog holds.
    int nDialogPage = 1;
    int nDialogPasses = 0;

    // ---- registry of the image windows ----
    QString BuildKidList() const;
    static QString DecodeError(int nError);
    void MakeKidActive(int Child);
    void RedimKids();
    int FindKid(qint64 Child) const;
    void AddKid(qint64 Child);
    void RemoveKid(qint64 Child);
    void SortKids();
    Viewer* ActiveViewer() const;
    QList<Viewer*> Viewers() const;
    // A new image window, registered and placed in the frame (not shown).
    Viewer* NewViewer();
    // Unloads the active image window while any is open; false when one
    // refuses (an image operation runs), which ends the loop.
    bool CloseAllViewers();

    // ---- long operations ----
    void StatusInit();
    void StatusTerm();
    void MenuItemsEnable(bool fEnable);

    // ---- what the image windows tell the screen ----
    void KidLoaded(Viewer* v);
    void KidUnloaded(Viewer* v);
    void EnableImageMenus(bool on);
    void ShowStatus(const QString& file, const QString& size, const QString& bits, const QString& zoom,
                    const QString& bytes);
    void ShowProgress(int percent);
    void CheckViewMode(int mode);

    // ---- commands ----
    void Command4_Click();   // Zoom
    bool CheckZoom();
    void ScrollImage_Change();
    void CMDImageAdd_Click();
    void CMDImageSaveAdd_Click();
    void CMDImageSaveEdit_Click();
    void CMDImageDel_Click();
    void ImageCancel_Click();
    void Command5_Click();   // Browse
    void Command6_Click();   // Attach
    void cngFlag();
    // The image screen's part of opening it from the entry window: the
    // panel filled from the rows that DataImage holds, the navigator moved to
    // the first row (its page shown), the commands set for the user.
    void ShowImageRows();
    // The document whose rows the screen shows (entry key while it is new).
    ImageDocument CurrentDocument() const;
    // A row written under the entry key of a new document: its page file
    // takes the number the document is saved under.
    void NoteEnteredRow(const QString& key, qint64 rowId) { entered_->rowsByKey[key] << rowId; }
    // After a scan: the document's rows by book and page, the last current,
    // the navigator ending on it.
    void ShowScannedRows();

    // Scanning (frmMain_Scan.cpp).
    void FileSelectSource_Click();
    void FileAcquire_Click();
    void MenuScan_Click();
    void MenuADF_Click();
    void command1_Click();   // Scan+
    void command2_Click();   // Attach into the current row
    void Command3_Click();   // Magic
    void FileISISSelect_Click();
    void FileISISAcquire_Click();
    void FileISISAcquireMulti_Click();
    // A page acquired through the image screen's TWAIN commands.
    bool LEAD1_Page(const QImage& page);
    int nTwainPages = 0;   // pages received by the image screen's acquisitions, for the run
    int nIsisPages = 0;    // pages of "ISIS Acquire...", for the run
    QCheckBox* Check1 = nullptr;   // the filing switch (hidden)

    // After a new document's save under `number`: pages attached under its
    // entry key take the number in their file names.
    static void RenameEnteredPages(EnteredPages& entered, QWidget* owner, const QString& key, const QString& number);

    // View and Window menus.
    void ViewNormal_Click();
    void ViewZoom_Click();
    void ViewFit_Click();
    void ViewStretch_Click();
    void ViewSnap_Click();
    void FirstPage_Click();
    void LastPage_Click();
    void PreviousPage_Click();
    void NextPage_Click();
    // Shows the active image's copy overlay, or hides it when shown.
    void PrtOverlay_Click();
    // The entry window's image rows that the screen shows.
    DataControl* DataImage() const;
    // Checks the Select Region item of a tool (none for a value outside 0 to 4).
    void CheckRegionTool(int tool);
    void ViewPaintEffects_Click();
    void ViewPanWin_Click();
    void WindowArrange_Click(int Index);
    void WindowCloseAll_Click();

    // The menus' rules, run as each opens.
    void MainFile_Click();
    void MainEdit_Click();
    void MainView_Click();
    void MainImage_Click();
    void MainWindow_Click();
    void MainColor_Click();
    void MainAnimation_Click();
    void MainPreferences_Click();

    // ---- image tools ----
    // The work control: an image out of sight, for Convert, Edge Enhance and
    // Underlay; empty between commands.
    imaging::ImageDoc LEAD1;
    // The dialog control shared by the image commands; its settings last
    // for the run (the scan commands read the save dialog's quality factor
    // and stamp choice).
    LEADDlg LEADDlg1{this};
    int nPasteCount = 0;          // numbers the pasted windows, for the run
    int nCaptureWaitMs = 1000;    // how long Capture Screen lets the desktop repaint
    std::function<QImage()> captureScreen;   // the whole screen (tests give their own)
    quint32 nNoiseSeed = 1;       // Add Noise: a new seed each use
    quint32 nFillColor = 0;       // the colour Fill offers (black at first)

    // File and Edit (frmMain_File.cpp).
    void FileNew_Click();
    void FileOpen_Click();
    void FileSave_Click();
    void FileConvert_Click();
    void FileColorMerge_Click(int Index);
    void FileCaptureScreen_Click();
    void FileAbout_Click();
    void EditCopy_Click();
    void EditPaste_Click();
    // Image (frmMain_Image.cpp).
    void ImageFlip_Click();
    void ImageReverse_Click();
    void Rotate_Click(int angle);   // 9000, 18000 or 27000
    void RotateAny_Click();
    void ImageShear_Click();
    void ImageDeskew_Click();
    void ImageResize_Click();
    void ValueCommand(ValueKind kind, int halftoneType = 1);   // halftone: 1 view, 0 print
    void FilterCommand(FilterKind kind);
    void EffectsDespeckle_Click();
    void EffectsAddNoise_Click();
    void EffectsEmboss_Click();
    void EffectsEdgeEnhance_Click();
    void EffectsUnderlay_Click();
    // Color (frmMain_Color.cpp).
    void ColorGrayscale_Click(int bits);
    void ColorResolution_Click();
    void ColorWindowLevel_Click();
    void ColorInvert_Click();
    void ColorHistoEq_Click();
    void ColorStretchIntensity_Click();
    void ColorGamma_Click();
    void ColorDetect_Click();
    void ColorFill_Click();
    void ColorSeparate_Click(int Index);
    void CountUniqueColors_Click();
    void ColorViewHistogram_Click();
    // Animation and Preferences (frmMain_Animation.cpp).
    void AnimateGo_Click();
    void AnimateLoop_Click();
    void AnimateOptimizeColors_Click();
    void AnimateScreenSettings_Click();
    void PrefDithering_Click(int Index);
    void PrefBitonal_Click(int Index);
    void PrefPalette_Click(int Index);   // 0 Auto, 1 Fixed, 2 Use Netscape
    void PrefProgress_Click();
    void PrefPaintCallback_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildPanel();
    void BuildMenus();
    // The menus of the image tools, each filling its menu.
    void BuildFileTools();
    void BuildImageMenu();
    void BuildColorMenu();
    void BuildAnimationMenu();
    void BuildPreferencesMenu();
    QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
    QAction* AddItem(QMenu* m, const char* name, const QString& caption, std::function<void()> f);

    // How an image command ends when a step fails.
    enum class ErrorExit { Report, ReportAfterRepaint, Silent, Continue, None };
    // The busy bracket as a scope: StatusTerm runs also when a step fails.
    struct Busy {
        explicit Busy(frmMain* s) : screen(s) { screen->StatusInit(); }
        ~Busy() { screen->StatusTerm(); }
        frmMain* screen;
    };
    // The failure of a step: a message with its source, number and text
    // (the cancel 20150 and the Silent exit show none).
    void CommandFailed(ErrorExit exit, int code);
    // Runs an operation on the active window's shown page; 0 or its code.
    int OnActiveImage(const std::function<int(imaging::Bitmap&)>& op);
    // A whole-image command without dialog: busy, the operation, a follow-up.
    void PlainCommand(ErrorExit exit, const std::function<int(imaging::Bitmap&)>& op, bool viewSnap = false);
    // A command with a parameter dialog previewing the active image: a cancel
    // ends it at once; then busy, the operation (reading the dialog's values)
    // and, when asked, the window's ViewNormal.
    void DialogCommand(const std::function<bool()>& ask, const std::function<int(imaging::Bitmap&)>& op,
                       ErrorExit exit, bool viewNormal = false);
    // The file-type filter of the open dialogs, built at first use.
    QString FileTypeFilter();
    // A new image window with a title, shown and active.
    Viewer* ShowNewViewer(const QString& title);
    QString sFileTypeFilter_;
    void Form_Load();
    void StoreWindowPosition();
    void ShowHourglass();
    void HideHourglass();

    // Rows (frmMain_Rows.cpp).
    MTFORM1* entry() const;
    enum class Reload { Save, Delete, Cancel, Scan };
    void ReloadRows(Reload how);
    void ShowRowBoxes();
    void SetBrowsing();
    bool ImageRightsWithheld(const char* control);

    // Navigator and the shown page (frmMain_Navigator.cpp).
    Viewer* OpenPage(const QString& file);
    void ShowAtZoom(Viewer* v, double percent, bool maximise);

    std::shared_ptr<EnteredPages> entered_;
    // The acquisition settings the screen holds between acquisitions.
    ScanSettings scanSettings_;
    qint64 nextHandle_ = 0;
    QMdiArea* mdi_ = nullptr;
    QFrame* Picture2 = nullptr;

public:
    // Controls that the entry window and the image commands reach by name.
    QLabel* StatFileName = nullptr;
    QFrame* StatGauge = nullptr;
    QFrame* StatGaugeFill = nullptr;
    QLabel* StatWidthHeight = nullptr;
    QLabel* StatBPP = nullptr;
    QLabel* StatZoom = nullptr;
    QLabel* StatSize = nullptr;
    QScrollBar* ScrollImage = nullptr;
    QLabel* LabelImageCnt = nullptr;
    QLabel* LabelImageTotal = nullptr;
    QLineEdit* TextImage = nullptr;
    QLineEdit* TextPage = nullptr;
    QLineEdit* TextBook = nullptr;
    QPushButton* Command4 = nullptr;
    QComboBox* Zoom = nullptr;
    QPushButton* CMDImageDel = nullptr;
    QPushButton* ImageCancel = nullptr;
    QPushButton* CMDImageAdd = nullptr;
    QPushButton* CMDImageSaveAdd = nullptr;
    QPushButton* CMDImageSaveEdit = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;
    QMenu* MainFile = nullptr;
    QMenu* MainEdit = nullptr;
    QMenu* MainView = nullptr;
    QMenu* MainImage = nullptr;
    QMenu* MainColor = nullptr;
    QMenu* MainAnimation = nullptr;
    QMenu* MainPreferences = nullptr;
    QMenu* MainWindow = nullptr;
    QMenu* MainPrint = nullptr;
    QAction* MenuScan = nullptr;
    QAction* MenuADF = nullptr;
    QAction* actionOf(const char* name) const;
};

// The text of a box of the entry window by its name ("" when the window or
// the box is not there); the scan commands read the document's boxes so.
QString EntryWindowText(const char* name);
// The run's scanner, made on first use when start-up made none.
Scanner& RunScanner();
// The question before a file is written over: "Do you want to replace the
// existing file <file> ?", Yes and No, No the default. True for Yes.
bool ReplaceAgreed(QWidget* parent, const QString& file);

}  // namespace orv
