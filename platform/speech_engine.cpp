// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech_engine.h"

#include "platform/speech_module.h"
#include "storage/program_module.h"

#include <QDebug>
#include <QLibrary>

// Connects the voice's worker to a speech library that is loaded only when first needed. The
// factory makes an engine; its open() has the module loaded once for the process, passes it
// callbacks and keeps the opaque handle it returns. Calls then go down through the module's
// function pointers, and its events come back as Qt signals of the engine. A failure to open
// travels as a SpeechFault, which is turned here into the Japanese sentence the teacher reads.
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

// The voice module's calls, resolved once for the process; null where the
// module is missing or not one of this program's.
struct SpeechModule {
    QLibrary *library = nullptr;
    SpeechOpenCall open = nullptr;
    SpeechSayCall say = nullptr;
    SpeechStopCall stop = nullptr;
    SpeechCloseCall close = nullptr;
};

// The static is initialised once, even if two threads ask together, and a failed search is
// remembered too: a module put in place later is not found until the program starts again.
const SpeechModule &speechModule() {
    // Made on the first voice's thread; the library stays loaded to the end,
    // as engines made from it may outlive any one voice.
    static const SpeechModule module = [] {
        SpeechModule m;
        for (const QString &path : speechModulePaths()) {
            auto *library = new QLibrary(path);
            if (!library->load()) {
                delete library;
                continue;
            }
            m.open = reinterpret_cast<SpeechOpenCall>(library->resolve(kSpeechOpenName));
            m.say = reinterpret_cast<SpeechSayCall>(library->resolve(kSpeechSayName));
            m.stop = reinterpret_cast<SpeechStopCall>(library->resolve(kSpeechStopName));
            m.close = reinterpret_cast<SpeechCloseCall>(library->resolve(kSpeechCloseName));
            // All four calls must resolve, so callers need test only `open`. A half-resolved
            // module is cleared before the next path, or its pointers would outlive the unloaded
            // library.
            if (m.open && m.say && m.stop && m.close) {
                m.library = library;
                return m;
            }
            qWarning().noquote() << QStringLiteral("%1: not the clock's voice module").arg(path);
            library->unload();
            delete library;
            m = {};
        }
        return m;
    }();
    return module;
}

// Qt's text-to-speech, through the voice module.
class TextToSpeechEngine : public SpeechEngine {
public:
    explicit TextToSpeechEngine(std::optional<double> volume)
        : volume_(volume) {}
    // The module holds this object's address as its callback context, and the destructor closes
    // the handle, so a copy would close it twice.
    TextToSpeechEngine(const TextToSpeechEngine &) = delete;
    TextToSpeechEngine &operator=(const TextToSpeechEngine &) = delete;
    ~TextToSpeechEngine() override {
        if (engine_)
            speechModule().close(engine_);
    }

    // Without the module there is no engine to speak with.
    SpeechFault open() override {
        const SpeechModule &module = speechModule();
        if (!module.open)
            return SpeechFault::NoEngine;
        SpeechModuleEvents events;
        events.context = this;
        events.speakingStarted = [](void *context) {
            emit static_cast<TextToSpeechEngine *>(context)->speakingStarted();
        };
        events.lost = [](void *context) {
            emit static_cast<TextToSpeechEngine *>(context)->lost();
        };
        int fault = static_cast<int>(SpeechFault::NoEngine);
        // -1.0 stands for no volume given; the module takes anything below 0 as the engine's own.
        engine_ = module.open(events, volume_.value_or(-1.0), &fault);
        return engine_ ? SpeechFault::None : static_cast<SpeechFault>(fault);
    }

    void stop() override {
        if (engine_)
            speechModule().stop(engine_);
    }

    void say(const QString &kana) override {
        if (engine_)
            speechModule().say(engine_, kana);
    }

private:
    std::optional<double> volume_;
    void *engine_ = nullptr;
};

} // namespace

QStringList speechModulePaths() {
    return programModulePaths(QStringLiteral("libqelvo_speech.so"));
}

SpeechEngineFactory textToSpeechEngines(std::optional<double> volume) {
    return [volume] { return std::make_unique<TextToSpeechEngine>(volume); };
}
