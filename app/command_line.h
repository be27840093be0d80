// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the command line asks of the program.
struct CommandLine {
    // True for --help, --version and a command line that cannot be taken: the
    // program prints `output` and `error` and ends with `exitCode`, before it
    // opens any window or needs a display.
    bool exitNow = false;
    int exitCode = 0;
    QString output; // for standard output
    QString error;  // for standard error
    // The folder of "qelvo.ini" and "Tlog.txt"; empty for the current directory.
    QString folder;
    // --kiosk: the teacher's lock holds the bar for this run.
    bool kiosk = false;
};

// Reads the program's arguments, its own name first. `documents` is the user's
// documents folder, which --documents keeps the files in ("qelvo" inside it).
CommandLine parseCommandLine(const QStringList &arguments, const QString &documents);

// Makes `folder`, with its parents, when it is missing. The error text when it
// cannot be made or is no folder.
std::optional<QString> makeDataFolder(const QString &folder);

// The one line to print when the window would have no display to go to, or
// nothing. `env` reads one environment variable (empty when unset).
std::optional<QString> missingDisplay(const std::function<QString(const char *)> &env);

// Everything the command line asks before the window opens: prints the help or
// the version, or why the clock cannot start (a bad option, no display, a
// folder that cannot be made), and sets the folder of the clock's files.
// Returns the exit code when the program is to end at once; otherwise `kiosk`
// tells whether the run is to be locked.
std::optional<int> startFromCommandLine(int argc, char *argv[], bool &kiosk);
