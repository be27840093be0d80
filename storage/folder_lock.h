// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

// "qelvo.lock" beside the settings file, in the current directory at the
// moment of the call.
QString folderLockPath();

// The lock file of a clock that runs: it names the clock's process, program
// and computer, and stays locked (flock) for as long as the clock runs, so
// that a lock whose clock has gone is known as such at once. Removed when it
// is let go.
class HeldLock {
public:
    HeldLock(QString path, int fd);
    ~HeldLock();
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    QString path_;
    int fd_ = -1;
};

// Keeps a second clock out of the folder, whose close would otherwise write
// over this one's settings.
struct FolderLock {
    enum class State {
        Held,     // this clock holds the lock for as long as `file` lives
        Taken,    // another clock runs in the folder
        Unguarded // no lock can be made here: run without one
    };
    State state = State::Unguarded;
    std::unique_ptr<HeldLock> file;
    // For standard error: for Unguarded what went wrong; for Held, when a lock
    // left behind was taken over, what it was.
    QString why;
    // For Taken: the computer the other clock runs on, when it is not this one.
    QString otherComputer;
};

// Takes the lock at `path` without waiting, and without ever opening a named
// pipe or a device found there. A lock left by a clock that no longer runs on
// this computer (it crashed, the power went), and one that names no clock at
// all (empty, damaged), is taken over. One that is no plain file, or that
// cannot be read, is left as it is and the clock runs unguarded. A lock of a
// clock on another computer is taken as held: it cannot be told from here
// whether that clock still runs.
FolderLock lockFolder(const QString &path);

// What the second clock says before it goes: 「このフォルダでは、もう時計が動いています。」,
// and on which computer when that is another one.
QString folderTakenMessage(const FolderLock &lock);
