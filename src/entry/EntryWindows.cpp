/*
 * Fills the start-up hook and the application's window accessors with lambdas. These reach the
 * entry window through the run's form registry, so code that does not include the entry window can
 * still reach it.
 */
#include "EntryWindows.h"

#include "MTFORM1.h"
#include "Relations.h"
#include "core/Startup.h"
#include "core/AppWindows.h"
#include "core/RunContext.h"

namespace orv {

void RegisterEntryWindows() {
    startupHooks().releaseRelated = [] { return ReleaseRelatedInRun(); };
    AppWindows& w = appWindows();
    w.entryWindow = [] { return static_cast<QWidget*>(run().forms.get<MTFORM1>()); };
    w.findEntryWindow = [] { return static_cast<QWidget*>(run().forms.find<MTFORM1>()); };
    w.currentDept = [] {
        // Goes through find, which may give null: with no entry window the department is an empty
        // text.
        auto* e = run().forms.find<MTFORM1>();
        return e ? e->sCurrentDept : QString();
    };
    w.setCurrentDept = [](const QString& d) { run().forms.get<MTFORM1>()->sCurrentDept = d; };
    w.setAppCaption = [] { run().forms.get<MTFORM1>()->SetAppCaption(); };
    w.setLastSavedCustomerID = [](const QString& id) {
        if (auto* e = run().forms.find<MTFORM1>()) e->sLastSavedCustomerID = id;
    };
}

}  // namespace orv
