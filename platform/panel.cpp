#include "platform/panel.h"

#include <QMouseEvent>
#include <QPainter>

Panel::Panel(QWidget *parent, Bevel bevel)
    : QFrame(parent) {
    setFrameStyle(QFrame::Panel | (bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
    setLineWidth(1);
    setAutoFillBackground(true);
}

void Panel::setCaption(const QString &caption) {
    caption_ = caption;
    update();
}

void Panel::setColor(TColor color) {
    color_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(color));
    setPalette(pal);
    update();
}

void Panel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void Panel::mousePressEvent(QMouseEvent *event) {
    pressed_ = true;
    const QPoint pos = event->position().toPoint();
    emit mouseDown(event->button(), pos.x(), pos.y());
}

void Panel::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    emit mouseMove(pos.x(), pos.y());
}

void Panel::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    const bool inside = rect().contains(pos);
    const bool wasPressed = pressed_;
    pressed_ = false;
    emit mouseUp(event->button(), pos.x(), pos.y());
    // A click is a press and a release of the left button on the panel.
    if (wasPressed && inside && event->button() == Qt::LeftButton)
        emit clicked();
}
