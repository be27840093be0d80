// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that keeps a second clock out of a folder, and what a power cut, a
// crash or a hostile folder leaves in its place.
#include "ordinary_user.h"

#include "storage/folder_lock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Another clock that runs until the returned pipe is closed: this version's
// lock, or an earlier version's (Qt's lock file).
struct OtherClock {
    // Stays -1 until the fork succeeds. The destructor must not pass -1 to waitpid, which would
    // then wait for any child at all.
    pid_t pid = -1;
    // Write end of the pipe the child blocks on, owned by this struct once startOtherClock has
    // stored it.
    int release = -1;
    // The order matters: closing the pipe ends the child's read and lets it exit, and only then
    // can the wait return. Waiting first would hang forever.
    ~OtherClock() {
        if (release >= 0)
            ::close(release);
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
};

// Returns with the lock already held by the child. A failed check in here leaves only this
// function, so the caller has to ask QTest::currentTestFailed() before going on.
void startOtherClock(OtherClock &clock, const QString &path, bool earlierVersion) {
    int ready[2];
    int hold[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(hold) == 0);
    clock.pid = ::fork();
    QVERIFY(clock.pid >= 0);
    // The child has to close its own copy of the write end, or its read below would never see the
    // end of the pipe.
    if (clock.pid == 0) {
        ::close(hold[1]);
        bool held = false;
        // Both locks live until _exit, which runs no destructors, so whichever was taken leaves
        // its lock file behind when the child ends.
        QLockFile qtLock(path);
        FolderLock lock;
        if (earlierVersion) {
            // Zero switches off staleness by age, and tryLock(0) tries without waiting for a
            // holder to let go.
            qtLock.setStaleLockTime(0);
            held = qtLock.tryLock(0);
        } else {
            lock = lockFolder(path);
            held = lock.state == FolderLock::State::Held;
        }
        // The child only reports one letter and leaves the judging to the parent, as a failed
        // check here would carry on in a forked copy of the test program.
        const char c = held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t w = ::write(ready[1], &c, 1);
        char x = 0;
        // Nothing is ever written to this pipe. The read blocks while the parent holds the other
        // end and returns 0 once that is closed.
        [[maybe_unused]] const ssize_t r = ::read(hold[0], &x, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    // Handed over before the checks below, so that an early return from them still lets the child
    // go.
    clock.release = hold[1];
    char c = 0;
    // Waits until the child has tried its lock. With the parent's write end closed, a child that
    // dies early gives 0 bytes and a failure here, not a hang.
    QCOMPARE(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    QCOMPARE(c, 'y');
}

// lockFolder's state in a child that gets `seconds` to answer: a lock that
// makes start-up wait shows as a timeout instead of a test that never ends.
int stateWithin(const QString &path, int seconds) {
    // The state travels back as the exit status. The child leaves by _exit before its temporary
    // lock is destroyed, so no destructor tidies up after it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(static_cast<unsigned>(seconds));
        ::_exit(static_cast<int>(lockFolder(path).state));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // SIGALRM kills a child that is too slow, so it has not exited normally and -1 comes back. An
    // exit status lies between 0 and 255 and can't be mistaken for that.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Replaces whatever the file held. The bytes are on disk for other readers once f is closed on
// return.
void put(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The marker tells a file that can't be opened from an empty one, which gives an empty array.
QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

// Each test makes its own temporary folder, so no lock is carried from one test or data row to the
// next.
class TestFolderLock : public QObject {
    Q_OBJECT
private slots:
    void secondClockFindsTheLock();
    void runningClockKeepsTheFolder_data();
    void runningClockKeepsTheFolder();
    void lockOfACrashedClockIsTakenOver();
    void lockNamingNoClockIsTakenOver_data();
    void lockNamingNoClockIsTakenOver();
    void clockOnAnotherComputerStillBlocksAndIsNamed();
    void lockThatIsNoFileNeverHoldsStartUp_data();
    void lockThatIsNoFileNeverHoldsStartUp();
    void unreadableLockRunsUnguarded();
    void folderThatTakesNoFileRunsUnguarded();
};

// Both locks are asked for in one process, so the second must be refused although the process
// number in the file is its own.
void TestFolderLock::secondClockFindsTheLock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    FolderLock first = lockFolder(path);
    QCOMPARE(first.state, FolderLock::State::Held);
    QVERIFY(QFile::exists(path));
    // A lock taken in an empty folder has nothing to report. The takeover tests below get Held
    // too, but with a reason in why.
    QCOMPARE(first.why, QString());

    const FolderLock second = lockFolder(path);
    QCOMPARE(second.state, FolderLock::State::Taken);
    QCOMPARE(second.otherComputer, QString());
    QCOMPARE(folderTakenMessage(second), u"このフォルダでは、もう時計が動いています。"_s);
    // The first one's lock stays.
    QVERIFY(QFile::exists(path));

    // Once the first clock has closed, the folder is free again.
    first.file.reset();
    // Letting go of file is what removes the lock file; the FolderLock itself is still in scope.
    QVERIFY(!QFile::exists(path));
    // This lock is a temporary and ends with the statement, so the folder is expected to be empty
    // again right after.
    QCOMPARE(lockFolder(path).state, FolderLock::State::Held);
    // No file of its own is left beside the lock.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestFolderLock::runningClockKeepsTheFolder_data() {
    QTest::addColumn<bool>("earlierVersion");
    QTest::newRow("a clock of this version") << false;
    QTest::newRow("a clock of an earlier version, with Qt's lock file") << true;
}

void TestFolderLock::runningClockKeepsTheFolder() {
    QFETCH(bool, earlierVersion);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    {
        // The inner block ends the other clock: its destructor waits for the child, so the process
        // is gone before the takeover is tried.
        OtherClock other;
        startOtherClock(other, path, earlierVersion);
        if (QTest::currentTestFailed())
            return;
        // A refused attempt must not touch the holder's file, so its bytes are compared before and
        // after.
        const QByteArray before = read(path);
        QCOMPARE(lockFolder(path).state, FolderLock::State::Taken);
        QCOMPARE(read(path), before);
    }
    // It has gone, without taking its lock along: the next clock takes it over.
    QCOMPARE(lockFolder(path).state, FolderLock::State::Held);
}

void TestFolderLock::lockOfACrashedClockIsTakenOver() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    // A clock takes the lock and ends without letting it go.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Ends as a crash would: release() gives up ownership without deleting, and _exit skips
        // destructors, so the lock file stays.
        FolderLock lock = lockFolder(path);
        const bool held = lock.state == FolderLock::State::Held;
        (void)lock.file.release();
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    // The child has to be reaped first, as an ended process that nobody has waited for still
    // exists for the system.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The newline belongs to the comparison: without it, process 42 would also match a file that
    // begins with 421.
    QVERIFY(read(path).startsWith(QByteArray::number(child) + '\n'));

    const FolderLock next = lockFolder(path);
    QCOMPARE(next.state, FolderLock::State::Held);
    // Held alone doesn't show why the old lock gave way; the text tells a dead process from a file
    // that names no clock.
    QVERIFY2(next.why.contains(u"no longer runs"_s), qPrintable(next.why));
    QVERIFY(read(path).startsWith(QByteArray::number(::getpid()) + '\n'));
}

void TestFolderLock::lockNamingNoClockIsTakenOver_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("empty, as a power cut leaves it") << QByteArray();
    // The length is given because the third byte is a NUL: 3 bytes, 7 letters and 3 newlines make
    // 13. Without it the array would end after two bytes.
    QTest::newRow("garbage") << QByteArray("\xFF\xFE\x00garbage\n\n\n", 13);
    QTest::newRow("a process and nothing after it") << QByteArray("4242\n");
    // Has three lines like a real lock, but the first is not a number.
    QTest::newRow("no process") << QByteArray("qelvo\nqelvo\nhere\n");
}

void TestFolderLock::lockNamingNoClockIsTakenOver() {
    QFETCH(QByteArray, left);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    put(path, left);
    const FolderLock lock = lockFolder(path);
    QCOMPARE(lock.state, FolderLock::State::Held);
    QVERIFY2(lock.why.contains(u"names no clock"_s), qPrintable(lock.why));
    QVERIFY(read(path).startsWith(QByteArray::number(::getpid()) + '\n'));
}

void TestFolderLock::clockOnAnotherComputerStillBlocksAndIsNamed() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    // Its process number may be anything here, even a process that has ended.
    const QByteArray other = "999999\nqelvo\nroom-2-pc\nsome-machine\nsome-boot\n";
    // The test needs a foreign name: on a computer called that, the lock would count as a local
    // one.
    QVERIFY(QSysInfo::machineHostName() != u"room-2-pc"_s);
    put(path, other);
    const FolderLock lock = lockFolder(path);
    QCOMPARE(lock.state, FolderLock::State::Taken);
    QCOMPARE(lock.otherComputer, u"room-2-pc"_s);
    QCOMPARE(
        folderTakenMessage(lock),
        u"このフォルダでは、もう時計が動いています。\nコンピューター「room-2-pc」で動いています。"_s);
    // A lock from elsewhere is left byte for byte as it was.
    QCOMPARE(read(path), other);
}

void TestFolderLock::lockThatIsNoFileNeverHoldsStartUp_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("report");
    QTest::newRow("a named pipe") << u"fifo"_s << u"is a named pipe"_s;
    QTest::newRow("a link to /dev/zero") << u"zero"_s << u"is a symbolic link"_s;
    QTest::newRow("a link to a lock elsewhere") << u"link"_s << u"is a symbolic link"_s;
    QTest::newRow("a folder") << u"folder"_s << u"is a folder"_s;
}

void TestFolderLock::lockThatIsNoFileNeverHoldsStartUp() {
    QFETCH(QString, kind);
    QFETCH(QString, report);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(name.constData(), 0666), 0);
    else if (kind == u"zero")
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    else if (kind == u"link") {
        // The target is an empty file, which would be taken over if it lay at path itself.
        // Unguarded therefore shows that the link is not followed.
        put(dir.filePath("elsewhere"), "");
        QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
    } else
        QVERIFY(QDir().mkdir(path));
    // Asked in a child first, since opening a pipe without a writer can block and /dev/zero never
    // ends. If that fails, the direct call below is not reached.
    QCOMPARE(stateWithin(path, 5), int(FolderLock::State::Unguarded));
    const FolderLock lock = lockFolder(path);
    QCOMPARE(lock.state, FolderLock::State::Unguarded);
    QVERIFY2(lock.why.contains(report), qPrintable(lock.why));
    // Left as it was.
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and find a regular file in the "link"
    // row.
    QCOMPARE(::lstat(name.constData(), &st), 0);
    QVERIFY(!S_ISREG(st.st_mode));
}

void TestFolderLock::unreadableLockRunsUnguarded() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    put(path, "4242\nqelvo\nhere\n");
    // The owner may write the lock but not read it.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    // QTemporaryDir keeps its folder to the owner. Opening it to everyone leaves the lock's own
    // permissions as the only obstacle.
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup));
    FolderLock lock;
    {
        // Permission bits don't stop root, so the lock is asked for while user is alive, and the
        // test is skipped where user.ok is false.
        const OrdinaryUser user(dir.path());
        if (!user.ok)
            QSKIP(qPrintable(user.reason));
        lock = lockFolder(path);
    }
    QCOMPARE(lock.state, FolderLock::State::Unguarded);
    QVERIFY2(lock.why.contains(u"cannot be read"_s), qPrintable(lock.why));
    QVERIFY(QFile::exists(path));
}

void TestFolderLock::folderThatTakesNoFileRunsUnguarded() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without write permission on the folder, no file can be created in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    FolderLock lock;
    {
        const OrdinaryUser user(dir.path());
        if (!user.ok)
            QSKIP(qPrintable(user.reason));
        lock = lockFolder(dir.filePath("qelvo.lock"));
    }
    // Given back before the checks, as a failing one returns from the test at once.
    QVERIFY(
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(lock.state, FolderLock::State::Unguarded);
    QVERIFY(!lock.why.isEmpty());
    // Unguarded means that no lock file is owned, so there is nothing to remove later.
    QVERIFY(!lock.file);
}

QTEST_GUILESS_MAIN(TestFolderLock)
#include "tst_folder_lock.moc"
