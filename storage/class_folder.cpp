// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/class_folder.h"

#include "storage/data_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Keeps one class folder path for the whole process and works out from it which copies of a
// records file are to be read. With none set, recordsFilePaths gives the single path from
// dataFilePath; with one set, it gathers the file from the subfolders and adds this computer's
// own. setClassFolder therefore has to run before recordsFilePaths.
QString &chosenClassFolder() {
    static QString folder;
    return folder;
}

bool keptInName(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
           c == u'.';
}

} // namespace

QString computerFolderName(const QString &hostName) {
    QString name;
    const QString lower = hostName.toLower();
    for (const QChar c : lower)
        name += keptInName(c) ? c : u'_';
    // One pass is enough, as the new '_' is no dot: ".." becomes "_.".
    while (name.startsWith(u'.'))
        name[0] = u'_';
    if (name.isEmpty())
        name = QStringLiteral("computer");
    return name;
}

void setClassFolder(const QString &folder) {
    chosenClassFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString classFolder() {
    return chosenClassFolder();
}

QStringList recordsFilePaths(const QString &fileName) {
    const QString &folder = chosenClassFolder();
    if (folder.isEmpty())
        return {dataFilePath(fileName)};
    QStringList paths;
    const QFileInfoList computers = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &computer : computers) {
        const QString path = QDir(computer.filePath()).filePath(fileName);
        // exists() follows a link and is false when its target is gone; isSymLink keeps such a
        // path listed.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            paths.append(path);
    }
    // This computer's file, where it is to come, even before its first row.
    const QString own = dataFilePath(fileName);
    if (!paths.contains(own))
        paths.append(own);
    return paths;
}
