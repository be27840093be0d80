// SPDX-License-Identifier: GPL-3.0-or-later
// The two files in every way a school machine can spoil them: in place of a
// file a folder or a named pipe, a huge file, read-only files and folders, a
// full disk. Each time the failure is reported, the clock starts and closes as
// it should, the previous settings file stays as it was, and the run's record
// reaches the log whole or is shown to be noted by hand.
#include "file_size_limit.h"
#include "ordinary_user.h"
#include "quiz/run_records.h"
#include "quiz_fixture.h"
#include "settings_lines.h"
#include "tiny_tmpfs.h"

#include "storage/settings_file.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

enum Fault {
    IniFolder,
    IniPipe,
    IniHuge,
    IniReadOnly,
    LogFolder,
    LogPipe,
    LogReadOnly,
    FolderReadOnly,
    FolderReadOnlyNoFiles,
    DiskFull,
    RealDiskFull,
};

// What the settings file is after the close.
enum IniAfter { IniPrevious, IniWritten, IniNotAFile, IniNone };
// What the log is after the close.
enum LogAfter { LogGrown, LogPrevious, LogNotAFile, LogNone };

const QByteArray kEarlier = "7月2日 9:00記録  正時\u3000正答1/1   100点\r\n\r\n";
const QByteArray kRecord = "7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n";

QFile::Permissions rights(bool write, bool exec) {
    QFile::Permissions p = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (write)
        p |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (exec)
        p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return p;
}

// Answers every message that opens while it lives, and keeps their texts.
class Messages {
public:
    Messages() {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->accept();
            }
        });
        poll_.start(10);
    }
    QStringList texts;

private:
    QTimer poll_;
};

} // namespace

class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void faultIsReportedAndNothingIsLost_data();
    void faultIsReportedAndNothingIsLost();

private:
    QuizFixture q;
    std::unique_ptr<TinyTmpfs> disk;
    QString previousCurrent;

    QString folder() const { return QDir::currentPath(); }
    static void put(const QString &name, const QByteArray &bytes) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    static QByteArray read(const QString &name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

void TestFileFaults::cleanup() {
    QFile::setPermissions(folder(), rights(true, true));
    q.stop();
    disk.reset();
}

void TestFileFaults::faultIsReportedAndNothingIsLost_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("startReport");  // on standard error at start-up
    QTest::addColumn<QStringList>("messages"); // what the close shows, in order
    QTest::addColumn<int>("ini");
    QTest::addColumn<int>("log");

    const QString iniFails = u"qelvo.ini"_s;
    const QString logFails = u"Tlog.txt"_s;
    QTest::newRow("qelvo.ini is a folder")
        << int(IniFolder) << u"qelvo.ini: is a folder, not a file; using the defaults"_s
        << QStringList{iniFails} << int(IniNotAFile) << int(LogGrown);
    QTest::newRow("qelvo.ini is a named pipe: start-up does not wait on it")
        << int(IniPipe) << u"qelvo.ini: is a named pipe, not a file; using the defaults"_s
        << QStringList{iniFails} << int(IniNotAFile) << int(LogGrown);
    QTest::newRow("qelvo.ini is 20 MB: its start is read, and it is written anew")
        << int(IniHuge) << u"qelvo.ini: is \\d+ bytes long; only its first 65536 are read"_s
        << QStringList{} << int(IniWritten) << int(LogGrown);
    QTest::newRow("qelvo.ini is read-only: read, not written")
        << int(IniReadOnly) << QString() << QStringList{iniFails} << int(IniPrevious)
        << int(LogGrown);
    QTest::newRow("Tlog.txt is a folder") << int(LogFolder) << QString() << QStringList{logFails}
                                          << int(IniWritten) << int(LogNotAFile);
    QTest::newRow("Tlog.txt is a named pipe: the close does not wait on it")
        << int(LogPipe) << QString() << QStringList{logFails} << int(IniWritten)
        << int(LogNotAFile);
    QTest::newRow("Tlog.txt is read-only") << int(LogReadOnly) << QString() << QStringList{logFails}
                                           << int(IniWritten) << int(LogPrevious);
    QTest::newRow("read-only folder with writable files: both written in place")
        << int(FolderReadOnly) << QString() << QStringList{} << int(IniWritten) << int(LogGrown);
    QTest::newRow("read-only folder without the files")
        << int(FolderReadOnlyNoFiles) << QString() << QStringList{logFails, iniFails}
        << int(IniNone) << int(LogNone);
    QTest::newRow("full disk") << int(DiskFull) << QString() << QStringList{logFails, iniFails}
                               << int(IniPrevious) << int(LogPrevious);
    QTest::newRow("full tmpfs") << int(RealDiskFull) << QString() << QStringList{logFails, iniFails}
                                << int(IniPrevious) << int(LogPrevious);
}

void TestFileFaults::faultIsReportedAndNothingIsLost() {
    QFETCH(int, fault);
    QFETCH(QString, startReport);
    QFETCH(QStringList, messages);
    QFETCH(int, ini);
    QFETCH(int, log);

    if (fault == RealDiskFull) {
        // Room for the two files as they are, and not a byte more.
        disk = std::make_unique<TinyTmpfs>(3);
        if (!disk->mounted())
            QSKIP(qPrintable(disk->reason));
        QVERIFY(QDir::setCurrent(disk->path()));
    } else {
        q.enterFolder();
    }
    // What a teacher left: the time mode, and earlier runs in the log; on the
    // tmpfs as many as fill the log's page but for less than a record.
    QByteArray earlier = kEarlier;
    if (fault == RealDiskFull) {
        earlier = kEarlier.repeated(4096 / kEarlier.size());
        QVERIFY(4096 - earlier.size() < kRecord.size());
    }
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "5";
    const QByteArray previousIni = joined(lines);
    const bool files = fault != FolderReadOnlyNoFiles;
    if (files) {
        put("qelvo.ini", previousIni);
        put("Tlog.txt", earlier);
        // The records beside it, as earlier runs left them.
        put("Tlog.csv", runRecordsPreamble());
        QVERIFY(QFile::setPermissions("qelvo.ini", rights(fault != IniReadOnly, false)));
        QVERIFY(QFile::setPermissions("Tlog.txt", rights(fault != LogReadOnly, false)));
        QVERIFY(QFile::setPermissions("Tlog.csv", rights(true, false)));
    }
    QVERIFY(QFile::setPermissions(folder(), rights(true, true)));
    switch (fault) {
    case IniFolder:
    case LogFolder:
        QVERIFY(QFile::remove(fault == IniFolder ? "qelvo.ini" : "Tlog.txt"));
        QVERIFY(QDir().mkdir(fault == IniFolder ? "qelvo.ini" : "Tlog.txt"));
        break;
    case IniPipe:
    case LogPipe: {
        const char *name = fault == IniPipe ? "qelvo.ini" : "Tlog.txt";
        QVERIFY(QFile::remove(name));
        QCOMPARE(::mkfifo(name, 0666), 0);
        break;
    }
    case IniHuge:
        put("qelvo.ini", previousIni + QByteArray(20 * 1024 * 1024, '9'));
        break;
    case RealDiskFull: {
        // The rest of the disk taken by another file.
        QFile filler("filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(3 * 4096, 'f'));
        filler.close();
        break;
    }
    default:
        break;
    }

    if (!startReport.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^"_s + startReport + u"$"_s));
    q.openQuiz();
    // The clock runs; a quiz run is open when the window is closed.
    q.newProblem();
    QCOMPARE(q.probe().quizSession().problemsSet(), 1);

    Messages shown;
    {
        std::unique_ptr<FileSizeLimit> full;
        if (fault == DiskFull)
            full = std::make_unique<FileSizeLimit>(kEarlier.size());
        const bool readOnlyFolder = fault == FolderReadOnly || fault == FolderReadOnlyNoFiles;
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder(), rights(false, true)));
        std::unique_ptr<OrdinaryUser> user;
        if (readOnlyFolder || fault == IniReadOnly || fault == LogReadOnly) {
            user = std::make_unique<OrdinaryUser>(folder());
            if (!user->ok)
                QSKIP(qPrintable(user->reason));
        }
        QVERIFY(q.form->close());
    }
    QVERIFY(!q.form->isVisible());

    // Each failure told, the log's first, with the record to note by hand.
    QVERIFY2(shown.texts.size() == messages.size(), qPrintable(shown.texts.join(u"\n---\n"_s)));
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(shown.texts[i].contains(messages[i]), qPrintable(shown.texts[i]));
    if (!messages.isEmpty() && messages[0] == u"Tlog.txt")
        QVERIFY2(shown.texts[0].contains(QString::fromUtf8(kRecord.chopped(4))),
                 qPrintable(shown.texts[0]));

    const QFileInfo iniInfo("qelvo.ini");
    switch (ini) {
    case IniPrevious:
        QCOMPARE(read("qelvo.ini"), previousIni);
        break;
    case IniWritten: {
        const QByteArray now = read("qelvo.ini");
        QCOMPARE(now.count("\r\n"), kSettingsLinesWritten);
        QCOMPARE(now.split('\n').value(18), QByteArray("2\r")); // the quiz mode
        break;
    }
    case IniNotAFile:
        QVERIFY(iniInfo.exists() && !iniInfo.isFile());
        break;
    case IniNone:
        QVERIFY(!iniInfo.exists());
        break;
    }
    const QFileInfo logInfo("Tlog.txt");
    switch (log) {
    case LogGrown:
        QCOMPARE(read("Tlog.txt"), earlier + kRecord);
        break;
    case LogPrevious:
        QCOMPARE(read("Tlog.txt"), earlier);
        break;
    case LogNotAFile:
        QVERIFY(logInfo.exists() && !logInfo.isFile());
        break;
    case LogNone:
        QVERIFY(!logInfo.exists());
        break;
    }
    // No file of the clock's own is left beside them.
    QStringList left = QDir().entryList(QDir::Files | QDir::NoDotAndDotDot);
    left.removeAll("qelvo.ini");
    left.removeAll("Tlog.txt");
    left.removeAll("Tlog.csv");
    left.removeAll("filler");
    QCOMPARE(left, QStringList());
}

QTEST_MAIN(TestFileFaults)
#include "tst_file_faults.moc"
