/*
 * Builds the pieces the Locate window's older procedures share: warning and question boxes, the "
 * N Records" caption, a failed run that clears the grid, WHERE fragments that skip rows under an
 * entry key, date bounds and a typed row limit.
 */
#include "legacy/LocateRuns.h"

#include <cmath>

#include "core/RunContext.h"

namespace orv::legacy {

Message Warning(const QString& text) {
    Message m;
    m.text = text;
    m.icon = MsgIcon::Exclamation;
    return m;
}

Message Question(const QString& text, MsgButtons buttons) {
    Message m;
    m.title = kAppTitle;
    m.text = text;
    m.buttons = buttons;
    return m;
}

// The message is stored as the run's last one before it is shown. With no `show` callback the
// answer is the first button of `m.buttons`.
MsgResult Tell(std::optional<Message>& last, const ShowMessage& show, const Message& m) {
    last = m;
    return show ? show(m) : FirstButton(m.buttons);
}

QString RecordsCaption(qsizetype count) { return QStringLiteral(" %1 Records").arg(count); }

SearchRun FailedRun(LocateView view, const QString& why, const ShowMessage& show) {
    view.grid.clear();
    view.countCaption.clear();
    SearchRun r;
    r.outcome = SearchRun::Outcome::Failed;
    r.view = std::move(view);
    // An empty reason falls back to a generic text, so a message is always shown.
    Tell(r.message, show, Warning(why.isEmpty() ? QStringLiteral("The search could not be run.") : why));
    return r;
}

QString SavedDocument(const QString& alias) {
    return QStringLiteral("EXISTS (SELECT 1 FROM document sd WHERE sd.RNumber = %1.RNumber)").arg(alias);
}

// A row with a NULL RNumber passes this test.
QString NotUnderEntryKey(const QString& alias) {
    // An entry key starts with "~", which no recording number does.
    return QStringLiteral("(%1.RNumber IS NULL OR substr(%1.RNumber, 1, 1) <> '~')").arg(alias);
}

void AddDates(Where& w, const QString& column, const BoxDateRange& dates) {
    QString sql;
    Params params;
    dates.addBounds(column, sql, params);
    // A range that gives no bound adds nothing, so the clause never gets an empty condition.
    if (!sql.isEmpty()) w.add(sql, params);
}

std::optional<qint64> RowLimit(const QString& text) {
    const QString t = text.trimmed();
    // Only digits are accepted, at most 12 of them, so toLongLong cannot overflow. " 250 " gives
    // 250, while "2.5", "-3" and "0" give nothing.
    if (t.isEmpty() || t.size() > 12) return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1) return std::nullopt;
    return n;
}

}  // namespace orv::legacy
