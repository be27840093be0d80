// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QThread;
class SpeechWorker;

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

// Qt's text-to-speech with a Japanese voice (on Debian speech-dispatcher, whose
// espeak-ng voices read kana). It runs on a thread of its own: speech-dispatcher
// takes seconds to start, and a daemon that hangs never answers, and the clock
// waits for neither. Until the engine has answered it is unavailable.
class TextToSpeechSpeaker : public Speaker {
    Q_OBJECT
public:
    // `volume` from 0 to 1 in place of the engine's own.
    explicit TextToSpeechSpeaker(QObject *parent = nullptr, std::optional<double> volume = {});
    ~TextToSpeechSpeaker() override;

    QString unavailableReason() const override;
    void say(const QString &kana) override;

signals:
    // The engine has begun to say a text.
    void speakingStarted();

private:
    void engineAnswered(const QString &reason);

    QThread *thread_ = nullptr;
    SpeechWorker *worker_ = nullptr; // lives on thread_
    QString reason_;
};
