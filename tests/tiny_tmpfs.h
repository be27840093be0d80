// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real file system that is full after a few pages, where the machine lets
// the test mount one (root with the right to mount); `reason` tells why not.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

class TinyTmpfs {
public:
    // `pages` pages of 4 KiB.
    explicit TinyTmpfs(int pages) {
        if (!dir_.isValid()) {
            reason = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(pages * 4) + "k,mode=0777";
        if (::mount("qelvo-test", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            reason = QStringLiteral("cannot mount a tmpfs here: %1").arg(strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~TinyTmpfs() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs &) = delete;
    TinyTmpfs &operator=(const TinyTmpfs &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    QString reason;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
