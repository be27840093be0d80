#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

// The Japanese faces tried in order; the install script brings IPAPGothic.
QStringList japaneseFamilies();

// A Japanese font of `points` points, sized in pixels at 96 dots per inch
// so that the measures do not depend on the screen's density.
QFont japaneseFont(int points);

// Gives a control the Japanese face at `points` points.
void setFontPoints(QWidget *w, int points);

// Pixel height of a font of `points` points at 96 dots per inch.
int pointsToPixels(int points);
