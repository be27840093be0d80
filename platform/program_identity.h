// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The name the menu shows, which titles the clock's message boxes.
QString japaneseProgramName();

// The clock's icon at each size the menu's icon comes in.
QIcon programIcon();

// Names the application as its menu entry does, so that a task switcher or a
// dock finds the entry and its icon for the window: the desktop file's id
// (Wayland's app id), the X11 window class of the entry's StartupWMClass, and
// the window icon for desktops that take it from the window.
void presentAsMenuEntry();
