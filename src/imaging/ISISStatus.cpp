/*
 * Runs one multi-page ISIS scan from a small status window. Start opens the scanner driver, sets
 * three tags and passes acquireMulti a callback that shows each page's number and file. The
 * callback also pumps the event queue, which is how a Cancel click during the scan gets seen.
 * Cancel sets a flag, and the callback returns that flag as false. When the scan ends, the driver
 * is released, the result is turned into a message (none for an ISIS-side cancel) and the window
 * is hidden.
 */
#include "ISISStatus.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "core/RunContext.h"
#include "imaging/frmMain.h"
#include "platform/Scanner.h"
#include "platform/Screen.h"

namespace orv {

namespace {
}

// std::nearbyint follows the current rounding mode, which is to nearest-even by default: 301 gives
// 150.5, which rounds to 150, while 303 gives 151.5, which rounds to 152.
int HalfResolutionTag(int tag1284) { return int(std::nearbyint(tag1284 / 2.0)); }

QString IsisResultText(int result, const QString& baseName, int pages) {
    if (result == 0) return QStringLiteral("Image(s) acquired to file(s)") + baseName;
    if (result == scan::kCancelled)
        return QStringLiteral("Acquire canceled, ") + QString::number(pages) + QStringLiteral(" pages were aborted!");
    // An empty text makes Command2_Click skip the message box altogether.
    if (result == scan::kIsisCancelled) return {};
    return QStringLiteral("Error ") + QString::number(result) + '\r' + QStringLiteral("During ISIS Scan");
}

ISISStatus::ISISStatus(const QString& baseName, int formatCode, bool multiPage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      baseName_(baseName), formatCode_(formatCode), multiPage_(multiPage) {
    setObjectName(QStringLiteral("ISISStatus"));
    setWindowTitle(QStringLiteral("ISIS Multipage Scan"));
    auto* grid = new QGridLayout(this);
    auto caption = [this](const char* text) {
        auto* l = new QLabel(QLatin1String(text), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto boxed = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::Box);
        return l;
    };
    PageNum = boxed("PageNum");
    OutFile = boxed("OutFile");
    Command2 = new QPushButton(QStringLiteral("Start"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(caption("Page#:"), 0, 0);
    grid->addWidget(PageNum, 0, 1);
    grid->addWidget(Command2, 0, 2);
    grid->addWidget(caption("File:"), 1, 0);
    grid->addWidget(OutFile, 1, 1);
    grid->addWidget(Command1, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedSize(Screen::px(4020) + 60, Screen::px(1425));
    connect(Command2, &QPushButton::clicked, this, &ISISStatus::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &ISISStatus::Command1_Click);
}

void ISISStatus::Command1_Click() {
    cancelRequested_ = true;
    // While a scan runs the window stays open; the flag only reaches the scan through
    // LEADISIS1_Page's return value after the current page.
    if (!scanning_) hide();
}

bool ISISStatus::LEADISIS1_Page(int page, const QString& file) {
    PageNum->setText(QString::number(page));
    OutFile->setText(file);
    PageNum->repaint();
    OutFile->repaint();
    // The scan runs inside Command2_Click on this same thread, so without this the Cancel click
    // would not be delivered until the scan had finished.
    QApplication::processEvents();
    return !cancelRequested_;
}

void ISISStatus::Command2_Click() {
    // One scan per opening; a second Start while it runs starts nothing.
    if (scanning_) return;
    Scanner& s = RunScanner();
    scanning_ = true;
    Command2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A driver that fails to open closes the window with no message, and the wait cursor set just
    // above has to be restored on this path as well.
    if (s.openDriver() != 0) {
        QApplication::restoreOverrideCursor();
        hide();
        return;
    }
    s.setTag(1293, 1);
    s.setTag(1404, HalfResolutionTag(s.tag(1284)));
    s.setTag(259, formatCode_ == 29 ? 4 : 1);
    const int rc = s.acquireMulti(this, baseName_, formatCode_, multiPage_,
                                  [this](int page, const QString& file) { return LEADISIS1_Page(page, file); });
    // The delivered page count is taken while the driver is still open; only the canceled message
    // uses it.
    const int pages = s.pagesDelivered();
    s.releaseDriver();
    QApplication::restoreOverrideCursor();
    const QString text = IsisResultText(rc, baseName_, pages);
    if (!text.isEmpty()) MsgBox(text, MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    hide();
}

}  // namespace orv
