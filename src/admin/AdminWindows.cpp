/*
 * Fills the run's AppWindows hooks with the supervisor's windows, so code holding only an owner
 * widget can open them; the tables window registers its own hook.
 */
#include "admin/AdminWindows.h"

#include "admin/FrmOptions.h"
#include "admin/FrmTables.h"
#include "admin/TRS.h"
#include "admin/cdform.h"
#include "admin/frmAdvanced.h"
#include "admin/frmCitySubUtils.h"
#include "admin/frmClasses.h"
#include "core/AppWindows.h"
#include "entry/MTFORM1.h"

namespace orv {

void RegisterAdminWindows() {
    AppWindows& w = appWindows();
    w.optionsWindow = [](QWidget* owner) { ShowOptionsWindow(owner); };
    // Only an MTFORM1 owner opens the classes window; any other owner makes this hook do nothing.
    w.classesWindow = [](QWidget* owner) { if (auto* e = qobject_cast<MTFORM1*>(owner)) ShowClassesWindow(e); };
    w.advancedToolbar = [](QWidget* owner) { ShowAdvancedToolbar(owner); };
    w.configurationMode = [](QWidget* owner, int mode) { LoadFormMode(mode, owner); };
    RegisterTablesWindow();
}

}  // namespace orv
