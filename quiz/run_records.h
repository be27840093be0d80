// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/csv_fields.h"
#include "quiz/hints.h"
#include "quiz/setting_hands.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The teacher's records: one row per quiz run in a CSV file beside the results
// log, for a spreadsheet program and for the 記録 tab. UTF-8 with a byte-order
// mark, CR LF line ends, fields quoted where they must be, a header row first.
inline constexpr char kRunRecordsName[] = "Tlog.csv";

// One quiz run as its row gives it.
struct RunRecord {
    QDateTime when; // local date and time, to the second
    QString name;   // the child's name, possibly empty
    QuizTask task = QuizTask::Reading;
    int type = -1; // the problem times' index: 0 正時, 1 ５分きざみ, 2 １分きざみ, -1 none
    std::int32_t mon = 0;   // problems set
    std::int32_t sei = 0;   // right at the first try
    std::int32_t score = 0; // points, 0..100
    HintCounts hints{};     // hints shown, by HintKind

    friend bool operator==(const RunRecord &, const RunRecord &) = default;
};

// The columns' headers, in order.
QList<QString> runRecordsHeaders();

// What an empty file starts with: the byte-order mark and the header row.
QByteArray runRecordsPreamble();

// One row, ended by CR LF. A field holding a comma, a quote or a line break is
// quoted, its quotes doubled. A name that a spreadsheet would take for a
// formula gets a leading "'" (see runRecordName).
QByteArray runRecordRow(const RunRecord &record);

// The name as its field holds it: one that starts with "=", "+", "-", "@" (or
// their full-width forms), a tab or a CR, which a spreadsheet program would
// run as a formula, or with the "'" that guards those, gets one "'" in front.
// Spreadsheets take the "'" as "this is text"; the reader takes it off again.
QString runRecordName(const QString &name);

struct RunRecordsRead {
    QList<RunRecord> records;  // in the file's order
    int damaged = 0;           // rows that could not be read and were skipped
    bool olderLeftOut = false; // the file is longer than was read: its start is left out
};

// Reads the rows of `bytes` one at a time: CR LF or LF line ends, a leading
// byte-order mark, header rows and blank lines left out. A row with the wrong
// number of fields, a field that does not read (a date, a time, a kind, a
// number), an open quote, or a last row without its line end (torn as it was
// written) is skipped and counted; reading starts again at the line after the
// damaged row's first. Each byte is looked at a bounded number of times, so a
// file of open quotes reads as fast as a sound one.
class RunRecordsParser {
public:
    explicit RunRecordsParser(QByteArray bytes);

    // The next record, or nothing at the end.
    std::optional<RunRecord> next();
    // Rows skipped so far.
    int damaged() const { return damagedRows; }

private:
    // A row whose quote runs on from `lineStart`: where that quote's lines
    // end, as far as the row's reading goes.
    struct Tail {
        qsizetype next = 0;
        int separators = 0;
        bool wellFormed = true;
        bool ended = false;
    };
    Tail tailFrom(qsizetype lineStart);

    QByteArray bytes;
    QList<QString> headers;
    LocalTimes times;
    qsizetype at = 0;
    int damagedRows = 0;
    // The lines last followed inside a quote, and how far rows that start
    // later have counted them off.
    struct FollowedTail {
        qsizetype cursor = 0;
        qsizetype next = 0;
        int separators = 0;
        int separatorsPassed = 0;
        qsizetype lastIllFormed = -1;
        bool ended = false;
    } tail;
};

// All the rows of `bytes` at once, as RunRecordsParser reads them.
RunRecordsRead parseRunRecords(const QByteArray &bytes);

// The most of the file that is read: far more than a classroom's years of runs.
// A longer file is read from this far before its end, so that the newest runs
// are the ones shown.
inline constexpr qint64 kMaxRunRecordsBytes = 16 * 1024 * 1024;

// The bytes of the records file at `path`, only a plain file and never
// waiting on it: the last `limit` bytes of a longer file, from the first line
// that starts within them. A missing file has none; `error` tells when one is
// there and cannot be read. `stop`, when given, is asked between pieces and
// ends the reading early with no bytes.
struct RunRecordsBytes {
    QByteArray bytes;
    bool olderLeftOut = false;
    std::optional<QString> error;
};
RunRecordsBytes readRunRecordsBytes(const QString &path, qint64 limit = kMaxRunRecordsBytes,
                                    const std::function<bool()> &stop = {});

// Reads and parses the records file at `path` as readRunRecordsBytes does.
struct RunRecordsFile {
    RunRecordsRead read;
    std::optional<QString> error;
};
RunRecordsFile readRunRecordsFile(const QString &path, qint64 limit = kMaxRunRecordsBytes);

// "Tlog.csv" in the folder of the clock's files.
QString runRecordsPath();

// The records of every file at `paths` together, in order of time (a file's
// rows of one second keep their order); the damaged rows summed, and the first
// file's error that could not be read, with its path.
RunRecordsFile readRunRecordsFiles(const QStringList &paths);
// Every Tlog.csv the 記録 tab and Tlog.xlsx read: this computer's, or in a
// class folder every computer's.
RunRecordsFile readAllRunRecords();

// The kind of a run as the 記録 tab tells kinds apart: the task and the
// problem times.
struct RunKind {
    QuizTask task = QuizTask::Reading;
    int type = -1;

    friend bool operator==(const RunKind &, const RunKind &) = default;
};
inline RunKind kindOf(const RunRecord &r) {
    return {r.task, r.type};
}

// "読む・１分きざみ" and the like.
QString runKindText(RunKind kind);

// The names the records hold, each once, in Japanese collation order (kana
// in あいうえお order), the empty name last.
QList<QString> namesIn(const QList<RunRecord> &records);
QList<QString> namesInOrder(QList<QString> names);

// The kinds the records hold, each once, in the order of the quiz tab:
// reading, setting the hands, then 時間の計算, and 正時, ５分きざみ, １分きざみ,
// then none.
QList<RunKind> kindsIn(const QList<RunRecord> &records);

// The records of one child (or of everybody, with no name) and one kind (or
// all of them), in the file's order.
QList<RunRecord> recordsOf(const QList<RunRecord> &records, const std::optional<QString> &name,
                           std::optional<RunKind> kind);

// The score over time: x the run's time in milliseconds since the epoch, y the
// score, in order of time.
QList<QPointF> scorePoints(const QList<RunRecord> &records);

// The class's average score of each day with runs, at noon of the day, in
// order of days.
QList<QPointF> dailyAverages(const QList<RunRecord> &records);

// The runs newest first, at most `count` of them; runs of one second keep the
// file's order, the later row first.
QList<RunRecord> newestFirst(const QList<RunRecord> &records, qsizetype count);

// A run's date for the tab: "7/3", with the year, "2024/7/3", when
// `withYear`; the tab asks for it when its runs lie in more than one year.
QString runDateText(QDate date, bool withYear);
bool spansYears(const QList<RunRecord> &records);
