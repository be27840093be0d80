// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/dial_look.h"
#include "quiz/problem.h"
#include "quiz/setting_hands.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QIODevice;

// A worksheet for a whole class: twelve clocks on an A4 page to read (the
// hands drawn, 「　時　分」 under each) or to set (blank dials, the time in
// words under each), and a page with the answers after it.
struct WorksheetChoices {
    ProblemType type = ProblemType::AnyMinute;
    QuizTask task = QuizTask::Reading;
};

inline constexpr int kWorksheetClocks = 12;
using WorksheetTimes = std::array<ClockTime, kWorksheetClocks>;

// The sheet's times, drawn as the quiz draws its problems of `type` (one of
// the three kinds), each from the one before and the first from 12:00, with a
// random source seeded once with `seed`. A time already on the sheet is drawn
// again, so no child writes the same answer twice: 正時 gives every hour once.
WorksheetTimes worksheetTimes(ProblemType type, std::uint32_t seed);

// The kind as the 問題 tab words it: "正時", "５分きざみ", "１分きざみ".
QString problemTypeName(ProblemType type);

// What the child is asked, at the top of the sheet, in kana.
QString worksheetTask(QuizTask task);

// Where the things of a page go, in device pixels of an A4 page at a given
// resolution: the heading, the place for the child's name, and a cell for
// each clock with its number, its dial and the line under it.
struct WorksheetCell {
    QRectF number;
    QRectF face; // a square
    QRectF text;
};
struct WorksheetLayout {
    QRectF heading;
    QRectF name;
    std::array<WorksheetCell, kWorksheetClocks> cells;
};
WorksheetLayout worksheetLayout(qreal dpi);

// The dial of `side` device pixels as the clock draws it: with the hands at
// `time`, or with no hands.
using WorksheetFace = std::function<QImage(int side, const std::optional<ClockTime> &time)>;

// Writes the sheet's two pages as PDF into `device`: the clocks of `times`
// for `choices`, each dial from `face` and cut round at its edge (the clock's
// black ground is the screen's, not the dial's), texts in `font`'s family.
// False when nothing could be written there.
bool drawWorksheet(QIODevice *device, const WorksheetChoices &choices, const WorksheetTimes &times,
                   const DialLook &look, const WorksheetFace &face, const QFont &font);

// Writes `pdf` to `path`, whole or not at all, and only over a plain file.
// The system's words when it could not.
std::optional<QString> saveWorksheetFile(const QString &path, const QByteArray &pdf);

// The message a teacher reads when the sheet could not be saved as `name`.
QString worksheetNotSaved(const QString &name);
