// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/setting_hands.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The fields the teacher's CSV files share: quoting, the formula guard on a
// name, the task and the problem times as words, the date and the time.

// A field as it stands in a row: quoted, its quotes doubled, where it holds a
// comma, a quote or a line break.
QByteArray csvField(const QString &text);

// A records file's first line: the mark that tells a spreadsheet program the
// Japanese is UTF-8, then the column headers, ended by CR LF.
QByteArray csvPreamble(const QList<QString> &headers);

// Whether a field starting with `c` is one a spreadsheet program would run as
// a formula: "=", "+", "-", "@" and their full-width forms, a tab or a CR.
bool startsAFormula(QChar c);

// The name as its field holds it: one that a spreadsheet would take for a
// formula, or that starts with the "'" that guards those, gets one "'" in
// front. Spreadsheets take the "'" as "this is text"; unguardedName takes it
// off again.
QString guardedName(const QString &name);
QString unguardedName(const QString &field);

// "読む", "合わせる", "計算".
QString taskText(QuizTask task);
std::optional<QuizTask> taskOf(const QString &text);
// The problem times as the quiz tab names them; empty for none (-1).
QString typeText(int type);
// -1 for an empty field, nothing for words that name no problem times.
std::optional<int> typeOf(const QString &text);

// 2024-07-03 and 14:05:09.
QString csvDate(const QDate &date);
QString csvTime(const QTime &time);
// A local date and time as a reading of rows needs them, day after day.
// Asking the system for a local time's offset from UTC looks at the time zone
// file each time, which costs more than the rest of a row; so the offset of a
// day is asked for once, at its first and its last moment, and where the two
// agree the day's times carry it as a fixed offset. A day on which the clocks
// change is left to the system, time by time. One for each reading, so that a
// time zone changed meanwhile is taken by the next.
class LocalTimes {
public:
    QDateTime at(QDate date, QTime time);

private:
    QDate day;
    std::optional<int> offset; // none on a day the clocks change
};

// Both read back; the time also as 14:05.
std::optional<QDateTime> csvDateTime(const QString &date, const QString &time, LocalTimes &times);

// A count as the writers write it: plain decimal digits, and no more of them
// than a 32-bit count has.
std::optional<std::int32_t> csvCount(const QString &text);

// One row of RFC 4180 from `at`, which it leaves after the row's line end. With
// `maxFields` it stops at a field more than a row has: a row that runs on is
// damaged however far it would go.
struct CsvRow {
    QList<QByteArray> fields;
    bool wellFormed = true; // no open quote, nothing after a closing quote, not too long
    bool ended = false;     // a line end closes it
};
CsvRow csvRow(const QByteArray &bytes, qsizetype &at, qsizetype maxFields = -1);
