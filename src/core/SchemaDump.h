#pragma once
// A plain-text description of the main database's tables, columns and column
// properties, written to dbdump.bin in the data folder before the oldest
// schema step, so that the schema as it stood can be looked at afterwards.
#include <QString>

namespace orv {

// Writes sDataPath/dbdump.bin from cnData. Never fails: a line or action that
// cannot be carried out is left out and the dump goes on.
void DumpDatabaseSchema();

}  // namespace orv
