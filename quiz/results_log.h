// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "quiz/setting_hands.h"

#include <cstdint>
#include <optional>

// The results log lives in the folder of the clock's files at the moment of
// writing: the current directory unless the command line names another.
inline constexpr char kResultsLogName[] = "Tlog.txt";

// One record of a quiz run: the line with date, the locale's short time, the
// problem type (`type` as the type choice's index; other values write no type),
// right answers, problems set and score, then an empty line; CR LF line ends.
// A run of setting the hands puts "針合わせ" before the type, one of 時間の計算
// "計算"; with no type, either closes with the type's ideographic space.
QString resultsRecord(const QDateTime &when, const QLocale &locale, int type, std::int32_t sei,
                      std::int32_t mon, QuizTask task = QuizTask::Reading);

// Appends `bytes` to the log `fileName` in the folder of the clock's files,
// creating the file when missing; a file that is new or empty first gets
// `whenEmpty` (a header). Returns how many bytes reached the file and, on
// failure, the message to show (what failed and why, in Japanese); the
// system's own error goes to standard error. A write that fails part-way is
// taken back out of the file, so `written` is then 0 (unless even that
// failed); a log that does not end its last line gets a line end first. Only a
// plain file is written, through a symbolic link only as refusedLink allows.
//
// The file is locked while it is looked at and written, so that two clocks on
// one computer appending to one file write its header once. A log with a
// header is one a reader reads as UTF-8: found in another encoding (saved back
// by a spreadsheet program), it is moved aside under a name with `when` in it
// and a new file begun, which `notice` tells.
struct LogWrite {
    qint64 written = 0;
    std::optional<QString> error;
    std::optional<QString> notice;
};
LogWrite appendToLog(const QString &fileName, const QByteArray &bytes,
                     const QByteArray &whenEmpty = {},
                     const QDateTime &when = QDateTime::currentDateTime());
// The same for the results log.
LogWrite appendToResultsLog(const QByteArray &bytes);

// Whether `bytes` read as UTF-8, a sequence cut at either end allowed for (the
// bytes may be a slice of a file).
bool readsAsUtf8(const QByteArray &bytes, bool cutAtStart, bool cutAtEnd);

// Keeps records that could not be written so that none is lost while the
// program runs: they go to the file ahead of the next record, or at close.
class ResultsLog {
public:
    // The results log.
    ResultsLog() = default;
    // Another log in the folder of the clock's files, its header written
    // whenever it is empty.
    ResultsLog(QString fileName, QByteArray whenEmpty)
        : fileName(std::move(fileName))
        , whenEmpty(std::move(whenEmpty)) {}

    // Writes what is pending, then `record`. On failure the unwritten part stays
    // pending and the error text is returned. `when` names a file moved aside.
    std::optional<QString> append(const QString &record,
                                  const QDateTime &when = QDateTime::currentDateTime());
    // Writes what is pending.
    std::optional<QString> flush(const QDateTime &when = QDateTime::currentDateTime());
    bool hasPending() const { return !pending.isEmpty(); }
    // The records not yet in the file, each as its line without line ends.
    QStringList pendingRecords() const;
    // What the writes since the last call had to tell besides their errors
    // (a file moved aside), each once.
    QStringList takeNotices();

private:
    struct Held {
        QString record;
        QByteArray bytes;
    };
    QString fileName = QString::fromLatin1(kResultsLogName);
    QByteArray whenEmpty;
    QList<Held> pending;
    QStringList notices;
};

// What follows an error shown while the program goes on: the record is kept
// and goes to the file with the next one.
QString keptForLaterMessage(const QString &error);

// What to show when the log refuses its records as the program closes: nothing
// comes after to take them, so their lines are shown to be noted by hand.
QString unwrittenAtCloseMessage(const QString &error, const QStringList &records);
