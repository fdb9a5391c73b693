#pragma once
// What the read-only user may not change: the editing commands and fields of
// the entry window and the image screen, kept as a table and applied by the
// login to whichever of those windows exist.
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace orv {

enum class RightsWindow { Entry, ImageScreen };

enum class RightsSwitch {
    Enabled,          // disabled for the read-only user, enabled for every other user
    EnabledForFull,   // left as it is for the read-only user, enabled for every other user
    GridEditing,      // AllowAddNew, AllowDelete and AllowUpdate of a grid
};

struct RightsEntry {
    RightsWindow window;
    QString control;   // the control's objectName
    RightsSwitch what;
};

const QList<RightsEntry>& RightsTable();

// A control of a window by its objectName: the window's own widgets, menus
// and actions, but not those of other windows that it owns (dialogs).
QObject* FindControl(QWidget* window, const QString& name);

// Enables or disables one control: a menu through its menu action, an
// action or a widget through its enabled state.
void SetControlEnabled(QObject* control, bool on);

// True when the current user may not use the command or field: the
// read-only user and a control that the table withholds from that user.
// Commands check it where they do their work, so that a hot key or another
// window cannot reach what the disabled control stands for.
bool CommandWithheld(RightsWindow window, const QString& control);

// The windows that write (certificates, customers, receipts, the code
// tables, the Options window and its dialogs) have no command for the
// read-only user. They stay open across a Login and follow the user logged
// in at the moment a command is given: each command that writes calls this
// in its handler. True, after telling the user so (WithheldText), when the
// user logged in now is the read-only user.
bool RefusedToReadOnlyUser(QWidget* parent);
QString WithheldText();

// Applies the rights of the read-only user (readOnly) or of every other user
// to the entry window (when loaded) and the image screen (loaded hidden when
// the program has one). A control that is not there is skipped.
void ApplyRights(bool readOnly);

}  // namespace orv
