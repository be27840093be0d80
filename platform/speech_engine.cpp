// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech_engine.h"

#include <QList>
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>

QString speechFaultReason(SpeechFault fault) {
    switch (fault) {
    case SpeechFault::None:
        return {};
    case SpeechFault::NoEngine:
        return QStringLiteral("音声エンジンがないため、読み上げはできません。");
    case SpeechFault::NoServer:
        return QStringLiteral("音声サーバーにつながらないため、読み上げはできません。");
    case SpeechFault::NoJapaneseVoice:
        return QStringLiteral("日本語の声がないため、読み上げはできません。");
    }
    return {};
}

namespace {

class TextToSpeechEngine : public SpeechEngine {
public:
    explicit TextToSpeechEngine(std::optional<double> volume)
        : volume_(volume) {}

    // The first engine with a Japanese voice; when none has one, the fault of
    // the engine tried first, which is the one the clock is meant to use.
    SpeechFault open() override {
        QStringList engines = QTextToSpeech::availableEngines();
        if (engines.removeAll(QStringLiteral("speechd")) > 0)
            engines.prepend(QStringLiteral("speechd"));
        if (engines.isEmpty())
            return SpeechFault::NoEngine;
        std::optional<SpeechFault> first;
        for (const QString &engine : std::as_const(engines)) {
            auto *tts = new QTextToSpeech(engine, this);
            const SpeechFault fault = faultOf(tts);
            if (fault == SpeechFault::None) {
                tts_ = tts;
                connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
                    if (s == QTextToSpeech::Speaking)
                        emit speakingStarted();
                    else if (s == QTextToSpeech::Error)
                        loseOnce();
                });
                connect(tts_, &QTextToSpeech::errorOccurred, this, &TextToSpeechEngine::loseOnce);
                return SpeechFault::None;
            }
            delete tts;
            if (!first)
                first = fault;
        }
        return *first;
    }

    void stop() override {
        if (tts_)
            tts_->stop();
    }

    void say(const QString &kana) override {
        if (tts_)
            tts_->say(kana);
    }

private:
    SpeechFault faultOf(QTextToSpeech *tts) {
        // speech-dispatcher's engine fails to initialise when it cannot reach
        // its daemon; any other error leaves the voices to tell.
        if (tts->state() == QTextToSpeech::Error &&
            tts->errorReason() == QTextToSpeech::ErrorReason::Initialization)
            return SpeechFault::NoServer;
        if (tts->state() == QTextToSpeech::Error || !useJapanese(tts))
            return SpeechFault::NoJapaneseVoice;
        return SpeechFault::None;
    }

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

    // The state and the error signal both report one failure.
    void loseOnce() {
        if (lost_)
            return;
        lost_ = true;
        emit lost();
    }

    std::optional<double> volume_;
    QTextToSpeech *tts_ = nullptr;
    bool lost_ = false;
};

} // namespace

SpeechEngineFactory textToSpeechEngines(std::optional<double> volume) {
    return [volume] { return std::make_unique<TextToSpeechEngine>(volume); };
}
