/*
 * Puts each message box, file, folder, input and print dialog either before the clerk through Qt
 * widgets (QtDialogs) or, for a run no one watches, on the standard error (UnattendedDialogs).
 * Every QtDialogs method first calls Database::endReadRuns, so no shared read transaction keeps
 * the data file locked while a dialog waits. Both classes share buttonsOf and cancelOf, which turn
 * a MsgButtons set into its Qt buttons and answers and into the answer of a box closed without a
 * button. qtFilter turns the program's "Description|patterns" filters into Qt name filters.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <cstdio>

#include "Database.h"

namespace orv {

// Reads the text as description and pattern pairs: "Adobe PDF|*.pdf|Images|*.png; *.jpg" becomes
// "Adobe PDF (*.pdf);;Images (*.png *.jpg)". A trailing description with no patterns is dropped,
// and an empty filter gives empty text.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // A pattern of spaces alone survives SkipEmptyParts but is empty once trimmed, so it is
        // taken out here.
        patterns.removeAll(QString());
        const QString shown = QLatin1Char('(') + patterns.join(' ') + QLatin1Char(')');
        // A description that names its patterns already ("Adobe PDF (*.pdf)")
        // shows them once.
        out << (description.endsWith(shown, Qt::CaseInsensitive) ? description : description + ' ' + shown);
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

// One button of a box and the answer it stands for; a list's order is the order of the buttons,
// which Message::defaultButton indexes.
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
    // Reached only by a value outside the enumerators, which gets a lone OK so the list is never
    // empty.
    return {{SB::Ok, MsgResult::OK}};
}

// OK for an OK-only box, No for Yes/No, Abort for Abort/Retry/Ignore, and Cancel for every set
// that holds Cancel.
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
    Database::endReadRuns();   // no lock on the data waits with the clerk
    // With no parent, the box centres on the active window.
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
    // An index outside the buttons falls back to the first: YesNo with defaultButton 2 makes Yes
    // the default.
    const int def = (m.defaultButton >= 0 && m.defaultButton < specs.size()) ? m.defaultButton : 0;
    box.setDefaultButton(specs[def].qt);
    // exec gives the standard button pressed; a value that matches no added button is read as the
    // box closed, which gets the cancelOf answer.
    const int r = box.exec();
    for (const ButtonSpec& s : specs)
        if (s.qt == r) return s.result;
    return cancelOf(m.buttons);
}

QString QtDialogs::openFile(QWidget* parent, const FileDialogSpec& spec) {
    Database::endReadRuns();   // no lock on the data waits with the clerk
    QFileDialog dlg(parent, spec.title, spec.initialDir, qtFilter(spec.filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!spec.fileName.isEmpty()) dlg.selectFile(spec.fileName);
    // Cancelling, or accepting with no file chosen, gives empty text, which callers read as
    // cancelled.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

QString QtDialogs::saveFile(QWidget* parent, const FileDialogSpec& spec) {
    Database::endReadRuns();   // no lock on the data waits with the clerk
    QFileDialog dlg(parent, spec.title, spec.initialDir, qtFilter(spec.filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!spec.fileName.isEmpty()) dlg.selectFile(spec.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

QString QtDialogs::browseFolder(QWidget* parent, const QString& prompt) {
    Database::endReadRuns();   // no lock on the data waits with the clerk
    return QFileDialog::getExistingDirectory(parent, prompt, QDir::homePath());
}

QString QtDialogs::browseFolderFrom(QWidget* parent, const QString& prompt, const QString& folder) {
    Database::endReadRuns();   // no lock on the data waits with the clerk
    // A folder that does not exist opens the dialog on the home folder instead.
    return QFileDialog::getExistingDirectory(parent, prompt, QDir(folder).exists() ? folder : QDir::homePath());
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& value) {
    Database::endReadRuns();   // no lock on the data waits with the clerk
    bool ok = false;
    const QString v = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
    // ok tells a cancel apart from empty text accepted, which comes back as an empty string, not
    // nullopt.
    if (!ok) return std::nullopt;
    return v;
}

bool QtDialogs::printDialog(QWidget* parent, QPrinter* printer) {
    Database::endReadRuns();   // no lock on the data waits with the clerk
    QPrintDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

// buttonsOf never gives an empty list, so first() always has a button.
MsgResult FirstButton(MsgButtons buttons) { return buttonsOf(buttons).first().result; }

MsgResult ClosedBoxAnswer(MsgButtons buttons) { return cancelOf(buttons); }

namespace {
// Line breaks are turned into line feeds as in a message box, and the stream is flushed so each
// line appears at once.
void writeUnattended(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    std::fprintf(stderr, "Orvandel: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}
}  // namespace

MsgResult UnattendedDialogs::message(QWidget*, const Message& m) {
    writeUnattended(m.text);
    // Answers as if the box were closed, so the work it asks about is left undone.
    return cancelOf(m.buttons);
}

QString UnattendedDialogs::openFile(QWidget*, const FileDialogSpec& spec) {
    writeUnattended(QStringLiteral("no one to answer \"%1\"").arg(spec.title));
    return {};
}

QString UnattendedDialogs::saveFile(QWidget*, const FileDialogSpec& spec) {
    writeUnattended(QStringLiteral("no one to answer \"%1\"").arg(spec.title));
    return {};
}

QString UnattendedDialogs::browseFolder(QWidget*, const QString& prompt) {
    writeUnattended(QStringLiteral("no one to answer \"%1\"").arg(prompt));
    return {};
}

std::optional<QString> UnattendedDialogs::inputBox(QWidget*, const QString& prompt, const QString&, const QString&) {
    writeUnattended(QStringLiteral("no one to answer \"%1\"").arg(prompt));
    return std::nullopt;
}

// Declined, so nothing is sent to the printer.
bool UnattendedDialogs::printDialog(QWidget*, QPrinter*) {
    writeUnattended(QStringLiteral("no one to answer the print dialog"));
    return false;
}

}  // namespace orv
