/*
 * Turns an Advanced toolbar key into an action and lists the toolbar's buttons. The keys are
 * upper-cased before matching, so a button's lower-case key such as "paths" matches "PATHS".
 */
#include "AdvancedTools.h"

#include <utility>

namespace orv {

AdvancedCommand CommandForKey(const QString& key) {
    const QString k = key.toUpper();
    // Six keys open the configuration window in a fixed mode; "export" becomes "EXPORT" and gives
    // ConfigurationMode with mode 2.
    static const QList<std::pair<QString, int>> modes{{"PATHS", 4},       {"EXPORT", 2},      {"USERS", 5},
                                                     {"NDRIN", 3},       {"RESTOREPERM", 1}, {"VALIDATION", 0}};
    for (const auto& [name, mode] : modes)
        if (k == name) return {AdvancedAction::ConfigurationMode, mode};
    if (k == QLatin1String("RELEASERELATED")) return {AdvancedAction::ReleaseRelated};
    if (k == QLatin1String("XML")) return {AdvancedAction::ImportExport};
    if (k == QLatin1String("BACKUPDB")) return {AdvancedAction::BackupDb};
    // An unknown key gives the default command: action None and mode -1.
    return {};
}

const QList<AdvancedButton>& AdvancedButtons() {
    // None of these buttons carries the BACKUPDB key.
    static const QList<AdvancedButton> buttons{
        {"Modify Paths...", "paths", "link"},
        {"Validation...", "validation", "check"},
        {"Restore Perm Images...", "restoreperm", "restore"},
        {"Export...", "export", "export"},
        {"NDRIN Export...", "ndrin", "report"},
        {"User Manager...", "users", "permissions"},
        {"Release Related", "releaserelated", "related"},
        {"Import/Export...", "xml", "xml"},
    };
    return buttons;
}

}  // namespace orv
