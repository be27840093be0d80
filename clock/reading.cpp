// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/reading.h"

#include <QStringList>
#include <array>
#include <cstdlib>

namespace {

// A digit 1..9 as a number word before a larger unit or at the end of a number.
QString digitWord(int d) {
    static const std::array<const char16_t *, 10> words = {
        u"", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"};
    return QString::fromUtf16(words[d]);
}

// 100..900 and 1000..9000: the sound changes of ひゃく and せん after some digits.
QString hundredsWord(int d) {
    static const std::array<const char16_t *, 10> words = {
        u"",         u"ひゃく",     u"にひゃく",   u"さんびゃく", u"よんひゃく",
        u"ごひゃく", u"ろっぴゃく", u"ななひゃく", u"はっぴゃく", u"きゅうひゃく"};
    return QString::fromUtf16(words[d]);
}

QString thousandsWord(int d) {
    static const std::array<const char16_t *, 10> words = {
        u"",       u"せん",     u"にせん",   u"さんぜん", u"よんせん",
        u"ごせん", u"ろくせん", u"ななせん", u"はっせん", u"きゅうせん"};
    return QString::fromUtf16(words[d]);
}

// 1..9999 with the digit of the ones given by `ones`, so that a counter can
// take its own forms of the last digit. `beforeMan`: the group is followed by
// まん, where a lone thousand is いっせん.
QString groupWord(int n, QString (*ones)(int), bool beforeMan) {
    QString out;
    const int th = n / 1000, hu = n / 100 % 10, te = n / 10 % 10, on = n % 10;
    if (th == 1 && beforeMan)
        out += QStringLiteral("いっせん");
    else
        out += thousandsWord(th);
    out += hundredsWord(hu);
    if (te != 0)
        out += (te == 1 ? QString() : digitWord(te)) + QStringLiteral("じゅう");
    if (on != 0)
        out += ones(on);
    return out;
}

// The last digit before the counter じかん (and before じ).
QString hourCounterDigit(int d) {
    switch (d) {
    case 4:
        return QStringLiteral("よ");
    case 7:
        return QStringLiteral("しち");
    case 9:
        return QStringLiteral("く");
    default:
        return digitWord(d);
    }
}

QString plainDigit(int d) {
    return digitWord(d);
}

} // namespace

QString hourReading(std::int32_t ji) {
    // The first hour of 午前 and 午後, read as children learn it at school.
    if (ji == 0)
        return QStringLiteral("れいじ");
    return groupWord(ji, hourCounterDigit, false) + QStringLiteral("じ");
}

QString minutesReading(std::int32_t minutes) {
    if (minutes == 0)
        return QStringLiteral("ぜろふん");
    // ふん after some digits becomes ぷん, and the digit before it shortens.
    static const std::array<const char16_t *, 10> last = {
        u"",       u"いっぷん", u"にふん",   u"さんぷん", u"よんぷん",
        u"ごふん", u"ろっぷん", u"ななふん", u"はっぷん", u"きゅうふん"};
    static const std::array<const char16_t *, 6> tens = {u"",           u"じゅう",     u"にじゅう",
                                                         u"さんじゅう", u"よんじゅう", u"ごじゅう"};
    const int te = minutes / 10, on = minutes % 10;
    if (on == 0)
        // じゅう before ぷん shortens to じゅっ.
        return QString::fromUtf16(tens[te]).chopped(1) + QStringLiteral("っぷん");
    return QString::fromUtf16(tens[te]) + QString::fromUtf16(last[on]);
}

QString hoursReading(std::int64_t hours) {
    const std::int64_t man = hours / 10000;
    const int rest = static_cast<int>(hours % 10000);
    QString out;
    if (man != 0)
        out += groupWord(static_cast<int>(man), plainDigit, true) + QStringLiteral("まん");
    out += groupWord(rest, hourCounterDigit, false);
    return out + QStringLiteral("じかん");
}

QString timeReading(std::int32_t ji, std::int32_t fun, HalfPast halfPast) {
    if (fun == 0)
        return hourReading(ji);
    // はん joins the hour as one word, as じ does: さんじはん.
    if (fun == 30 && halfPast == HalfPast::Han)
        return hourReading(ji) + QStringLiteral("はん");
    return hourReading(ji) + u' ' + minutesReading(fun);
}

QString elapsedReading(std::int32_t elapsedMinutes) {
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(elapsedMinutes));
    if (a < 60)
        return minutesReading(static_cast<std::int32_t>(a));
    const QString hours = hoursReading(a / 60);
    if (a % 60 == 0)
        return hours;
    return hours + u' ' + minutesReading(static_cast<std::int32_t>(a % 60));
}
