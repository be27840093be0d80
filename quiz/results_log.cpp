#include "quiz/results_log.h"

#include "quiz/answer.h"
#include "storage/data_folder.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
                      std::int32_t mon) {
    // The kinds as the log names them, each closed by an ideographic space.
    static const QString kTypeTexts[] = {QStringLiteral(u"正時　"), QStringLiteral(u"５分刻み　"),
                                         QStringLiteral(u"１分ごと　")};
    const QDate date = when.date();
    QString line = QString::number(date.month()) + QStringLiteral(u"月") +
                   QString::number(date.day()) + QStringLiteral(u"日 ") +
                   shortTime(when.time(), locale) + QStringLiteral(u"記録  ");
    if (type >= 0 && type < 3)
        line += kTypeTexts[type];
    line += QStringLiteral(u"正答") + QString::number(sei) + u'/' + QString::number(mon) +
            QStringLiteral("   ") + QString::number(quizScore(sei, mon)) + QStringLiteral(u"点");
    return line + QStringLiteral("\r\n\r\n");
}

namespace {

// The log's last byte, or nothing when it cannot be read or the log is empty.
std::optional<char> lastByte(const QByteArray &path, qint64 size) {
    if (size <= 0)
        return std::nullopt;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char c = 0;
    const ssize_t n = ::pread(fd, &c, 1, size - 1);
    ::close(fd);
    return n == 1 ? std::optional<char>(c) : std::nullopt;
}

} // namespace

LogWrite appendToResultsLog(const QByteArray &bytes) {
    const QString name = dataFilePath(QString::fromLatin1(kResultsLogName));
    QFile file;
    QString why;
    const auto failure = [&](qint64 written) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), why);
        return LogWrite{written, QStringLiteral(u"結果を %1 に書き込めませんでした。")
                                     .arg(QString::fromLatin1(kResultsLogName))};
    };
    // Opened without waiting, and written only when it is a plain file: a named
    // pipe with no reader would hold the program, a device would swallow the run.
    const QByteArray path = QFile::encodeName(name);
    const int fd =
        ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = qt_error_string(errno);
        return failure(0);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = QStringLiteral("not a plain file");
        ::close(fd);
        return failure(0);
    }
    // Unbuffered, so a short write tells exactly how much reached the file.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
        ::close(fd);
        return failure(0);
    }
    const qint64 before = st.st_size;
    // A record torn by an earlier run (killed while writing) keeps its own line.
    QByteArray out = bytes;
    if (const std::optional<char> last = lastByte(path, before); last && *last != '\n')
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
        if (const LogWrite w = appendToResultsLog(pending.first().bytes); w.error)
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
