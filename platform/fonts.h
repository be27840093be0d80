// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

// Starts fontconfig on a thread of its own: reading its configuration and
// caches takes a few milliseconds, which the program spends meanwhile on
// starting Qt and its window instead of waiting for them at the first text.
// Called before the application object; the first font looked up waits for it.
void startFontSystem();

// The Japanese faces tried in order: the first one installed, then those
// after it that are installed too (all of them when none is); the install
// script brings IPAPGothic.
QStringList japaneseFamilies();

// A Japanese font of `points` points, sized in pixels at 96 dots per inch
// so that the measures do not depend on the screen's density.
QFont japaneseFont(int points);

// Gives a control the Japanese face at `points` points.
void setFontPoints(QWidget *w, int points);

// Pixel height of a font of `points` points at 96 dots per inch.
int pointsToPixels(int points);

// Whether Qt fills the outlines of every glyph each time it draws text of
// `pixelSize` on a picture of `dpr`: it takes glyphs from its cache only below
// 64 device pixels.
constexpr bool glyphsFilledAsPaths(int pixelSize, qreal dpr) {
    const qreal devicePixels = pixelSize * dpr;
    return devicePixels * devicePixels >= 64.0 * 64.0;
}

// Makes the next text of `font` that Qt fills from outlines come out as it
// would in a fresh program. Qt 6.4 loads those outlines with the offset that
// its glyph cache last left on the font file's face, so after small text at a
// fractional position large text lands up to 1/32 pixel off.
void settleGlyphOutlines(const QFont &font);
