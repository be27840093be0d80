// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process's threads as the system lists them, with the names Qt gives them.
#include <QDir>
#include <QFile>
#include <QString>

inline int threadsNamed(const QString &name) {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name)
            ++count;
    }
    return count;
}
