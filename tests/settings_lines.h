// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Settings files made in code, line by line.
#include "storage/settings_file.h"

#include <QByteArray>
#include <QList>

#include <variant>

// The twenty lines a first run leaves on a 1920 x 1080 screen.
inline QList<QByteArray> firstRunLines() {
    return {"10",       "8",   "420", "480", "50",  "50", "TRUE", "TRUE",  "0", "FALSE",
            "16711680", "255", "10",  "20",  "200", "2",  "10",   "FALSE", "0", "1"};
}

// The lines after the twentieth that a first run leaves: the quiz reads the
// time, hints on, then the readout box's options, all off, the time gone by
// unshaded, no name, and the running clock at the computer's speed.
inline QList<QByteArray> firstRunLaterLines() {
    return {"0", "TRUE", "FALSE", "FALSE", "FALSE", "FALSE", "FALSE", "FALSE", "", "0"};
}

// The line of the file that holds `field`, 1 for the first, as the table of
// lines orders them; 0 when no line holds it.
template <typename T> int settingsLineOf(T SettingsValues::*field) {
    for (int i = 0; i < kSettingsLinesWritten; ++i) {
        const auto *held = std::get_if<T SettingsValues::*>(&kSettingsLines[i].field);
        if (held && *held == field)
            return i + 1;
    }
    return 0;
}

// The readout box's options alone, all off: lines 23 to 27.
inline QList<QByteArray> readoutOptionLines() {
    return {"FALSE", "FALSE", "FALSE", "FALSE", "FALSE"};
}

inline QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n") {
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + end;
    return out;
}
