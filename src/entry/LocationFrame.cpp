/*
 * Binds the entry window's location controls by objectName and builds the section panel: sixteen
 * numbered cell frames and five round marks, whose labels all report clicks through one filter to
 * onCellClick or onQuarterClick. The show methods put a row into the boxes through ShowStoredText
 * and set the counter, total and scroll bar from a LocationView. The same methods also colour the
 * cells. A cell's marked state lives only in its frame's Window palette colour, so marked() and
 * markedCells() read back whatever paint() last set. Every pointer is set in the constructor; a
 * control that is not found trips the assertion in debug builds.
 */
#include "LocationFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/Rights.h"
#include "entry/DocumentBoxes.h"
#include "entry/DocumentStore.h"

namespace orv {

namespace {

// marked() compares the palette against kMarked exactly, so this colour is also the stored state
// of a cell.
const QColor kMarked(255, 255, 0);
const QColor kUnmarked(0xC0, 0xC0, 0xC0);   // the button face

// qobject_cast gives null for a missing control or one of another type; the assertion stops only
// debug builds, and release builds keep the null.
template <class T> T* control(QWidget* window, const char* name) {
    auto* c = qobject_cast<T*>(FindControl(window, QLatin1String(name)));
    Q_ASSERT_X(c, "LocationFrame", name);
    return c;
}

// The panel's labels answer a left click.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void(QObject*)> f) : QObject(parent), f_(std::move(f)) {}
    // Only a left-button release is consumed, and it is kept from the label; presses, other
    // buttons and other events pass on unchanged.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            f_(o);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(QObject*)> f_;
};

}  // namespace

LocationFrame::LocationFrame(QWidget* window, QWidget* cellHost) {
    city_ = control<QComboBox>(window, "TextCity");
    subdivision_ = control<QComboBox>(window, "TextSubdivision");
    lot_ = control<QLineEdit>(window, "TextLot");
    block_ = control<QLineEdit>(window, "TextBlock");
    twp_ = control<QLineEdit>(window, "TextTwp");
    rge_ = control<QLineEdit>(window, "TextRge");
    sec_ = control<QLineEdit>(window, "TextSec");
    legal_ = control<QLineEdit>(window, "TextLegal");
    coS_ = control<QLineEdit>(window, "TextCoS");
    geo_ = control<QLineEdit>(window, "TextGeo");
    pin_ = control<QLineEdit>(window, "TextPin");
    legalLong_ = control<QPlainTextEdit>(window, "TextLegalLong");
    counter_ = control<QLabel>(window, "LocCnt");
    total_ = control<QLabel>(window, "LocTotal");
    scroll_ = control<QScrollBar>(window, "VScroll3");
    add_ = control<QPushButton>(window, "CMDAdd");
    del_ = control<QPushButton>(window, "CMDDel");
    saveAdd_ = control<QPushButton>(window, "LocationSaveAdd");
    saveEdit_ = control<QPushButton>(window, "LocationSaveEdit");
    cancel_ = control<QPushButton>(window, "LocationCancel");
    buildCells(cellHost);
}

void LocationFrame::buildCells(QWidget* host) {
    // A cell label carries orv_cell 1..16 and a mark label carries orv_quarter, never both. An
    // absent property reads as 0, so cell > 0 skips marks. The quarter test needs isValid because
    // the centre mark's 0 would otherwise look like a cell label's missing property.
    clicks_ = new ClickFilter(host, [this](QObject* o) {
        const int cell = o->property("orv_cell").toInt();
        if (cell > 0 && onCellClick) onCellClick(cell);
        const int quarter = o->property("orv_quarter").toInt();
        if (quarter >= 0 && o->property("orv_quarter").isValid() && onQuarterClick) onQuarterClick(quarter);
    });
    // Cells by quarter, NW 1-4, NE 5-8, SE 9-12, SW 13-16, each quarter
    // clockwise from its north-west cell; rows read 1 2 5 6 / 4 3 8 7 /
    // 13 14 9 10 / 16 15 12 11 from north to south.
    static const int layout[4][4] = {{1, 2, 5, 6}, {4, 3, 8, 7}, {13, 14, 9, 10}, {16, 15, 12, 11}};
    // Left or top edges of the four columns or rows: with 48-pixel cells, the cells of one quarter
    // are 4 pixels apart (8..56, 60..108), and the quarters are 16 apart (108..124) to leave room
    // for the centre mark.
    static const int edges[4] = {8, 60, 124, 176};
    const int cell = 48;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int i = layout[r][c];
            auto* shape = new QFrame(host);
            shape->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
            shape->setFrameShape(QFrame::Box);
            // The column picks x and the row picks y, so cell 6 (row 0, column 3) sits at (176,
            // 8).
            shape->setGeometry(edges[c], edges[r], cell, cell);
            // Without auto-fill the frame would not paint its Window colour, and paint() would
            // show nothing.
            shape->setAutoFillBackground(true);
            QPalette pal = shape->palette();
            pal.setColor(QPalette::Window, kUnmarked);
            shape->setPalette(pal);
            auto* label = new QLabel(QString::number(i), shape);
            label->setObjectName(QStringLiteral("Labels1(%1)").arg(i));
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(0, 0, cell, cell);
            label->setAccessibleName(QStringLiteral("Quarter-quarter cell %1").arg(i));
            // Read back by the click filter's lambda to tell which cell was hit.
            label->setProperty("orv_cell", i);
            label->installEventFilter(clicks_);
            shapes_[i] = shape;
            labels_[i] = label;
        }
    // The quarter circles and the centre circle with their click labels.
    struct Mark { const char* shape; const char* label; const char* text; int x, y, d, first; };
    // x and y are each mark's centre and d its diameter. The quarter centres at 58 and 174 fall in
    // the 4-pixel gaps inside each quarter, and 116 falls in the middle gap. The last field is the
    // quarter's first cell, or 0 for All.
    const Mark marks[] = {{"ShapeNW", "LabelNW", "NW", 58, 58, 22, 1}, {"ShapeNE", "LabelNE", "NE", 174, 58, 22, 5},
                          {"ShapeSE", "LabelSE", "SE", 174, 174, 22, 9}, {"ShapeSW", "LabelSW", "SW", 58, 174, 22, 13},
                          {"Shape2", "LabelAll", "All", 116, 116, 30, 0}};
    for (const Mark& m : marks) {
        auto* s = new QFrame(host);
        s->setObjectName(QLatin1String(m.shape));
        s->setGeometry(m.x - m.d / 2, m.y - m.d / 2, m.d, m.d);
        // A radius of half the diameter turns the square frame into a circle.
        s->setStyleSheet(QStringLiteral("QFrame { background: white; border: 1px solid gray; border-radius: %1px; }")
                             .arg(m.d / 2));
        auto* l = new QLabel(QLatin1String(m.text), s);
        l->setObjectName(QLatin1String(m.label));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(0, 0, m.d, m.d);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.7);
        l->setFont(f);
        // The label is transparent so the white circle shows through it.
        l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        l->setAccessibleName(QStringLiteral("Mark quarter %1").arg(QLatin1String(m.text)));
        l->setProperty("orv_quarter", m.first);
        l->installEventFilter(clicks_);
    }
}

void LocationFrame::clearBoxes() const {
    clearPlaceBoxes();
    clearRowOwnBoxes();
}

void LocationFrame::fill(const LocationRow& r) const {
    // Every box takes the row's value; the township and range lose their
    // typing masks as clearing them would.
    for (QLineEdit* e : {twp_, rge_}) e->setInputMask(QString());
    ShowStoredText(city_, r.city);
    ShowStoredText(subdivision_, r.subdivision);
    ShowStoredText(lot_, r.lot);
    ShowStoredText(block_, r.block);
    ShowStoredText(legal_, r.legal);
    ShowStoredText(legalLong_, r.legalLong);
    ShowStoredText(coS_, r.coS);
    ShowStoredText(geo_, r.geo);
    ShowStoredText(pin_, r.pin);
    ShowStoredText(twp_, r.twp);
    ShowStoredText(rge_, r.rge);
    ShowStoredText(sec_, r.sec);
}

// The counter is set to the literal "1", not to the view's position. Unlike showRowsAt, the scroll
// bar is not blocked here, so setting its range and value can emit valueChanged.
void LocationFrame::showFirst(const QList<LocationRow>& rows) const {
    if (rows.isEmpty()) {
        showNone();
        return;
    }
    const LocationView view = ViewLocation(rows, 1);
    fill(view.row);
    total_->setText(QString::number(view.total));
    counter_->setText(QStringLiteral("1"));
    scroll_->setMinimum(view.minimum);
    scroll_->setMaximum(view.maximum);
    scroll_->setValue(view.minimum);
    del_->show();
    paint(view.cells);
}

// Shows Add and Save Add, but leaves Delete, Save Edit and Cancel as they were.
void LocationFrame::showNone() const {
    clearBoxes();
    counter_->setText(QStringLiteral("0"));
    total_->setText(QStringLiteral("0"));
    scroll_->setRange(0, 0);
    saveAdd_->show();
    add_->show();
    paint({});
}

// The counter takes the position even when no row is there. In that case the boxes keep their text
// and the cells follow the Legal box: rows of size 3 with position 4 show "4", paint from the
// typed legal and return false.
bool LocationFrame::showAt(const QList<LocationRow>& rows, int position) const {
    counter_->setText(QString::number(position));
    if (rows.isEmpty() || position < 1 || position > rows.size()) {
        paint(Aliquot::LegalToCells(legal_->text()));
        return false;
    }
    const LocationView view = ViewLocation(rows, position);
    fill(view.row);
    paint(view.cells);
    return true;
}

// Blocking the scroll bar keeps the range and value change from re-running whatever browse is
// connected to it.
void LocationFrame::resetCounter() const {
    counter_->setText(QStringLiteral("0"));
    total_->setText(QStringLiteral("0"));
    const QSignalBlocker block(scroll_);
    scroll_->setRange(0, 0);
    scroll_->setValue(0);
}

// The counter and scroll value take view.position, not the argument as passed.
void LocationFrame::showRowsAt(const QList<LocationRow>& rows, int position) const {
    const LocationView view = ViewLocation(rows, position);
    if (rows.isEmpty()) clearBoxes();
    else fill(view.row);
    total_->setText(QString::number(view.total));
    counter_->setText(QString::number(view.position));
    {
        const QSignalBlocker block(scroll_);
        scroll_->setRange(view.minimum, view.maximum);
        scroll_->setValue(view.position);
    }
    paint(view.cells);
}

// currentText is read so that text typed into a combo box counts even when no list item is chosen.
// The township and range keep their mask blanks, which LocationColumns turns into empty text.
LocationRow LocationFrame::typed() const {
    LocationRow r;
    r.city = city_->currentText();
    r.subdivision = subdivision_->currentText();
    r.lot = lot_->text();
    r.block = block_->text();
    r.twp = twp_->text();
    r.rge = rge_->text();
    r.sec = sec_->text();
    r.legal = legal_->text();
    r.legalLong = legalLong_->toPlainText();
    r.coS = coS_->text();
    r.geo = geo_->text();
    r.pin = pin_->text();
    return r;
}

// The masks are removed before emptying, so the township and range boxes end empty in the same way
// fill() leaves them.
void LocationFrame::clearPlaceBoxes() const {
    ShowStoredText(city_, QString());
    ShowStoredText(subdivision_, QString());
    for (QLineEdit* e : {twp_, rge_}) {
        e->setInputMask(QString());
        ShowStoredText(e, QString());
    }
    ShowStoredText(sec_, QString());
}

void LocationFrame::clearRowOwnBoxes() const {
    for (QLineEdit* e : {lot_, block_, legal_, coS_, geo_, pin_}) ShowStoredText(e, QString());
    // The long legal box is cleared only when ShowsStoredText reports that it does not already
    // stand empty.
    if (!ShowsStoredText(legalLong_, QString())) legalLong_->clear();
}

// Unlike showNone, this hides Save Edit and Delete and shows Cancel; the scroll bar is not
// blocked, so its changes can signal.
void LocationFrame::showForNewDocument() const {
    clearBoxes();
    saveAdd_->show();
    add_->show();
    saveEdit_->hide();
    del_->hide();
    cancel_->show();
    counter_->setText(QStringLiteral("0"));
    total_->setText(QStringLiteral("0"));
    scroll_->setRange(0, 0);
    scroll_->setValue(0);
}

// Cells the colours do not name are painted unmarked, so paint({}) clears the panel.
void LocationFrame::paint(Aliquot::Cells cells) const {
    for (int i = 1; i <= 16; ++i) {
        QFrame* s = shapes_[i];
        if (!s) continue;
        const QColor colour = cells.has(i) ? kMarked : kUnmarked;
        // A frame that already holds the colour through an explicitly set palette is skipped,
        // which spares a setPalette and a repaint.
        if (s->palette().color(QPalette::Window) == colour && s->testAttribute(Qt::WA_SetPalette)) continue;
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, colour);
        s->setPalette(pal);
        s->update();
    }
}

// Numbers outside 1..16 have no frame and read as unmarked.
bool LocationFrame::marked(int i) const {
    QFrame* s = shape(i);
    return s && s->palette().color(QPalette::Window) == kMarked;
}

Aliquot::Cells LocationFrame::markedCells() const {
    Aliquot::Cells cells;
    for (int i = 1; i <= 16; ++i)
        if (marked(i)) cells.add(i);
    return cells;
}

}  // namespace orv
