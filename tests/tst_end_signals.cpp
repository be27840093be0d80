// SPDX-License-Identifier: GPL-3.0-or-later
// The session ending from outside while the clock runs: a logout (SIGTERM), a
// hang-up (SIGHUP), Ctrl+C (SIGINT). The clock closes as "終了" does, and with
// nobody there to answer, what fails goes to standard error.
#include "quiz_fixture.h"

#include "platform/unattended.h"
#include "storage/settings_file.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Notes whether any modal window opens while it lives, and closes it, as
// nobody else would.
class ModalWatch {
public:
    ModalWatch() {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                seen = true;
                modal->close();
            }
        });
        poll_.start(5);
    }
    bool seen = false;

private:
    QTimer poll_;
};

const QByteArray kRecord = "7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n";

} // namespace

class TestEndSignals : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    void cleanup() {
        q.stop();
        setUnattended(false);
    }

    void signalClosesAsQuitDoes_data();
    void signalClosesAsQuitDoes();
    void failuresGoToStandardErrorWithTheRecords();
    void signalWhileAMessageIsOpenClosesIt();
    void signalIgnoredAtStartStaysIgnored();
    void theCloseRunsOnce();

private:
    QuizFixture q;

    QByteArray settingsBytes() {
        QFile f(q.dir->filePath("qelvo.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no settings>");
    }
};

void TestEndSignals::signalClosesAsQuitDoes_data() {
    QTest::addColumn<int>("signo");
    QTest::newRow("a logout: SIGTERM") << SIGTERM;
    QTest::newRow("a hang-up: SIGHUP") << SIGHUP;
    QTest::newRow("Ctrl+C: SIGINT") << SIGINT;
}

void TestEndSignals::signalClosesAsQuitDoes() {
    QFETCH(int, signo);
    q.newProblem();
    QCOMPARE(q.probe().quizSession().problemsSet(), 1);
    ModalWatch modal;
    QCOMPARE(::raise(signo), 0);
    QTRY_VERIFY(!q.form->isVisible());
    QCOMPARE(q.logBytes(), kRecord);
    const QByteArray ini = settingsBytes();
    QCOMPARE(ini.count("\r\n"), kSettingsLinesWritten);
    QCOMPARE(ini.split('\n').value(18), QByteArray("2\r"));
    QVERIFY(!modal.seen);
}

void TestEndSignals::failuresGoToStandardErrorWithTheRecords() {
    // Folders in both files' places: neither can be written.
    QVERIFY(QDir(q.dir->path()).mkdir("Tlog.txt"));
    QVERIFY(QDir(q.dir->path()).mkdir("qelvo.ini"));
    q.newProblem();
    // The record that could not be written is there to be noted by hand.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(u"Tlog\\.txt.*\\n.*7月3日 14:05記録  １分ごと\u3000正答0/1 "
                           u"  0点"_s,
                           QRegularExpression::DotMatchesEverythingOption));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"qelvo\\.ini"_s));
    ModalWatch modal;
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_VERIFY(!q.form->isVisible());
    QVERIFY(!modal.seen);
}

void TestEndSignals::signalWhileAMessageIsOpenClosesIt() {
    q.newProblem();
    // The credit is showing when the session ends; nobody answers it.
    bool sent = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!sent && QApplication::activeModalWidget()) {
            sent = true;
            ::raise(SIGTERM);
        }
    });
    poll.start(10);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &giveUp, [] {
        if (QWidget *m = QApplication::activeModalWidget())
            m->close();
    });
    giveUp.start(3000);
    for (QChar c : QStringView(u"velkora"))
        q.probe().FormKeyPress(c);
    QVERIFY(sent);
    QVERIFY(giveUp.isActive());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(!q.form->isVisible());
    QCOMPARE(q.logBytes(), kRecord);
    QCOMPARE(settingsBytes().count("\r\n"), kSettingsLinesWritten);
}

void TestEndSignals::signalIgnoredAtStartStaysIgnored() {
    // As under nohup: the window is made while the hang-up is ignored.
    q.stop();
    const auto before = std::signal(SIGHUP, SIG_IGN);
    q.start();
    QCOMPARE(::raise(SIGHUP), 0);
    QTest::qWait(100);
    std::signal(SIGHUP, before);
    QVERIFY(q.form->isVisible());
    QCOMPARE(settingsBytes(), QByteArray("<no settings>"));
}

void TestEndSignals::theCloseRunsOnce() {
    q.newProblem();
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_VERIFY(!q.form->isVisible());
    QVERIFY(QFile::remove(q.dir->filePath("qelvo.ini")));
    // The display goes as the program ends: nothing is written a second time.
    q.form->closeWithoutDisplay();
    q.form->close();
    QCOMPARE(settingsBytes(), QByteArray("<no settings>"));
    QCOMPARE(q.logBytes(), kRecord);
}

QTEST_MAIN(TestEndSignals)
#include "tst_end_signals.moc"
