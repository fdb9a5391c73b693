#pragma once
// A three-dimensional edge drawn around the control's own rectangle: the
// sunken frames and thin separator lines of the supervisor's windows. The
// edge kinds are the classic ones (1 raised outer, 2 sunken outer, 4 raised
// inner, 8 sunken inner and their sums), drawn in the platform style's
// colours; sizes are kept in twips (platform/Screen turns them into pixels).
#include <QColor>
#include <QFont>
#include <QVariantMap>
#include <QWidget>

namespace orv {

class ucEdge : public QWidget {
    Q_OBJECT
public:
    explicit ucEdge(QWidget* parent = nullptr);

    // The edge kind; writing it repaints the edge at once.
    int FrameType() const { return frameType_; }
    void setFrameType(int kind);
    QColor BackColor() const;
    void setBackColor(const QColor& c);
    QColor ForeColor() const;
    void setForeColor(const QColor& c);
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    int BackStyle() const { return backStyle_; }   // 1 opaque, 0 transparent
    void setBackStyle(int style);
    void Refresh() { repaint(); }

    // Place and size in twips, each turned into pixels to the nearest one.
    void setTwipsGeometry(int left, int top, int width, int height);

    // The stored properties of an instance: only those that differ from
    // their defaults are written; a property not stored reads as its default.
    QVariantMap WriteProperties() const;
    void ReadProperties(const QVariantMap& stored);

    static constexpr int kDefaultFrameType = 10;

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    int frameType_ = kDefaultFrameType;
    int backStyle_ = 1;
    QColor back_, fore_;   // invalid: the style's button face and text
    QFont defaultFont_;
};


}  // namespace orv
