#include "ImagingWindows.h"

#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "imaging/frmMain.h"

namespace orv {

void RegisterImagingWindows() {
    AppWindows& w = appWindows();
    // The pages attached under entry keys outlive the screen: it may be
    // closed before the document is saved.
    auto entered = std::make_shared<EnteredPages>();
    auto screen = [entered]() -> frmMain* {
        if (auto* f = run().forms.find<frmMain>()) return f;
        auto* f = new frmMain(entered);
        run().forms.adopt(f);
        return f;
    };
    w.imageScreen = [screen]() -> QWidget* { return screen(); };
    w.showImageRows = [screen] { screen()->ShowImageRows(); };
    w.newDocumentSaved = [entered](QWidget* owner, const QString& key, const QString& number) {
        frmMain::RenameEnteredPages(*entered, owner, key, number);
    };
}

}  // namespace orv
