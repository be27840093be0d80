// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/label.h"

#include "platform/fonts.h"

// Captions let the mouse through to the widget beneath, and both setters resize at once, so no
// layout is needed.
Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString &text) {
    setText(text);
    adjustSize();
}

void Label::setFontPoints(int points) {
    setFont(japaneseFont(points));
    adjustSize();
}
