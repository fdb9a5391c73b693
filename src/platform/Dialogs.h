#pragma once
// Message boxes and common dialogs. Windows never call QMessageBox or
// QFileDialog themselves: they go through the run's Dialogs, which tests
// replace with ScriptedDialogs.
#include <QList>
#include <QString>
#include <deque>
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
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& value) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;
};

// The test double: records every dialog and answers from a queue. A dialog
// for which no answer was queued is reported through onUnexpected (tests
// turn that into a failure) and answered with the first button or a cancel.
class ScriptedDialogs : public Dialogs {
public:
    struct Record {
        enum class Kind { Message, OpenFile, SaveFile, BrowseFolder, InputBox, PrintDialog } kind;
        Message message;           // for Kind::Message
        FileDialogSpec file;       // for the file dialogs
        QString prompt;            // folder and input boxes
    };

    // Queue answers in the order the dialogs will come.
    void answer(MsgResult r) { msgAnswers_.push_back(r); }
    void answerFile(const QString& path) { fileAnswers_.push_back(path); }
    void answerFolder(const QString& path) { fileAnswers_.push_back(path); }
    void answerInput(std::optional<QString> v) { inputAnswers_.push_back(std::move(v)); }
    void answerPrint(bool ok) { printAnswers_.push_back(ok); }
    // Messages are answered OK/first button without a queued answer.
    void setLenient(bool on) { lenient_ = on; }

    const QList<Record>& records() const { return records_; }
    QList<Message> messages() const;
    QStringList texts() const;   // the text of every message, in order
    void clear();
    bool allAnswersUsed() const;

    std::function<void(const QString&)> onUnexpected;
    // Called after a message is recorded, before it is answered (a test may
    // look at the windows at that moment).
    std::function<void(const Message&)> onMessage;

    MsgResult message(QWidget* parent, const Message& m) override;
    QString openFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString saveFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString browseFolder(QWidget* parent, const QString& prompt) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& value) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;

private:
    void unexpected(const QString& what);
    QString takeFile(const QString& what);
    QList<Record> records_;
    std::deque<MsgResult> msgAnswers_;
    std::deque<QString> fileAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<bool> printAnswers_;
    bool lenient_ = false;
};

}  // namespace orv
