// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speaker.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <utility>

namespace {

// How long closing waits for the engine's thread to end: the whole close is
// to take less than half a second, and a hung engine is left behind.
constexpr unsigned long kEndWaitMs = 250;

// Threads of engines that did not end in time. They are kept where the process
// can reach them, to end with it: a list destroyed at exit would lose them
// while they still run.
QList<QThread *> &abandonedThreads() {
    static auto *threads = new QList<QThread *>;
    return *threads;
}

} // namespace

QString noSpeechEngineReason() {
    return speechFaultReason(SpeechFault::NoEngine);
}

// The newest text not yet handed to the engine, shared by the speaker and its
// worker: texts that come while the engine is busy replace each other here
// instead of queueing up on the worker's thread.
struct SpeechMailbox {
    QMutex mutex;
    QString newest;
    // The worker has been asked to take the newest text and has not yet.
    bool wakePosted = false;

    // Whether the worker is still to be asked.
    bool put(const QString &kana) {
        QMutexLocker lock(&mutex);
        newest = kana;
        return !std::exchange(wakePosted, true);
    }
    QString take() {
        QMutexLocker lock(&mutex);
        wakePosted = false;
        return std::exchange(newest, QString());
    }
};

// Owns the engine on the speaker's thread and does all the talking to it.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    SpeechWorker(SpeechEngineFactory engines, std::shared_ptr<SpeechMailbox> mailbox)
        : engines_(std::move(engines))
        , mailbox_(std::move(mailbox)) {}

    void start() { emit answered(connectEngine()); }

    void sayNewest() { sayText(mailbox_->take()); }

signals:
    void answered(SpeechFault fault);
    void speakingStarted();

private:
    SpeechFault connectEngine() {
        engine_.reset();
        std::unique_ptr<SpeechEngine> engine = engines_();
        const SpeechFault fault = engine ? engine->open() : SpeechFault::NoEngine;
        if (fault != SpeechFault::None)
            return fault;
        engine_ = std::move(engine);
        const int generation = ++generation_;
        connect(engine_.get(), &SpeechEngine::speakingStarted, this, [this] {
            unheard_.clear();
            mayReconnect_ = true;
            emit speakingStarted();
        });
        // Queued: the engine reports its loss from inside its own calls, and
        // is replaced here only once they have returned.
        connect(
            engine_.get(), &SpeechEngine::lost, this,
            [this, generation] { engineLost(generation); }, Qt::QueuedConnection);
        return SpeechFault::None;
    }

    void sayText(const QString &kana) {
        if (kana.isEmpty() || !engine_)
            return;
        unheard_ = kana;
        // An engine queues what it is given: what it still says is stale.
        engine_->stop();
        engine_->say(kana);
    }

    // A daemon that was restarted answers a fresh connection. One that fails
    // again before it has said anything is given up, so that a broken daemon
    // is not asked again and again.
    void engineLost(int generation) {
        if (generation != generation_ || !engine_)
            return;
        if (!std::exchange(mayReconnect_, false)) {
            engine_.reset();
            emit answered(SpeechFault::NoServer);
            return;
        }
        const SpeechFault fault = connectEngine();
        if (fault != SpeechFault::None) {
            emit answered(fault);
            return;
        }
        // The text that was lost with the engine, unless a newer one waits.
        const QString newest = mailbox_->take();
        sayText(newest.isEmpty() ? unheard_ : newest);
    }

    SpeechEngineFactory engines_;
    std::shared_ptr<SpeechMailbox> mailbox_;
    std::unique_ptr<SpeechEngine> engine_;
    // Tells a loss of the engine in use from one of an engine already replaced.
    int generation_ = 0;
    // The text last given to the engine, until the engine begins to say it.
    QString unheard_;
    bool mayReconnect_ = true;
};

TextToSpeechSpeaker::TextToSpeechSpeaker(QObject *parent, std::optional<double> volume)
    : TextToSpeechSpeaker(textToSpeechEngines(volume), parent) {}

TextToSpeechSpeaker::TextToSpeechSpeaker(SpeechEngineFactory engines, QObject *parent)
    : Speaker(parent)
    , engines_(std::move(engines))
    , mailbox_(std::make_shared<SpeechMailbox>()) {}

TextToSpeechSpeaker::~TextToSpeechSpeaker() {
    if (!thread_)
        return;
    thread_->quit();
    if (thread_->wait(kEndWaitMs)) {
        delete thread_;
        return;
    }
    abandonedThreads().append(thread_);
}

void TextToSpeechSpeaker::start() {
    if (thread_)
        return;
    thread_ = new QThread;
    worker_ = new SpeechWorker(engines_, mailbox_);
    thread_->setObjectName(QStringLiteral("speech"));
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::started, worker_, &SpeechWorker::start);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &SpeechWorker::answered, this, &TextToSpeechSpeaker::engineAnswered);
    connect(worker_, &SpeechWorker::speakingStarted, this, &TextToSpeechSpeaker::speakingStarted);
    thread_->start();
}

QString TextToSpeechSpeaker::unavailableReason() const {
    return reason_;
}

void TextToSpeechSpeaker::say(const QString &kana) {
    if (!ready_)
        return;
    if (mailbox_->put(kana))
        QMetaObject::invokeMethod(worker_, &SpeechWorker::sayNewest, Qt::QueuedConnection);
}

void TextToSpeechSpeaker::engineAnswered(SpeechFault fault) {
    ready_ = fault == SpeechFault::None;
    reason_ = speechFaultReason(fault);
    emit availabilityChanged();
}

#include "speaker.moc"
