// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File permissions do not stop root, and the tests usually run as root. While
// an OrdinaryUser is alive, the process is checked as an ordinary user would
// be: as root it becomes the user and group "nobody" (65534), real and
// effective, so that access() sees it too, and keeps root as its saved user to
// come back; any other user is ordinary already. Give folders and files the
// same rights for group and others, as root's own groups still count.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <unistd.h>

class OrdinaryUser {
public:
    // `folder` must be reachable for the ordinary user; `reason` tells when not.
    explicit OrdinaryUser(const QString &folder) {
        if (::geteuid() == 0) {
            savedGid_ = ::getegid();
            if (::setresgid(kNobody, kNobody, savedGid_) != 0 ||
                ::setresuid(kNobody, kNobody, 0) != 0) {
                reason = QStringLiteral("cannot become the user nobody: %1").arg(strerror(errno));
                [[maybe_unused]] const int g = ::setresgid(savedGid_, savedGid_, savedGid_);
                return;
            }
            switched_ = true;
        }
        if (::access(QFile::encodeName(folder).constData(), X_OK) != 0) {
            reason = QStringLiteral("%1 is out of an ordinary user's reach").arg(folder);
            return;
        }
        ok = true;
    }
    ~OrdinaryUser() {
        if (switched_) {
            [[maybe_unused]] const int u = ::setresuid(0, 0, 0);
            [[maybe_unused]] const int g = ::setresgid(savedGid_, savedGid_, savedGid_);
        }
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    bool ok = false;
    QString reason;

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
    gid_t savedGid_ = 0;
};
