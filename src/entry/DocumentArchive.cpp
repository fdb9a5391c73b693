/*
 * Runs the archive link's two procedures through ArchiveApplication. Each reads the settings
 * afresh, opens the archive with OpenArchive (a login only when there is no session, then the
 * caller's name and the configured application), then either queries by recording number or files
 * a new document. AXShowDocument calls AXAddDocument on a miss, which reads the settings and opens
 * the archive again with its own application object. Settings read errors become ArchiveError
 * tagged "settings".
 */
#include "DocumentArchive.h"

#include <cmath>
#include <limits>

#include "core/ArchiveSettings.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "platform/Text.h"

namespace orv {

namespace {

const QString kCallerName = QStringLiteral("Orvandel Integration");
const QString kQueryName = QStringLiteral("Orvan Query");
const QString kQueryBar = QStringLiteral("QUERYBAR");
const QString kCaption = QStringLiteral("Orvandel");
constexpr qint32 kNewDocumentKind = 8;

// The settings as they stand now: every run reads them again.
ArchiveSettings CurrentSettings() {
    try {
        // Any DbError from the settings read is rethrown as ArchiveError with its description, so
        // callers catch one error type.
        return LoadArchiveSettings(run().cnData);
    } catch (const DbError& e) {
        throw ArchiveError(QStringLiteral("settings"), e.description());
    }
}

// The first steps of both procedures: log in when the archive has no
// session, give the caller's name and open the office's application.
void OpenArchive(ArchiveApplication& ax, const ArchiveSettings& s) {
    ax.create(s.program);
    if (!ax.loginState()) ax.login(s.user, s.password);
    ax.callerName(kCallerName);
    const ArchiveObject list = ax.applicationList();
    const ArchiveObject application = ax.applicationByName(list, s.appName);
    ax.open(application);
    ax.release(application);
    ax.release(list);
}

void RunQueryBar(ArchiveApplication& ax) {
    const ArchiveObject commands = ax.commandList();
    ax.runCommand(ax.commandByName(commands, kQueryBar), 0);
}

}  // namespace

qint32 ArchiveFieldNumber(const QString& text) {
    const double v = Val(text);
    // Outside ±4e9 the value becomes the long long maximum, so the check below throws. For
    // example, "2.5" gives 2 and "3000000000" throws.
    const long long n = std::fabs(v) < 4e9 ? RoundHalfEven(v) : std::numeric_limits<long long>::max();
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw ArchiveError(QStringLiteral("settings"), QStringLiteral("the field number %1 is too large").arg(text));
    return qint32(n);
}

void AXShowDocument(const ArchiveBoxes& boxes, int waitMs) {
    const ArchiveSettings s = CurrentSettings();
    ArchiveApplication ax(waitMs);
    OpenArchive(ax, s);
    const QString number = Trim(boxes.number);
    if (number.isEmpty()) return;

    const ArchiveObject inUse = ax.applicationInUse();
    const ArchiveObject queries = ax.queryList(inUse);
    const ArchiveObject query = ax.newQuery(queries);
    ax.release(queries);
    ax.release(inUse);
    ax.queryName(query, kQueryName);
    // The recording-number field goes through Val as a double, not through ArchiveFieldNumber, so
    // no range check applies to it here.
    ax.criterion(query, Val(s.fieldRNumber), number);
    ax.runQuery(query);
    // With no hit, the query bar runs and the document is filed under the number as typed
    // (untrimmed).
    if (ax.hitCount(ax.result(query)) == 0) {
        RunQueryBar(ax);
        AXAddDocument(boxes.number, boxes, waitMs);
    } else if (ax.hitCount(ax.result(query)) == 1) {
        RunQueryBar(ax);
        // With one hit, the first hit's object is taken and released at once. With two or more
        // hits, neither branch runs.
        ax.release(ax.firstHit(ax.result(query), 0));
    }
    ax.release(query);
    ax.end();
}

void AXAddDocument(const QString& number, const ArchiveBoxes& boxes, int waitMs) {
    const ArchiveSettings s = CurrentSettings();
    // Both field numbers are converted before the archive is opened, so an oversized one throws
    // before any login or new document.
    const qint32 dateField = ArchiveFieldNumber(s.fieldDate);
    const qint32 instrumentField = ArchiveFieldNumber(s.fieldInstrument);
    ArchiveApplication ax(waitMs);
    OpenArchive(ax, s);
    const ArchiveObject document = ax.newDocument(ax.applicationInUse(), kNewDocumentKind);
    ax.documentCaption(document, kCaption);
    ax.fieldValue(document, ArchiveValue::Double(Val(s.fieldRNumber)), number);
    // A field number of 0 or below leaves that field unset.
    if (dateField > 0) ax.fieldValue(document, ArchiveValue::Int32(dateField), boxes.recDate);
    if (instrumentField > 0) ax.fieldValue(document, ArchiveValue::Int32(instrumentField), boxes.instrument);
    ax.release(document);
    ax.end();
}

}  // namespace orv
