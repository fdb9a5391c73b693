// The six index files change as a set: a run that ended at any step of the
// swap is undone or finished by the next one, so that the folder holds the
// previous set or the new one, whole, and nothing else.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "exchange/NdrinFiles.h"
#include "support/ProgramRun.h"

namespace orv::test {
namespace {

using namespace ndrin;

using Holdings = std::map<QString, QByteArray>;

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QStringList allSix() {
    QStringList out;
    for (const char* n : kIndexFiles) out << QLatin1String(n);
    return out;
}

// A folder holding a previous set (`previous` of the six names) and a new
// set written beside it, as a run leaves them before it puts them in place.
struct SetFolder {
    QTemporaryDir tmp;
    QString dir = tmp.path();
    QStringList previous;
    Holdings previousSet, newSet;

    explicit SetFolder(const QStringList& prev) : previous(prev) {
        for (const QString& name : previous) {
            previousSet[name] = "previous " + name.toLatin1() + "\r\n";
            writeBytes(path(name), previousSet[name]);
        }
        for (const QString& name : allSix()) {
            newSet[name] = "new " + name.toLatin1() + "\r\n";
            writeBytes(path(name) + kNewSuffix, newSet[name]);
        }
    }
    QString path(const QString& name) const { return dir + QLatin1Char('/') + name; }

    // The swap's steps one by one, as a run takes them; `commitAt` is the
    // count of steps after which the new set stands.
    std::vector<std::function<void()>> steps;
    size_t commitAt = 0;
    void buildSteps() {
        const QString note = path(kSetNote);
        // A note half written, never put in place.
        steps.push_back([=] { writeBytes(note + kNewSuffix, "INDXDATA.TXT\nLEG"); });
        steps.push_back([=, this] {
            QFile::remove(note + kNewSuffix);
            writeBytes(note, previous.join(QLatin1Char('\n')).toLatin1() + '\n');
        });
        for (const QString& name : previous)
            steps.push_back([=, this] { ASSERT_TRUE(QFile::rename(path(name), path(name) + kAsideSuffix)); });
        for (const QString& name : allSix())
            steps.push_back([=, this] { ASSERT_TRUE(QFile::rename(path(name) + kNewSuffix, path(name))); });
        steps.push_back([=] { ASSERT_TRUE(QFile::remove(note)); });
        commitAt = steps.size();
        for (const QString& name : previous)
            steps.push_back([=, this] { ASSERT_TRUE(QFile::remove(path(name) + kAsideSuffix)); });
    }
};

const QStringList kPreviousSets[] = {
    allSix(),                                                  // an ordinary previous export
    {"INDXDATA.TXT", "NAMES.TXT", "RECCOUNT.TXT"},             // one missing some of its files
    {},                                                        // the first export into the folder
};

TEST(NdrinIndexSet, PuttingTheNewSetInPlaceLeavesItWholeAndNothingAside) {
    for (const QStringList& previous : kPreviousSets) {
        SCOPED_TRACE(previous.join(',').toStdString());
        SetFolder f(previous);
        const IndexSetResult r = PlaceIndexFiles(f.dir);
        EXPECT_TRUE(r.ok) << r.failure.toStdString();
        EXPECT_EQ(FolderBytes(f.dir), f.newSet);
    }
}

TEST(NdrinIndexSet, ARunEndedAtAnyStepIsUndoneOrFinishedByTheNext) {
    for (const QStringList& previous : kPreviousSets) {
        const size_t count = [&] {
            SetFolder probe(previous);
            probe.buildSteps();
            return probe.steps.size();
        }();
        for (size_t taken = 0; taken <= count; ++taken) {
            SCOPED_TRACE(previous.join(',').toStdString() + " after step " + std::to_string(taken));
            SetFolder f(previous);
            f.buildSteps();
            for (size_t i = 0; i < taken; ++i) f.steps[i]();
            const IndexSetResult r = RecoverIndexFiles(f.dir);
            EXPECT_TRUE(r.ok) << r.failure.toStdString();
            EXPECT_TRUE(r.notBack.isEmpty());
            EXPECT_EQ(FolderBytes(f.dir), taken >= f.commitAt ? f.newSet : f.previousSet);
            // A second look finds nothing more to do.
            EXPECT_TRUE(RecoverIndexFiles(f.dir).ok);
            EXPECT_EQ(FolderBytes(f.dir), taken >= f.commitAt ? f.newSet : f.previousSet);
        }
    }
}

TEST(NdrinIndexSet, AFileThatCannotGoBackIsNamedAndPutBackNextTime) {
    SetFolder f(allSix());
    f.buildSteps();
    // Ended with every previous file aside and two new ones in place.
    const size_t taken = 2 + 6 + 2;
    for (size_t i = 0; i < taken; ++i) f.steps[i]();
    // A folder now stands where LEGAL.TXT must go back.
    ASSERT_TRUE(QFile::remove(f.path(QStringLiteral("LEGAL.TXT"))));
    ASSERT_TRUE(QDir(f.dir).mkpath(QStringLiteral("LEGAL.TXT/inner")));

    const IndexSetResult r = RecoverIndexFiles(f.dir);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notBack.size(), 1);
    EXPECT_TRUE(r.notBack[0].startsWith("LEGAL.TXT could not be put back from LEGAL.TXT.orvold (")) << r.notBack[0].toStdString();
    // The rest is back; the previous LEGAL.TXT waits aside, and the note stays.
    const Holdings now = FolderBytes(f.dir);
    EXPECT_EQ(now.at(QStringLiteral("INDXDATA.TXT")), f.previousSet.at(QStringLiteral("INDXDATA.TXT")));
    EXPECT_EQ(now.at(QStringLiteral("LEGAL.TXT.orvold")), f.previousSet.at(QStringLiteral("LEGAL.TXT")));
    EXPECT_TRUE(now.count(kSetNote));

    ASSERT_TRUE(QDir(f.path(QStringLiteral("LEGAL.TXT"))).removeRecursively());
    EXPECT_TRUE(RecoverIndexFiles(f.dir).ok);
    EXPECT_EQ(FolderBytes(f.dir), f.previousSet);
}

}  // namespace
}  // namespace orv::test
