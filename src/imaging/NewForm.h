#pragma once
// NewForm ("New"): the size and pixel format of a new, empty image.
// ScreenSet ("Screen Settings"): the animation playback settings of the
// active image window (background colour, bits per pixel, width, height),
// written back on OK. Both accept OK only when every box holds a whole
// number in its range; otherwise they stay open, saying which box is wrong.
#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orv {

namespace imaging {
class ImageControl;
}

class NewForm : public QDialog {
    Q_OBJECT
public:
    explicit NewForm(QWidget* parent = nullptr);
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBitsPerPixel() const { return bits_; }
    bool UserResult() const { return result_; }

private:
    void Command1_Click();
    QLineEdit* Text1;
    QLineEdit* Text2;
    QComboBox* Combo1;
    QLabel* problem_;
    bool result_ = false;
    int width_ = 0, height_ = 0, bits_ = 0;
};

class ScreenSet : public QDialog {
    Q_OBJECT
public:
    // Shows the settings of `control` (the active image window's).
    explicit ScreenSet(imaging::ImageControl* control, QWidget* parent = nullptr);
    // The colour as the box shows it: "&H" and capital hexadecimal digits.
    static QString ColorText(quint32 color);
    // A box's colour: "&H" hexadecimal or decimal, 32 bits.
    static std::optional<quint32> ParseColor(const QString& text);

private:
    void Command1_Click();
    imaging::ImageControl* control_;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLabel* problem_;
};

}  // namespace orv
