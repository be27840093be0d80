// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/csv_fields.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

const QString kTaskTexts[] = {QStringLiteral(u"読む"), QStringLiteral(u"合わせる")};
const QString kTypeTexts[] = {QStringLiteral(u"正時"), QStringLiteral(u"５分きざみ"),
                              QStringLiteral(u"１分きざみ")};

const QString kDateForm = QStringLiteral("yyyy-MM-dd");
const QString kTimeForm = QStringLiteral("HH:mm:ss");
const QString kShortTimeForm = QStringLiteral("HH:mm");

} // namespace

QByteArray csvField(const QString &text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') &&
        !bytes.contains('\n'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

bool startsAFormula(QChar c) {
    // A spreadsheet program reads the full-width signs as the ASCII ones.
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r' ||
           c == u'＝' || c == u'＋' || c == u'－' || c == u'＠';
}

QString guardedName(const QString &name) {
    if (!name.isEmpty() && (startsAFormula(name[0]) || name[0] == u'\''))
        return u'\'' + name;
    return name;
}

QString unguardedName(const QString &field) {
    if (field.size() >= 2 && field[0] == u'\'' && (startsAFormula(field[1]) || field[1] == u'\''))
        return field.mid(1);
    return field;
}

QString taskText(QuizTask task) {
    return kTaskTexts[task == QuizTask::SettingHands ? 1 : 0];
}

std::optional<QuizTask> taskOf(const QString &text) {
    if (text == kTaskTexts[0])
        return QuizTask::Reading;
    if (text == kTaskTexts[1])
        return QuizTask::SettingHands;
    return std::nullopt;
}

QString typeText(int type) {
    return type >= 0 && type < 3 ? kTypeTexts[type] : QString();
}

std::optional<int> typeOf(const QString &text) {
    if (text.isEmpty())
        return -1;
    const auto *at = std::find(std::begin(kTypeTexts), std::end(kTypeTexts), text);
    if (at == std::end(kTypeTexts))
        return std::nullopt;
    return static_cast<int>(at - std::begin(kTypeTexts));
}

QString csvDate(const QDate &date) {
    return date.toString(kDateForm);
}

QString csvTime(const QTime &time) {
    return time.toString(kTimeForm);
}

std::optional<QDateTime> csvDateTime(const QString &date, const QString &time) {
    const QDate d = QDate::fromString(date, kDateForm);
    if (date.size() != 10 || !d.isValid())
        return std::nullopt;
    QTime t;
    if (time.size() == 8)
        t = QTime::fromString(time, kTimeForm);
    else if (time.size() == 5)
        t = QTime::fromString(time, kShortTimeForm);
    if (!t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

std::optional<std::int32_t> csvCount(const QString &text) {
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qlonglong v = text.toLongLong();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}
