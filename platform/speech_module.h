// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calls between the program and its voice module, libqelvo_speech.so,
// which alone links Qt's text-to-speech: the program loads it when 読み上げ is
// first used, so that a clock that never speaks neither loads nor links the
// speech libraries at start. Plain functions, so that neither side needs the
// other's classes.

#include <QString>

// What the module tells the program while it speaks, on the voice's thread.
struct SpeechModuleEvents {
    void *context = nullptr;
    // The engine has begun to say a text.
    void (*speakingStarted)(void *context) = nullptr;
    // The engine stopped answering; told at most once.
    void (*lost)(void *context) = nullptr;
};

// The module's functions, found by these names. An engine is opened, used and
// closed on one thread; `fault` is a SpeechFault's value.
extern "C" {
// A connected engine with a Japanese voice, or null with `fault` set. `volume`
// from 0 to 1 in place of the engine's own; below 0, the engine's own.
using SpeechOpenCall = void *(*)(SpeechModuleEvents events, double volume, int *fault);
using SpeechSayCall = void (*)(void *engine, const QString &kana);
using SpeechStopCall = void (*)(void *engine);
using SpeechCloseCall = void (*)(void *engine);
}

inline constexpr const char *kSpeechOpenName = "qelvo_speech_open";
inline constexpr const char *kSpeechSayName = "qelvo_speech_say";
inline constexpr const char *kSpeechStopName = "qelvo_speech_stop";
inline constexpr const char *kSpeechCloseName = "qelvo_speech_close";
