#pragma once
// What a button of the Advanced toolbar does, by its key compared after
// upper-casing.
#include <QList>
#include <QString>

namespace orv {

enum class AdvancedAction { None, ConfigurationMode, ReleaseRelated, ImportExport, BackupDb };

struct AdvancedCommand {
    AdvancedAction action = AdvancedAction::None;
    int mode = -1;   // the configuration window's mode
};

AdvancedCommand CommandForKey(const QString& key);

struct AdvancedButton {
    QString caption, key, icon;
};
// The toolbar's buttons in their order.
const QList<AdvancedButton>& AdvancedButtons();

}  // namespace orv
