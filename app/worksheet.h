// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/dial_look.h"
#include "quiz/worksheet.h"

#include <QString>

#include <cstdint>
#include <optional>

// The worksheet of `choices`, its dials drawn by the clock's own dial painter
// in `look` and its times drawn with `seed`, written to `path`. The system's
// words when it could not be.
std::optional<QString> writeWorksheet(const QString &path, const WorksheetChoices &choices,
                                      const DialLook &look, std::uint32_t seed);

// --worksheet: the sheet that the settings file of the clock's folder asks for
// (its dial, its kind of times and its task), written to `path` with new
// times each run. Returns the program's exit code; a failure is told on
// standard error in Japanese, then in the system's words.
int writeWorksheetFromCommandLine(const QString &path);
