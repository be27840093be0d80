// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the readout box ought to show, drawn here from the box's rule: a grey
// ground and the yellow text in the Japanese face at `points` points (at 96 dots
// per inch), its top-left corner at ((width - the text's advance) div 2,
// (height - the font's height) div 2). The box's picture is compared with it
// by the yellow strokes: where they lie and how many pixels they cover.
#include "platform/fonts.h"
#include "platform/picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTest>

namespace readout {

inline QFont font(int points) {
    QFont f;
    f.setFamilies(japaneseFamilies());
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    return f;
}

// Where the text's top-left corner goes in a box of `box`.
inline QPoint textCorner(QSize box, const QString &text, int points) {
    const QFontMetrics fm(font(points));
    // C++ division truncates toward zero, as the rule's div does for a text
    // wider than its box.
    return {(box.width() - fm.horizontalAdvance(text)) / 2, (box.height() - fm.height()) / 2};
}

inline QImage expected(QSize box, qreal dpr, const QString &text, int points) {
    QImage img(qRound(box.width() * dpr), qRound(box.height() * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFont f = font(points);
    p.setFont(f);
    p.setPen(QColor(255, 255, 0));
    const QPoint corner = textCorner(box, text, points);
    p.drawText(QPoint(corner.x(), corner.y() + QFontMetrics(f).ascent()), text);
    return img;
}

struct Strokes {
    QRect extent; // device pixels
    int count = 0;
};

// The all but fully yellow pixels within the top-left `box` of `img`.
inline Strokes yellowStrokes(const QImage &img, QSize box) {
    const qreal dpr = img.devicePixelRatio();
    const int w = qMin(img.width(), qRound(box.width() * dpr));
    const int h = qMin(img.height(), qRound(box.height() * dpr));
    Strokes s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) > 224 && qGreen(c) > 224 && qBlue(c) < 32) {
                s.extent |= QRect(x, y, 1, 1);
                ++s.count;
            }
        }
    }
    return s;
}

inline QString describe(const Strokes &s) {
    return QStringLiteral("strokes at %1,%2 size %3x%4, %5 pixels")
        .arg(s.extent.x())
        .arg(s.extent.y())
        .arg(s.extent.width())
        .arg(s.extent.height())
        .arg(s.count);
}

// Empty when the readout picture shows `text` at `points` where the rule puts
// it in the picture's visible box; otherwise what it shows instead.
inline QString mismatch(Picture *image4, const QString &text, int points) {
    const QSize box = image4->size();
    const QImage &shownImage = image4->image();
    const qreal dpr = shownImage.devicePixelRatio();
    const Strokes want = yellowStrokes(expected(box, dpr, text, points), box);
    const Strokes shown = yellowStrokes(shownImage, box);
    const QString wanted = QStringLiteral("%1 in %2 points: %3, shown %4")
                               .arg(text)
                               .arg(points)
                               .arg(describe(want), describe(shown));
    // A text that draws nothing proves nothing.
    if (want.extent.height() < font(points).pixelSize() * dpr / 3)
        return QStringLiteral("the expected text draws no strokes: ") + wanted;
    // One device pixel of play at each edge, and a hundredth in the coverage,
    // for rounding; a different digit of the same width differs by more.
    const QRect a = want.extent, b = shown.extent;
    const bool placed = qAbs(a.left() - b.left()) <= 1 && qAbs(a.right() - b.right()) <= 1 &&
                        qAbs(a.top() - b.top()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
    const bool sameStrokes = qAbs(want.count - shown.count) <= want.count / 100;
    return placed && sameStrokes ? QString() : wanted;
}

} // namespace readout

// Fails the test unless the readout picture shows `text` at `points`.
#define VERIFY_READOUT(image4, text, points)                                                       \
    do {                                                                                           \
        const QString why_ = readout::mismatch((image4), (text), (points));                        \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                \
    } while (false)
