#pragma once
// The dialogs of a test run: every dialog is recorded and answered from a
// queue of answers that the test gives in advance.
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

namespace orv {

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
    // Confirms a print dialog with this printer chosen in it.
    void answerPrintOn(const QString& printer) {
        printAnswers_.push_back(true);
        printerChoices_.resize(printAnswers_.size());
        printerChoices_.back() = {printer, {}};
    }
    // Confirms a print dialog with "Print to File (PDF)" chosen in it and this file named.
    void answerPrintToFile(const QString& file) {
        printAnswers_.push_back(true);
        printerChoices_.resize(printAnswers_.size());
        printerChoices_.back() = {{}, file};
    }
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
    // Called when a print dialog is shown, before it is answered (a test may
    // set the copy count the user confirms).
    std::function<void(QPrinter*)> onPrintDialog;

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
    struct PrintChoice {
        QString printer;   // a device picked
        QString file;      // a file picked
    };
    std::deque<PrintChoice> printerChoices_;   // beside printAnswers_; empty: the printer as handed
    std::deque<QString> fileAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<bool> printAnswers_;
    bool lenient_ = false;
};

}  // namespace orv
