/*
 * Plays a test's scripted answers to the program's dialogs. Each dialog call is recorded in order
 * and then takes the front of its own answer queue. When that queue is empty, onUnexpected hears
 * of it and a fallback value is returned. A message that offers only OK passes without an answer,
 * as does every message in lenient mode.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

namespace orv {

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
    printerChoices_.clear();
}

bool ScriptedDialogs::allAnswersUsed() const {
    // Printer choices are not checked here; only the four answer queues must be empty.
    return msgAnswers_.empty() && fileAnswers_.empty() && inputAnswers_.empty() &&
           printAnswers_.empty();
}

void ScriptedDialogs::unexpected(const QString& what) {
    // With no callback set, an unexpected dialog goes unreported and only the fallback return
    // shows it.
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
    if (!(lenient_ || (m.buttons == MsgButtons::OK)))
        unexpected(QStringLiteral("unanswered message \"%1\" (\"%2\")").arg(m.text, m.title));
    // Without an answer, the first of the message's buttons is chosen.
    return FirstButton(m.buttons);
}

// Open, save and folder dialogs share one queue of answers, taken in call order.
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
    // The title and prompt are kept in the record's message field, but under the InputBox kind, so
    // messages() does not list them.
    records_.append({Record::Kind::InputBox, {title, prompt}, {}, prompt});
    if (inputAnswers_.empty()) {
        unexpected(QStringLiteral("unanswered input box \"%1\"").arg(prompt));
        return std::nullopt;
    }
    auto r = inputAnswers_.front();
    inputAnswers_.pop_front();
    return r;
}

bool ScriptedDialogs::printDialog(QWidget*, QPrinter* printer) {
    records_.append({Record::Kind::PrintDialog, {}, {}, {}});
    // The callback sees the printer before the scripted choice changes it.
    if (onPrintDialog) onPrintDialog(printer);
    if (printAnswers_.empty()) {
        unexpected(QStringLiteral("unanswered print dialog"));
        return false;
    }
    const bool r = printAnswers_.front();
    printAnswers_.pop_front();
    // A printer choice is used up only by a dialog that had an answer; without one, the choice
    // stays for the next dialog.
    if (!printerChoices_.empty()) {
        const PrintChoice& c = printerChoices_.front();
        // Empty fields leave the printer as it is, so a choice with only a file keeps the
        // printer's name.
        if (printer && !c.printer.isEmpty()) printer->setPrinterName(c.printer);
        if (printer && !c.file.isEmpty()) {
            // As the dialog leaves a printer set to print to a file.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(c.file);
        }
        printerChoices_.pop_front();
    }
    return r;
}

}  // namespace orv
