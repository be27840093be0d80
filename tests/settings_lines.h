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
// unshaded, no name, half past read by its minutes, the running clock at
// the computer's speed, and the quiz drawing every time alike.
inline QList<QByteArray> firstRunLaterLines() {
    // Lines 21 to 29, then the lock's (empty: no lock), はん, the speed and
    // にがてを くりかえす.
    return {"0",     "TRUE", "FALSE", "FALSE", "FALSE", "FALSE", "FALSE",
            "FALSE", "",     "",      "FALSE", "0",     "FALSE"};
}

// What a first run of the version before the teacher's lock left after the
// twentieth line: lines 21 to 29.
inline QList<QByteArray> olderLaterLines() {
    return firstRunLaterLines().mid(0, 9);
}

// `lines` with line `number` (counted from 1) holding `text`.
inline QList<QByteArray> withLine(QList<QByteArray> lines, int number, const QByteArray &text) {
    lines[number - 1] = text;
    return lines;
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
