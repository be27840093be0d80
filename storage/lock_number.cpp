// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/lock_number.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <optional>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr qsizetype kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A hand-edited line could ask for any number of rounds; a check must still
// end in a few seconds.
constexpr int kMostRounds = 10 * kLockRounds;

struct LockLine {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

// PBKDF2 with HMAC-SHA-256 (RFC 8018), written out here over Qt Core's HMAC
// rather than taken from Qt Network, whose libraries the clock would
// otherwise load at every start for this alone. The key is one block of the
// hash, so the block number is always 1.
QByteArray derive(const QString &number, const QByteArray &salt, int rounds) {
    static_assert(kKeyBytes == 32, "one block of SHA-256");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, number.toUtf8());
    hmac.addData(salt);
    hmac.addData("\0\0\0\1", 4);
    QByteArray u = hmac.result();
    QByteArray key = u;
    for (int round = 1; round < rounds; ++round) {
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (qsizetype i = 0; i < key.size(); ++i)
            key[i] = static_cast<char>(key[i] ^ u[i]);
    }
    return key;
}

std::optional<QByteArray> base64(const QString &text, qsizetype size) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<LockLine> parse(const QString &line) {
    const QStringList parts = line.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    // Only the digits the writer writes: no sign, no blanks.
    if (!ok || rounds < 1 || rounds > kMostRounds || parts[1] != QString::number(rounds))
        return std::nullopt;
    const std::optional<QByteArray> salt = base64(parts[2], kSaltBytes);
    const std::optional<QByteArray> key = base64(parts[3], kKeyBytes);
    if (!salt || !key)
        return std::nullopt;
    return LockLine{rounds, *salt, *key};
}

// Every byte compared, so that the time taken tells nothing of where a wrong
// key first differs.
bool sameKey(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

bool isLockNumber(const QString &number) {
    if (number.size() != 4)
        return false;
    for (QChar c : number) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString lockLineFor(const QString &number) {
    std::array<quint32, kSaltBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return lockLineFor(number, QByteArray(reinterpret_cast<const char *>(words.data()), kSaltBytes),
                       kLockRounds);
}

QString lockLineFor(const QString &number, const QByteArray &salt, int rounds) {
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derive(number, salt, rounds).toBase64()));
}

bool isLockLine(const QString &line) {
    return parse(line).has_value();
}

bool lockNumberMatches(const QString &line, const QString &number) {
    const std::optional<LockLine> l = parse(line);
    if (!l || !isLockNumber(number))
        return false;
    return sameKey(derive(number, l->salt, l->rounds), l->key);
}
