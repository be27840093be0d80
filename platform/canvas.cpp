// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QPen>

Canvas::Canvas(QImage &image)
    : painter_(&image)
    , image_(image) {
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
}

QRect Canvas::clipRect() const {
    const qreal dpr = image_.devicePixelRatio();
    return QRect(0, 0, qRound(image_.width() / dpr), qRound(image_.height() / dpr));
}

void Canvas::setDeviceOrigin(QPoint origin) {
    // At a ratio that is no power of two the shift may miss the whole pixel
    // in its last bit, far below the rasterizer's resolution.
    const qreal dpr = image_.devicePixelRatio();
    painter_.translate(-origin.x() / dpr, -origin.y() / dpr);
}

void Canvas::fillRect(const QRect &r) {
    if (brushClear)
        return;
    painter_.fillRect(r, toQColor(brushColor));
}

void Canvas::applyPen() {
    QPen pen(toQColor(penColor));
    pen.setWidth(penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
}

void Canvas::moveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void Canvas::lineTo(int x, int y) {
    applyPen();
    painter_.drawLine(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void Canvas::line(TPoint from, TPoint to) {
    moveTo(from.x, from.y);
    lineTo(to.x, to.y);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    applyPen();
    if (brushClear)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(toQColor(brushColor));
    // Inscribed in the box from (x1, y1) up to but not including (x2, y2).
    painter_.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1).adjusted(0.5, 0.5, -0.5, -0.5));
}

QFont Canvas::currentFont() const {
    return japaneseFont(fontPoints);
}

void Canvas::textOut(int x, int y, const QString &text) {
    const QFont font = prepareText();
    const QFontMetrics fm(font);
    if (!brushClear)
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()),
                          toQColor(brushColor));
    painter_.drawText(QPoint(x, y + fm.ascent()), text);
}

void Canvas::textOut(QPointF at, const QString &text) {
    const QFont font = prepareText();
    const QFontMetrics fm(font);
    if (!brushClear)
        painter_.fillRect(QRectF(at, QSizeF(fm.horizontalAdvance(text), fm.height())),
                          toQColor(brushColor));
    painter_.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
}

QFont Canvas::prepareText() {
    const QFont font = currentFont();
    // Large text is filled from outlines; small text, drawn from Qt's glyph
    // cache, may leave those outlines offset for the next large text.
    if (glyphsFilledAsPaths(font.pixelSize(), image_.devicePixelRatio())) {
        if (!outlinesSettled_)
            settleGlyphOutlines(font);
        outlinesSettled_ = true;
    } else {
        outlinesSettled_ = false;
    }
    painter_.setFont(font);
    painter_.setPen(toQColor(fontColor));
    return font;
}

int Canvas::textWidth(const QString &text) {
    return QFontMetrics(currentFont()).horizontalAdvance(text);
}

int Canvas::textHeight(const QString &) {
    return QFontMetrics(currentFont()).height();
}

void Canvas::copyFrom(const QImage &source) {
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(clipRect(), source);
    painter_.restore();
}
