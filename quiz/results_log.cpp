#include "quiz/results_log.h"

#include "quiz/answer.h"
#include "storage/data_folder.h"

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

LogWrite appendToResultsLog(const QByteArray &bytes) {
    QFile file(dataFilePath(QString::fromLatin1(kResultsLogName)));
    const auto failure = [&](qint64 written) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(file.fileName()), file.errorString());
        return LogWrite{written, QStringLiteral(u"結果を %1 に書き込めませんでした。")
                                     .arg(QString::fromLatin1(kResultsLogName))};
    };
    // Unbuffered, so a short write tells exactly how much reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failure(0);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failure(written);
        written += n;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failure(written);
    return LogWrite{written, std::nullopt};
}

std::optional<QString> ResultsLog::flush() {
    while (!pending.isEmpty()) {
        const LogWrite w = appendToResultsLog(pending.first().unwritten);
        if (w.error) {
            // What did reach the file stays there; only the rest is tried again.
            pending.first().unwritten.remove(0, w.written);
            return w.error;
        }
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
