#pragma once
// The drop-down of a combo box filled from a data source's rows.
#include <QString>

class QComboBox;

namespace orv {

class DataControl;

// Replaces the box's list with one column of the source's rows; the text
// the box shows stays, and the refill raises no change of it.
void FillList(QComboBox* box, const DataControl& source, const QString& column);

}  // namespace orv
