/*
 * Works on the city and subdivision code tables in a window that deletes itself on close.
 * ShowCitySubUtils fills the city list before showing the window; clicking a city loads its
 * subdivisions, Stats counts documents for the chosen city, and Update renames the chosen
 * subdivision. Any database step that fails through RunAdminWork stops the step. onClosed runs
 * from closeEvent, and Esc goes through close(), so it runs there too.
 */
#include "frmCitySubUtils.h"

#include "ui_frmCitySubUtils.h"

#include <QCloseEvent>

#include "admin/AdminWork.h"
#include "admin/CitySubdivisions.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "platform/Text.h"

namespace orv {

namespace {
// Gives the trimmed text of the current item, or an empty string when there is none or it is not
// selected; callers take empty as nothing chosen.
QString selected(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? Trim(item->text()) : QString();
}
}  // namespace

frmCitySubUtils::frmCitySubUtils(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::frmCitySubUtils>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->lstCity, &QListWidget::itemClicked, this, [this] { RunAdminWork(this, [&] { LoadSubdivs(); }); });
    connect(ui->cmdUpdateSubdiv, &QPushButton::clicked, this, &frmCitySubUtils::cmdUpdateSubdiv_Click);
    connect(ui->cmdStats, &QPushButton::clicked, this, &frmCitySubUtils::cmdStats_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmCitySubUtils::cmdClose_Click);
}

frmCitySubUtils::~frmCitySubUtils() = default;

QString frmCitySubUtils::selectedCity() const { return selected(ui->lstCity); }
QString frmCitySubUtils::selectedSubdivision() const { return selected(ui->lstSubdiv); }

void frmCitySubUtils::LoadCities() {
    ui->lstCity->clear();
    ui->lstCity->addItems(ListCities(run().cnData));
}

void frmCitySubUtils::LoadSubdivs() {
    const QString city = selectedCity();
    // With no city chosen, the subdivision list keeps what it showed.
    if (city.isEmpty()) return;
    ui->lstSubdiv->clear();
    ui->lstSubdiv->addItems(ListSubdivisions(run().cnData, city));
}

void frmCitySubUtils::cmdStats_Click() {
    CityCounts c;
    // When the count fails, no message box is shown.
    if (!RunAdminWork(this, [&] { c = CountCityDocuments(run().cnData, selectedCity()); })) return;
    MsgBox(QStringLiteral("Documents containing selected city: %1\r\nDocuments with an orphaned city: %2")
               .arg(c.inCity)
               .arg(c.orphaned),
           MsgButtons::OK, MsgIcon::Information, std::nullopt, this);
}

void frmCitySubUtils::cmdUpdateSubdiv_Click() {
    const QString from = selectedSubdivision();
    // The read-only check comes after the selection check, so with nothing selected no refusal is
    // shown.
    if (from.isEmpty() || RefusedToReadOnlyUser(this)) return;
    const std::optional<QString> to = run().dialogs->inputBox(
        this, QStringLiteral("What would you like to change the name to?"), QStringLiteral("Change Subdivision"), from);
    // A cancelled or empty answer renames nothing.
    if (!to || to->isEmpty()) return;
    const QString city = selectedCity();
    SubdivisionRename done = SubdivisionRename::Exists;
    {
        // The hourglass scope ends before any message box.
        BusyPointer hourglass;
        if (!RunAdminWork(this, [&] { done = RenameSubdivision(run().cnData, city, from, *to); })) return;
    }
    // Exists means the new name is already taken, and nothing was renamed.
    if (done == SubdivisionRename::Exists) {
        MsgBox(QStringLiteral("Subdivision already exists."), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    // The list is reloaded so the new name shows.
    RunAdminWork(this, [&] { LoadSubdivs(); });
    MsgBox(QStringLiteral("Done!"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
}

void frmCitySubUtils::cmdClose_Click() { close(); }

void frmCitySubUtils::closeEvent(QCloseEvent* e) {
    e->accept();
    if (onClosed) onClosed();
}

// Esc closes the window as "Close" does.
void frmCitySubUtils::reject() { close(); }

frmCitySubUtils* ShowCitySubUtils(QWidget* owner, std::function<void()> closed) {
    auto* w = new frmCitySubUtils(owner);
    w->onClosed = std::move(closed);
    // When the cities cannot be loaded, the window is deleted without being closed, so onClosed
    // never runs, and nullptr is returned.
    if (!RunAdminWork(owner, [&] { w->LoadCities(); })) {
        delete w;
        return nullptr;
    }
    if (owner) w->move(owner->geometry().center() - w->rect().center());
    w->show();
    w->raise();
    return w;
}

}  // namespace orv
