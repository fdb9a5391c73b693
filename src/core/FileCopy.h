#pragma once
// Copying a file so that its target is never left half written.
#include <QString>

namespace orv {

// Copies a file over `target`: written beside it, put in its place, then
// checked (present, same size as the source). False when any step fails;
// a file already at the target stays unless the copy took its place.
bool CopyOverTarget(const QString& source, const QString& target);

// Puts the file `part`, written beside `target`, in its place: a file at the
// target is removed first. False when it cannot be; `part` is then removed
// and a file at the target stays unless it was removed.
bool PutInPlace(const QString& part, const QString& target);

// Renames `from` to `to` in one step, replacing a file at `to`. False when it
// cannot, with the system's reason in `why`; both files then stay as they were.
bool RenameOver(const QString& from, const QString& to, QString* why);

}  // namespace orv
