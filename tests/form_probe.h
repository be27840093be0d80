// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test access to what only the window holds: the time it shows, its drawing
// state and handlers, and the rooms it builds, each of which a test then
// drives through that room's own interface.
#include "app/bar_lock.h"
#include "app/form1.h"
#include "app/records_view.h"
#include "clock/clock_runner.h"
#include "clock/dial_view.h"
#include "clock/readout_box.h"
#include "elapsed/elapsed_tracker.h"
#include "elapsed/problem_marks.h"
#include "manipulation/dial_pointer.h"
#include "manipulation/hand_keys_input.h"
#include "platform/timer.h"
#include "quiz/quiz_session.h"

#include <QString>

struct FormProbe {
    explicit FormProbe(TForm1 &f)
        : form(f) {}
    TForm1 &form;

    std::int32_t &ji() { return form.time.ji; }
    std::int32_t &fun() { return form.time.fun; }
    bool &afternoon() { return form.time.afternoon; }
    std::int32_t &mji() { return form.mji; }
    std::int32_t &jix() { return form.jix; }
    std::int32_t &jiy() { return form.jiy; }
    std::int32_t &fux() { return form.fux; }
    std::int32_t &fuy() { return form.fuy; }
    bool &starting() { return form.starting; }
    std::int32_t &size() { return form.size; }
    std::int32_t &tsize() { return form.tsize; }
    std::int32_t &msize() { return form.msize; }
    std::int32_t &md() { return form.md; }
    QString &keybuf() { return form.keybuf; }
    bool &surfaceHeld() { return form.surfaceHeld; }

    // The rooms.
    BarLock &barLock() { return *form.barLock; }
    DialView &dialView() { return *form.dialView; }
    DialPointer &dialPointer() { return *form.dialPointer; }
    HandKeysInput &handKeys() { return *form.handKeys; }
    ReadoutBox &readoutBox() { return *form.readoutBox; }
    ElapsedTracker &elapsed() { return *form.elapsed; }
    ProblemMarks &problemMarks() { return *form.problemMarks; }
    QuizSession &quizSession() { return *form.quizSession; }
    ClockRunner &clockRunner() { return *form.clockRunner; }
    // The 記録 tab's contents, null until the tab is first chosen.
    RecordsView *recordsView() { return static_cast<RecordsView *>(form.recordsView); }
    // The same as the window holds it, for a test that links none of its code.
    RecordsSheet *recordsSheet() { return form.recordsView; }
    // The bar's slide timer, which a test steps by hand.
    Timer *barTimer() { return form.findChild<Timer *>(QStringLiteral("barSlideTimer")); }

    // Sets or releases the start time as the start-time button does, in any
    // mode (the button itself shows only in the elapsed mode).
    void setStartTime(bool set) {
        if (form.elapsed->isSet() != set)
            form.Panel6Click();
    }

    void syoki() { form.syoki(); }
    void CreateClock() { form.CreateClock(); }
    void jiresize() { form.jiresize(); }
    void drawReadout() { form.drawReadout(); }
    // Draws at once the hand steps that wait for the next frame.
    void drawPendingClock() { form.drawPendingClock(); }
    void mresize() { form.mresize(); }
    void FormKeyPress(QChar key) { form.FormKeyPress(key); }
};
