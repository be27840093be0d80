// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folder_lock.h"

#include "storage/data_folder.h"

#include <QDir>

QString folderLockPath() {
    return dataFilePath(QStringLiteral("qelvo.lock"));
}

FolderLock lockFolder(const QString &path) {
    FolderLock lock;
    lock.file = std::make_unique<QLockFile>(path);
    // Only a lock whose clock has gone counts as stale, however long the
    // living one has run.
    lock.file->setStaleLockTime(0);
    if (lock.file->tryLock(0)) {
        lock.state = FolderLock::State::Held;
        return lock;
    }
    switch (lock.file->error()) {
    case QLockFile::LockFailedError:
        lock.state = FolderLock::State::Taken;
        break;
    case QLockFile::PermissionError:
        lock.why = QStringLiteral("the folder takes no new file");
        break;
    default:
        lock.why = QStringLiteral("it cannot be made");
        break;
    }
    lock.file.reset();
    return lock;
}
