// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's session and panel, built and wired to the window: the session
// moves the window's hands and uses its voice, its readout and its records tab.
#include "app/form1.h"

#include "elapsed/elapsed_tracker.h"
#include "elapsed/problem_marks.h"
#include "quiz/quiz_panel.h"
#include "quiz/quiz_session.h"

void TForm1::wireQuiz() {
    quizSession = new QuizSession(this);
    QuizPanel::Controls controls;
    controls.prompt = Label1;
    controls.answer = Label2;
    controls.target = Label7;
    controls.hint = Label8;
    controls.circle = Image5;
    controls.tick = Image6;
    controls.digitKeys = digitKeys();
    controls.unitKey = Button14;
    controls.deleteKey = Button15;
    controls.newProblemKey = Button16;
    controls.doneKey = Button17;
    controls.hanKey = HanKey;
    controls.spanHoursKey = SpanHoursKey;
    controls.spanMinutesKey = SpanMinutesKey;
    controls.han = HanCheck;
    controls.timer = Timer1;
    controls.problemTimes = RadioGroup2;
    controls.count = Edit1;
    controls.openCount = CheckBox4;
    controls.task = RadioGroup5;
    controls.hints = CheckBox5;
    controls.name = NameEdit;
    controls.repeatMissed = RepeatMissedCheck;
    quizPanel = new QuizPanel(
        controls, quizSession, this,
        [this] {
            return ClockTime{time.ji, time.fun};
        },
        [this] { return msize; });

    connect(quizSession, &QuizSession::handsMoved, this, [this](std::int32_t h, std::int32_t m) {
        time.ji = h;
        time.fun = m;
        CreateClock();
    });
    connect(quizSession, &QuizSession::handStepsCleared, this, [this] {
        mji = 0;
        elapsed->resetCount();
    });
    connect(quizSession, &QuizSession::problemSet, this, &TForm1::coverReadout);
    // 時間の計算's marker and shading are the quiz's own, on the face the quiz
    // shows without the child's start-time marker; each is drawn once a problem.
    connect(quizSession, &QuizSession::calcAsked, this, [this](const CalcProblem &p) {
        problemMarks->show(calcMarkerTime(p), calcSector(p), size, dialLook());
        CreateClock();
    });
    connect(quizSession, &QuizSession::calcPutAway, this, [this] {
        if (problemMarks->putAway(size, dialLook()))
            CreateClock();
    });
    connect(quizSession, &QuizSession::sayRequested, this, &TForm1::speak);
    connect(quizSession, &QuizSession::runLogged, this, &TForm1::recordsChanged);
}
