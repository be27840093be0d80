// SPDX-License-Identifier: GPL-3.0-or-later
// The voice module: Qt's text-to-speech behind the plain calls of
// platform/speech_module.h, loaded by the program when it first speaks.
#include "platform/speech_module.h"
#include "platform/speech_engine.h"

#include <QList>
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>
#include <optional>

namespace {

// Does the talking to Qt's text-to-speech for the program, which sees only a void pointer and four
// C functions. Opening tries the available engines in turn and keeps the first that can be given a
// Japanese voice; afterwards say and stop pass straight to it. Its state changes and errors go
// back through the callbacks given at opening, with the context pointer unchanged. That context
// must stay valid until the engine is closed.
class TextToSpeechEngine {
public:
    TextToSpeechEngine(SpeechModuleEvents events, std::optional<double> volume)
        : events_(events)
        , volume_(volume) {}
    TextToSpeechEngine(const TextToSpeechEngine &) = delete;
    TextToSpeechEngine &operator=(const TextToSpeechEngine &) = delete;
    ~TextToSpeechEngine() { delete tts_; }

    // The first engine with a Japanese voice; when none has one, the fault of
    // the engine tried first, which is the one the clock is meant to use.
    SpeechFault open() {
        QStringList engines = QTextToSpeech::availableEngines();
        // removeAll reports how many entries it took out, so speechd is moved to the front only
        // when it is available, and the others keep their order.
        if (engines.removeAll(QStringLiteral("speechd")) > 0)
            engines.prepend(QStringLiteral("speechd"));
        if (engines.isEmpty())
            return SpeechFault::NoEngine;
        std::optional<SpeechFault> first;
        for (const QString &engine : std::as_const(engines)) {
            auto *tts = new QTextToSpeech(engine);
            const SpeechFault fault = faultOf(tts);
            if (fault == SpeechFault::None) {
                tts_ = tts;
                // Connected only once the engine is chosen, so faults of engines merely tried
                // never reach the program. With tts_ as the context object, deleting it ends both
                // connections.
                QObject::connect(tts_, &QTextToSpeech::stateChanged, tts_,
                                 [this](QTextToSpeech::State s) {
                                     if (s == QTextToSpeech::Speaking)
                                         events_.speakingStarted(events_.context);
                                     else if (s == QTextToSpeech::Error)
                                         loseOnce();
                                 });
                QObject::connect(tts_, &QTextToSpeech::errorOccurred, tts_, [this] { loseOnce(); });
                return SpeechFault::None;
            }
            delete tts;
            if (!first)
                first = fault;
        }
        // The list was not empty, and each pass that does not return sets or keeps `first`, so it
        // holds a value here.
        return *first;
    }

    void stop() {
        if (tts_)
            tts_->stop();
    }

    void say(const QString &kana) {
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
        // useJapanese also sets the locale, voice and volume, so an engine that passes this test
        // is ready to speak.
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
        // The locale comes first because availableVoices lists the voices of the current locale.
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
        // Set before the call, so that a second report arriving during it is already ignored.
        lost_ = true;
        events_.lost(events_.context);
    }

    SpeechModuleEvents events_;
    std::optional<double> volume_;
    QTextToSpeech *tts_ = nullptr;
    bool lost_ = false;
};

} // namespace

extern "C" {

Q_DECL_EXPORT void *qelvo_speech_open(SpeechModuleEvents events, double volume, int *fault) {
    auto *engine =
        new TextToSpeechEngine(events, volume < 0 ? std::nullopt : std::optional<double>(volume));
    const SpeechFault opened = engine->open();
    *fault = static_cast<int>(opened);
    if (opened == SpeechFault::None)
        return engine;
    // A failed engine is deleted here and the caller gets null, so only a handle that was returned
    // is to be closed.
    delete engine;
    return nullptr;
}

Q_DECL_EXPORT void qelvo_speech_say(void *engine, const QString &kana) {
    static_cast<TextToSpeechEngine *>(engine)->say(kana);
}

Q_DECL_EXPORT void qelvo_speech_stop(void *engine) {
    static_cast<TextToSpeechEngine *>(engine)->stop();
}

Q_DECL_EXPORT void qelvo_speech_close(void *engine) {
    delete static_cast<TextToSpeechEngine *>(engine);
}
}
