#pragma once
// The schema version of the main database.
#include <QString>

namespace orv {

// The stored DBVERSION, trimmed; "" when there is none.
QString GetDBVersion();

}  // namespace orv
