#pragma once
// Viewer: an image window of the image screen, one per open image. Whoever
// opens an image makes one (frmMain::NewViewer), calls InitTheForm, loads the
// image into its control LEAD1, shows it and usually snaps it to the image.
#include <QMdiSubWindow>
#include <QPointer>

#include "imaging/ImageRegions.h"
#include "platform/imaging/ImageControl.h"

class QLabel;

namespace orv {

class frmMain;

class Viewer : public QWidget {
    Q_OBJECT
public:
    Viewer(frmMain* screen, qint64 handle);
    ~Viewer() override;

    // The window's handle in the image screen's registry: a number given in
    // the order the windows were made in the run.
    qint64 handle() const { return handle_; }
    QMdiSubWindow* subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

    imaging::ImageControl* LEAD1 = nullptr;
    QLabel* labelOverlay = nullptr;
    bool bPanWin = false;

    // 0, or 20000 when the file's information cannot be read (after the
    // "FileInfo Error" message). Without a file only the caption is set.
    int InitTheForm(const QString& Title, const QString& LoadFilename = QString(), int nPageNumber = 1,
                    bool fPaintWhileLoad = false, int nPCDRes = 0);
    void Activate();
    void PaintChange();
    void ViewNormal();
    void ViewFit();
    void ViewStretch();
    void ViewSnap();
    void ViewZoom();
    void CheckViewMenu();

    // Regions of the shown page (the image screen calls these on its
    // active window; the region operations expect a region).
    RegionEditor regions;
    bool HasRgn() const { return regions.hasRgn(); }
    void SetRegionTool(int nNewRegionTool) { regions.tool = nNewRegionTool; }
    void CancelRegion();
    void RotateRegion(int Angle, bool bResizeRegion = true);
    void ShearRegion(int Angle, bool bHorizontal);
    void FlipRegion();
    void ReverseRegion();
    void ResizeRegion(int nNewWidth, int nNewHeight, int nResizeFlag);

    QString sFileName;
    bool fEscape = false;
    int nZoom = 100;
    // Unloads the window: false while an image operation runs.
    bool Unload();
    bool unloaded() const { return unloaded_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LEAD1_Progress(int percent);
    bool regionMouse(QEvent* e);
    void regionsChanged();
    void sizeToImage(int width, int height);
    void unloadSteps();
    QPointer<frmMain> screen_;
    qint64 handle_;
    bool unloaded_ = false;
    QPointF drag_;
    bool dragging_ = false;
};

}  // namespace orv
