// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/plain_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Hands out a file only when it is a plain one, and sorts what went wrong into a FileTrouble and a
// line of words. On Unix openPlainFile first opens without following a link, asks refusedLink when
// that fails with ELOOP, and then judges the opened descriptor by fstat, so that the answer holds
// for the very file to be read or written. Elsewhere pathKind looks at the path before the open.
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

// Takes an errno value, 0 for no error. With O_CREAT a missing file would be made, so ENOENT then
// points to a folder missing on the way.
FileTrouble troubleOf(int error) {
    switch (error) {
    case 0:
        return FileTrouble::None;
    case ENOENT:
    case ENOTDIR:
        return FileTrouble::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileTrouble::ReadOnly;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileTrouble::Full;
    case EFBIG:
        return FileTrouble::TooLarge;
    // EISDIR comes from opening a folder for writing, ENXIO from opening a named pipe for writing,
    // without waiting, while nobody reads it.
    case EISDIR:
    case ENXIO:
        return FileTrouble::NotAFile;
    case ELOOP:
        return FileTrouble::ForeignLink;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
        return FileTrouble::Busy;
    default:
        return FileTrouble::Other;
    }
}

QString troubleText(FileTrouble trouble) {
    // No default here, so that a compiler that checks enum switches can point out a kind added
    // later without its sentence.
    switch (trouble) {
    case FileTrouble::NoFolder:
        return QStringLiteral(u"フォルダがありません。");
    case FileTrouble::ReadOnly:
        return QStringLiteral(u"書き込みが禁止されています。");
    case FileTrouble::Full:
        return QStringLiteral(u"ディスクの空きがありません。");
    case FileTrouble::TooLarge:
        return QStringLiteral(u"ファイルが大きくなれる上限に達しています。");
    case FileTrouble::NotAFile:
        return QStringLiteral(u"その名前のものがファイルではありません（フォルダなど）。");
    case FileTrouble::ForeignLink:
        return QStringLiteral(u"その名前がほかの人のファイルへのリンクなので、使いません。");
    case FileTrouble::Busy:
        return QStringLiteral(u"ほかのプログラムがファイルを使っています。");
    case FileTrouble::Other:
        return QStringLiteral(u"ファイルを読み書きできませんでした。");
    case FileTrouble::None:
        break;
    }
    return {};
}

// Walks the chain of links by hand, one lstat and readlink a hop. Empty both for a path that is no
// link and for a link that may be followed; otherwise the reason for refusing it.
std::optional<QString> refusedLink(const QString &path) {
#ifdef Q_OS_UNIX
    // Each link on the way is looked at: one of another user's in the middle
    // could be turned to any file.
    QString at = path;
    bool link = false;
    // The cap ends a circle of links: after 40 hops `at` is still a link, and is refused below as
    // leading too far.
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray name = QFile::encodeName(at);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        link = true;
        if (st.st_uid != ::geteuid())
            return QStringLiteral("is a symbolic link of another user's; it is not followed");
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), target.size());
        // readlink cuts a long target without an error, so a full buffer counts as cut: 4095 bytes
        // pass, 4096 do not.
        if (n < 0 || n >= target.size())
            return QStringLiteral("is a symbolic link that cannot be read");
        target.truncate(n);
        // A relative target counts from the link's own folder: /a/b/x pointing to ../c gives
        // /a/b/../c. An absolute one replaces the path.
        at = QFileInfo(at).dir().absoluteFilePath(QFile::decodeName(target));
    }
    if (!link)
        return std::nullopt;
    struct stat st {};
    if (::lstat(QFile::encodeName(at).constData(), &st) != 0)
        // Nothing there yet: the file made through the link is the user's own.
        return errno == ENOENT ? std::nullopt
                               : std::optional<QString>(
                                     QStringLiteral("is a symbolic link that cannot be followed"));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("is a symbolic link that leads too far");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("is a symbolic link to a file of another user's; it is not followed");
    return std::nullopt;
#else
    Q_UNUSED(path)
    return std::nullopt;
#endif
}

PathKind pathKind(const QString &path, QString *why) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows links, so a link is reported as the kind of its target, and one whose target is
    // gone as Missing.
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

// Empty on success, with `size` set and `file` open; otherwise the reason, with `size` left as it
// was. `trouble` is written on failure only, so a caller must not read it after a success unless
// it was set beforehand.
std::optional<QString> openPlainFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                     bool create, qint64 &size, FileTrouble *trouble) {
    const auto fail = [trouble](FileTrouble kind, const QString &why) {
        if (trouble)
            *trouble = kind;
        return std::optional<QString>(why);
    };
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps the open from waiting for the other end of a named pipe. O_NOFOLLOW makes a
    // link at the end of the path fail with ELOOP, which leads to the check below.
    int flags = O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    flags |= (mode & QIODevice::WriteOnly) ? ((mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY)
                                           : O_RDONLY;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (create)
        flags |= O_CREAT;
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), flags, 0666);
    bool throughLink = false;
    if (fd < 0 && errno == ELOOP) {
        if (const std::optional<QString> refused = refusedLink(path))
            return fail(FileTrouble::ForeignLink, *refused);
        throughLink = true;
        // The same open with links followed, reached only when refusedLink has no objection. With
        // O_CREAT it can make the file a link points to.
        fd = ::open(name.constData(), flags & ~O_NOFOLLOW, 0666);
    }
    if (fd < 0) {
        const int error = errno;
        return fail(troubleOf(error), qt_error_string(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(fd);
        return fail(troubleOf(error), qt_error_string(error));
    }
    // A folder opened for reading gets this far, since the system opens it without an error.
    if (const PathKind kind = kindOf(st.st_mode); kind != PathKind::PlainFile) {
        ::close(fd);
        return fail(FileTrouble::NotAFile, notAPlainFile(kind));
    }
    // The link may have been turned elsewhere since it was looked at; what was
    // opened must still be the user's own.
    if (throughLink && st.st_uid != ::geteuid()) {
        ::close(fd);
        return fail(FileTrouble::ForeignLink,
                    QStringLiteral("is a symbolic link to a file of another user's; it is not "
                                   "followed"));
    }
    // On success `file` owns the descriptor and closes it; on failure it is still ours to close.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        const QString why = file.errorString();
        ::close(fd);
        return fail(FileTrouble::Other, why);
    }
    size = st.st_size;
    return std::nullopt;
#else
    const PathKind kind = pathKind(path);
    if (kind != PathKind::PlainFile && !(create && kind == PathKind::Missing))
        return fail(FileTrouble::NotAFile, notAPlainFile(kind));
    file.setFileName(path);
    if (!file.open(mode))
        return fail(FileTrouble::Other, file.errorString());
    size = file.size();
    return std::nullopt;
#endif
}

// Past the process's file size limit, a write raises SIGXFSZ, which by default ends the program.
// Ignored, the write fails with EFBIG instead, which troubleOf turns into TooLarge. The setting
// holds for the whole process.
void ignoreFileSizeSignal() {
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
