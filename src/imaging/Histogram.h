#pragma once
// Histogram ("Image Histogram"): the intensity histogram of one open image
// window for one channel, as 256 bars with the largest count beside the
// scale. Choosing another window brings it to the front of the image screen.
#include <QDialog>
#include <QLineF>
#include <array>

class QComboBox;
class QLabel;
class QRadioButton;

namespace orv {

class frmMain;

// The picture box of the bars, in a scale 270 wide (left edge -5) and 100
// high (0 at the top): bar i runs from (i, 98) up.
class HistogramPicture : public QWidget {
    Q_OBJECT
public:
    explicit HistogramPicture(QWidget* parent);
    std::array<QLineF, 256> TheLine{};

protected:
    void paintEvent(QPaintEvent*) override;
};

class Histogram : public QDialog {
    Q_OBJECT
public:
    explicit Histogram(frmMain* screen, QWidget* parent = nullptr);

    HistogramPicture* TheHist;
    QLabel* YMax;
    QLabel* YMaxDiv2;
    QComboBox* FilterBox;
    QRadioButton* Channel[4];
    qint64 largest() const { return largest_; }

private:
    void FilterBox_Click();
    void Channel_Click();
    void DrawHistogram(int channel);
    frmMain* screen_;
    int kept_ = 0;
    qint64 largest_ = 0;
};

}  // namespace orv
