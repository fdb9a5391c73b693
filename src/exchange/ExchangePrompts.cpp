/*
 * Builds the question asked before creating a missing export folder and the closing list of what a
 * run passed over. It creates the folder only after the user answers Yes through the shared
 * prompts.
 */
#include "ExchangePrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace orv {

QString ExportFolderQuestion(const QString& path) {
    return QStringLiteral("The Export folder ") + path + QStringLiteral(" does not exist, would like to create it now?");
}

bool EnsureExportFolder(const QString& path, const ExchangePrompts& prompts, bool* refused) {
    if (refused) *refused = false;
    if (QFileInfo(path).isDir()) return true;
    if (prompts.ask(ExportFolderQuestion(path), MsgButtons::YesNo) != MsgResult::Yes) {
        if (refused) *refused = true;
        return false;
    }
    // Success needs both a true result from mkpath and a directory actually found at the path
    // afterwards.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

QString SkippedList(const QString& heading, const QStringList& lines) {
    constexpr int kShown = 10;
    QString text = heading;
    for (qsizetype i = 0; i < lines.size() && i < kShown; ++i) text += QLatin1Char('\n') + lines.at(i);
    // With 13 lines, ten are shown, followed by "... and 3 more."
    if (lines.size() > kShown)
        text += QStringLiteral("\n... and %1 more.").arg(lines.size() - kShown);
    return text;
}

}  // namespace orv
