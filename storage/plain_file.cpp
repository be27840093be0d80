// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/plain_file.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
PathKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return PathKind::PlainFile;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISFIFO(mode))
        return PathKind::NamedPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return PathKind::Device;
    return PathKind::Other;
}
#endif

} // namespace

PathKind pathKind(const QString &path, QString *why) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return PathKind::Missing;
        if (why)
            *why = qt_error_string(errno);
        return PathKind::Other;
    }
    return kindOf(st.st_mode);
#else
    // Elsewhere pipes and devices do not take the place of a file in a folder.
    const QFileInfo info(path);
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return PathKind::Folder;
    return info.isFile() ? PathKind::PlainFile : PathKind::Other;
#endif
}

QString notAPlainFile(PathKind kind) {
    switch (kind) {
    case PathKind::Folder:
        return QStringLiteral("is a folder, not a file");
    case PathKind::NamedPipe:
        return QStringLiteral("is a named pipe, not a file");
    case PathKind::Device:
        return QStringLiteral("is a device, not a file");
    case PathKind::Other:
        return QStringLiteral("is not a plain file");
    case PathKind::Missing:
    case PathKind::PlainFile:
        break;
    }
    return {};
}

std::optional<QString> openPlainFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                     bool create, qint64 &size) {
#ifdef Q_OS_UNIX
    int flags = O_NONBLOCK | O_CLOEXEC;
    flags |= (mode & QIODevice::WriteOnly) ? ((mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY)
                                           : O_RDONLY;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (create)
        flags |= O_CREAT;
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const QString why = qt_error_string(errno);
        ::close(fd);
        return why;
    }
    if (const PathKind kind = kindOf(st.st_mode); kind != PathKind::PlainFile) {
        ::close(fd);
        return notAPlainFile(kind);
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        const QString why = file.errorString();
        ::close(fd);
        return why;
    }
    size = st.st_size;
    return std::nullopt;
#else
    const PathKind kind = pathKind(path);
    if (kind != PathKind::PlainFile && !(create && kind == PathKind::Missing))
        return notAPlainFile(kind);
    file.setFileName(path);
    if (!file.open(mode))
        return file.errorString();
    size = file.size();
    return std::nullopt;
#endif
}
