// The image screen's hidden Animation and Preferences menus: playing the
// frames of an image, its colours reduced to one palette, its playback
// settings; the display preferences of the image windows.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "imaging/NewForm.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageControl.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv {

using namespace imaging;

// Builds the Animation menu. Loop is the only checkable item, so MainAnimation_Click can mark it
// from the active window's loop setting. Create and Frame Settings get empty actions.
void frmMain::BuildAnimationMenu() {
    // Create and Frame Settings name windows the program does not have;
    // the menu is hidden, so they stay without effect.
    AddItem(MainAnimation, "AnimateCreate", QStringLiteral("&Create"), {});
    AddItem(MainAnimation, "AnimateGo", QStringLiteral("&Go"), [this] { AnimateGo_Click(); });
    AddItem(MainAnimation, "AnimateLoop", QStringLiteral("&Loop"), [this] { AnimateLoop_Click(); })->setCheckable(true);
    AddItem(MainAnimation, "AnimateOptimizeColors", QStringLiteral("&Optimize Colors..."),
            [this] { AnimateOptimizeColors_Click(); });
    AddItem(MainAnimation, "AnimateScreenSettings", QStringLiteral("&Screen Settings"),
            [this] { AnimateScreenSettings_Click(); });
    AddItem(MainAnimation, "AnimateFrameSettings", QStringLiteral("&Frame Settings..."), {});
}

// Runs as the menu opens. With no active image window, the items keep the text and check mark they
// last had.
void frmMain::MainAnimation_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // The same item starts and stops playback, so its caption reads Stop while the active window's
    // animation is enabled.
    actionOf("AnimateGo")->setText(v->LEAD1->animationEnable() ? QStringLiteral("&Stop") : QStringLiteral("&Go"));
    actionOf("AnimateLoop")->setChecked(v->LEAD1->animationLoop());
}

void frmMain::AnimateGo_Click() {
    // Toggles playback of the active window only; with no window open nothing happens.
    if (Viewer* v = ActiveViewer()) v->LEAD1->setAnimationEnable(!v->LEAD1->animationEnable());
}

void frmMain::AnimateLoop_Click() {
    // Toggles looping on the active window; MainAnimation_Click shows the new state the next time
    // the menu opens.
    if (Viewer* v = ActiveViewer()) v->LEAD1->setAnimationLoop(!v->LEAD1->animationLoop());
}

void frmMain::AnimateScreenSettings_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // The playback dialog works directly on the active window's control and is modal, so the
    // command ends when it closes.
    ScreenSet dlg(v->LEAD1, this);
    dlg.exec();
}

void frmMain::AnimateOptimizeColors_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // Repainting of the active window is held off while the colour dialog is up; a cancel turns it
    // back on and ends the command with no busy bracket.
    v->LEAD1->setAutoRepaint(false);
    // The shared dialog is given an empty image, so it shows the colour-resolution choices without
    // a preview of this image.
    LEADDlg1.image = Bitmap();
    if (!LEADDlg1.ShowColorRes(true)) {
        v->LEAD1->setAutoRepaint(true);
        return;
    }
    int rc = 0;
    {
        Busy busy(this);
        // The dialog's choices are read inside the bracket, and the active window is looked up
        // again because the dialog has been open in between.
        const int b = LEADDlg1.colorBits, p = LEADDlg1.paletteFlags, d = LEADDlg1.ditherFlags;
        Viewer* now = ActiveViewer();
        if (!now || !now->LEAD1->hasBitmap()) {
            // A missing window or an empty control is reported through CommandFailed once the
            // bracket has closed.
            rc = kGeneralFailure;
        } else if (b > 8) {
            // Above 8 bits the document has no palette to share, so it is reduced with 0 passed as
            // the last argument.
            rc = ColorResList(now->LEAD1->doc(), b, p, d, 0);
        } else {
            ImageDoc& doc = now->LEAD1->doc();
            // The palette size is two to the number of bits, e.g. 8 bits gives 256 entries and 4
            // bits gives 16.
            const int n = 1 << b;
            // With an optimized palette of more than two entries, one entry is kept back. For 8
            // bits the frames are reduced with 255 as the last argument, and entry 255 then holds
            // the background colour.
            if ((p & kOptimizedPalette) && n > 2) {
                // The background colour keeps the palette's last entry.
                Animation& a = doc.animation;
                quint32 c = a.backColor;
                // When bit 0x1000000 is set, the low byte is used as an index into the animation
                // palette; an index past its end gives 0.
                if (c & 0x1000000u) {
                    const int entry = int(c & 0xff);
                    c = entry < a.palette.size() ? ColorValue(a.palette[entry]) : 0;
                }
                rc = ColorResList(doc, b, p, d, n - 1);
                if (rc == 0) {
                    // The shared palette is taken from the first frame's table. Its last entry is
                    // set to the background colour with full alpha, and backColor is rewritten in
                    // index form to point at that entry.
                    a.palette = doc.frames.first().image.colorTable();
                    a.palette.resize(n);
                    a.palette[n - 1] = RgbOf(c) | 0xff000000u;
                    a.backColor = 0x1000000u | quint32(n - 1);
                    // Every frame's own table gets the same last entry, so the background matches
                    // in each frame.
                    for (Bitmap& f : doc.frames) {
                        QList<QRgb> table = f.image.colorTable();
                        table.resize(n);
                        table[n - 1] = RgbOf(c) | 0xff000000u;
                        f.image.setColorTable(table);
                    }
                    // After the reduction the document shows its first frame again.
                    doc.index = 0;
                }
            } else {
                rc = ColorResList(doc, b, p, d, n);
            }
            // Marked changed whatever rc is, including a failed reduction.
            now->LEAD1->changed();
        }
        // The repaint happens inside the bracket, before StatusTerm; CommandFailed runs only after
        // it.
        if (Viewer* shown = ActiveViewer()) shown->ViewNormal();
    }
    CommandFailed(ErrorExit::ReportAfterRepaint, rc);
}

// ---------------------------------------------------------------- Preferences

void frmMain::BuildPreferencesMenu() {
    // Items of the same submenu get one base name each, then are renamed with their index, e.g.
    // "BitonalScaling(1)". MainPreferences_Click and MainColor_Click find them under these names.
    QMenu* dithering = AddMenu(MainPreferences, "PrefDithering", "&Dithering");
    const char* dithers[] = {"&Ordered", "&Error Diffusion"};
    for (int i = 0; i < 2; ++i)
        AddItem(dithering, "DitheringType", QLatin1String(dithers[i]), [this, i] { PrefDithering_Click(i); })
            ->setObjectName(QStringLiteral("DitheringType(%1)").arg(i));
    QMenu* bitonal = AddMenu(MainPreferences, "PrefBitonal", "&Bitonal Scaling");
    const char* scalings[] = {"&Normal", "&Favor Black", "&Scale To Gray"};
    for (int i = 0; i < 3; ++i)
        AddItem(bitonal, "BitonalScaling", QLatin1String(scalings[i]), [this, i] { PrefBitonal_Click(i); })
            ->setObjectName(QStringLiteral("BitonalScaling(%1)").arg(i));
    AddItem(MainPreferences, "PrefPaintCallback", QStringLiteral("Paint &Callback"), [this] { PrefPaintCallback_Click(); });
    QMenu* palette = AddMenu(MainPreferences, "PrefPaintPalette", "Paint Pa&lette");
    AddItem(palette, "PrefAutoPalette", QStringLiteral("&Auto"), [this] { PrefPalette_Click(0); });
    AddItem(palette, "PrefFixedPalette", QStringLiteral("&Fixed"), [this] { PrefPalette_Click(1); });
    AddItem(palette, "PrefUseNetscape", QStringLiteral("Use &Netscape"), [this] { PrefPalette_Click(2); });
    AddItem(MainPreferences, "PrefProgress", QStringLiteral("&Progress Bar"), [this] { PrefProgress_Click(); });
    // Items that open a submenu and separators stay uncheckable; every other action found under
    // the menu is made checkable.
    for (QAction* a : MainPreferences->findChildren<QAction*>())
        if (!a->menu() && !a->isSeparator()) a->setCheckable(true);
}

void frmMain::MainPreferences_Click() {
    // The check marks are set again from the screen's fields each time the menu opens.
    actionOf("PrefProgress")->setChecked(bShowProgress);
    actionOf("PrefPaintCallback")->setChecked(bPaintWhileLoad);
    actionOf("PrefFixedPalette")->setChecked(nPaintPalette == 1);
    // Auto is checked for any value other than 1. Use Netscape is independent of both, so it can
    // be checked alongside Auto or Fixed.
    actionOf("PrefAutoPalette")->setChecked(nPaintPalette != 1);
    actionOf("PrefUseNetscape")->setChecked(bNetscapePalette);
    // Only the item whose index equals the field is checked; a value outside the loop's range
    // leaves all of them unchecked.
    for (int i = 0; i < 3; ++i)
        actionOf(QStringLiteral("BitonalScaling(%1)").arg(i).toLatin1().constData())->setChecked(i == nBitonalScaling);
    for (int i = 0; i < 2; ++i)
        actionOf(QStringLiteral("DitheringType(%1)").arg(i).toLatin1().constData())->setChecked(i == nDitherType);
}

namespace {
// Every image window paints with the preferences anew.
void applyPreferences(const QList<Viewer*>& windows) {
    // Repaints each window in the list that is passed in, which lets a changed preference show at
    // once.
    for (Viewer* v : windows) v->PaintChange();
}
}  // namespace

void frmMain::PrefDithering_Click(int Index) {
    nDitherType = Index;
    applyPreferences(Viewers());
}

void frmMain::PrefBitonal_Click(int Index) {
    nBitonalScaling = Index;
    applyPreferences(Viewers());
}

void frmMain::PrefPalette_Click(int Index) {
    // Index 2 toggles the Netscape flag and leaves nPaintPalette as it was; 0 and 1 replace the
    // palette choice.
    if (Index == 2) bNetscapePalette = !bNetscapePalette;
    else nPaintPalette = Index;
    applyPreferences(Viewers());
}

void frmMain::PrefProgress_Click() {
    bShowProgress = !bShowProgress;
    // Progress events are switched on or off for each image window already open.
    for (Viewer* v : Viewers()) v->LEAD1->setEnableProgressEvent(bShowProgress);
}

// Only the flag changes, and no window is repainted.
void frmMain::PrefPaintCallback_Click() { bPaintWhileLoad = !bPaintWhileLoad; }

}  // namespace orv
