/*
 * Maps a registry-like tree onto QSettings INI groups. A key path is lowercased, its slashes are
 * escaped and its backslashes become group separators, and a key exists when its group holds a
 * ".key" marker. Values live under "values/" inside the key's group, so they cannot clash with the
 * marker, and each write is synced at once.
 */
#include "Registry.h"

#include <QSettings>

namespace orv {

namespace {
const QString kMarker = QStringLiteral(".key");
QString valueKey(const QString& name) {
    // The '/' becomes "%2F" so that a name cannot open a subgroup: value "A/B" is stored as
    // "values/a%2Fb".
    return QStringLiteral("values/") + name.toLower().replace('/', QStringLiteral("%2F"));
}
}  // namespace

Registry::Registry()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Halvern Inc"), QStringLiteral("Orvandel"))) {}

Registry::Registry(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

Registry::~Registry() = default;

QString Registry::group(const QString& keyPath) {
    QString g = keyPath.toLower();
    g.replace('/', QStringLiteral("%2F"));
    // Escaping '/' before turning '\\' into '/' keeps the two apart: "Software\\Orv/x" gives the
    // group "software/orv%2Fx".
    g.replace('\\', '/');
    while (g.endsWith('/')) g.chop(1);
    return g;
}

bool Registry::keyExists(const QString& keyPath) const {
    return settings_->contains(group(keyPath) + '/' + kMarker);
}

bool Registry::createKey(const QString& keyPath) {
    // Every key on the path exists after this, as in a hive.
    const QStringList parts = group(keyPath).split('/', Qt::SkipEmptyParts);
    bool created = false;
    QString path;
    for (const QString& p : parts) {
        path = path.isEmpty() ? p : path + '/' + p;
        if (!settings_->contains(path + '/' + kMarker)) {
            settings_->setValue(path + '/' + kMarker, true);
            created = true;
        }
    }
    settings_->sync();
    return created;
}

std::optional<QString> Registry::value(const QString& keyPath, const QString& name) const {
    // A value written under a key that was never created is reported missing, because setValue
    // adds no marker.
    if (!keyExists(keyPath)) return std::nullopt;
    const QString k = group(keyPath) + '/' + valueKey(name);
    if (!settings_->contains(k)) return std::nullopt;
    return settings_->value(k).toString();
}

void Registry::setValue(const QString& keyPath, const QString& name, const QString& text) {
    settings_->setValue(group(keyPath) + '/' + valueKey(name), text);
    settings_->sync();
}

bool Registry::isWritable() const { return settings_->isWritable(); }

void Registry::sync() { settings_->sync(); }

}  // namespace orv
