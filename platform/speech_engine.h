// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Why an engine cannot speak Japanese.
enum class SpeechFault {
    None,
    // No text-to-speech engine at all.
    NoEngine,
    // An engine, but its daemon does not answer: not running, gone, or refusing.
    NoServer,
    // The daemon answers, but has no Japanese voice.
    NoJapaneseVoice,
};

// What the teacher reads about a fault, in Japanese; empty for None.
QString speechFaultReason(SpeechFault fault);

// A text-to-speech engine as the speaking clock's voice uses it. It is made,
// used and destroyed on the voice's own thread, and any call may take as long
// as the engine's daemon takes to answer.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Connects to the engine and takes a Japanese voice.
    virtual SpeechFault open() = 0;
    // Ends what is being said at once, and drops whatever waits to be said.
    virtual void stop() = 0;
    virtual void say(const QString &kana) = 0;

signals:
    void speakingStarted();
    // The engine stopped answering: a text failed, or its state turned to an
    // error. Emitted at most once.
    void lost();
};

// Makes a fresh engine, each time the voice connects.
using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

// Qt's text-to-speech, speech-dispatcher's engine first, as the one Debian
// brings; `volume` from 0 to 1 in place of the engine's own.
// The engine comes from the voice module, loaded when the first engine is
// opened; without it the engine reports NoEngine.
SpeechEngineFactory textToSpeechEngines(std::optional<double> volume = {});

// Where the voice module is looked for, in this order.
QStringList speechModulePaths();
