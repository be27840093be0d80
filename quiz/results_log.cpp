// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/results_log.h"

#include "quiz/answer.h"
#include "storage/data_folder.h"
#include "storage/plain_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    else if (task == QuizTask::Calculation)
        line += QStringLiteral(u"計算");
    if (type >= 0 && type < 3)
        line += kTypeTexts[type];
    else if (task != QuizTask::Reading)
        line += u'\u3000';
    line += QStringLiteral(u"正答") + QString::number(sei) + u'/' + QString::number(mon) +
            QStringLiteral("   ") + QString::number(quizScore(sei, mon)) + QStringLiteral(u"点");
    return line + QStringLiteral("\r\n\r\n");
}

namespace {

#ifdef Q_OS_UNIX
// How long a write waits for another clock that holds the file: its write takes
// a moment; a program that keeps it locked longer is reported.
constexpr int kLockWaitMs = 2000;
constexpr int kLockPollMs = 10;

// Locks the open file against the other clocks on this computer. A file
// system without locks is written unlocked; false only when another program
// keeps the file locked.
bool lockFile(int fd) {
    for (int waited = 0;; waited += kLockPollMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true;
        if (waited >= kLockWaitMs)
            return false;
        ::usleep(kLockPollMs * 1000);
    }
}

// `n` bytes at `offset`, or as many as the file holds there.
QByteArray readAt(int fd, qint64 offset, qint64 n) {
    QByteArray bytes(n, '\0');
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, bytes.data() + got, static_cast<size_t>(n - got),
                                  static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += r;
    }
    bytes.truncate(got);
    return bytes;
}

// Whether a file of `size` bytes still reads as UTF-8: its start and its end
// are looked at, which a file saved back in another encoding fails at once
// (its header is Japanese), without reading a year of rows at every run.
constexpr qint64 kUtf8Window = 64 * 1024;
bool fileReadsAsUtf8(int fd, qint64 size) {
    if (size <= 2 * kUtf8Window)
        return readsAsUtf8(readAt(fd, 0, size), false, false);
    return readsAsUtf8(readAt(fd, 0, kUtf8Window), false, true) &&
           readsAsUtf8(readAt(fd, size - kUtf8Window, kUtf8Window), true, false);
}

// A name beside `path` for the file moved aside: the base name, the time, a
// number when that is taken.
QString asideName(const QString &path, const QDateTime &when) {
    const QFileInfo info(path);
    const QString stem =
        info.completeBaseName() + u'-' + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(info.dir().filePath(name)) ||
                    QFileInfo(info.dir().filePath(name)).isSymLink();
         ++n)
        name = stem + u'-' + QString::number(n) + suffix;
    return info.dir().filePath(name);
}
#endif

} // namespace

bool readsAsUtf8(const QByteArray &bytes, bool cutAtStart, bool cutAtEnd) {
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // A slice may begin inside a character.
    if (cutAtStart) {
        while (i < n && i < 3 && (b[i] & 0xC0) == 0x80)
            ++i;
    }
    while (i < n) {
        const unsigned char c = b[i];
        int more = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + more >= n) {
            // The slice ends inside this character: its bytes so far must fit.
            if (!cutAtEnd)
                return false;
            for (qsizetype k = i + 1; k < n; ++k) {
                if ((b[k] & 0xC0) != 0x80)
                    return false;
            }
            return true;
        }
        for (int k = 1; k <= more; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

LogWrite appendToResultsLog(const QByteArray &bytes) {
    return appendToLog(QString::fromLatin1(kResultsLogName), bytes);
}

LogWrite appendToLog(const QString &fileName, const QByteArray &bytes, const QByteArray &whenEmpty,
                     const QDateTime &when) {
    const QString name = dataFilePath(fileName);
    QString why;
    FileTrouble trouble = FileTrouble::Other;
    LogWrite result;
    const auto failure = [&](qint64 written) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message with what went wrong.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), why);
        result.written = written;
        result.error = QStringLiteral(u"結果を %1 に書き込めませんでした。").arg(fileName) +
                       troubleText(trouble);
        return result;
    };
    // Opened without waiting, and written only when it is a plain file: a named
    // pipe with no reader would hold the program, a device would swallow the run.
    // Unbuffered, so a short write tells exactly how much reached the file.
    // Open for reading too, to look at its end and its encoding.
    for (int attempt = 0;; ++attempt) {
        QFile file;
        qint64 opened = 0;
        if (const std::optional<QString> error = openPlainFile(
                file, name, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered, true,
                opened, &trouble)) {
            why = *error;
            return failure(0);
        }
#ifdef Q_OS_UNIX
        const int fd = file.handle();
        if (!lockFile(fd)) {
            why = QStringLiteral("another program keeps the file locked");
            trouble = FileTrouble::Busy;
            return failure(0);
        }
        // Another clock may have moved the file aside while this one waited for
        // it: then the name is opened again.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0) {
            why = qt_error_string(errno);
            trouble = troubleOf(errno);
            return failure(0);
        }
        if ((::lstat(QFile::encodeName(name).constData(), &named) != 0 ||
             named.st_ino != held.st_ino || named.st_dev != held.st_dev) &&
            !S_ISLNK(named.st_mode) && attempt < 3)
            continue;
        // The size that counts is the one under the lock: another clock may
        // have written the header since the file was opened.
        const qint64 before = held.st_size;
        if (!whenEmpty.isEmpty() && before > 0 && !fileReadsAsUtf8(fd, before)) {
            const QString aside = asideName(name, when);
            if (::rename(QFile::encodeName(name).constData(),
                         QFile::encodeName(aside).constData()) != 0) {
                why = QStringLiteral("is not UTF-8 and cannot be moved aside: %1")
                          .arg(qt_error_string(errno));
                trouble = troubleOf(errno);
                return failure(0);
            }
            qWarning().noquote() << QStringLiteral("%1: is not UTF-8; moved aside to %2")
                                        .arg(QDir::toNativeSeparators(name),
                                             QDir::toNativeSeparators(aside));
            result.notice =
                QStringLiteral(u"%1 が UTF-8 ではなくなっていました（表計算ソフトで別の形式で"
                               u"保存されたようです）。そのファイルは %2 という名前で残し、"
                               u"新しい %1 を始めました。")
                    .arg(fileName, QFileInfo(aside).fileName());
            continue;
        }
#else
        const qint64 before = opened;
#endif
        // A record torn by an earlier run (killed while writing) keeps its own line.
        QByteArray out = bytes;
        if (before == 0)
            out.prepend(whenEmpty);
#ifdef Q_OS_UNIX
        else if (const QByteArray last = readAt(fd, before - 1, 1); last != "\n")
            out.prepend("\r\n");
#endif
        qint64 written = 0;
        while (written < out.size()) {
#ifdef Q_OS_UNIX
            const ssize_t n =
                ::write(fd, out.constData() + written, static_cast<size_t>(out.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            const int error = n < 0 ? errno : ENOSPC;
            if (n <= 0) {
                why = qt_error_string(error);
                trouble = troubleOf(error);
#else
            const qint64 n = file.write(out.constData() + written, out.size() - written);
            if (n <= 0) {
                why = file.errorString();
#endif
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
        result.written = written;
        return result;
    }
}

std::optional<QString> ResultsLog::flush(const QDateTime &when) {
    while (!pending.isEmpty()) {
        // A record goes into the file whole or not at all, so it is kept whole.
        const LogWrite w = appendToLog(fileName, pending.first().bytes, whenEmpty, when);
        if (w.notice && !notices.contains(*w.notice))
            notices.append(*w.notice);
        if (w.error)
            return w.error;
        pending.removeFirst();
    }
    return std::nullopt;
}

std::optional<QString> ResultsLog::append(const QString &record, const QDateTime &when) {
    pending.append(Held{record, record.toUtf8()});
    return flush(when);
}

QStringList ResultsLog::takeNotices() {
    return std::exchange(notices, {});
}

QString keptForLaterMessage(const QString &error) {
    return error +
           QStringLiteral(u"記録は消さずに取ってあり、次に書き込むときにもう一度書き込みます。");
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
