#include "platform/panel.h"

#include <QMouseEvent>
#include <QPainter>

Panel::Panel(QWidget *parent, Bevel bevel)
    : PointerControl(parent) {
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
    PointerControl::mousePressEvent(event);
}

void Panel::mouseDoubleClickEvent(QMouseEvent *event) {
    // Qt turns the second press of a double-click into this event. It is
    // reported as a press, but a double-click is one click, not two.
    PointerControl::mousePressEvent(event);
}

void Panel::mouseReleaseEvent(QMouseEvent *event) {
    const bool inside = rect().contains(event->position().toPoint());
    const bool wasPressed = pressed_;
    pressed_ = false;
    PointerControl::mouseReleaseEvent(event);
    // A click is a press and a release of the left button on the panel.
    if (wasPressed && inside && event->button() == Qt::LeftButton)
        emit clicked();
}
