#pragma once
// How an export run reaches the user and the window that started it: its
// questions and messages, the input box, and the progress it shows. The
// window fills them in; tests answer them directly.
#include <QString>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

namespace orv {

struct ExchangePrompts {
    // A message box with the program's title.
    std::function<MsgResult(const QString& text, MsgButtons buttons, MsgIcon icon)> message;
    // An input box; nullopt when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title)> input;
    // The document being written (its number), the running count, the item
    // being copied or "Done"; the wait panel on and off.
    std::function<void(const QString& number)> document;
    std::function<void(int count)> count;
    std::function<void(const QString& text)> status;
    std::function<void(bool on)> busy;

    MsgResult ask(const QString& text, MsgButtons buttons, MsgIcon icon = MsgIcon::None) const {
        return message ? message(text, buttons, icon) : FirstButton(buttons);
    }
    void tell(const QString& text, MsgIcon icon = MsgIcon::None) const { ask(text, MsgButtons::OK, icon); }
    void showDocument(const QString& number) const {
        if (document) document(number);
    }
    void showCount(int n) const {
        if (count) count(n);
    }
    void showStatus(const QString& text) const {
        if (status) status(text);
    }
    void setBusy(bool on) const {
        if (busy) busy(on);
    }
};

// "The Export folder <path> does not exist, would like to create it now?"
QString ExportFolderQuestion(const QString& path);
// Asks to create a missing folder (Yes creates it with its parents). False
// when the user said No (`refused` set) or the folder could not be made.
bool EnsureExportFolder(const QString& path, const ExchangePrompts& prompts, bool* refused = nullptr);
// A list of what a run passed over, for its closing message: the first ten
// lines and how many more.
QString SkippedList(const QString& heading, const QStringList& lines);

inline const QString kNoExportPath = QStringLiteral("Please enter a valid export path.");

}  // namespace orv
