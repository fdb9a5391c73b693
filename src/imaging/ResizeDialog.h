#pragma once
// Resize: the modal dialog that asks for two whole numbers, each with a scroll
// bar and a text box, and two check boxes. Its mode decides what they mean:
// 0 the size of the image, 3 the size of its selection region (both keeping
// the proportions of the reference size when asked), 1 an intensity range,
// 2 a stamp's size.
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace orv {

class Resize : public QDialog {
    Q_OBJECT
public:
    // `reference` gives the size the proportions keep: the image's in modes
    // other than 3, the region's in mode 3 (read anew each time).
    explicit Resize(std::function<QSize(int mode)> reference, QWidget* parent = nullptr);
    void InitTheForm(int FormType);
    void GetResults(bool& fOK, int& nValue1, int& nValue2, bool& fResample) const;

    // The height limit of modes 0 and 3 for a reference size.
    static int HeightLimit(QSize reference);

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Pair {
        QGroupBox* frame;
        QLineEdit* box;
        QScrollBar* bar;
        bool barFromBox = false;
        bool boxFromBar = false;
    };
    void barChanged(int which, int value);
    void boxChanged(int which, const QString& text);
    void proportion(int which, int value);
    void AspectRatioBox_Click();
    void OK_Click();
    QSize reference() const;

    std::function<QSize(int)> reference_;
    Pair pair_[2];
    QCheckBox* AspectRatioBox;
    QCheckBox* ResampleBox;
    bool ok_ = false;
    int mode_ = 0;
    int coupling_ = 0;   // depth of the proportion exchange
    bool initialising_ = false;
};

}  // namespace orv
