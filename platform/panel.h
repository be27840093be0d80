// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcolor.h"

#include "platform/pointer_control.h"

// A panel: a bevelled frame that may paint its own colour, with a centred
// caption, a click, and the pointer events that fall on its own surface.
class Panel : public PointerControl {
    Q_OBJECT
public:
    enum class Bevel { Raised, Lowered };

    explicit Panel(QWidget *parent = nullptr, Bevel bevel = Bevel::Raised);

    void setCaption(const QString &caption);
    QString caption() const { return caption_; }
    void setColor(TColor color);
    TColor color() const { return color_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString caption_;
    TColor color_ = -1;
    bool pressed_ = false;
};
