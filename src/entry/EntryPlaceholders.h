#pragma once
// Stand-ins for the windows that the entry window's commands open and that
// are not built yet. Each says plainly which window will stand in its place;
// each exists once, like the window it stands for.
#include <QString>
#include <QWidget>

class QLabel;

namespace orv {

class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    // name: the objectName of the real window; caption: its caption.
    PlaceholderWindow(const QString& name, const QString& caption, QWidget* owner);
    // Adds a line that tells what the command asked the window to show.
    void addLine(const QString& text);
    // Puts `text` in place of the lines added so far.
    void setDetail(const QString& text);
    QString message() const;

private:
    QLabel* text_;
    QString intro_;
};

enum class PlaceholderMode { Modeless, Owned, Modal };

// The single stand-in for the window `name`, made when needed, shown as asked.
PlaceholderWindow* ShowPlaceholder(const QString& name, const QString& caption, QWidget* owner,
                                   PlaceholderMode mode);
// The stand-in for `name` if it is open, else nullptr. Stand-ins belong to
// the run and go with it.
PlaceholderWindow* FindPlaceholder(const QString& name);

}  // namespace orv
