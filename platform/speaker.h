// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech_engine.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QThread;
class SpeechWorker;
struct SpeechMailbox;

// The speaking clock's voice. It says short texts in kana; a new text cuts
// short what is still being said, so that the voice keeps up with the hands.
class Speaker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Readies the voice, which may take seconds; a speaker never started costs
    // nothing. Later calls change nothing.
    virtual void start() = 0;
    // Why the speaker cannot speak, in Japanese, for the teacher; empty while
    // it can, and while it has not been started or is starting.
    virtual QString unavailableReason() const = 0;
    // Texts said before the voice is ready are not said.
    virtual void say(const QString &kana) = 0;

signals:
    // The voice is ready, or unavailableReason() has changed.
    void availabilityChanged();
};

// Why a clock with no speech engine at all cannot speak.
QString noSpeechEngineReason();

// A voice on a thread of its own: speech-dispatcher takes seconds to start, and
// a daemon that hangs never answers, and the clock waits for neither. The
// thread and the engine are made at start(). A text that comes while the
// engine is still busy replaces the one waiting, so only the newest is said. A
// lost engine is made afresh once; when that fails too, the voice is
// unavailable.
class TextToSpeechSpeaker : public Speaker {
    Q_OBJECT
public:
    // Qt's text-to-speech; `volume` from 0 to 1 in place of the engine's own.
    explicit TextToSpeechSpeaker(QObject *parent = nullptr, std::optional<double> volume = {});
    // Engines from `engines`, called on the voice's thread.
    TextToSpeechSpeaker(SpeechEngineFactory engines, QObject *parent = nullptr);
    // Waits a moment for the engine to end, and leaves a hung one behind.
    ~TextToSpeechSpeaker() override;

    void start() override;
    QString unavailableReason() const override;
    void say(const QString &kana) override;

signals:
    // The engine has begun to say a text.
    void speakingStarted();

private:
    void engineAnswered(SpeechFault fault);

    SpeechEngineFactory engines_;
    std::shared_ptr<SpeechMailbox> mailbox_;
    QThread *thread_ = nullptr;      // none until start()
    SpeechWorker *worker_ = nullptr; // lives on thread_
    bool ready_ = false;
    QString reason_;
};
