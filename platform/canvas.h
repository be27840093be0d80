// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcolor.h"
#include "types/tpoint.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>

// Drawing on a picture's backing image with the conventions the clock uses:
// every call sets the pen, brush and font it needs from the public state,
// wide lines have round ends, ellipses are inscribed in a box, text goes over
// a clear brush. Antialiasing is on for lines, ellipses and text.
class Canvas {
public:
    explicit Canvas(QImage &image);

    TColor penColor = clBlack;
    int penWidth = 1;
    TColor brushColor = clWhite;
    bool brushClear = false;
    int fontPoints = 9;
    TColor fontColor = clBlack;

    // The whole image in logical pixels.
    QRect clipRect() const;

    // Draws as though this image were the part of a larger one of the same
    // density that begins at device pixel `origin`, so that a small picture
    // takes what a drawing covers there pixel for pixel.
    void setDeviceOrigin(QPoint origin);

    void fillRect(const QRect &r);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // A line from `from` to `to` with the current pen.
    void line(TPoint from, TPoint to);
    void ellipse(int x1, int y1, int x2, int y2);
    void textOut(int x, int y, const QString &text);
    // The same with the text's left edge between pixels, as one character of
    // a text stands after the advance of those before it.
    void textOut(QPointF at, const QString &text);
    int textWidth(const QString &text);
    int textHeight(const QString &text);
    // Copies the whole of `source` over the whole of this image, scaled to fit.
    void copyFrom(const QImage &source);

private:
    QFont currentFont() const;
    void applyPen();
    // Sets the font and its colour for a text, and returns the font.
    QFont prepareText();

    QPainter painter_;
    QImage &image_;
    QPoint pos_;
    // No small text drawn since the glyph outlines were last settled.
    bool outlinesSettled_ = false;
};
