// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The teacher's four-digit number, kept only as a salted, slowly derived key:
// PBKDF2 with HMAC-SHA-256 over a random salt. Four digits are ten thousand
// tries at most, so the slowness is what keeps the number out of quick reach
// of whoever reads the settings file; the salt keeps one table of all ten
// thousand from serving every file.
//
// The key's line reads "pbkdf2-sha256$<rounds>$<salt>$<key>", the salt and the
// key in base64, so that a later program can raise the rounds and still read
// an older line.

// Rounds for a new number: about a tenth of a second on a school's computer.
inline constexpr int kLockRounds = 100000;

// Exactly four ASCII digits.
bool isLockNumber(const QString &number);

// The settings line for `number`, with a fresh salt from the system's random
// source.
QString lockLineFor(const QString &number);
// The same with the salt and the rounds given, for a file made in code.
QString lockLineFor(const QString &number, const QByteArray &salt, int rounds);

// Whether `line` is one that lockLineFor writes: its rounds within what can
// be checked in a moment, its salt and key of their sizes.
bool isLockLine(const QString &line);

// Whether `number` is the one `line` was made from. False for a line that is
// no lock line.
bool lockNumberMatches(const QString &line, const QString &number);
