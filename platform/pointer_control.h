// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QPointF>

#include <functional>
#include <optional>

class QMouseEvent;

// Qt delivers a made-up move to a press's position just before the press when
// the pointer has not reported that position yet: a press with the pointer
// resting where it was when the window appeared comes with one. Such a move is
// no move of the pointer, so a move with no button held waits one turn of the
// event loop and is dropped when a press at the same place and time comes
// first. Every other move is delivered as it comes, in order.
class MoveHold {
public:
    MoveHold(QObject *context, std::function<void(QPoint)> deliver);

    void move(const QMouseEvent *event);
    // Before a press, including the second press of a double-click.
    void press(const QMouseEvent *event);
    // Delivers a move still waiting; before a release, for one.
    void flush();

private:
    struct Held {
        QPoint pos;
        QPointF global;
        quint64 timestamp = 0;
    };
    QObject *context_;
    std::function<void(QPoint)> deliver_;
    std::optional<Held> held_;
};

// A control that reports the pointer on its own surface: presses, moves and
// releases with the position in its own coordinates. Qt keeps the pointer
// with the pressed control until the release, for every button.
class PointerControl : public QFrame {
    Q_OBJECT
public:
    explicit PointerControl(QWidget *parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MoveHold moves_;
};
