// SPDX-License-Identifier: GPL-3.0-or-later
// The real speaking engine: Qt's text-to-speech through speech-dispatcher, on
// a daemon of the test's own, so that a screen reader's daemon is left alone.
// Skipped, with the reason, where the engine cannot start: CI machines are
// likely to have no speech-dispatcher, or no Japanese voice for it.
#include "platform/speaker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAnswerWaitMs = 30000;

// speech-dispatcher and its speech module run in a process group of their own,
// which the test ends as a whole: a daemon whose module hangs on a machine
// without sound does not end on SIGTERM alone.
class OwnDaemon {
public:
    ~OwnDaemon() { stop(); }

    QString start(const QString &program, const QString &folder) {
        socket_ = folder + u"/speechd.sock"_s;
        process_.setProgram(program);
        // A pid file of its own too: with the user's, a daemon already running
        // for the session would make this one leave at once.
        process_.setArguments({u"--run-single"_s, u"--communication-method"_s, u"unix_socket"_s,
                               u"--socket-path"_s, socket_, u"--timeout"_s, u"0"_s, u"--log-dir"_s,
                               folder, u"--pid-file"_s, folder + u"/speechd.pid"_s});
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setChildProcessModifier([] { setpgid(0, 0); });
        process_.start();
        if (!process_.waitForStarted())
            return process_.errorString();
        return {};
    }
    QString socket() const { return socket_; }
    QString output() { return QString::fromLocal8Bit(process_.readAll()); }

    // Whether the daemon took calls before `waitMs` passed.
    bool listening(int waitMs) {
        QDeadlineTimer deadline(waitMs);
        while (!QFile::exists(socket_) && process_.state() == QProcess::Running &&
               !deadline.hasExpired())
            QTest::qWait(50);
        return QFile::exists(socket_);
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        const pid_t group = static_cast<pid_t>(process_.processId());
        ::kill(-group, SIGTERM);
        if (!process_.waitForFinished(3000)) {
            ::kill(-group, SIGKILL);
            process_.waitForFinished(3000);
        }
        // The speech module may outlive the daemon by a moment.
        ::kill(-group, SIGKILL);
    }

private:
    QProcess process_;
    QString socket_;
};

} // namespace

class TestSpeakerEngine : public QObject {
    Q_OBJECT
private slots:
    void speaksJapaneseKanaAndNoticesTheDaemonGone();
};

void TestSpeakerEngine::speaksJapaneseKanaAndNoticesTheDaemonGone() {
    const QString program = QStandardPaths::findExecutable(u"speech-dispatcher"_s);
    if (program.isEmpty())
        QSKIP("speech-dispatcher is not installed here (scripts/install-deps.sh brings it), so the "
              "real speaking engine cannot start; CI machines are likely to lack it");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    OwnDaemon daemon;
    const QString failed = daemon.start(program, folder.path());
    if (!failed.isEmpty())
        QSKIP(qPrintable(u"speech-dispatcher did not start: "_s + failed));
    if (!daemon.listening(kAnswerWaitMs))
        QSKIP(qPrintable(u"speech-dispatcher did not open its socket: "_s + daemon.output()));
    qputenv("SPEECHD_ADDRESS", ("unix_socket:" + daemon.socket()).toLocal8Bit());

    {
        // Silent, so that a run on a machine with sound says nothing aloud.
        TextToSpeechSpeaker speaker(nullptr, 0.0);
        QSignalSpy answered(&speaker, &Speaker::availabilityChanged);
        QSignalSpy speaking(&speaker, &TextToSpeechSpeaker::speakingStarted);
        speaker.start();
        if (!answered.wait(kAnswerWaitMs))
            QSKIP("the speaking engine did not answer within 30 seconds");
        if (!speaker.unavailableReason().isEmpty())
            QSKIP(qPrintable(u"the speaking engine cannot speak Japanese here: "_s +
                             speaker.unavailableReason()));
        speaker.say(u"せいかい"_s);
        QVERIFY2(speaking.wait(kAnswerWaitMs), "the engine did not begin to say the text");

        // The daemon gone, the next text finds it lost; the connection made
        // afresh finds no daemon either, and the voice says why.
        daemon.stop();
        speaker.say(u"ちがうよ"_s);
        QVERIFY2(answered.wait(kAnswerWaitMs), "the lost daemon went unnoticed");
        QCOMPARE(speaker.unavailableReason(),
                 u"音声サーバーにつながらないため、読み上げはできません。"_s);
    }
}

QTEST_GUILESS_MAIN(TestSpeakerEngine)
#include "tst_speaker_engine.moc"
