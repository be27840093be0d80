// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/quiz_layout.h"

// Computes each position and type size of the panel as a multiple of u, so the whole layout scales
// with that one number. Several areas overlap because they belong to different states of the
// panel, so moving one means checking those that share its place.
QuizLayout quizLayout(int u) {
    QuizLayout l;
    l.panel = QSize(21 * u, 30 * u);
    l.label1 = QPoint(u, u);
    l.label1Points = 2 * u;
    l.label2 = QPoint(u, 4 * u);
    l.label2Points = 3 * u;
    // Rows from the bottom of the grid up: 1 2 3 at 18u, 4 5 6 at 14u, 7 8 9 at 10u;
    // 0 below them at 22u.
    const int columns[] = {2 * u, 8 * u, 14 * u};
    const int rows[] = {18 * u, 14 * u, 10 * u};
    l.digitKeys[0] = QRect(2 * u, 22 * u, 5 * u, 3 * u);
    // The remainder picks the column and the quotient the row, counted from the bottom: 6 gives
    // column 2 and row 1, a key at 14u, 14u.
    for (int d = 1; d <= 9; ++d)
        l.digitKeys[static_cast<std::size_t>(d)] =
            QRect(columns[(d - 1) % 3], rows[(d - 1) / 3], 5 * u, 3 * u);
    l.hourMinuteKey = QRect(8 * u, 22 * u, 11 * u, 3 * u);
    l.deleteKey = QRect(2 * u, 26 * u, 17 * u, 3 * u);
    l.newProblemKey = QRect(2 * u, u, 17 * u, 3 * u);
    l.hanKey = QRect(15 * u, u, 4 * u, 3 * u);
    l.keyPoints = 2 * u;
    l.circle = QRect(2 * u, u, 8 * u, 8 * u);
    l.tick = QRect(4 * u, 3 * u, 4 * u, 4 * u);
    l.target = QRect(u, 5 * u, 19 * u, 7 * u);
    l.targetPoints = 2 * u;
    l.doneKey = QRect(2 * u, 22 * u, 17 * u, 7 * u);
    l.doneKeyPoints = 3 * u;
    l.readingHint = QRect(u, 4 * u, 19 * u, 6 * u);
    // Fills the gap exactly: the target ends at 5u + 7u = 12u and doneKey begins at 22u.
    l.settingHint = QRect(u, 12 * u, 19 * u, 10 * u);
    l.hintPoints = 2 * u;
    l.calcQuestion = QRect(u, 4 * u, 19 * u, 3 * u);
    l.calcQuestionPoints = u;
    l.calcAnswer = QPoint(u, 7 * u);
    l.calcAnswerPoints = 2 * u;
    l.calcHint = QRect(u, 7 * u, 19 * u, 3 * u);
    l.calcHintPoints = u;
    // The two span keys split the 11u of hourMinuteKey into 5u, a 1u gap and 5u.
    l.spanHoursKey = QRect(8 * u, 22 * u, 5 * u, 3 * u);
    l.spanMinutesKey = QRect(14 * u, 22 * u, 5 * u, 3 * u);
    // Two characters in a key of five units.
    l.spanHoursKeyPoints = 3 * u / 2;
    return l;
}
