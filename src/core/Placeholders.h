#pragma once
// Stand-ins for the parts of the program that are not built yet. Each says
// plainly what will stand in its place.
#include <QString>

namespace orv {

void RunPayoffBatchPlaceholder();
QString ReleaseRelatedPlaceholder();

}  // namespace orv
