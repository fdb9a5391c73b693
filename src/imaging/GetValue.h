#pragma once
// The small modal dialogs of the image screen that ask for one parameter:
// GetValue (a whole number between two limits, by scroll bar or typed),
// GetFilter (one line of a list the caller gives as "a;b;c") and GetEffect
// (one of the 555 paint effects). The caller makes the dialog, initialises
// it, shows it modally and reads the outcome; OK and Cancel only hide it.
#include <QDialog>

#include "imaging/DialogParts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace orv {

class GetValue : public QDialog {
    Q_OBJECT
public:
    explicit GetValue(QWidget* parent = nullptr);
    void InitTheForm(const QString& Title, const QString& UnitType, int UnitMax, int UnitMin, int UnitInit,
                     int LargeStep, int SmallStep, bool ResizeHorz);
    bool UserResult() const { return result_; }
    int GetAmount() const { return amount_; }
    bool GetResizeHorz() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void barChanged(int value);
    void boxChanged(const QString& text);
    void OK_Click();
    QLabel* GetValueType;
    QLineEdit* GetValueBox;
    QScrollBar* GetValueBar;
    QCheckBox* Resize_Horz;
    bool result_ = false;
    int amount_ = 0;
    // Set only while one of the two writes into the other.
    bool barFromBox_ = false;
    bool boxFromBar_ = false;
};

class GetFilter : public QDialog {
    Q_OBJECT
public:
    explicit GetFilter(QWidget* parent = nullptr);
    int GetAmount() const { return amount_; }
    bool UserResult() const { return result_; }
    // The caption, and the pieces of `Filters` appended as items (an empty
    // text appends nothing); the first item selected. May be called again.
    void InitTheForm(const QString& Title, const QString& Filters);

private:
    void OK_Click();
    QListWidget* FilterBox;
    bool result_ = false;
    int amount_ = 0;
};

class GetEffect : public QDialog {
    Q_OBJECT
public:
    explicit GetEffect(QWidget* parent = nullptr);
    bool UserResult() const { return result_; }
    int GetAmount() const { return ChangeFilter; }
    // The code of the selected effect (2000 + its place in the list).
    int ChangeFilter = 0;
    static constexpr int kEffectCount = 555;
    // The effect names in list order.
    static QStringList EffectNames();

private:
    void OK_Click();
    QListWidget* FilterBox;
    bool result_ = false;
};

}  // namespace orv
