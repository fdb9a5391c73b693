/*
 * Talks to an interactive sqlite3 shell through its standard input. say follows each statement
 * with a SELECT of a numbered marker and reads the merged output until that marker comes back, so
 * take, takeImmediate, release and exec return only once the shell has run them.
 */
#include "ForeignLock.h"

#include <gtest/gtest.h>

namespace orv::test {

ForeignLock::ForeignLock(const QString& file) {
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    if (!p_.waitForStarted(10000)) ADD_FAILURE() << "sqlite3 did not start: " << p_.errorString().toStdString();
}

ForeignLock::~ForeignLock() {
    if (held_) release();
    p_.closeWriteChannel();
    if (!p_.waitForFinished(5000)) p_.kill();
}

void ForeignLock::say(const QByteArray& statement) {
    const QByteArray done = "done " + QByteArray::number(++marker_);
    p_.write(statement + "\nSELECT '" + done + "';\n");
    QByteArray out;
    while (!out.contains(done)) {
        if (!p_.waitForReadyRead(10000)) {
            ADD_FAILURE() << "sqlite3 did not answer: " << out.toStdString();
            return;
        }
        out += p_.readAll();
    }
    if (out.contains("Error")) ADD_FAILURE() << "sqlite3: " << out.toStdString();
}

void ForeignLock::take() {
    say("BEGIN EXCLUSIVE;");
    held_ = true;
}

void ForeignLock::takeImmediate() {
    // Rewriting the options value with the lowest rowid unchanged leaves a change pending; an
    // empty options table leaves none.
    say("BEGIN IMMEDIATE; UPDATE options SET OptVal = OptVal WHERE rowid = (SELECT MIN(rowid) FROM options);");
    held_ = true;
}

void ForeignLock::release() {
    say("COMMIT;");
    held_ = false;
}

}  // namespace orv::test
