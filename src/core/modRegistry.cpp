/*
 * Each helper works only on the current-user root and through the run's registry object; another
 * root or a missing store gives its failure code or an empty string.
 */
#include "modRegistry.h"

#include "RunContext.h"

namespace orv {

int32_t CreateRegKey(int32_t root, const QString& keyPath) {
    // Another root, no store, or a read-only store gives 1. Otherwise the result is 2 or 3,
    // depending on what createKey reports.
    if (root != HKEY_CURRENT_USER || !run().registry || !run().registry->isWritable()) return 1;
    return run().registry->createKey(keyPath) ? 2 : 3;
}

QString GetRegString(int32_t root, const QString& keyPath, const QString& valueName) {
    if (root != HKEY_CURRENT_USER || !run().registry) return {};
    const auto v = run().registry->value(keyPath, valueName);
    if (!v) return {};
    QString s = *v;
    // The first NUL is found here, but the length check below measures the whole text, including
    // anything after the NUL.
    const int nul = s.indexOf(QChar(0));
    // The value with its terminating NUL must fit 1024 bytes of the ANSI code page.
    if (s.toLatin1().size() + 1 > 1024) return {};
    if (nul >= 0) s.truncate(nul);
    return s;
}

int32_t SetRegValue(int32_t root, const QString& keyPath, const QString& valueName, int32_t type,
                    const QString& value) {
    // The order of the checks decides the code: a missing key gives 5 even when the type is also
    // wrong.
    if (root != HKEY_CURRENT_USER || !run().registry || !run().registry->keyExists(keyPath)) return 5;
    if (type != REG_SZ) return 4;
    if (!run().registry->isWritable()) return 1;
    run().registry->setValue(keyPath, valueName, value);
    return 0;
}

}  // namespace orv
