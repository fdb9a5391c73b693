#pragma once
// A per-user store of named string values under key paths, standing in for
// the current user's registry hive. Key paths and value names are matched
// without regard to case. Production keeps it with QSettings (organisation
// "Halvern Inc", application "Orvandel"); tests give it a file of their own.
#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace orv {

class Registry {
public:
    Registry();                                 // the user's own store
    explicit Registry(const QString& iniFile);  // a store in the given file
    ~Registry();

    bool keyExists(const QString& keyPath) const;
    // True when the key was created, false when it existed.
    bool createKey(const QString& keyPath);
    // nullopt when the key or the value is missing.
    std::optional<QString> value(const QString& keyPath, const QString& name) const;
    void setValue(const QString& keyPath, const QString& name, const QString& text);
    bool isWritable() const;
    void sync();

private:
    static QString group(const QString& keyPath);
    std::unique_ptr<QSettings> settings_;
};

}  // namespace orv
