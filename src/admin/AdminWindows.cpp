#include "admin/AdminWindows.h"

#include "admin/FrmTables.h"
#include "core/AppWindows.h"

namespace orv {

void RegisterAdminWindows() {
    // Each supervisor's window fills in its way in here as it is built.
    RegisterTablesWindow();
}

}  // namespace orv
