/*
 * A window listing one icon per code-table listing plus a PT 55 entry, each item carrying its key
 * in Qt::UserRole. Print, Preview and double-click all go through DoReport. DoReport hands the
 * PT55 key to the PT 55 window, shown modally. Any other key has its listing's pages built, then
 * previewed or printed. gOpen keeps one instance at a time.
 */
#include "frmTableReports.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "frmTableReportsLayouts.h"
#include "reports/frmPT55.h"
#include "platform/Database.h"

namespace orv {

namespace {
// QPointer becomes null when WA_DeleteOnClose deletes the window, so the next ShowTableReports
// builds a new one.
QPointer<frmTableReports> gOpen;
// This key is not among TableListings(); DoReport tests it first, ignoring case.
const QString kPT55 = QStringLiteral("PT55");
}  // namespace

frmTableReports::frmTableReports(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmTableReports"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Table Reports"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(520, 330);
    auto* lbl = new QLabel(QStringLiteral("Choose a report:"), this);
    lbl->setObjectName(QStringLiteral("lblReports"));
    lbl->setGeometry(12, 8, 300, 20);
    lvwReports = new QListWidget(this);
    lvwReports->setObjectName(QStringLiteral("lvwReports"));
    lvwReports->setViewMode(QListView::IconMode);
    lvwReports->setResizeMode(QListView::Adjust);
    lvwReports->setMovement(QListView::Static);
    lvwReports->setGridSize(QSize(120, 64));
    lvwReports->setGeometry(12, 30, 496, 250);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(230, 290, 86, 28);
    // Print is the default button, so Enter in the list prints the selected listing.
    cmdPrint->setDefault(true);
    cmdPreview = new QPushButton(QStringLiteral("Preview"), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPreview->setGeometry(326, 290, 86, 28);
    cmdPreview->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(422, 290, 86, 28);
    cmdCancel->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { DoReport(false); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { DoReport(true); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // A double-click previews rather than prints.
    connect(lvwReports, &QListWidget::itemDoubleClicked, this, [this] { DoReport(true); });
    LoadReportIcons();
}

void frmTableReports::LoadReportIcons() {
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Cash Code List is made current as it is added, so Print or Preview work before the user
    // picks anything.
    auto add = [&](const QString& key, const QString& caption) {
        auto* item = new QListWidgetItem(icon, caption, lvwReports);
        item->setData(Qt::UserRole, key);
        if (key == QLatin1String("CashCodeList")) lvwReports->setCurrentItem(item);
    };
    for (const TableListing& l : TableListings()) add(l.key, l.caption);
    // Added after every table listing, so the PT 55 item always comes last.
    add(kPT55, QStringLiteral("PT 55 Report"));
}

void frmTableReports::DoReport(bool preview) {
    const QListWidgetItem* item = lvwReports->currentItem();
    // Nothing happens when no item is current.
    if (!item) return;
    const QString key = item->data(Qt::UserRole).toString();
    if (key.compare(kPT55, Qt::CaseInsensitive) == 0) {
        ShowPT55Modal(this);
        return;
    }
    const TableListing* listing = FindTableListing(key);
    // A key with no listing is ignored without a message.
    if (!listing) return;
    report::PageList pages;
    try {
        // Building the pages runs the listing's SQL. A report error or a database error shows its
        // text and produces no preview or printout.
        pages = MakeTableListing(*listing)->run(ReportServices());
    } catch (const report::RunError& e) {
        MsgBox(e.text(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    if (preview) {
        // The preview gets the listing's layout name and title.
        ReportOut().preview(pages, listing->layout, listing->title, this);
        return;
    }
    // Only a result with ok false raises a message; the dialog's own outcome is left to
    // printWithDialog.
    const report::Result sent = ReportOut().printWithDialog(pages, this);
    if (!sent.ok) MsgBox(sent.error, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
}

void ShowTableReports(QWidget* owner) {
    // An open window is reused, keeping the owner it was first created with.
    if (!gOpen) gOpen = new frmTableReports(owner);
    gOpen->setModal(false);
    gOpen->show();
    gOpen->raise();
    gOpen->activateWindow();
}

}  // namespace orv
