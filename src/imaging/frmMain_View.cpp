// The View and Window menus of the image screen: view modes, pages, paint
// effects, the pan window, arranging and closing the image windows.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "imaging/GetValue.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"

namespace orv {

// Each view command acts on the active image window only and does nothing when none is open.
void frmMain::ViewNormal_Click() {
    if (Viewer* v = ActiveViewer()) v->ViewNormal();
}
void frmMain::ViewZoom_Click() {
    if (Viewer* v = ActiveViewer()) v->ViewZoom();
}
void frmMain::ViewFit_Click() {
    if (Viewer* v = ActiveViewer()) v->ViewFit();
}
void frmMain::ViewStretch_Click() {
    if (Viewer* v = ActiveViewer()) v->ViewStretch();
}
void frmMain::ViewSnap_Click() {
    if (Viewer* v = ActiveViewer()) v->ViewSnap();
}

// Page commands set the index directly: 0 for the first page, count − 1 for the last, and the
// current index − 1 or + 1 for Previous and Next.
void frmMain::FirstPage_Click() {
    if (Viewer* v = ActiveViewer()) v->LEAD1->setBitmapListIndex(0);
}
void frmMain::LastPage_Click() {
    if (Viewer* v = ActiveViewer()) v->LEAD1->setBitmapListIndex(v->LEAD1->bitmapListCount() - 1);
}
void frmMain::PreviousPage_Click() {
    if (Viewer* v = ActiveViewer()) v->LEAD1->setBitmapListIndex(v->LEAD1->bitmapListIndex() - 1);
}
void frmMain::NextPage_Click() {
    if (Viewer* v = ActiveViewer()) v->LEAD1->setBitmapListIndex(v->LEAD1->bitmapListIndex() + 1);
}

void frmMain::ViewPaintEffects_Click() {
    if (!ActiveViewer()) return;
    GetEffect dlg(this);
    dlg.exec();
    // The active window is read again after the modal dialog, since it may have changed or closed
    // while the dialog was open.
    Viewer* v = ActiveViewer();
    if (!dlg.UserResult() || !v) return;
    // StatusInit and StatusTerm bracket the paint, and effectDelay is set to 50 before every
    // effect.
    StatusInit();
    v->LEAD1->effectDelay = 50;
    v->LEAD1->setPaintEffect(dlg.GetAmount());
    StatusTerm();
}

void frmMain::ViewPanWin_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // The item's mark shows bPanWin (set as the menu opens); the window's
    // own flag decides.
    if (v->bPanWin) {
        v->LEAD1->showPanWin(false);
        v->bPanWin = false;
        return;
    }
    // The pan window opens at the image window's top-left in screen coordinates, offset by 100 /
    // 15 = 6 each way (integer division), 150 by 200 in size; bPanWin is set only when showPanWin
    // returns 0.
    const QPoint at = v->subWindow()->mapToGlobal(QPoint(0, 0)) + QPoint(100 / 15, 100 / 15);
    if (v->LEAD1->showPanWin(true, at, QSize(150, 200), QStringLiteral("PanWindow")) == 0) v->bPanWin = true;
}

void frmMain::WindowArrange_Click(int Index) {
    QList<QMdiSubWindow*> open, icons;
    for (Viewer* v : Viewers()) (v->subWindow()->isMinimized() ? icons : open) << v->subWindow();
    const QRect area = mdi_->viewport()->rect();
    switch (Index) {
    case 0: mdi_->cascadeSubWindows(); break;
    case 1:
    case 2: {
        // One band per window, stacked (horizontally) or side by side (vertically).
        const int n = int(open.size());
        // Example: three stacked windows in a 600-high area get tops 0, 200 and 400, each 200
        // high; showNormal first lets a maximised window take the geometry.
        for (int i = 0; i < n; ++i) {
            open[i]->showNormal();
            if (Index == 1)
                open[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
            else
                open[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
        }
        break;
    }
    case 3: {
        // The minimised windows in a row along the foot.
        int x = 0;
        for (QMdiSubWindow* w : icons) {
            const QSize s = w->size();
            // An icon that would pass the right edge starts again at x 0, except the first; with a
            // 400-wide area and 160-wide icons, x runs 0, 160, then 0.
            if (x > 0 && x + s.width() > area.width()) x = 0;
            w->move(x, area.height() - s.height());
            x += s.width();
        }
        break;
    }
    default: break;
    }
}

void frmMain::WindowCloseAll_Click() { CloseAllViewers(); }

void frmMain::MainWindow_Click() {
    // The list of open image windows below the menu's commands.
    for (QAction* a : MainWindow->actions())
        if (a->property("orvWindowList").toBool()) {
            MainWindow->removeAction(a);
            a->deleteLater();
        }
    const QList<Viewer*> all = Viewers();
    if (all.isEmpty()) return;
    // The separator is tagged too, and none is added when no image window is open.
    QAction* sep = MainWindow->addSeparator();
    sep->setProperty("orvWindowList", true);
    Viewer* active = ActiveViewer();
    int n = 0;
    for (Viewer* v : all) {
        // Items read "&1 title", "&2 title" and so on, so the digit is the accelerator; the active
        // window's item is checked.
        QAction* a = MainWindow->addAction(QStringLiteral("&%1 %2").arg(++n).arg(v->windowTitle()));
        a->setProperty("orvWindowList", true);
        a->setObjectName(QStringLiteral("WindowList"));
        a->setCheckable(true);
        a->setChecked(v == active);
        // With a QPointer, an item whose window closed after the menu was built does nothing when
        // triggered.
        QPointer<Viewer> target = v;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) mdi_->setActiveSubWindow(target->subWindow());
        });
    }
}

}  // namespace orv
