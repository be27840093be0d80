// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// `c` moved `percent` of the way toward `to`.
QColor mixed(const QColor &c, const QColor &to, int percent) {
    const auto channel = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    return QColor(channel(c.red(), to.red()), channel(c.green(), to.green()),
                  channel(c.blue(), to.blue()));
}

} // namespace

Panel::Panel(QWidget *parent, Bevel bevel)
    : PointerControl(parent) {
    setFrameStyle(QFrame::Panel | (bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
    setLineWidth(1);
    setAutoFillBackground(true);
}

void Panel::setCaption(const QString &caption) {
    // The same caption again repaints nothing.
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void Panel::setColor(TColor color) {
    // The same colour again repaints nothing.
    if (color == color_)
        return;
    color_ = color;
    QPalette pal = palette();
    const QColor face = toQColor(color);
    pal.setColor(QPalette::Window, face);
    // The bevel's edges are lit and shaded from the panel's own colour, so that a
    // raised panel stands out whatever colour it has.
    pal.setColor(QPalette::Light, mixed(face, Qt::white, 70));
    pal.setColor(QPalette::Dark, mixed(face, Qt::black, 60));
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
