// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

#include <optional>

// What stands at a path, as far as opening it as the program's own file goes.
enum class PathKind { Missing, PlainFile, Folder, NamedPipe, Device, Other };

// Looks at the path without opening it: opening a named pipe waits for its other
// end, and a device may never end. `why` receives the system's words when the
// path cannot be looked at (the result is then Other).
PathKind pathKind(const QString &path, QString *why = nullptr);

// For a report: "is a folder, not a file" and the like; empty for a plain file
// or a missing path.
QString notAPlainFile(PathKind kind);

// What kept a file from being opened or written, in the words a teacher can act on.
enum class FileTrouble {
    None,
    NoFolder,    // the folder is gone (a stick pulled out, a share not mounted)
    ReadOnly,    // no right to write there, or a read-only medium
    Full,        // no room left on the disk
    TooLarge,    // the file has reached the largest size allowed to it
    NotAFile,    // a folder, a named pipe or a device in the file's place
    ForeignLink, // a symbolic link that is not the user's own, or leads to another's file
    Busy,        // another program holds the file
    Other,
};

// The trouble an error number stands for.
FileTrouble troubleOf(int error);

// One Japanese sentence telling the trouble, e.g. 「ディスクの空きがありません。」.
QString troubleText(FileTrouble trouble);

// A symbolic link at `path` is followed only when it and what it leads to
// belong to the user running the clock: in a folder others can write, a link
// planted there would otherwise make the clock write into any file of the
// teacher's. Nothing when the path is no link or the link may be followed;
// otherwise what is wrong, for a report.
std::optional<QString> refusedLink(const QString &path);

// Opens `file` on `path` in `mode` only if it is a plain file (or, with
// `create`, missing, and then made), without ever waiting, and checks again
// once it is open, in case something else took its place in between. A
// symbolic link is followed only as refusedLink allows. On success `size`
// receives the file's size as it was opened. Returns what went wrong, or
// nothing; `trouble`, when given, receives its kind.
std::optional<QString> openPlainFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                     bool create, qint64 &size, FileTrouble *trouble = nullptr);

// A write past the file-size limit (ulimit -f) kills a process that does not
// ignore SIGXFSZ, tearing the row it was writing; ignored, the write fails and
// is reported, and the row is kept. Called once at start.
void ignoreFileSizeSignal();
