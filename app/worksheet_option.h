// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QString>

// --worksheet FILE.pdf: the worksheet of the clock's settings written for a
// whole class, with no window and no display; its help in Japanese with
// `japanese`.
QCommandLineOption worksheetOption(bool japanese = false);

// Remembers `file` for the program to write after the application object is
// made, and has that object made on Qt's offscreen platform, which needs no
// display; so it must come before.
void requestWorksheet(const QString &file);

// The worksheet asked for on the command line, or empty for the clock itself.
QString requestedWorksheet();
