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

// Opens `file` on `path` in `mode` only if it is a plain file (or, with
// `create`, missing, and then made), without ever waiting, and checks again
// once it is open, in case something else took its place in between. On
// success `size` receives the file's size as it was opened. Returns what went
// wrong, or nothing.
std::optional<QString> openPlainFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                     bool create, qint64 &size);
