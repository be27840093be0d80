// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/hand_keys_input.h"

#include "manipulation/hand_keys.h"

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

HandKeysInput::HandKeysInput(QWidget *window, std::function<Clock()> clock)
    : QObject(window)
    , window_(window)
    , clock_(std::move(clock))
    , rest_(new QTimer(this)) {
    rest_->setSingleShot(true);
    rest_->setInterval(kHandKeysRestMs);
    connect(rest_, &QTimer::timeout, this, &HandKeysInput::rested);
    // Shortcuts of the window reach it whichever control holds the keyboard,
    // so a focused radio button does not take the arrows for its own.
    for (const HandKey &key : handKeys()) {
        auto *shortcut = new QShortcut(QKeySequence(key.keys), window_);
        shortcuts_.append(shortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { pressed(key); });
        // The key is down again: the hands have not stopped yet.
        connect(shortcut, &QShortcut::activated, rest_, &QTimer::stop);
    }
}

void HandKeysInput::pressed(const HandKey &key) {
    // A text field, the name or the problem count, keeps the keys it has.
    if (takesTyping(window_->focusWidget()) || !clock_().handsMovable) {
        movedHands_ = false;
        return;
    }
    // Step by step as a drag goes, so that five minutes across 12 o'clock
    // carry into the hour and the elapsed counter counts each minute.
    for (std::int32_t i = 0; i < key.steps; ++i) {
        const Clock c = clock_();
        if (key.hourHand) {
            const HourDrag step = hourKeyStep(c.ji, c.fun, key.forward);
            emit handStepped(step.ji, c.fun, step.code, step.minutes);
        } else {
            const MinuteDrag step = minuteKeyStep(c.ji, c.fun, key.forward);
            emit handStepped(step.ji, step.fun, step.code, step.minutes);
        }
    }
    emit moved();
    movedHands_ = true;
}

void HandKeysInput::setActive(bool active) {
    for (QShortcut *s : std::as_const(shortcuts_))
        s->setEnabled(active);
}

bool HandKeysInput::waitingForRest() const {
    return rest_->isActive();
}

void HandKeysInput::keyReleased(const QKeyEvent *event) {
    // The key let go is the hand let go: the time is said once, when the
    // hands have stopped. A held key repeats its move, and on a busy machine
    // the window system reports its repeats as releases and presses not
    // marked as repeats; so the time is said only once the hand keys have
    // rested a moment, not at every minute the hand passes on the way.
    if (movedHands_ && !event->isAutoRepeat() && isHandKey(event->key())) {
        movedHands_ = false;
        rest_->start();
    }
}
