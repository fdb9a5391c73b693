#pragma once
// The program's access to the per-user registry store: create a key, read a
// string value, write a string value. None raises an error; results tell.
#include <QString>
#include <cstdint>

namespace orv {

constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
constexpr int32_t REG_SZ = 1;
inline const QString kOrvandelKey = QStringLiteral("Software\\Halvern Inc\\Orvandel");

// 1 failed, 2 created, 3 existed already.
int32_t CreateRegKey(int32_t root, const QString& keyPath);
// The value's text up to its first NUL, or "" when the key or value is
// missing or the value does not fit the 1024-byte buffer.
QString GetRegString(int32_t root, const QString& keyPath, const QString& valueName);
// 0 written, 1 write failed, 4 type not REG_SZ, 5 key cannot be opened.
int32_t SetRegValue(int32_t root, const QString& keyPath, const QString& valueName, int32_t type,
                    const QString& value);

}  // namespace orv
