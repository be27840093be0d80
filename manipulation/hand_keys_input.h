// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QShortcut;
class QTimer;
class QWidget;
struct HandKey;

// The hands moved by keys: the arrow keys, and PageUp/PageDown, which a
// presenter's remote sends, so that a teacher can set the clock from the room.
// Like the pointer on the dial, it changes no time itself: it tells the window
// each step.
class HandKeysInput : public QObject {
    Q_OBJECT
public:
    // What a key needs to know of the clock as it stands.
    struct Clock {
        std::int32_t ji = 12;
        std::int32_t fun = 0;
        // The quiz's hands run, or wait for a problem to be set to.
        bool handsMovable = true;
    };

    // The keys are shortcuts of `window`, whichever of its controls holds
    // the keyboard.
    HandKeysInput(QWidget *window, std::function<Clock()> clock);

    // A key let go on the window.
    void keyReleased(const QKeyEvent *event);
    // A hand key was let go and the time waits for the keys to rest.
    bool waitingForRest() const;
    // Off while another part of the window needs the same keys for its own:
    // they then go to the control that holds the keyboard.
    void setActive(bool active);

signals:
    // One step of a hand, as a drag to the next minute or hour makes it.
    void handStepped(std::int32_t ji, std::int32_t fun, std::int32_t code, std::int32_t minutes);
    // A key's steps are all told: the clock is to be drawn.
    void moved();
    // The keys have rested a moment after the hands moved: they have stopped.
    void rested();

private:
    void pressed(const HandKey &key);

    QWidget *window_;
    std::function<Clock()> clock_;
    // A key moved the hands since its key was last let go.
    bool movedHands_ = false;
    // Runs from a hand key's letting go to the moment the hands have stopped.
    QTimer *rest_ = nullptr;
    QList<QShortcut *> shortcuts_;
};
