#pragma once
// How the entry window's Tables commands and the location frame's TRS button
// reach the code-table window, which lives in a folder that the entry window
// does not depend on. The opener belongs to the run (kept among its windows);
// the program's main sets it before the start.
#include <QString>
#include <functional>

class QWidget;

namespace orv {

// command: the entry window's command ("Instruments", "MenuName", "city",
// "subdivision", "MenuCharges", "MenuTSR", "MenuDepartment", "MenuCashCode").
using TablesOpener = std::function<void(QWidget* owner, const QString& command)>;

void SetTablesOpener(TablesOpener opener);
// Opens the code-table window with the command's view. A run without an
// opener is a fault in how the program was put together: std::logic_error.
void OpenTables(QWidget* owner, const QString& command);

}  // namespace orv
