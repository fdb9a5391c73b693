#pragma once
// Another workstation holding a database: the sqlite3 program, started on
// the file, takes a lock and keeps it until released, so that the
// statements of the program under test find the database busy.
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
    bool held() const { return held_; }

private:
    // Sends a line and waits for the answer the marker statement prints.
    void say(const QByteArray& statement);
    QProcess p_;
    bool held_ = false;
    int marker_ = 0;
};

}  // namespace orv::test
