// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that keeps a second clock out of a folder.
#include "ordinary_user.h"

#include "storage/folder_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

class TestFolderLock : public QObject {
    Q_OBJECT
private slots:
    void secondClockFindsTheLock();
    void lockOfACrashedClockIsTakenOver();
    void folderThatTakesNoFileRunsUnguarded();
};

void TestFolderLock::secondClockFindsTheLock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("qelvo.lock");
    FolderLock first = lockFolder(path);
    QCOMPARE(first.state, FolderLock::State::Held);
    QVERIFY(QFile::exists(path));

    const FolderLock second = lockFolder(path);
    QCOMPARE(second.state, FolderLock::State::Taken);
    // The first one's lock stays.
    QVERIFY(QFile::exists(path));

    // Once the first clock has closed, the folder is free again.
    first.file.reset();
    QVERIFY(!QFile::exists(path));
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
        QLockFile lock(path);
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(path));

    const FolderLock next = lockFolder(path);
    QCOMPARE(next.state, FolderLock::State::Held);
    qint64 pid = 0;
    QVERIFY(next.file->getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, qint64(::getpid()));
}

void TestFolderLock::folderThatTakesNoFileRunsUnguarded() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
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
    QVERIFY(
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(lock.state, FolderLock::State::Unguarded);
    QVERIFY(!lock.why.isEmpty());
    QVERIFY(!lock.file);
}

QTEST_GUILESS_MAIN(TestFolderLock)
#include "tst_folder_lock.moc"
