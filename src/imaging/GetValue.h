#pragma once
// GetValue: the one-value dialog of the image tools (a number between two
// limits, by scroll bar or typed), and GetEffect: the list of paint effects.
#include <QDialog>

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

private:
    void OK_Click();
    QLabel* label_;
    QLineEdit* text_;
    QScrollBar* bar_;
    QCheckBox* resize_;
    bool result_ = false;
    int amount_ = 0;
};

class GetEffect : public QDialog {
    Q_OBJECT
public:
    explicit GetEffect(QWidget* parent = nullptr);
    bool UserResult() const { return result_; }
    // The chosen effect's code: its place in the list + 2000.
    int ChangeFilter() const { return filter_; }
    static constexpr int kEffectCount = 555;

private:
    void choose();
    QListWidget* list_;
    bool result_ = false;
    int filter_ = 0;
};

}  // namespace orv
