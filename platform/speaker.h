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

    // Empty while the speaker can speak Japanese; otherwise why it cannot, in
    // Japanese, for the teacher.
    virtual QString unavailableReason() const = 0;
    virtual void say(const QString &kana) = 0;

signals:
    // unavailableReason() has changed, as when an engine that was starting is ready.
    void availabilityChanged();
};

// Why a clock with no speech engine at all cannot speak.
QString noSpeechEngineReason();

// A voice on a thread of its own: speech-dispatcher takes seconds to start, and
// a daemon that hangs never answers, and the clock waits for neither. Until the
// engine has answered it is unavailable. A text that comes while the engine is
// still busy replaces the one waiting, so only the newest is said.
class TextToSpeechSpeaker : public Speaker {
    Q_OBJECT
public:
    // Qt's text-to-speech; `volume` from 0 to 1 in place of the engine's own.
    explicit TextToSpeechSpeaker(QObject *parent = nullptr, std::optional<double> volume = {});
    // Engines from `engines`, called on the voice's thread.
    TextToSpeechSpeaker(SpeechEngineFactory engines, QObject *parent = nullptr);
    // Waits a moment for the engine to end, and leaves a hung one behind.
    ~TextToSpeechSpeaker() override;

    QString unavailableReason() const override;
    void say(const QString &kana) override;

signals:
    // The engine has begun to say a text.
    void speakingStarted();

private:
    void engineAnswered(SpeechFault fault);

    std::shared_ptr<SpeechMailbox> mailbox_;
    QThread *thread_ = nullptr;
    SpeechWorker *worker_ = nullptr; // lives on thread_
    QString reason_;
};
