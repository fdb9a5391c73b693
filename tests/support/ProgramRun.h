#pragma once
// The program itself started by a test.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "ForeignLock.h"
#include "TestRun.h"

namespace orv::test {

// Starts the program in the run's data folder with one command-line switch
// and no display at all (the run's main database closed meanwhile); gives
// its exit status (-1 when it crashed or did not end) and puts what it
// wrote to stderr into `err`.
// `environment` adds NAME=value pairs (ORVANDEL_BUSY_WAIT_MS shortens the
// wait for another workstation's lock). `heldThrough` (when given) is a lock
// another workstation holds through the run: it is let go once the program
// has ended, before the run's main database is opened again.
int RunProgramWithoutDisplay(TestRun& t, const QString& commandSwitch, QString* err,
                             const QStringList& environment = {}, ForeignLock* heldThrough = nullptr);

// Damages the first page of a table's own pages (its root) in a database
// file, as a failing disk would: every read of the table's rows fails.
void DamageTablePages(const QString& databaseFile, const QString& table);

// For each table: the run's main database put back as it is now (a copy is
// kept), the batch logs removed, the table's pages damaged, then `check`.
void WithEachTableDamaged(TestRun& t, const QStringList& tables, const std::function<void(const QString&)>& check);

// A file's bytes; empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// Every entry of a folder, hidden ones too, by name with its bytes: a folder
// reads "<folder>", a file that cannot be read "<unreadable>".
std::map<QString, QByteArray> FolderBytes(const QString& dir);

// For each schema version that a batch run must refuse (one newer than the
// program, one that needs the upgrade only a workstation makes): the run's
// main database set to it and the batch logs removed, then `check` with the
// words the refusal starts with and the database file's bytes before the run.
void WithEachOtherVersion(TestRun& t, const std::function<void(const QString& words, const QByteArray& before)>& check);

// For each way a batch's log cannot be written: the data folder's logs
// removed, then `log` set up as a full disk (a link to /dev/full, left out,
// saying so, where the machine has none) or as a folder standing at its
// place, then `check`. The logs are removed again at the end.
void WithEachUnwritableLog(TestRun& t, const QString& log, const std::function<void(bool fullDisk)>& check);

}  // namespace orv::test
