#include "admin/AdminWindows.h"

#include "admin/FrmOptions.h"
#include "admin/TRS.h"
#include "admin/frmAdvanced.h"
#include "admin/frmCitySubUtils.h"
#include "admin/frmClasses.h"
#include "core/AppWindows.h"
#include "entry/MTFORM1.h"

namespace orv {

void RegisterAdminWindows() {
    // Each supervisor's window fills in its way in here as it is built.
    AppWindows& w = appWindows();
    w.optionsWindow = [](QWidget* owner) { ShowOptionsWindow(owner); };
    w.classesWindow = [](QWidget* owner) { if (auto* e = qobject_cast<MTFORM1*>(owner)) ShowClassesWindow(e); };
    w.trsBuilder = [](QWidget*) { ShowTrsBuilder(); };
    w.citySubUtils = [](QWidget* owner, std::function<void()> closed) { ShowCitySubUtils(owner, std::move(closed)); };
    w.advancedToolbar = [](QWidget* owner) { ShowAdvancedToolbar(owner); };
}

}  // namespace orv
