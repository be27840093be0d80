// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speaker.h"

#include <QList>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>

namespace {

// How long closing waits for the engine's thread to end; a hung engine is left behind.
constexpr unsigned long kEndWaitMs = 3000;

QString startingReason() {
    return QStringLiteral("読み上げの準備をしています。");
}

QString noJapaneseVoiceReason() {
    return QStringLiteral("日本語の声がないため、読み上げはできません。");
}

// Threads of engines that did not end in time. They are kept where the process
// can reach them, to end with it.
QList<QThread *> &abandonedThreads() {
    static QList<QThread *> threads;
    return threads;
}

} // namespace

QString noSpeechEngineReason() {
    return QStringLiteral("音声エンジンがないため、読み上げはできません。");
}

// Owns the engine on the speaker's thread and does all the talking to it.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(std::optional<double> volume)
        : volume_(volume) {}

    // Finds an engine with a Japanese voice; speech-dispatcher's first, as the
    // one that Debian brings.
    void start() {
        QStringList engines = QTextToSpeech::availableEngines();
        if (engines.removeAll(QStringLiteral("speechd")) > 0)
            engines.prepend(QStringLiteral("speechd"));
        if (engines.isEmpty()) {
            emit answered(noSpeechEngineReason());
            return;
        }
        for (const QString &engine : std::as_const(engines)) {
            auto *tts = new QTextToSpeech(engine, this);
            if (tts->state() != QTextToSpeech::Error && useJapanese(tts)) {
                tts_ = tts;
                connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
                    if (s == QTextToSpeech::Speaking)
                        emit speakingStarted();
                });
                emit answered(QString());
                return;
            }
            delete tts;
        }
        emit answered(noJapaneseVoiceReason());
    }

    void say(const QString &kana) {
        if (!tts_)
            return;
        if (tts_->state() == QTextToSpeech::Speaking)
            tts_->stop();
        tts_->say(kana);
    }

signals:
    void answered(const QString &reason);
    void speakingStarted();

private:
    bool useJapanese(QTextToSpeech *tts) {
        const QList<QLocale> locales = tts->availableLocales();
        const auto japanese = std::find_if(locales.cbegin(), locales.cend(), [](const QLocale &l) {
            return l.language() == QLocale::Japanese;
        });
        if (japanese == locales.cend())
            return false;
        tts->setLocale(*japanese);
        const QList<QVoice> voices = tts->availableVoices();
        if (voices.isEmpty())
            return false;
        tts->setVoice(voices.first());
        if (volume_)
            tts->setVolume(*volume_);
        return true;
    }

    std::optional<double> volume_;
    QTextToSpeech *tts_ = nullptr;
};

TextToSpeechSpeaker::TextToSpeechSpeaker(QObject *parent, std::optional<double> volume)
    : Speaker(parent)
    , thread_(new QThread)
    , worker_(new SpeechWorker(volume))
    , reason_(startingReason()) {
    thread_->setObjectName(QStringLiteral("speech"));
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::started, worker_, &SpeechWorker::start);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &SpeechWorker::answered, this, &TextToSpeechSpeaker::engineAnswered);
    connect(worker_, &SpeechWorker::speakingStarted, this, &TextToSpeechSpeaker::speakingStarted);
    thread_->start();
}

TextToSpeechSpeaker::~TextToSpeechSpeaker() {
    thread_->quit();
    if (thread_->wait(kEndWaitMs)) {
        delete thread_;
        return;
    }
    abandonedThreads().append(thread_);
}

QString TextToSpeechSpeaker::unavailableReason() const {
    return reason_;
}

void TextToSpeechSpeaker::say(const QString &kana) {
    if (!reason_.isEmpty())
        return;
    SpeechWorker *worker = worker_;
    QMetaObject::invokeMethod(
        worker, [worker, kana] { worker->say(kana); }, Qt::QueuedConnection);
}

void TextToSpeechSpeaker::engineAnswered(const QString &reason) {
    reason_ = reason;
    emit availabilityChanged();
}

#include "speaker.moc"
