// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's session and panel, built and wired to the window: the session
// moves the window's hands and uses its voice, its readout and its records tab.
#include "app/form1.h"

#include "clock/dial_view.h"
#include "clock/geometry.h"
#include "elapsed/elapsed_tracker.h"
#include "elapsed/problem_marks.h"
#include "platform/radio_group.h"
#include "quiz/problem.h"
#include "quiz/quiz_panel.h"
#include "quiz/quiz_session.h"

#include <QTimer>

#include <memory>
#include <vector>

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
    // While the quiz's hands run, the next step's hands are stroked in the
    // time between two ticks, a hand at a time whenever the window has nothing
    // else to do, so that a tick finds them drawn and a stroke never holds one
    // up for long.
    auto *prepare = new QTimer(this);
    prepare->setSingleShot(true);
    prepare->setInterval(0);
    auto coming = std::make_shared<std::vector<HandLine>>();
    connect(prepare, &QTimer::timeout, this, [this, prepare, coming] {
        if (coming->empty())
            return;
        dialView->lineCoverage(coming->back());
        coming->pop_back();
        if (!coming->empty())
            prepare->start();
    });
    const auto prepareNextStep = [this, prepare, coming] {
        coming->clear();
        if (!quizSession->handsRunning())
            return;
        const ProblemOffsets steps = quizSession->stepsToRun();
        HandRun next{time.ji, time.fun, steps.hours, steps.minutes};
        stepHandRun(next);
        *coming = {minuteHandLine(size, next.fun), hourHandLine(size, next.ji, next.fun)};
        prepare->start();
    };
    connect(quizSession, &QuizSession::timerRequested, this, prepareNextStep);
    connect(quizSession, &QuizSession::handsMoved, this, prepareNextStep);
    connect(quizSession, &QuizSession::handStepsCleared, this, [this] {
        mji = 0;
        elapsed->resetCount();
    });
    connect(quizSession, &QuizSession::problemSet, this, &TForm1::coverReadout);
    // 時間の計算's marker and shading are the quiz's own, on the face the quiz
    // shows without the child's start-time marker; each is laid once a problem
    // where it lies, and taken off there again.
    connect(quizSession, &QuizSession::calcAsked, this, [this](const CalcProblem &p) {
        problemMarks->show(calcMarkerTime(p), calcSector(p), size, dialLook());
        CreateClock();
    });
    connect(quizSession, &QuizSession::calcPutAway, this, [this] {
        if (problemMarks->putAway())
            CreateClock();
        // Out of the quiz no problem comes: the face kept to take the marks
        // off goes too.
        if (RadioGroup3->itemIndex() != 2)
            problemMarks->forgetFace();
    });
    connect(quizSession, &QuizSession::sayRequested, this, &TForm1::speak);
    connect(quizSession, &QuizSession::runLogged, this, &TForm1::recordsChanged);
}
