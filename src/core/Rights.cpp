/*
 * Switches controls of the entry window and image screen between full and read-only use.
 * RightsTable names each control by window and object name, with how it is switched. ApplyRights
 * walks that table, finds each control with FindControl and sets it through SetControlEnabled or
 * the grid's edit properties. CommandWithheld and RefusedToReadOnlyUser let command handlers
 * refuse the read-only user at run time.
 */
#include "Rights.h"

#include <QAction>
#include <QMenu>
#include <QQueue>

#include "core/AppWindows.h"
#include "AppWindows.h"
#include "RunContext.h"

namespace orv {

const QList<RightsEntry>& RightsTable() {
    using W = RightsWindow;
    using S = RightsSwitch;
    // Controls are found by object name at each call, and an entry whose control is missing is
    // skipped. Enabled entries go on for full users and off for read-only ones; EnabledForFull
    // entries are only ever turned on; GridEditing entries set the grid's add, delete and update
    // properties.
    static const QList<RightsEntry> table = {
        {W::Entry, "MenuSaveAdd", S::Enabled},
        {W::Entry, "MenuNew", S::Enabled},
        {W::Entry, "menuDelete", S::Enabled},
        {W::Entry, "Copy", S::Enabled},
        {W::Entry, "Tables", S::Enabled},
        {W::Entry, "MenuCertificates", S::Enabled},
        {W::Entry, "Reports", S::EnabledForFull},
        {W::Entry, "MenuFee", S::Enabled},
        {W::Entry, "MenuLien", S::Enabled},
        {W::Entry, "MenuRtn", S::Enabled},
        {W::Entry, "mnuReportsTableReports", S::Enabled},
        {W::Entry, "Command3", S::Enabled},
        {W::Entry, "DocLabel1", S::Enabled},
        {W::Entry, "DocLabel2", S::Enabled},
        {W::Entry, "command1", S::Enabled},
        {W::Entry, "Command6", S::Enabled},
        {W::Entry, "command2", S::Enabled},
        {W::Entry, "LookRelate", S::Enabled},
        {W::Entry, "Command12", S::Enabled},
        {W::Entry, "Command10", S::Enabled},
        {W::Entry, "CmdLegal", S::Enabled},
        {W::Entry, "CmdGrid", S::Enabled},
        {W::Entry, "CMDAdd", S::Enabled},
        {W::Entry, "CMDDel", S::Enabled},
        {W::Entry, "LocationSaveAdd", S::Enabled},
        {W::Entry, "LocationSaveEdit", S::Enabled},
        {W::Entry, "optLook1", S::Enabled},
        {W::Entry, "optLook2", S::Enabled},
        {W::Entry, "optLook3", S::Enabled},
        {W::Entry, "optLook4", S::Enabled},
        {W::Entry, "DbGridGrantor", S::GridEditing},
        {W::Entry, "DBGridGrantee", S::GridEditing},
        {W::Entry, "GridRelate", S::GridEditing},
        {W::Entry, "RtnDate", S::Enabled},
        {W::Entry, "TextReturn", S::Enabled},
        {W::Entry, "TextAdd1", S::Enabled},
        {W::Entry, "TextAdd2", S::Enabled},
        {W::Entry, "TextAdd3", S::Enabled},
        {W::ImageScreen, "CMDImageAdd", S::Enabled},
        {W::ImageScreen, "CMDImageDel", S::Enabled},
        {W::ImageScreen, "CMDImageSaveAdd", S::Enabled},
        {W::ImageScreen, "CMDImageSaveEdit", S::Enabled},
        // The File, Edit and Scan menus as the image screen's load sets them
        // for the user, so that a screen left open across a Login follows the
        // user logged in now.
        {W::ImageScreen, "MainFile", S::Enabled},
        {W::ImageScreen, "MainEdit", S::Enabled},
        {W::ImageScreen, "MenuScan", S::Enabled},
        {W::ImageScreen, "MenuADF", S::Enabled},
        {W::ImageScreen, "command1", S::Enabled},
        {W::ImageScreen, "command2", S::Enabled},
        {W::ImageScreen, "Command3", S::Enabled},
        {W::ImageScreen, "Command5", S::Enabled},
        {W::ImageScreen, "Command6", S::Enabled},
    };
    return table;
}

// The search is breadth-first, so of several objects with the name, the one nearest the window is
// returned. Actions and other non-widget children are searched as well.
QObject* FindControl(QWidget* window, const QString& name) {
    if (!window) return nullptr;
    QQueue<QObject*> queue;
    queue.enqueue(window);
    while (!queue.isEmpty()) {
        QObject* o = queue.dequeue();
        for (QObject* child : o->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // A window that this one owns (a dialog) keeps its own controls; a
            // popup menu belongs to the window.
            if (w && w->isWindow() && !qobject_cast<QMenu*>(w)) continue;
            if (child->objectName() == name) return child;
            queue.enqueue(child);
        }
    }
    return nullptr;
}

// Objects that are neither a menu, an action nor a widget are left unchanged.
void SetControlEnabled(QObject* control, bool on) {
    if (auto* menu = qobject_cast<QMenu*>(control)) {
        // A menu passes its own state to its menu action whenever its window
        // is enabled again, so both are set.
        menu->setEnabled(on);
        menu->menuAction()->setEnabled(on);
    }
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(on);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(on);
}

bool CommandWithheld(RightsWindow window, const QString& control) {
    if (!IsReadOnlyUser()) return false;
    for (const RightsEntry& e : RightsTable())
        if (e.window == window && e.control == control) return e.what != RightsSwitch::EnabledForFull;
    return false;
}

QString WithheldText() {
    return QStringLiteral("The read-only user cannot make changes. Log in under your own name to do this.");
}

bool RefusedToReadOnlyUser(QWidget* parent) {
    // Returns true after showing the refusal, so a handler can return at once; anyone else gets
    // false and no message.
    if (!IsReadOnlyUser()) return false;
    MsgBox(WithheldText(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, parent);
    return true;
}

void ApplyRights(bool readOnly) {
    // The entry window is looked up once for the whole pass, and the image screen slot stays empty
    // until the first image entry.
    QWidget* windows[2] = {appWindows().findEntryWindow(), nullptr};
    bool imageAsked = false;
    for (const RightsEntry& e : RightsTable()) {
        QWidget* window = windows[0];
        if (e.window == RightsWindow::ImageScreen) {
            // The image screen is loaded (hidden) when its first control is set.
            if (!imageAsked) {
                imageAsked = true;
                // imageScreen is a callable that may be empty. With no image screen the window
                // stays null and FindControl finds nothing, so those entries are skipped.
                windows[1] = appWindows().imageScreen ? appWindows().imageScreen() : nullptr;
            }
            window = windows[1];
        }
        QObject* control = FindControl(window, e.control);
        if (!control) continue;
        switch (e.what) {
        case RightsSwitch::Enabled: SetControlEnabled(control, !readOnly); break;
        case RightsSwitch::EnabledForFull:
            // For the read-only user the control keeps whatever state it had; only a later full
            // login turns it back on.
            if (!readOnly) SetControlEnabled(control, true);
            break;
        case RightsSwitch::GridEditing:
            // The properties are set by name; a control that does not declare them gets them as
            // dynamic properties.
            for (const char* p : {"AllowAddNew", "AllowDelete", "AllowUpdate"}) control->setProperty(p, !readOnly);
            break;
        }
    }
}

}  // namespace orv
