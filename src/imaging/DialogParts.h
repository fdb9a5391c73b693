#pragma once
// Parts the image tools' dialogs share: the fixed dialog frame, bold texts,
// the OK and Cancel row, the line that says why OK was refused, centring.
#include <QString>

class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace orv {

// A fixed border, no minimise or maximise button.
void FixedDialogFrame(QDialog* d);
// Names and titles a fixed-frame dialog and lays it out as a column that
// starts with a form of labelled rows (handed back in form).
QVBoxLayout* FormDialogFrame(QDialog* d, const QString& title, const char* name, QFormLayout*& form);
void BoldTexts(QWidget* w);
// OK (the default button) and Cancel on one row, right-aligned.
QHBoxLayout* OkCancelRow(QDialog* d, QPushButton*& ok, QPushButton*& cancel, const char* okName = "OK",
                         const char* cancelName = "Cancel");
// A red line, hidden until OK is refused.
QLabel* ProblemLine(QWidget* parent);
// Centres a window on its screen.
void CentreOnScreen(QWidget* w);

}  // namespace orv
