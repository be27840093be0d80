// SPDX-License-Identifier: GPL-3.0-or-later
// The hand keys wired to the window: each step applied as a drag's, the clock
// drawn after each key, the time said when the keys have rested.
#include "app/form1.h"

#include "manipulation/hand_keys_input.h"
#include "quiz/quiz_session.h"

#include <QKeyEvent>

void TForm1::wireHandKeys() {
    handKeys = new HandKeysInput(this, [this] {
        return HandKeysInput::Clock{time.ji, time.fun, quizSession->handsMovable()};
    });
    connect(handKeys, &HandKeysInput::handStepped, this, &TForm1::stepHands);
    connect(handKeys, &HandKeysInput::moved, this, [this] {
        // A key is a drag step: the covered answer hides again.
        coverReadout();
        CreateClock();
    });
    connect(handKeys, &HandKeysInput::rested, this, &TForm1::handReleased);
}

void TForm1::keyReleaseEvent(QKeyEvent *event) {
    handKeys->keyReleased(event);
    QWidget::keyReleaseEvent(event);
}
