// SPDX-License-Identifier: GPL-3.0-or-later
// Appends to the clock's logs as a shared school machine meets them: two
// clocks at one file, a file-size limit, links planted at the logs' names, a
// file saved back in another encoding, and what the teacher is told.
#include "file_size_limit.h"
#include "ordinary_user.h"

#include "quiz/problem_records.h"
#include "quiz/results_log.h"
#include "quiz/run_records.h"
#include "storage/data_folder.h"
#include "storage/plain_file.h"
#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the log and settings writers against a real folder and compares the bytes left behind, the
// error or notice text, and whether a row is still held. Each test works in its own temporary
// folder, made the current one, so the relative names point there. Tests that need a second clock,
// or a limit that can't be undone, fork a child, which reports through its exit status. Some
// faults need another owner of a file and are skipped without root. The rows end in CRLF, which
// the comparisons include.
const QByteArray kRow1 = "2024-07-03,14:05:09,a,読む,１分きざみ,10,7,70,1,0,2,0\r\n";
const QByteArray kRow2 = "2024-07-03,14:06:09,b,読む,１分きざみ,10,7,70,1,0,2,0\r\n";
// The header as a spreadsheet program saves it back in Shift_JIS: 日付,時刻.
const QByteArray kShiftJis = "\x93\xfa\x95\x74,\x8e\x9e\x8d\x8f\r\n";

// Passed in place of the present time, so that the name given to a file moved aside is known
// beforehand: 2024-07-03-140509.
const QDateTime kWhen(QDate(2024, 7, 3), QTime(14, 5, 9));

QByteArray read(const QString &name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The checks return from this helper but not from the test that called it; a failure is recorded
// and the caller goes on.
void put(const QString &name, const QByteArray &bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Whether process `pid` has `path` open.
bool hasOpen(pid_t pid, const QString &path) {
    // On Linux the entries of /proc/<pid>/fd are links to what is open, so the path has to be
    // absolute to match. readlink() adds no closing zero, and its result is the length to compare;
    // it is negative if the file was closed meanwhile.
    const QByteArray wanted = QFile::encodeName(path);
    const QDir fds(u"/proc/%1/fd"_s.arg(pid));
    for (const QString &fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n =
            ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, n) == wanted)
            return true;
    }
    return false;
}

} // namespace

class TestLogWrites : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void headerIsDecidedUnderTheLock();
    void writePastTheFileSizeLimitIsReportedAndKept();
    void failureSaysWhatWentWrong_data();
    void failureSaysWhatWentWrong();
    void linkAtALogsName_data();
    void linkAtALogsName();
    void linkAtTheSettingsName();
    void fileNoLongerUtf8IsMovedAside_data();
    void fileNoLongerUtf8IsMovedAside();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void TestLogWrites::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir::setCurrent(dir->path()));
}

// The data folder is a setting of the whole process and would carry over into the next test. The
// current folder is left before the temporary one is deleted.
void TestLogWrites::cleanup() {
    setDataFolder(QString());
    QDir::setCurrent(QDir::tempPath());
    dir.reset();
}

void TestLogWrites::headerIsDecidedUnderTheLock() {
    // Another clock has the new, empty file locked and is about to write the
    // header and its row; this one opens the file meanwhile and waits.
    put(u"Tlog.csv"_s, {});
    const QString path = QDir::current().absoluteFilePath(u"Tlog.csv"_s);
    // The pipe holds the child back until this process has the lock. Without it the child might
    // append first, and nothing would be tested.
    int go[2];
    QCOMPARE(::pipe(go), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child leaves by _exit(), which runs no destructors; a normal way out would delete the
    // temporary folder under the parent and go on with the remaining tests.
    if (child == 0) {
        char c = 0;
        [[maybe_unused]] const ssize_t r = ::read(go[0], &c, 1);
        const LogWrite w = appendToLog(u"Tlog.csv"_s, kRow2, runRecordsPreamble());
        ::_exit(w.error ? 1 : 0);
    }
    // Opened after the fork on purpose. An flock() belongs to the open file, which a child would
    // share if it inherited the descriptor; closing it here would then not release the lock.
    const int other = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);
    QCOMPARE(::write(go[1], "g", 1), ssize_t(1));
    // Waits until the child has opened the file while it is still empty. A writer that decided on
    // the header at this moment would put a second one between the two rows.
    QTRY_VERIFY_WITH_TIMEOUT(hasOpen(child, path), 5000);
    const QByteArray first = runRecordsPreamble() + kRow1;
    QCOMPARE(::write(other, first.constData(), static_cast<size_t>(first.size())),
             ssize_t(first.size()));
    ::close(other);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // One mark and one header, at the top.
    QCOMPARE(read(u"Tlog.csv"_s), QByteArray(runRecordsPreamble() + kRow1 + kRow2));
}

void TestLogWrites::writePastTheFileSizeLimitIsReportedAndKept() {
    // The clock as it starts: the signal as the system sets it, then ignored.
    put(u"Tlog.csv"_s, runRecordsPreamble() + kRow1);
    // The limit and the handling of the signal belong to the process, so they are changed in a
    // child and don't reach the other tests.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. It is set first, so that surviving the
        // write is the work of ignoreFileSizeSignal() and not of something inherited.
        std::signal(SIGXFSZ, SIG_DFL);
        ignoreFileSizeSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The file already holds the preamble and one row, so 10 bytes of the next row fit. That
        // makes a write that begins well and then fails, the case in which half a row could stay
        // behind.
        limit.rlim_cur = static_cast<rlim_t>(runRecordsPreamble().size() + kRow1.size() + 10);
        setrlimit(RLIMIT_FSIZE, &limit);
        ResultsLog log(u"Tlog.csv"_s, runRecordsPreamble());
        const std::optional<QString> error = log.append(QString::fromUtf8(kRow2), kWhen);
        const bool told =
            error &&
            *error ==
                u"結果を Tlog.csv に書き込めませんでした。ファイルが大きくなれる上限に達しています。"_s;
        ::_exit(told && log.hasPending() ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended by itself, so death by a signal is
    // ruled out first.
    QVERIFY2(!WIFSIGNALED(status), "killed by a signal");
    QCOMPARE(WEXITSTATUS(status), 0);
    // Nothing torn: the part that fitted was taken back.
    QCOMPARE(read(u"Tlog.csv"_s), QByteArray(runRecordsPreamble() + kRow1));
}

void TestLogWrites::failureSaysWhatWentWrong_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("the folder is gone")
        << u"no folder"_s << u"結果を Tlog.csv に書き込めませんでした。フォルダがありません。"_s;
    QTest::newRow("the folder takes no writing")
        << u"read-only"_s
        << u"結果を Tlog.csv に書き込めませんでした。書き込みが禁止されています。"_s;
    QTest::newRow("a folder in the file's place")
        << u"folder"_s
        << u"結果を Tlog.csv に書き込めませんでした。その名前のものがファイルではありません（フォルダなど）。"_s;
}

void TestLogWrites::failureSaysWhatWentWrong() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    // Root may write whatever the permissions say, so the read-only case is tried as another user,
    // or skipped if that can't be arranged.
    std::unique_ptr<OrdinaryUser> user;
    if (fault == u"no folder")
        setDataFolder(dir->filePath(u"pulled-out-stick"_s));
    else if (fault == u"folder")
        QVERIFY(QDir().mkdir(u"Tlog.csv"_s));
    else {
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                       QFile::ReadGroup | QFile::ExeGroup |
                                                       QFile::ReadOther | QFile::ExeOther));
        user = std::make_unique<OrdinaryUser>(dir->path());
        if (!user->ok)
            QSKIP(qPrintable(user->reason));
    }
    // Announced before the append, since the warning comes during it. A warning that is announced
    // and doesn't come fails the test as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Tlog\\.csv: "_s));
    ResultsLog log(u"Tlog.csv"_s, runRecordsPreamble());
    const std::optional<QString> error = log.append(QString::fromUtf8(kRow1), kWhen);
    // The user is changed back first, because the permissions are restored with the old rights.
    // Both happen before the comparisons: a failed one returns at once, and a read-only folder
    // could not be emptied at cleanup.
    user.reset();
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(error, std::optional<QString>(message));
    QVERIFY(log.hasPending());
    QCOMPARE(keptForLaterMessage(*error),
             message + u"記録は消さずに取ってあり、次に書き込むときにもう一度書き込みます。"_s);
}

void TestLogWrites::linkAtALogsName_data() {
    QTest::addColumn<QString>("owner"); // of the link, and of what it leads to
    QTest::addColumn<bool>("followed");
    QTest::newRow("the user's own link to the user's own file") << u"own"_s << true;
    QTest::newRow("the user's own link, dangling: the file is made") << u"dangling"_s << true;
    QTest::newRow("the user's own link to another user's file") << u"target"_s << false;
    QTest::newRow("another user's link to the user's file") << u"link"_s << false;
    QTest::newRow("the user's link through another user's link") << u"chain"_s << false;
}

void TestLogWrites::linkAtALogsName() {
    QFETCH(QString, owner);
    QFETCH(bool, followed);
    // The teacher's own file elsewhere, which a planted link would reach.
    const QString target = dir->filePath(u"teachers-notes.txt"_s);
    const QByteArray notes = "my notes\n";
    if (owner != u"dangling")
        put(target, notes);
    // Giving files away needs root. The two rows with the user's own links run without it.
    const bool root = ::geteuid() == 0;
    if ((owner == u"target" || owner == u"link" || owner == u"chain") && !root)
        QSKIP("giving a file to another user needs root");
    if (owner == u"target")
        QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    // Tlog.csv leads to middle, and middle to the notes. The first link and the notes are the
    // user's own, so looking at just the two ends would miss the link between them. lchown()
    // changes the owner of the link itself, where chown() would follow it.
    if (owner == u"chain") {
        QVERIFY(QFile::link(target, dir->filePath(u"middle"_s)));
        QCOMPARE(::lchown(QFile::encodeName(dir->filePath(u"middle"_s)).constData(), 65534, 65534),
                 0);
        QVERIFY(QFile::link(dir->filePath(u"middle"_s), u"Tlog.csv"_s));
    } else {
        QVERIFY(QFile::link(target, u"Tlog.csv"_s));
    }
    if (owner == u"link")
        QCOMPARE(::lchown("Tlog.csv", 65534, 65534), 0);

    if (!followed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Tlog\\.csv: is a symbolic link"_s));
    const LogWrite w = appendToLog(u"Tlog.csv"_s, kRow1, runRecordsPreamble(), kWhen);
    if (followed) {
        QCOMPARE(w.error, std::nullopt);
        // A dangling link leads to a new file, which gets the preamble. The notes already have
        // content, so the row is added behind it with no header.
        QCOMPARE(read(target), owner == u"dangling" ? runRecordsPreamble() + kRow1 : notes + kRow1);
    } else {
        QCOMPARE(w.error, std::optional<QString>(
                              u"結果を Tlog.csv に書き込めませんでした。その名前がほかの人の"
                              u"ファイルへのリンクなので、使いません。"_s));
        QCOMPARE(read(target), notes);
    }
}

void TestLogWrites::linkAtTheSettingsName() {
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QString target = dir->filePath(u"teachers-notes.txt"_s);
    const QByteArray notes = "my notes\n";
    put(target, notes);
    QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    QVERIFY(QFile::link(target, u"qelvo.ini"_s));
    const std::optional<QString> error = writeSettingsFile(u"qelvo.ini"_s, SettingsValues());
    QVERIFY(error);
    QVERIFY2(error->contains(u"symbolic link"_s), qPrintable(*error));
    QCOMPARE(read(target), notes);
    // The link must still be there: writing a new file and renaming it over the name would have
    // left the notes alone too, but replaced the link.
    QVERIFY(QFileInfo(u"qelvo.ini"_s).isSymLink());
}

void TestLogWrites::fileNoLongerUtf8IsMovedAside_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("movedAside");
    // Japanese on both sides of the 64 KiB the writer looks at at either end,
    // each part cut inside a character: still UTF-8.
    const QByteArray row = "2024-07-03,14:05:09,ゆうき,読む,１分きざみ,10,7,70,1,0,2,0\r\n";
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. If the byte at a
    // cut is one of these, the cut goes through a character.
    const auto continues = [](const QByteArray &b, qsizetype i) { return (b[i] & 0xC0) == 0x80; };
    // Spaces put in at offset 3 push the text along a byte at a time until the cut 64 KiB from the
    // start falls inside a character.
    QByteArray head = runRecordsPreamble() + row.repeated(1500);
    while (!continues(head, 64 * 1024))
        head.insert(3, ' ');
    // The cut counted from the end is moved by lengthening the name in the last row, which leaves
    // the first cut alone. The empty check comes first, as there is nothing to index before the
    // first round.
    QByteArray longFile;
    for (int k = 0; longFile.isEmpty() || !continues(longFile, longFile.size() - 64 * 1024); ++k)
        longFile = head + row.repeated(1500) +
                   QByteArray(row).replace("ゆうき", "ゆうき" + QByteArray(k, 'x'));
    // Longer than both parts together, so the two don't overlap and there is a middle that belongs
    // to neither.
    QVERIFY(longFile.size() > 2 * 64 * 1024);
    QTest::newRow("saved back in Shift_JIS") << QByteArray(kShiftJis + "a,b\r\n") << true;
    // The start is good UTF-8 and the damage is in the last bytes, so a look at the beginning
    // alone would miss it.
    QTest::newRow("a long file with a Shift_JIS row at its end")
        << QByteArray(longFile + kShiftJis) << true;
    QTest::newRow("a long UTF-8 file, characters across the parts looked at") << longFile << false;
}

void TestLogWrites::fileNoLongerUtf8IsMovedAside() {
    QFETCH(QByteArray, before);
    QFETCH(bool, movedAside);
    put(u"Tlog.csv"_s, before);
    if (movedAside)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Tlog\\.csv: is not UTF-8"_s));
    ResultsLog log(u"Tlog.csv"_s, runRecordsPreamble());
    QCOMPARE(log.append(QString::fromUtf8(kRow1), kWhen), std::nullopt);
    if (!movedAside) {
        // Bytes cut off at the edge of a part must not count as broken: the row goes straight onto
        // the old content, with no notice.
        QCOMPARE(read(u"Tlog.csv"_s), before + kRow1);
        QCOMPARE(log.takeNotices(), QStringList());
        return;
    }
    QCOMPARE(read(u"Tlog-2024-07-03-140509.csv"_s), before);
    QCOMPARE(read(u"Tlog.csv"_s), runRecordsPreamble() + kRow1);
    // Moving the file aside is no failure, since the append itself succeeded. The teacher hears of
    // it through the notices, with both file names.
    QCOMPARE(log.takeNotices(),
             QStringList{
                 u"Tlog.csv が UTF-8 ではなくなっていました（表計算ソフトで別の形式で保存された"
                 u"ようです）。そのファイルは Tlog-2024-07-03-140509.csv という名前で残し、新しい "
                 u"Tlog.csv を始めました。"_s});
    // Once more the same second: the name is not taken twice.
    put(u"Tlog.csv"_s, before);
    // An announced warning is used up by one match, so the second move needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Tlog\\.csv: is not UTF-8"_s));
    QCOMPARE(log.append(QString::fromUtf8(kRow2), kWhen), std::nullopt);
    QCOMPARE(read(u"Tlog-2024-07-03-140509-2.csv"_s), before);
    // The second file got "-2" in its name because the time was the same; the first one must not
    // have been written over.
    QCOMPARE(read(u"Tlog-2024-07-03-140509.csv"_s), before);
}

QTEST_GUILESS_MAIN(TestLogWrites)
#include "tst_log_writes.moc"
