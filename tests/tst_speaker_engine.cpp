// SPDX-License-Identifier: GPL-3.0-or-later
// The real speaking engine: Qt's text-to-speech through speech-dispatcher, on
// a daemon of the test's own, so that a screen reader's daemon is left alone.
// Skipped, with the reason, where the engine cannot start: CI machines are
// likely to have no speech-dispatcher, or no Japanese voice for it.
#include "process_threads.h"

#include "platform/speaker.h"
#include "platform/speech_engine.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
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

// A daemon that takes connections and never answers: a hung speech-dispatcher.
class SilentDaemon {
public:
    ~SilentDaemon() { close(); }

    // The error, or empty once it listens at `path`.
    QString listen(const QString &path) {
        const QByteArray name = path.toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= int(sizeof(address.sun_path)))
            return u"the socket's path is too long"_s;
        std::memcpy(address.sun_path, name.constData(), name.size());
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (listening_ < 0 ||
            ::bind(listening_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(listening_, 8) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    // The connections made so far, those waiting taken first.
    qsizetype connections() {
        for (int fd; (fd = ::accept(listening_, nullptr, nullptr)) >= 0;)
            connections_ << fd;
        return connections_.size();
    }

    // The engine waiting for an answer gets the end of the connection instead.
    void close() {
        for (const int fd : std::as_const(connections_))
            ::close(fd);
        connections_.clear();
        if (listening_ >= 0)
            ::close(listening_);
        listening_ = -1;
    }

private:
    int listening_ = -1;
    QList<int> connections_;
};

} // namespace

class TestSpeakerEngine : public QObject {
    Q_OBJECT
private slots:
    void speaksJapaneseKanaAndNoticesTheDaemonGone();
    void asksTheDaemonOnlyOnceStartedAndIsNotWaitedForWhenItHangs();
    void theEngineComesFromTheVoiceModule();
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

void TestSpeakerEngine::asksTheDaemonOnlyOnceStartedAndIsNotWaitedForWhenItHangs() {
    if (!QTextToSpeech::availableEngines().contains(u"speechd"_s))
        QSKIP("Qt's speech-dispatcher engine is not installed here (scripts/install-deps.sh brings "
              "it)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SilentDaemon daemon;
    const QString socket = folder.filePath(u"speechd.sock"_s);
    const QString failed = daemon.listen(socket);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    qputenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).toLocal8Bit());

    auto speaker = std::make_unique<TextToSpeechSpeaker>(nullptr, 0.0);
    // Time enough for a connection that was begun to arrive.
    QTest::qWait(300);
    QCOMPARE(daemon.connections(), 0);
    QCOMPARE(threadsNamed(u"speech"_s), 0);
    speaker->start();
    QTRY_COMPARE(daemon.connections(), 1);
    // The engine's own threads take the name of the thread that makes them.
    QVERIFY(threadsNamed(u"speech"_s) > 0);

    // The engine waits for the daemon's answer on its thread; the speaker
    // goes without it. Half a second is the aim of the whole close; the bound
    // leaves a loaded machine twice that.
    QElapsedTimer ending;
    ending.start();
    speaker.reset();
    QVERIFY2(ending.elapsed() < 1000, qPrintable(u"%1 ms"_s.arg(ending.elapsed())));
    // The thread left behind ends once its connection does.
    daemon.close();
    QTRY_COMPARE(threadsNamed(u"speech"_s), 0);
}

void TestSpeakerEngine::theEngineComesFromTheVoiceModule() {
    if (QTextToSpeech::availableEngines().isEmpty())
        QSKIP("Qt has no text-to-speech engine here (scripts/install-deps.sh brings one)");
    QVERIFY2(QFile::exists(speechModulePaths().constFirst()),
             qPrintable(u"no voice module at "_s + speechModulePaths().constFirst()));
    // With no daemon at its address the engine the module makes cannot reach
    // one: a module not found would be no engine at all.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    qputenv("SPEECHD_ADDRESS", ("unix_socket:" + folder.filePath(u"none.sock"_s)).toLocal8Bit());
    const std::unique_ptr<SpeechEngine> engine = textToSpeechEngines(0.0)();
    QCOMPARE(engine->open(), SpeechFault::NoServer);
}

QTEST_GUILESS_MAIN(TestSpeakerEngine)
#include "tst_speaker_engine.moc"
