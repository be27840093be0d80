// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spaced_label.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QStringList>

SpacedLabel::SpacedLabel(QWidget *parent)
    : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
}

void SpacedLabel::setCaption(const QString &text) {
    caption_ = text;
    breakLines();
}

void SpacedLabel::setFontPoints(int points) {
    setFont(japaneseFont(points));
    breakLines();
}

void SpacedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    breakLines();
}

void SpacedLabel::breakLines() {
    // As many words on a line as fit; a word wider than the label has a line
    // of its own.
    const QFontMetrics metrics(font());
    const int width = contentsRect().width();
    QStringList lines;
    for (const QString &word : caption_.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = lines.isEmpty() ? QString() : lines.last() + u' ' + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= width)
            lines.last() = longer;
        else
            lines.append(word);
    }
    QLabel::setText(lines.join(u'\n'));
}
