// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/data_folder.h"

#include <QDir>

namespace {

// Set once by the program's entry, from its command line; tests leave it unset
// and work in a folder of their own made current.
QString &chosenFolder() {
    static QString folder;
    return folder;
}

} // namespace

void setDataFolder(const QString &folder) {
    chosenFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString dataFilePath(const QString &fileName) {
    const QString &folder = chosenFolder();
    return (folder.isEmpty() ? QDir::current() : QDir(folder)).filePath(fileName);
}
