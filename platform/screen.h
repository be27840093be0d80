// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

// The primary screen's whole size in pixels, task bars included.
QSize screenSize();

// Where the primary screen starts on a desktop of several screens; (0, 0)
// with one screen.
QPoint screenOrigin();
