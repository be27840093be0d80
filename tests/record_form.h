// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The form of one line of the results log, written out here by hand so that a
// check does not take it from the writer it checks: month and day without
// leading zeros, a time of hours and minutes (24-hour, or 12-hour with AM/PM),
// "針合わせ" for a run of setting the hands, the type text or none, right
// answers, problems set and the score.
#include <QRegularExpression>
#include <QString>

#include <optional>

struct RecordLine {
    int month = 0;
    int day = 0;
    int hour = 0; // as written: 0..23, or 1..12 with a marker
    int minute = 0;
    QString marker;       // "AM", "PM" or empty
    bool setting = false; // a run of setting the hands
    int type = -1;        // 0 正時, 1 ５分刻み, 2 １分ごと, -1 none
    qint64 sei = 0;
    qint64 mon = 0;
    qint64 score = 0;
};

// Reads `line` (without its line end). With `signedCounts` the counts and the
// score may carry a minus sign, as a writer given counts out of a run's range
// writes them; otherwise they are plain decimals.
inline std::optional<RecordLine> readRecordLine(const QString &line, bool signedCounts = false) {
    static const QRegularExpression plain(QStringLiteral(
        u"^(1[0-2]|[1-9])月([1-9]|[12][0-9]|3[01])日 ([0-9]{1,2}):([0-5][0-9])"
        u"(?: (AM|PM))?記録  (針合わせ)?(正時　|５分刻み　|１分ごと　|　)?正答(0|[1-9][0-9]*)/"
        u"(0|[1-9][0-9]*)   (0|[1-9][0-9]*)点$"));
    static const QRegularExpression withSign(QStringLiteral(
        u"^(1[0-2]|[1-9])月([1-9]|[12][0-9]|3[01])日 ([0-9]{1,2}):([0-5][0-9])"
        u"(?: (AM|PM))?記録  (針合わせ)?(正時　|５分刻み　|１分ごと　|　)?正答(0|-?[1-9][0-9]*)/"
        u"(0|-?[1-9][0-9]*)   (0|-?[1-9][0-9]*)点$"));
    const QRegularExpressionMatch m = (signedCounts ? withSign : plain).match(line);
    if (!m.hasMatch())
        return std::nullopt;
    RecordLine r;
    r.month = m.captured(1).toInt();
    r.day = m.captured(2).toInt();
    r.hour = m.captured(3).toInt();
    r.minute = m.captured(4).toInt();
    r.marker = m.captured(5);
    if (r.marker.isEmpty() ? r.hour > 23 : (r.hour < 1 || r.hour > 12))
        return std::nullopt;
    static const QString types[] = {QStringLiteral(u"正時　"), QStringLiteral(u"５分刻み　"),
                                    QStringLiteral(u"１分ごと　")};
    r.setting = !m.captured(6).isEmpty();
    // A setting run without a type closes its word with the space alone.
    if (m.captured(7) == QStringLiteral(u"　") && !r.setting)
        return std::nullopt;
    for (int t = 0; t < 3; ++t) {
        if (m.captured(7) == types[t])
            r.type = t;
    }
    bool ok = true;
    r.sei = m.captured(8).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    r.mon = m.captured(9).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    r.score = m.captured(10).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return r;
}
