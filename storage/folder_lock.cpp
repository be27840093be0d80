// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folder_lock.h"

#include "storage/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock file holds a few short lines; anything longer is no lock of ours.
constexpr qint64 kMaxLockBytes = 4096;

// The lines a lock file holds, as Qt's lock files (and so every clock before
// this one) write them: the process, the program's name, the computer, then
// the machine's and the boot's ids.
QByteArray lockContents() {
    const QString program = QCoreApplication::instance()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                : QStringLiteral("qelvo");
    return QByteArray::number(::getpid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

struct LockInfo {
    qint64 pid = 0;
    QString computer;
};

std::optional<LockInfo> parseLock(const QByteArray &bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 4) // three lines, each ended
        return std::nullopt;
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return LockInfo{pid, QString::fromUtf8(lines[2])};
}

// What lies at the path, in the words of a report.
QString kindWords(mode_t mode) {
    if (S_ISLNK(mode))
        return QStringLiteral("is a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device");
    return QStringLiteral("is not a plain file");
}

enum class Found { Gone, Stale, Live, Elsewhere, Unusable };
struct Look {
    Found found = Found::Unusable;
    QString why;
    QString computer;
};

// Looks at the lock that is there, never waiting on it.
Look lookAtLock(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0)
        return errno == ENOENT ? Look{Found::Gone, {}, {}}
                               : Look{Found::Unusable, qt_error_string(errno), {}};
    if (!S_ISREG(seen.st_mode))
        return {Found::Unusable,
                kindWords(seen.st_mode) + QStringLiteral(", not a lock file; it is "
                                                         "left as it is"),
                {}};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT
                   ? Look{Found::Gone, {}, {}}
                   : Look{Found::Unusable,
                          QStringLiteral("cannot be read (%1)").arg(qt_error_string(errno)),
                          {}};
    struct stat st {};
    QByteArray bytes(kMaxLockBytes, '\0');
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        n = ::read(fd, bytes.data(), static_cast<size_t>(bytes.size()));
    if (n < 0) {
        const QString why = qt_error_string(errno);
        ::close(fd);
        return {Found::Unusable, QStringLiteral("cannot be read (%1)").arg(why), {}};
    }
    bytes.truncate(n);
    const std::optional<LockInfo> info = parseLock(bytes);
    Look look;
    if (!info) {
        // What a power cut can leave: no clock's name in it.
        look = {Found::Stale, QStringLiteral("names no clock (empty or damaged); taken over"), {}};
    } else if (!info->computer.isEmpty() && info->computer != QSysInfo::machineHostName()) {
        look = {Found::Elsewhere, {}, info->computer};
    } else {
        // A running clock keeps its lock file locked. On a file system
        // without locks, its process still being there is what tells.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        const bool live =
            locked && (errno == EWOULDBLOCK || ::kill(static_cast<pid_t>(info->pid), 0) == 0 ||
                       errno == EPERM);
        look = live ? Look{Found::Live, {}, {}}
                    : Look{Found::Stale,
                           QStringLiteral(
                               "was left by a clock (process %1) that no longer runs; taken over")
                               .arg(info->pid),
                           {}};
    }
    // Only the very file looked at is taken away, not one another clock has
    // put there since.
    if (look.found == Found::Stale) {
        struct stat now {};
        if (::lstat(name.constData(), &now) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev)
            ::unlink(name.constData());
    }
    ::close(fd);
    return look;
}

} // namespace

HeldLock::HeldLock(QString path, int fd)
    : path_(std::move(path))
    , fd_(fd) {}

HeldLock::~HeldLock() {
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

QString folderLockPath() {
    return dataFilePath(QStringLiteral("qelvo.lock"));
}

FolderLock lockFolder(const QString &path) {
    FolderLock lock;
    const QByteArray name = QFile::encodeName(path);
    // Written whole and locked under a name of its own first, then given the
    // lock's name in one step: no other clock ever sees it half made.
    const QByteArray draft = name + ".new-" + QByteArray::number(::getpid());
    for (int attempt = 0; attempt < 3; ++attempt) {
        ::unlink(draft.constData());
        const int fd =
            ::open(draft.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            lock.why = errno == EACCES || errno == EPERM || errno == EROFS
                           ? QStringLiteral("the folder takes no new file")
                           : QStringLiteral("it cannot be made (%1)").arg(qt_error_string(errno));
            // A clock that is there still keeps this one out.
            const Look look = lookAtLock(path);
            if (look.found == Found::Live || look.found == Found::Elsewhere) {
                lock.state = FolderLock::State::Taken;
                lock.otherComputer = look.computer;
            }
            return lock;
        }
        const QByteArray contents = lockContents();
        const bool made = ::write(fd, contents.constData(), static_cast<size_t>(contents.size())) ==
                              contents.size() &&
                          ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool named = made && ::link(draft.constData(), name.constData()) == 0;
        const int linkError = errno;
        ::unlink(draft.constData());
        if (named) {
            lock.state = FolderLock::State::Held;
            lock.file = std::make_unique<HeldLock>(path, fd);
            return lock;
        }
        ::close(fd);
        if (!made || linkError != EEXIST) {
            lock.why = QStringLiteral("it cannot be made (%1)").arg(qt_error_string(linkError));
            return lock;
        }
        const Look look = lookAtLock(path);
        switch (look.found) {
        case Found::Gone:
            continue;
        case Found::Stale:
            lock.why = look.why;
            continue;
        case Found::Live:
            lock.state = FolderLock::State::Taken;
            return lock;
        case Found::Elsewhere:
            lock.state = FolderLock::State::Taken;
            lock.otherComputer = look.computer;
            return lock;
        case Found::Unusable:
            lock.why = look.why;
            return lock;
        }
    }
    lock.why = QStringLiteral("it keeps changing; another clock may be starting");
    return lock;
}

QString folderTakenMessage(const FolderLock &lock) {
    QString text = QStringLiteral(u"このフォルダでは、もう時計が動いています。");
    if (!lock.otherComputer.isEmpty())
        text += QStringLiteral(u"\nコンピューター「%1」で動いています。").arg(lock.otherComputer);
    return text;
}
