#include "DocumentBoxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/Rights.h"

namespace orv {

void ShowStoredText(QLineEdit* box, const QString& value) {
    static const char* const kDesignLength = "designMaxLength";
    QVariant design = box->property(kDesignLength);
    if (!design.isValid()) {
        design = box->maxLength();
        box->setProperty(kDesignLength, design);
    }
    // (A new length lays the text out again: set only when it changes.)
    const int length = std::max(design.toInt(), int(value.size()));
    if (box->maxLength() != length) box->setMaxLength(length);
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
            c->setEditText(v);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(b.box)) {
            t->setPlainText(v);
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
