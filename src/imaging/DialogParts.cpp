/*
 * Small helpers for the fixed-size dialogs. Each gives the widgets it makes an object name, so
 * they can be found by name, and none of them connects any signal; that is left to the caller.
 */
#include "DialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace orv {

void FixedDialogFrame(QDialog* d) {
    // setWindowFlags replaces every flag, so only the title and the close button remain. On a
    // window already shown, it hides the window until it is shown again.
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QVBoxLayout* FormDialogFrame(QDialog* d, const QString& title, const char* name, QFormLayout*& form) {
    d->setObjectName(QLatin1String(name));
    d->setWindowTitle(title);
    FixedDialogFrame(d);
    auto* layout = new QVBoxLayout(d);
    // The form has no parent of its own; the column layout takes it over when it is added.
    form = new QFormLayout;
    layout->addLayout(form);
    return layout;
}

void BoldTexts(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The buttons are parented to d, but the returned row is attached to no layout; the caller must
// add it and connect the clicks.
QHBoxLayout* OkCancelRow(QDialog* d, QPushButton*& ok, QPushButton*& cancel, const char* okName,
                         const char* cancelName) {
    ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName(QLatin1String(okName));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), d);
    cancel->setObjectName(QLatin1String(cancelName));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QLabel* ProblemLine(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Problem"));
    l->setStyleSheet(QStringLiteral("color: #a00000"));
    l->setWordWrap(true);
    l->hide();
    return l;
}

// A window not yet shown may have no screen, so the primary screen is used instead; with neither,
// the window stays where it is. For a screen 1920 wide at left 0 and a window 400 wide, x is 760.
void CentreOnScreen(QWidget* w) {
    w->adjustSize();
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect g = s->geometry();
    w->move(g.left() + (g.width() - w->width()) / 2, g.top() + (g.height() - w->height()) / 2);
}

}  // namespace orv
