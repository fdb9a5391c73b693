#include "ListFill.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "entry/DataControl.h"

namespace orv {

void FillList(QComboBox* box, const DataControl& source, const QString& column) {
    const QSignalBlocker block(box);
    const QString shown = box->currentText();
    box->clear();
    for (int i = 0; i < source.rowCount(); ++i) box->addItem(source.value(i, column).toString());
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

}  // namespace orv
