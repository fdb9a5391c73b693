/*
 * Holds the run in force in a file-level pointer that Scope sets and restores, so scopes can nest,
 * and current() asserts that one is set. Making a run installs the window hooks, an endProgram
 * that only leaves the event loop, and the val function on the shared connection. Destroying a run
 * unloads the windows before closing that connection. MsgBox and secretStore reach the services of
 * the current run.
 */
#include "RunContext.h"

#include "core/AppWindows.h"

#include <QApplication>

#include "Helpers.h"

namespace orv {

namespace {
RunContext* g_current = nullptr;
}

void FormRegistry::unloadAll() {
    // The maps are moved out before any window is deleted, so a window whose destruction calls
    // back into the registry meets empty maps, not the ones being walked.
    auto forms = std::move(forms_);
    forms_.clear();
    auto named = std::move(named_);
    named_.clear();
    for (auto& [type, p] : forms) delete p.data();
    for (auto& [name, p] : named) delete p.data();
}

RunContext::RunContext()
    : windows(std::make_unique<AppWindows>()),
      endProgram([] {
          // End at once: leave the event loop; no window's closing runs.
          QCoreApplication::exit(0);
      }) {
    // val(text): the number a text begins with, as the program reads typed numbers.
    cnData.defineFunction(QStringLiteral("val"), 1, [](const QVariantList& a) -> QVariant {
        if (a.isEmpty() || a[0].isNull()) return 0.0;
        return Val(a[0].toString());
    });
}

RunContext::~RunContext() {
    // Windows go first so that their destruction can still use the open connection.
    forms.unloadAll();
    cnData.close();
    if (g_current == this) g_current = nullptr;
}

void RunContext::beginUnattended() {
    unattended = true;
    dialogs = std::make_unique<UnattendedDialogs>();
}

RunContext& RunContext::current() {
    Q_ASSERT(g_current);
    return *g_current;
}

bool RunContext::hasCurrent() { return g_current != nullptr; }

SecretStore& secretStore() {
    RunContext& r = run();
    if (!r.secrets) r.secrets = std::make_unique<KeychainSecretStore>();
    return *r.secrets;
}

RunContext::Scope::Scope(RunContext& r) : previous_(g_current) { g_current = &r; }

RunContext::Scope::~Scope() { g_current = previous_; }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, std::optional<QString> title,
                 QWidget* parent) {
    Message m;
    m.text = text;
    m.buttons = buttons;
    m.icon = icon;
    // Only a missing title takes kAppTitle; an empty title given explicitly stays empty.
    m.title = title ? *title : kAppTitle;
    return run().dialogs->message(parent, m);
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.endsWith('/') || folder.endsWith('\\')) return folder + name;
    return folder + '/' + name;
}

}  // namespace orv
