// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/results_log.h"

#include "quiz/answer.h"
#include "storage/data_folder.h"
#include "storage/plain_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

// The time as the log gives it: hours and minutes in the locale's short form.
// The C locale's short form has seconds as well; there it is H:mm.
QString shortTime(const QTime &time, const QLocale &locale) {
    if (locale.timeFormat(QLocale::ShortFormat).contains(u's'))
        return time.toString(QStringLiteral("H:mm"));
    return locale.toString(time, QLocale::ShortFormat);
}

} // namespace

QString resultsRecord(const QDateTime &when, const QLocale &locale, int type, std::int32_t sei,
                      std::int32_t mon, QuizTask task) {
    // The kinds as the log names them, each closed by an ideographic space.
    static const QString kTypeTexts[] = {QStringLiteral(u"正時　"), QStringLiteral(u"５分刻み　"),
                                         QStringLiteral(u"１分ごと　")};
    const QDate date = when.date();
    QString line = QString::number(date.month()) + QStringLiteral(u"月") +
                   QString::number(date.day()) + QStringLiteral(u"日 ") +
                   shortTime(when.time(), locale) + QStringLiteral(u"記録  ");
    if (task == QuizTask::SettingHands)
        line += QStringLiteral(u"針合わせ");
    if (type >= 0 && type < 3)
        line += kTypeTexts[type];
    else if (task == QuizTask::SettingHands)
        line += u'\u3000';
    line += QStringLiteral(u"正答") + QString::number(sei) + u'/' + QString::number(mon) +
            QStringLiteral("   ") + QString::number(quizScore(sei, mon)) + QStringLiteral(u"点");
    return line + QStringLiteral("\r\n\r\n");
}

namespace {

// The log's last byte, or nothing when it cannot be read or the log is empty.
std::optional<char> lastByte(const QString &path, qint64 size) {
    if (size <= 0)
        return std::nullopt;
    QFile file;
    qint64 now = 0;
    char c = 0;
    if (openPlainFile(file, path, QIODevice::ReadOnly, false, now) || !file.seek(size - 1) ||
        file.read(&c, 1) != 1)
        return std::nullopt;
    return c;
}

} // namespace

LogWrite appendToResultsLog(const QByteArray &bytes) {
    return appendToLog(QString::fromLatin1(kResultsLogName), bytes);
}

LogWrite appendToLog(const QString &fileName, const QByteArray &bytes,
                     const QByteArray &whenEmpty) {
    const QString name = dataFilePath(fileName);
    QFile file;
    QString why;
    const auto failure = [&](qint64 written) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), why);
        return LogWrite{written,
                        QStringLiteral(u"結果を %1 に書き込めませんでした。").arg(fileName)};
    };
    // Opened without waiting, and written only when it is a plain file: a named
    // pipe with no reader would hold the program, a device would swallow the run.
    // Unbuffered, so a short write tells exactly how much reached the file.
    qint64 before = 0;
    if (const std::optional<QString> error = openPlainFile(
            file, name, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, true,
            before)) {
        why = *error;
        return failure(0);
    }
    // A record torn by an earlier run (killed while writing) keeps its own line.
    QByteArray out = bytes;
    if (before == 0)
        out.prepend(whenEmpty);
    else if (const std::optional<char> last = lastByte(name, before); last && *last != '\n')
        out.prepend("\r\n");
    qint64 written = 0;
    while (written < out.size()) {
        const qint64 n = file.write(out.constData() + written, out.size() - written);
        if (n <= 0) {
            why = file.errorString();
            // No torn record: what did reach the file goes again, and the whole
            // record is tried again later.
            if (file.resize(before))
                written = 0;
            return failure(written);
        }
        written += n;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        why = file.errorString();
        return failure(written);
    }
    return LogWrite{written, std::nullopt};
}

std::optional<QString> ResultsLog::flush() {
    while (!pending.isEmpty()) {
        // A record goes into the file whole or not at all, so it is kept whole.
        if (const LogWrite w = appendToLog(fileName, pending.first().bytes, whenEmpty); w.error)
            return w.error;
        pending.removeFirst();
    }
    return std::nullopt;
}

std::optional<QString> ResultsLog::append(const QString &record) {
    pending.append(Held{record, record.toUtf8()});
    return flush();
}

QStringList ResultsLog::pendingRecords() const {
    QStringList lines;
    for (const Held &held : pending)
        lines += held.record.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

QString unwrittenAtCloseMessage(const QString &error, const QStringList &records) {
    return error + QStringLiteral(u"\n\n次の記録は書き込まれていません。書き留めてください。\n") +
           records.join(u'\n');
}
