#pragma once
// Another workstation holding a database: the sqlite3 program, started on
// the file, takes a lock (exclusive, or the write lock only) and keeps it
// until released, so that the statements of the program under test find the
// database busy; or it runs statements of its own, such as a write it has
// not committed yet.
#include <QProcess>
#include <QString>

namespace orv::test {

class ForeignLock {
public:
    explicit ForeignLock(const QString& file);
    ~ForeignLock();
    // Takes the exclusive lock; returns once it is held.
    void take();
    // Takes the write lock only, a change pending, as a workstation in the
    // middle of a save: others may read but not write.
    void takeImmediate();
    // Lets it go; returns once it is released.
    void release();
    // Runs statements in that program (a write left open in a transaction
    // of its own, for one); returns once they ran.
    void exec(const QByteArray& statements) { say(statements); }
    bool held() const { return held_; }

private:
    // Sends a line and waits for the answer the marker statement prints.
    void say(const QByteArray& statement);
    QProcess p_;
    bool held_ = false;
    int marker_ = 0;
};

}  // namespace orv::test
