#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace orv {

QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return out.join(QStringLiteral(";;"));
}

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton qt;
    MsgResult result;
};

QList<ButtonSpec> buttonsOf(MsgButtons b) {
    using SB = QMessageBox::StandardButton;
    switch (b) {
    case MsgButtons::OK: return {{SB::Ok, MsgResult::OK}};
    case MsgButtons::OKCancel: return {{SB::Ok, MsgResult::OK}, {SB::Cancel, MsgResult::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{SB::Abort, MsgResult::Abort}, {SB::Retry, MsgResult::Retry}, {SB::Ignore, MsgResult::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{SB::Yes, MsgResult::Yes}, {SB::No, MsgResult::No}, {SB::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{SB::Yes, MsgResult::Yes}, {SB::No, MsgResult::No}};
    case MsgButtons::RetryCancel: return {{SB::Retry, MsgResult::Retry}, {SB::Cancel, MsgResult::Cancel}};
    }
    return {{SB::Ok, MsgResult::OK}};
}

MsgResult cancelOf(MsgButtons b) {
    switch (b) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    default: return MsgResult::Cancel;
    }
}

}  // namespace

MsgResult QtDialogs::message(QWidget* parent, const Message& m) {
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(m.title);
    // The program's texts break lines with a carriage return, alone or with a line feed.
    QString shown = m.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    box.setText(shown);
    switch (m.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    const QList<ButtonSpec> specs = buttonsOf(m.buttons);
    for (const ButtonSpec& s : specs) box.addButton(s.qt);
    const int def = (m.defaultButton >= 0 && m.defaultButton < specs.size()) ? m.defaultButton : 0;
    box.setDefaultButton(specs[def].qt);
    const int r = box.exec();
    for (const ButtonSpec& s : specs)
        if (s.qt == r) return s.result;
    return cancelOf(m.buttons);
}

QString QtDialogs::openFile(QWidget* parent, const FileDialogSpec& spec) {
    QFileDialog dlg(parent, spec.title, spec.initialDir, qtFilter(spec.filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!spec.fileName.isEmpty()) dlg.selectFile(spec.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

QString QtDialogs::saveFile(QWidget* parent, const FileDialogSpec& spec) {
    QFileDialog dlg(parent, spec.title, spec.initialDir, qtFilter(spec.filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!spec.fileName.isEmpty()) dlg.selectFile(spec.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

QString QtDialogs::browseFolder(QWidget* parent, const QString& prompt) {
    return QFileDialog::getExistingDirectory(parent, prompt, QDir::homePath());
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& value) {
    bool ok = false;
    const QString v = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
    if (!ok) return std::nullopt;
    return v;
}

bool QtDialogs::printDialog(QWidget* parent, QPrinter* printer) {
    QPrintDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

QList<Message> ScriptedDialogs::messages() const {
    QList<Message> out;
    for (const Record& r : records_)
        if (r.kind == Record::Kind::Message) out << r.message;
    return out;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Message& m : messages()) out << m.text;
    return out;
}

void ScriptedDialogs::clear() {
    records_.clear();
    msgAnswers_.clear();
    fileAnswers_.clear();
    inputAnswers_.clear();
    printAnswers_.clear();
}

bool ScriptedDialogs::allAnswersUsed() const {
    return msgAnswers_.empty() && fileAnswers_.empty() && inputAnswers_.empty() &&
           printAnswers_.empty();
}

void ScriptedDialogs::unexpected(const QString& what) {
    if (onUnexpected) onUnexpected(what);
}

MsgResult ScriptedDialogs::message(QWidget*, const Message& m) {
    records_.append({Record::Kind::Message, m, {}, {}});
    if (onMessage) onMessage(m);
    if (!msgAnswers_.empty()) {
        const MsgResult r = msgAnswers_.front();
        msgAnswers_.pop_front();
        return r;
    }
    const QList<ButtonSpec> specs = buttonsOf(m.buttons);
    if (!(lenient_ || (m.buttons == MsgButtons::OK)))
        unexpected(QStringLiteral("unanswered message \"%1\" (\"%2\")").arg(m.text, m.title));
    return specs.first().result;
}

QString ScriptedDialogs::takeFile(const QString& what) {
    if (fileAnswers_.empty()) {
        unexpected(QStringLiteral("unanswered %1").arg(what));
        return {};
    }
    const QString r = fileAnswers_.front();
    fileAnswers_.pop_front();
    return r;
}

QString ScriptedDialogs::openFile(QWidget*, const FileDialogSpec& spec) {
    records_.append({Record::Kind::OpenFile, {}, spec, {}});
    return takeFile(QStringLiteral("open-file dialog \"%1\"").arg(spec.title));
}

QString ScriptedDialogs::saveFile(QWidget*, const FileDialogSpec& spec) {
    records_.append({Record::Kind::SaveFile, {}, spec, {}});
    return takeFile(QStringLiteral("save-file dialog \"%1\"").arg(spec.title));
}

QString ScriptedDialogs::browseFolder(QWidget*, const QString& prompt) {
    records_.append({Record::Kind::BrowseFolder, {}, {}, prompt});
    return takeFile(QStringLiteral("folder dialog \"%1\"").arg(prompt));
}

std::optional<QString> ScriptedDialogs::inputBox(QWidget*, const QString& prompt, const QString& title,
                                                 const QString&) {
    records_.append({Record::Kind::InputBox, {title, prompt}, {}, prompt});
    if (inputAnswers_.empty()) {
        unexpected(QStringLiteral("unanswered input box \"%1\"").arg(prompt));
        return std::nullopt;
    }
    auto r = inputAnswers_.front();
    inputAnswers_.pop_front();
    return r;
}

bool ScriptedDialogs::printDialog(QWidget*, QPrinter*) {
    records_.append({Record::Kind::PrintDialog, {}, {}, {}});
    if (printAnswers_.empty()) {
        unexpected(QStringLiteral("unanswered print dialog"));
        return false;
    }
    const bool r = printAnswers_.front();
    printAnswers_.pop_front();
    return r;
}

}  // namespace orv
