// SPDX-License-Identifier: GPL-3.0-or-later
// The answer keypad, marking an answer, and the problem-count field's key filter.
#include "app/form1.h"

#include "platform/edit.h"
#include "platform/label.h"
#include "platform/picture.h"
#include "platform/spaced_label.h"
#include "platform/timer.h"
#include "quiz/answer.h"
#include "quiz/hints.h"

#include <QCheckBox>
#include <QPushButton>

void TForm1::wireQuiz() {
    const std::array<QPushButton *, 10> digits = digitKeys();
    void (TForm1::*const handlers[])() = {&TForm1::Button13Click, &TForm1::Button4Click,
                                          &TForm1::Button5Click,  &TForm1::Button6Click,
                                          &TForm1::Button7Click,  &TForm1::Button8Click,
                                          &TForm1::Button9Click,  &TForm1::Button10Click,
                                          &TForm1::Button11Click, &TForm1::Button12Click};
    for (std::size_t d = 0; d < digits.size(); ++d)
        connect(digits[d], &QPushButton::clicked, this, handlers[d]);
    connect(Button14, &QPushButton::clicked, this, &TForm1::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &TForm1::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &TForm1::Button16Click);
    connect(Timer1, &Timer::timeout, this, &TForm1::Timer1Timer);
    connect(Edit1, &Edit::keyDown, this, &TForm1::Edit1KeyDown);
    connect(Edit1, &Edit::keyPress, this, &TForm1::Edit1KeyPress);
    // Composed input would reach the field past the key filter.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool TForm1::keypadLive() const {
    // Only while a problem waits for its answer: not while its hands run, nor
    // while a wrong answer's mark shows (a right one closes the problem).
    return quiz.open && Timer1->Tag != kHandsRunning && Timer1->Tag != kWrongShown;
}

void TForm1::typeDigit(int digit) {
    if (!keypadLive())
        return;
    // The answer line is the child's again.
    hideHint();
    if (Button14->text() == QStringLiteral("分")) {
        const std::optional<std::int32_t> minutes = appendMinuteDigit(quiz.minutes, digit);
        if (!minutes)
            return;
        quiz.minutes = *minutes;
    }
    Label2->setCaption(Label2->caption() + QChar(u'0' + digit));
}

void TForm1::Button4Click() {
    typeDigit(1);
}
void TForm1::Button5Click() {
    typeDigit(2);
}
void TForm1::Button6Click() {
    typeDigit(3);
}
void TForm1::Button7Click() {
    typeDigit(4);
}
void TForm1::Button8Click() {
    typeDigit(5);
}
void TForm1::Button9Click() {
    typeDigit(6);
}
void TForm1::Button10Click() {
    typeDigit(7);
}
void TForm1::Button11Click() {
    typeDigit(8);
}
void TForm1::Button12Click() {
    typeDigit(9);
}
void TForm1::Button13Click() {
    typeDigit(0);
}

void TForm1::Button14Click() {
    if (!keypadLive())
        return;
    hideHint();
    if (Button14->text() == QStringLiteral("時")) {
        // Nothing typed, or no hour that fits: the key waits for a proper hour.
        const std::optional<std::int32_t> hour = readHour(Label2->caption());
        if (!hour)
            return;
        quiz.hour = *hour;
        Label2->setCaption(Label2->caption() + QStringLiteral("時"));
        if (fun != 0) {
            Button14->setText(QStringLiteral("分"));
            quiz.minutes = 0;
            return;
        }
        markAnswer(judgeHour(ji, quiz.hour), readingHint({ji, fun}, quiz.hour, 0));
        return;
    }
    Label2->setCaption(Label2->caption() + QStringLiteral("分"));
    markAnswer(judgeWithMinutes(ji, fun, quiz.hour, quiz.minutes),
               readingHint({ji, fun}, quiz.hour, quiz.minutes));
}

void TForm1::markAnswer(AnswerMark mark, const Hint &hint) {
    hideHint();
    quiz.hint = mark.right ? Hint() : hint;
    if (mark.right) {
        Image5->move(mark.leftUnits * msize, Image5->y());
        Image5->show();
        if (katen)
            ++sei;
        quiz.open = false;
    } else {
        Image6->move(mark.leftUnits * msize, Image6->y());
        Image6->show();
        katen = false;
    }
    speak(mark.right ? QStringLiteral("せいかい") : QStringLiteral("ちがうよ"));
    // An answer given while "ちがいます" still waits finds the timer running at
    // 1500 ms; restarting it gives the new mark its whole time.
    Timer1->setEnabled(false);
    startQuizTimer(mark.right ? kRightShown : kWrongShown, 1500);
}

void TForm1::Button15Click() {
    if (!keypadLive())
        return;
    hideHint();
    QString trail = Label2->caption();
    if (trail.endsWith(QStringLiteral("時"))) {
        Button14->setText(QStringLiteral("時"));
        quiz.minutes = 0;
    }
    trail.chop(1);
    Label2->setCaption(trail);
    quiz.minutes /= 10;
}

void TForm1::quizLeave() {
    // A pending mark or score step would set or log a problem nobody sees.
    if (Timer1->Tag >= kRightShown && Timer1->Tag <= kScoreShown)
        stopQuizTimer();
    quiz.open = false;
    hideHint();
}

void TForm1::quizEnter() {
    quiz.open = false;
    Label1->setCaption(QString());
    Label2->setCaption(QString());
    Label7->setCaption(QString());
    hideHint();
    Image5->hide();
    Image6->hide();
    Button14->setText(QStringLiteral("時"));
    Button16->show();
    quiz.hour = 0;
    quiz.minutes = 0;
}

void TForm1::Edit1KeyPress(QChar &Key) {
    if (Key < u'0' || Key > u'9')
        Key = QChar();
}

void TForm1::Edit1KeyDown(int &Key) {
    if (Key == 8)
        Edit1->clear();
}
