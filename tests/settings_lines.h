#pragma once

// Settings files made in code, line by line.
#include <QByteArray>
#include <QList>

// The twenty lines a first run leaves on a 1920 x 1080 screen.
inline QList<QByteArray> firstRunLines() {
    return {"10",       "8",   "420", "480", "50",  "50", "TRUE", "TRUE",  "0", "FALSE",
            "16711680", "255", "10",  "20",  "200", "2",  "10",   "FALSE", "0", "1"};
}

// The lines after the twentieth that a first run leaves: the quiz reads the
// time, hints on.
inline QList<QByteArray> firstRunLaterLines() {
    return {"0", "TRUE"};
}

inline QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n") {
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + end;
    return out;
}
