#pragma once
// What a clerk reads on a window, measured with the font each control
// draws in: captions of buttons, labels, group boxes and tabs that their
// controls cut, and grid columns narrower than their caption or their
// widest ordinary value.
#include <QStringList>

class QTableView;
class QWidget;

namespace orv::test {

// Every shown caption of `window` that its control cuts, as
// "objectName \"text\" needs W x H in w x h".
QStringList CutCaptions(QWidget* window);

// The widest ordinary value of a column by the caption the clerk sees ("" when
// it may be cut), for recording numbers of `numberLength` digits.
QString SampleForCaption(const QString& caption, int numberLength);

// Every shown column of `grid` that cuts its caption or its sample, as
// "grid:caption needs W has w".
QStringList CutColumns(QTableView* grid, int numberLength);

}  // namespace orv::test
