// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/hints.h"
#include "quiz/setting_hands.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// Every problem of the quiz, one row each, beside the runs' records: what was
// asked, what the child answered, how long it took, which hints showed. The
// same conventions as Tlog.csv: UTF-8 with a byte-order mark, CR LF line ends,
// fields quoted where they must be, a header row first, a name that a
// spreadsheet would take for a formula guarded.
inline constexpr char kProblemRecordsName[] = "Tlog-problems.csv";

// One problem, answered right in the end.
struct ProblemRecord {
    QDateTime when; // when it ended, local, to the second
    QString name;   // the child's name, possibly empty
    QuizTask task = QuizTask::Reading;
    int type = -1;   // the problem times' index, -1 none
    ClockTime asked; // the time to read, to set the hands to, or worked out
    // Each answer in order, the last one right: reading, the hour and the
    // minutes typed (the minutes may be past 59); setting, where the hands were.
    QList<ClockTime> answers;
    // 時間の計算's span between two times: `asked` and the answers are hours
    // and minutes of a span (ji the hours, 0 and up), not times of the dial.
    bool span = false;
    bool rightAtFirstTry = false;
    std::int32_t seconds = 0; // from the problem being set to its end
    QList<HintKind> hints;    // the hints shown, in order

    friend bool operator==(const ProblemRecord &, const ProblemRecord &) = default;
};

// The columns' headers, in order.
QList<QString> problemRecordsHeaders();

// What an empty file starts with: the byte-order mark and the header row.
QByteArray problemRecordsPreamble();

// One row, ended by CR LF. Times are H:MM (3:05); the answers and the hints
// are joined by " / ", the hints by the names their columns have in Tlog.csv
// (時間の計算's, which have none there: くりあがり, くりさがり, むき, ちょうどまで).
//
// 時間の計算 (task 計算) writes the time worked out and the times typed as
// H:MM, as reading does; for a span between two times (「9時40分から 10時20分まで
// なんぷん？」) the 問題の時刻 column holds the right span and 答え the spans
// typed, in the words of the answer line: 40分, 1時間, 1時間40分, 100分. A
// spreadsheet keeps them as text, and a span is never mistaken for a time.
QByteArray problemRecordRow(const ProblemRecord &record);

struct ProblemRecordsRead {
    QList<ProblemRecord> records; // in the file's order
    int damaged = 0;              // rows that could not be read and were skipped
};

// Reads the rows of `bytes` in time linear in their length, whatever they
// hold: CR LF or LF line ends, a leading byte-order mark, header rows and
// blank lines left out. A row with the wrong number of fields, a field that
// does not read, an open quote, or a last row without its line end (torn as it
// was written) is skipped and counted; reading starts again at the line after
// the damaged row's first.
ProblemRecordsRead parseProblemRecords(const QByteArray &bytes);

// The most of the file that is read: its last part when it is longer, so that
// the newest problems are always among those read.
inline constexpr qint64 kMaxProblemRecordsBytes = 32 * 1024 * 1024;

// Reads the problems file at `path`, only a plain file and never waiting on
// it. A missing file has no records; `error` tells when one is there and
// cannot be read.
struct ProblemRecordsFile {
    ProblemRecordsRead read;
    std::optional<QString> error;
};
ProblemRecordsFile readProblemRecordsFile(const QString &path);

// "Tlog-problems.csv" in the folder of the clock's files.
QString problemRecordsPath();

// Every Tlog-problems.csv the 記録 tab and Tlog.xlsx read: this computer's, or
// in a class folder every computer's, the problems in order of time.
ProblemRecordsFile readAllProblemRecords();

// A problem's fields as its row writes them: a time as H:MM (a span in words),
// the answers and the hints joined by " / ".
QString problemTimeText(ClockTime time);
QString problemAskedText(const ProblemRecord &record);
QString problemAnswersText(const ProblemRecord &record);
QString problemHintsText(const ProblemRecord &record);
