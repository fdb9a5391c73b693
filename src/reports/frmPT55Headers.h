#pragma once
// The PT 55 legal captions: the nine texts the form's legal lines put before
// the lot, block, city, subdivision, township, range, section, legal text
// and notes, kept in Pref and used exactly as stored.
#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

namespace orv {

class frmPT55Headers : public QDialog {
    Q_OBJECT
public:
    explicit frmPT55Headers(QWidget* owner);
    // Each box takes its stored caption ("" when the key is missing).
    void LoadData();
    // Writes all nine boxes, in one transaction; false when nothing was written.
    bool SaveData();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<QLineEdit*> boxes_;   // in the order of PT55CaptionKeys()
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
};

// Opens the window modal to `owner` (the Options window).
void ShowPT55Headers(QWidget* owner);

}  // namespace orv
