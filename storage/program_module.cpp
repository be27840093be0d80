// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/program_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

// Tries each candidate path in turn until one both loads and yields the entry, gathering a reason
// for every path that fails.
QStringList programModulePaths(const QString &fileName) {
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QLatin1Char('/') + fileName,
            dir + QStringLiteral("/" QELVO_MODULE_FROM_PROGRAM "/") + fileName};
}

ProgramModuleEntry loadProgramModule(const QString &fileName, const char *entryName) {
    ProgramModuleEntry found;
    QStringList why;
    for (const QString &path : programModulePaths(fileName)) {
        if (!QFileInfo::exists(path)) {
            why.append(path + QStringLiteral(": not there"));
            continue;
        }
        // Left loaded when `library` goes: QLibrary unloads only when asked.
        QLibrary library(path);
        if (!library.load()) {
            why.append(library.errorString());
            continue;
        }
        found.entry = library.resolve(entryName);
        // Reasons gathered from an earlier path are dropped here, so `why` stays empty whenever an
        // entry is returned.
        if (found.entry)
            return found;
        why.append(path + QStringLiteral(": not one of the clock's modules"));
        library.unload();
    }
    // Reached only with `entry` null; two absent files give "<first path>: not there; <second
    // path>: not there".
    found.why = why.join(QStringLiteral("; "));
    return found;
}
