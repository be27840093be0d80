// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// "qelvo.lock" beside the settings file, in the current directory at the
// moment of the call.
QString folderLockPath();

// Keeps a second clock out of the folder, whose close would otherwise write
// over this one's settings.
struct FolderLock {
    enum class State {
        Held,     // this clock holds the lock for as long as `file` lives
        Taken,    // another clock runs in the folder
        Unguarded // no lock can be made here (a read-only folder): run without one
    };
    State state = State::Unguarded;
    std::unique_ptr<QLockFile> file;
    QString why; // for Unguarded: what went wrong, for standard error
};

// Takes the lock at `path` without waiting. A lock left by a clock that no
// longer runs (it crashed) is taken over.
FolderLock lockFolder(const QString &path);
