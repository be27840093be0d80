// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test access to the window's private state and handlers.
#include "app/form1.h"
#include "app/settings_bar.h"
#include "clock/dial_view.h"
#include "clock/readout_box.h"
#include "elapsed/elapsed_tracker.h"
#include "manipulation/dial_pointer.h"
#include "manipulation/hand_keys_input.h"
#include "quiz/quiz_session.h"

struct FormProbe {
    explicit FormProbe(TForm1 &f)
        : form(f) {}
    TForm1 &form;

    std::int32_t &ji() { return form.time.ji; }
    std::int32_t &fun() { return form.time.fun; }
    std::int32_t &mji() { return form.mji; }
    std::int32_t &mfun() { return form.elapsed->minutes_; }
    // The start time is set, as the start-time button sets it.
    bool &startTimeSet() { return form.elapsed->set_; }
    // The quiz run's problems set, right at the first try, and whether the
    // current problem still earns its point.
    std::int32_t &mon() { return form.quizSession->state_.problemsSet; }
    std::int32_t &sei() { return form.quizSession->state_.rightAtFirstTry; }
    bool &katen() { return form.quizSession->state_.earnsPoint; }
    std::int32_t &jix() { return form.jix; }
    std::int32_t &jiy() { return form.jiy; }
    std::int32_t &fux() { return form.fux; }
    std::int32_t &fuy() { return form.fuy; }
    bool moji() const { return form.dialPointer->hourHeld(); }
    bool mofu() const { return form.dialPointer->minuteHeld(); }
    bool &starting() { return form.starting; }
    std::int32_t &size() { return form.size; }
    std::int32_t &tsize() { return form.tsize; }
    std::int32_t &msize() { return form.msize; }
    std::int32_t &md() { return form.md; }
    std::int32_t &mx() { return form.mx; }
    std::int32_t &my() { return form.my; }
    QString &keybuf() { return form.keybuf; }
    bool &surfaceHeld() { return form.surfaceHeld; }
    QuizState &quiz() { return form.quizSession->state_; }
    QuizSession &quizSession() { return *form.quizSession; }
    bool &afternoon() { return form.time.afternoon; }
    bool &readoutCovered() { return form.readoutBox->covered_; }

    void syoki() { form.syoki(); }
    void CreateClock() { form.CreateClock(); }
    void jiresize() { form.jiresize(); }
    void drawReadout() { form.drawReadout(); }
    // One step of the quiz's run of the hands, as a tick of its timer makes it.
    void runHandsTick() { form.quizSession->runHandsTick({form.time.ji, form.time.fun}); }
    // Draws at once the hand steps that wait for the next frame.
    void drawPendingClock() { form.drawPendingClock(); }
    // Drops what the pictures keep of drawings already made.
    void forgetCoverages() {
        form.dialView->forgetCoverages();
        form.readoutBox->forgetCoverages();
    }
    void mresize() { form.mresize(); }
    void FormKeyPress(QChar key) { form.FormKeyPress(key); }
    // The settings bar's own slide timer.
    Timer *barTimer() { return form.settingsBar->timer_; }
    // The 記録 tab's contents, null until the tab is first chosen.
    RecordsView *recordsView() { return form.recordsView; }
    // From a hand key's release until the time is said.
    bool handKeysResting() const { return form.handKeys->waitingForRest(); }
};
