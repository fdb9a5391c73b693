#include "DocumentBoxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "core/Rights.h"

namespace orv {

bool ShowsStoredText(const QLineEdit* box, const QString& value) {
    // Setting a text leaves the cursor at its end, nothing selected, no undo
    // history (a read-only box hides its history), not modified.
    return box->text() == value && box->inputMask().isEmpty() && !box->isReadOnly() &&
           box->cursorPosition() == value.size() && !box->hasSelectedText() && !box->isModified() &&
           !box->isUndoAvailable() && !box->isRedoAvailable();
}

void ShowStoredText(QComboBox* box, const QString& value) {
    if (QLineEdit* line = box->lineEdit(); line && value.size() <= line->maxLength() && ShowsStoredText(line, value))
        return;
    box->setEditText(value);
}

bool ShowsStoredText(const QPlainTextEdit* box, const QString& value) {
    // Setting a text leaves the cursor at the start, the view scrolled to
    // the top, and no undo history.
    const QTextCursor cursor = box->textCursor();
    const QTextDocument* doc = box->document();
    return cursor.position() == 0 && !cursor.hasSelection() && !doc->isModified() && !doc->isUndoAvailable() &&
           !doc->isRedoAvailable() && box->verticalScrollBar()->value() == 0 &&
           box->horizontalScrollBar()->value() == 0 && box->toPlainText() == value;
}

void ShowStoredText(QPlainTextEdit* box, const QString& value) {
    if (!ShowsStoredText(box, value)) box->setPlainText(value);
}

void ShowStoredText(QLineEdit* box, const QString& value) {
    // Each box's own limit, as the box had it when a stored value first
    // came into it (a dynamic property is slow to read on every load).
    static QHash<const QLineEdit*, int> designs;
    auto design = designs.constFind(box);
    if (design == designs.cend()) {
        design = designs.insert(box, box->maxLength());
        QObject::connect(box, &QObject::destroyed, [box] { designs.remove(box); });
    }
    // (A new length lays the text out again: set only when it changes.)
    const int length = std::max(*design, int(value.size()));
    if (box->maxLength() != length) box->setMaxLength(length);
    if (ShowsStoredText(box, value)) return;
    box->setText(value);
}

DocumentBoxes::DocumentBoxes(QWidget* window) {
    for (const DocumentField& f : DocumentFields()) {
        if (!f.box) continue;
        auto* box = qobject_cast<QWidget*>(FindControl(window, QLatin1String(f.box)));
        Q_ASSERT_X(box, "DocumentBoxes", f.box);
        if (box) boxes_ << Bound{&f, box};
    }
}

void DocumentBoxes::read(DocumentRecord& r) const {
    for (const Bound& b : boxes_) {
        if (b.field->isFlag()) {
            b.field->flagOf(r) = static_cast<QAbstractButton*>(b.box)->isChecked();
            continue;
        }
        QString& v = b.field->textOf(r);
        if (auto* e = qobject_cast<QLineEdit*>(b.box)) v = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(b.box)) v = c->currentText();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(b.box)) v = t->toPlainText();
        else if (auto* l = qobject_cast<QLabel*>(b.box)) v = l->text();
    }
}

void DocumentBoxes::show(const DocumentField& f, const DocumentRecord& r) const {
    for (const Bound& b : boxes_) {
        if (b.field != &f) continue;
        if (f.isFlag()) {
            static_cast<QAbstractButton*>(b.box)->setChecked(f.flagOf(r));
            return;
        }
        const QString& v = f.textOf(r);
        if (auto* e = qobject_cast<QLineEdit*>(b.box)) {
            // A date or time box shows a stored value without its typing mask.
            if (f.kind == FieldKind::Date || f.kind == FieldKind::Time) e->setInputMask(QString());
            ShowStoredText(e, v);
        } else if (auto* c = qobject_cast<QComboBox*>(b.box)) {
            ShowStoredText(c, v);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(b.box)) {
            ShowStoredText(t, v);
        } else if (auto* l = qobject_cast<QLabel*>(b.box)) {
            l->setText(v);
        }
        return;
    }
}

void DocumentBoxes::showStored(const DocumentRecord& r) const {
    for (const Bound& b : boxes_)
        if (!b.field->fee) show(*b.field, r);
}

void DocumentBoxes::showChanged(const DocumentRecord& before, const DocumentRecord& after) const {
    for (const Bound& b : boxes_) {
        const DocumentField& f = *b.field;
        const bool changed = f.isFlag() ? f.flagOf(before) != f.flagOf(after) : f.textOf(before) != f.textOf(after);
        if (changed) show(f, after);
    }
}

void DocumentBoxes::clear(ClearOn which) const {
    const DocumentRecord empty;
    for (const Bound& b : boxes_) {
        if (!(b.field->clear & which)) continue;
        if (auto* c = qobject_cast<QComboBox*>(b.box)) c->setCurrentIndex(-1);
        show(*b.field, empty);
    }
}

}  // namespace orv
