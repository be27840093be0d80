// SPDX-License-Identifier: GPL-3.0-or-later
// The hands moved by keys: the arrow keys, and PageUp/PageDown, which a
// presenter's remote sends, so that a teacher can set the clock from the room.
#include "app/form1.h"

#include "manipulation/hand_keys.h"
#include "quiz/quiz_session.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>

namespace {

// A field that the keyboard types into: its arrows and page keys move its
// cursor or its value, and a hand moving instead would surprise whoever types.
bool takesTyping(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// Longer than the gap between a held key's repeats, even on a busy machine;
// short enough that the time follows the letting go.
constexpr int kHandKeysRestMs = 300;

} // namespace

void TForm1::wireHandKeys() {
    handKeysRest = new QTimer(this);
    handKeysRest->setSingleShot(true);
    handKeysRest->setInterval(kHandKeysRestMs);
    connect(handKeysRest, &QTimer::timeout, this, &TForm1::handReleased);
    // Shortcuts of the window reach it whichever control holds the keyboard,
    // so a focused radio button does not take the arrows for its own.
    for (const HandKey &key : handKeys()) {
        auto *shortcut = new QShortcut(QKeySequence(key.keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] { handKeyPressed(key); });
        // The key is down again: the hands have not stopped yet.
        connect(shortcut, &QShortcut::activated, handKeysRest, &QTimer::stop);
    }
}

void TForm1::handKeyPressed(const HandKey &key) {
    // A text field, the name or the problem count, keeps the keys it has.
    if (takesTyping(focusWidget()) || !quizSession->handsMovable()) {
        keyMovedHands = false;
        return;
    }
    // Step by step as a drag goes, so that five minutes across 12 o'clock
    // carry into the hour and the elapsed counter counts each minute.
    for (std::int32_t i = 0; i < key.steps; ++i) {
        if (key.hourHand) {
            const HourDrag step = hourKeyStep(ji, fun, key.forward);
            stepHands(step.ji, fun, step.code, step.minutes);
        } else {
            const MinuteDrag step = minuteKeyStep(ji, fun, key.forward);
            stepHands(step.ji, step.fun, step.code, step.minutes);
        }
    }
    // A key is a drag step: the covered answer hides again.
    coverReadout();
    CreateClock();
    keyMovedHands = true;
}

void TForm1::keyReleaseEvent(QKeyEvent *event) {
    // The key let go is the hand let go: the time is said once, when the
    // hands have stopped. A held key repeats its move, and on a busy machine
    // the window system reports its repeats as releases and presses not
    // marked as repeats; so the time is said only once the hand keys have
    // rested a moment, not at every minute the hand passes on the way.
    if (keyMovedHands && !event->isAutoRepeat() && isHandKey(event->key())) {
        keyMovedHands = false;
        handKeysRest->start();
    }
    QWidget::keyReleaseEvent(event);
}
