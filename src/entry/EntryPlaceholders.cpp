#include "EntryPlaceholders.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/RunContext.h"

namespace orv {

PlaceholderWindow::PlaceholderWindow(const QString& name, const QString& caption, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lblPlaceholder"));
    intro_ = QStringLiteral("The \"%1\" window (%2) will stand here.\nIt is not built yet.").arg(caption, name);
    text_->setText(intro_);
    text_->setWordWrap(true);
    layout->addWidget(text_);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close);
    resize(380, 140);
}

void PlaceholderWindow::addLine(const QString& text) {
    // A line already in the label, even inside a longer line, is not added again.
    if (!text_->text().contains(text)) text_->setText(text_->text() + '\n' + text);
}

void PlaceholderWindow::setDetail(const QString& text) { text_->setText(intro_ + '\n' + text); }

QString PlaceholderWindow::message() const { return text_->text(); }

PlaceholderWindow* ShowPlaceholder(const QString& name, const QString& caption, QWidget* owner,
                                   PlaceholderMode mode) {
    QPointer<QWidget>& slot = run().forms.named(name);
    auto* p = qobject_cast<PlaceholderWindow*>(slot.data());
    if (!p) {
        // The mode picks the owner only when the window is made; a reused window keeps the owner
        // it was built with.
        p = new PlaceholderWindow(name, caption, mode == PlaceholderMode::Modeless ? nullptr : owner);
        slot = p;
    }
    if (mode == PlaceholderMode::Modal) p->setWindowModality(Qt::ApplicationModal);
    p->show();
    p->raise();
    return p;
}

PlaceholderWindow* FindPlaceholder(const QString& name) {
    return qobject_cast<PlaceholderWindow*>(run().forms.named(name).data());
}

}  // namespace orv
