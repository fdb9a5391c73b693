// The Print menu of the image screen: the copy overlay of the active image.
#include <QLabel>

#include "core/RunContext.h"
#include "imaging/ImagePrint.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/Screen.h"

namespace orv {

void frmMain::PrtOverlay_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    QLabel* label = v->labelOverlay;
    if (!label->isHidden()) {
        label->hide();
        return;
    }
    label->show();
    // 4000 twips wide; the caption carries the day on which it is shown.
    label->resize(Screen::px(4000), label->height());
    label->setText(CopyLegend(run().clock->today(), run().sCountyName));
    label->repaint();
    v->update();
}

}  // namespace orv
