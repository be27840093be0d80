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
    // With --class-folder, the class's folder; `folder` is then this
    // computer's subfolder of it.
    QString classFolder;
    // --documents, the menu entry's way of starting, with no terminal to read.
    bool inDocuments = false;
    // --worksheet: the PDF to write instead of opening the clock; empty for the clock.
    QString worksheet;
    // --kiosk: the teacher's lock holds the bar for this run.
    bool kiosk = false;
};

// Reads the program's arguments, its own name first. `documents` is the user's
// documents folder, which --documents keeps the files in ("qelvo" inside it).
// With `japanese` the help is in Japanese. `hostName` names this computer's
// subfolder of a class folder (the machine's own name when empty).
CommandLine parseCommandLine(const QStringList &arguments, const QString &documents,
                             bool japanese = false, const QString &hostName = {});

// Whether the user's locale asks for Japanese messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, as the C library takes them. `env` reads
// one environment variable (empty when unset).
bool wantsJapanese(const std::function<QString(const char *)> &env);

// Why the folder of the clock's files cannot be used.
struct FolderTrouble {
    QString line;   // one line for standard error, "qelvo: ..."
    QString reason; // the reason in Japanese, for a message box
};

// Makes `folder`, with its parents, when it is missing. What went wrong when it
// cannot be made or is no folder.
std::optional<FolderTrouble> makeDataFolder(const QString &folder);

// The message box's text for a start from the menu whose folder cannot be made.
QString folderTroubleMessage(const QString &folder, const FolderTrouble &trouble);

// The one line to print when the window would have no display to go to, or
// nothing. `env` reads one environment variable (empty when unset).
std::optional<QString> missingDisplay(const std::function<QString(const char *)> &env);

// Everything the command line asks before the window opens: prints the help or
// the version, or why the clock cannot start (a bad option, no display, a
// folder that cannot be made), and sets the folder of the clock's files.
// Returns the exit code when the program is to end at once; otherwise `kiosk`
// tells whether the run is to be locked. A start from the menu (--documents)
// has no terminal to read: when its folder cannot be made, `tellOnScreen` gets
// the message for a message box as well.
std::optional<int> startFromCommandLine(int argc, char *argv[],
                                        const std::function<void(const QString &)> &tellOnScreen,
                                        bool &kiosk);
