#pragma once

#include <QFrame>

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
};
