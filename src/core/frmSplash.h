#pragma once
// The About box: the program's version, the office it is licensed to and a
// warning against unauthorised copying. Any click on its background or
// separator, the OK button or a key that types a character closes it.
#include <QWidget>

namespace Ui {
class frmSplash;
}

namespace orv {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    Ui::frmSplash* ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Shows the About box, not modal and owned by owner; a box that is open
// already is brought forward.
void ShowAbout(QWidget* owner);

// "8.1.184": major, minor and revision of the program.
QString ProgramVersionText();

// The program's picture, drawn to the given size.
QPixmap ProgramPicture(const QSize& size);

// A fixed dialog border without minimise and maximise buttons.
inline const Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                 Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                 Qt::WindowCloseButtonHint;

}  // namespace orv
