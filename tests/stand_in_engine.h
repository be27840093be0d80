// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-in speech engines for the voice's thread. Each utterance lasts longer
// than any test, so only stop() ends it, and an engine given a text while it
// speaks queues it, as a real daemon does. The test sets how the engines
// answer and reads what they said through one shared script.
#include "platform/speech_engine.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>

#include <atomic>
#include <memory>

struct StandInScript {
    // Set before the engines are made. What each engine's open() answers, in
    // the order they are made; None for those beyond the list.
    QList<SpeechFault> opens;
    // Whether each engine, in the order made, reports itself lost at every
    // text; false beyond the list.
    QList<bool> lostOnSay;
    // open(), or the first text said, waits for `release` once `entered` is
    // given: a daemon that does not answer.
    bool hangOnOpen = false;
    bool hangOnFirstSay = false;
    QSemaphore entered;
    QSemaphore release;

    // Written by the engines on the voice's thread.
    std::atomic<int> made{0};
    std::atomic<int> says{0};
    QMutex mutex;
    QStringList begun; // texts the engines began to say, in order
    QStringList cut;   // texts stopped while being said

    QStringList begunTexts() {
        QMutexLocker lock(&mutex);
        return begun;
    }
    QStringList cutTexts() {
        QMutexLocker lock(&mutex);
        return cut;
    }
};

class StandInEngine : public SpeechEngine {
public:
    StandInEngine(std::shared_ptr<StandInScript> script, int index)
        : script_(std::move(script))
        , index_(index) {}

    SpeechFault open() override {
        if (script_->hangOnOpen) {
            script_->entered.release();
            script_->release.acquire();
        }
        return script_->opens.value(index_, SpeechFault::None);
    }

    void stop() override {
        if (!current_.isEmpty()) {
            QMutexLocker lock(&script_->mutex);
            script_->cut << current_;
        }
        current_.clear();
        queued_.clear();
    }

    void say(const QString &kana) override {
        if (script_->says++ == 0 && script_->hangOnFirstSay) {
            script_->entered.release();
            script_->release.acquire();
        }
        if (script_->lostOnSay.value(index_, false)) {
            if (!lost_)
                emit lost();
            lost_ = true;
            return;
        }
        if (!current_.isEmpty()) {
            queued_ << kana;
            return;
        }
        current_ = kana;
        {
            QMutexLocker lock(&script_->mutex);
            script_->begun << kana;
        }
        emit speakingStarted();
    }

private:
    std::shared_ptr<StandInScript> script_;
    int index_;
    QString current_;
    QStringList queued_;
    bool lost_ = false;
};

// Engines of `script`, counted as they are made.
inline SpeechEngineFactory standInEngines(const std::shared_ptr<StandInScript> &script) {
    return [script]() -> std::unique_ptr<SpeechEngine> {
        return std::make_unique<StandInEngine>(script, script->made++);
    };
}
