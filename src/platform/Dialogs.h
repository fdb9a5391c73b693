#pragma once
// Message boxes and common dialogs. Windows never call QMessageBox or
// QFileDialog themselves: they go through the run's Dialogs, which tests
// replace with a scripted double of their own.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QPrinter;

namespace orv {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgResult { OK, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 0;   // 0 = first button
};

struct FileDialogSpec {
    QString title;
    QString filter;        // "Description|pattern;pattern|Description|pattern"
    QString initialDir;
    QString fileName;
    bool mustExist = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(QWidget* parent, const Message& m) = 0;
    // Empty text when cancelled.
    virtual QString openFile(QWidget* parent, const FileDialogSpec& spec) = 0;
    virtual QString saveFile(QWidget* parent, const FileDialogSpec& spec) = 0;
    virtual QString browseFolder(QWidget* parent, const QString& prompt) = 0;
    // The same, opening on `folder` where it exists.
    virtual QString browseFolderFrom(QWidget* parent, const QString& prompt, const QString& folder) {
        return browseFolder(parent, prompt);
    }
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt,
                                            const QString& title, const QString& value) = 0;
    // True when the user confirmed the print dialog.
    virtual bool printDialog(QWidget* parent, QPrinter* printer) = 0;
};

// "Description|pattern|..." as the name filters of a Qt file dialog.
QString qtFilter(const QString& filter);

class QtDialogs : public Dialogs {
public:
    MsgResult message(QWidget* parent, const Message& m) override;
    QString openFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString saveFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString browseFolder(QWidget* parent, const QString& prompt) override;
    QString browseFolderFrom(QWidget* parent, const QString& prompt, const QString& folder) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& value) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;
};

// The dialogs of a run that no one watches: nothing is shown and nothing
// waits. A message is written to the standard error as "Orvandel: " and its
// text, and answered as a closed box is (Cancel, No, Abort or OK: the answer
// that leaves the work undone); a file, folder or input dialog gives nothing
// and a print dialog is declined.
class UnattendedDialogs : public Dialogs {
public:
    MsgResult message(QWidget* parent, const Message& m) override;
    QString openFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString saveFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString browseFolder(QWidget* parent, const QString& prompt) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& value) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;
};

// The first of a set of buttons: the answer a box gives when nothing else is chosen.
MsgResult FirstButton(MsgButtons buttons);
// The answer of a box closed without a button (Cancel, No, Abort or OK).
MsgResult ClosedBoxAnswer(MsgButtons buttons);

}  // namespace orv
