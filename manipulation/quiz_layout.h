// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <array>

// Where everything on the quiz panel goes for a layout unit u: the panel is
// 21u x 30u, the keypad a grid of 5u x 3u keys with 1u gaps.
struct QuizLayout {
    QSize panel;
    QPoint label1;
    int label1Points;
    QPoint label2;
    int label2Points;
    // The digit keys, indexed by their digit.
    std::array<QRect, 10> digitKeys;
    QRect hourMinuteKey; // Button14
    QRect deleteKey;     // Button15
    QRect newProblemKey; // Button16
    // 「半」 (HanKey) while はん is on: the designed keys fill the keypad, so it
    // stands in the right end of 「問題を出す」's place, which is free while a
    // problem waits for its answer, after the longest prompt and over the
    // keypad's right-hand column.
    QRect hanKey;
    int keyPoints;
    QRect circle; // Image5
    QRect tick;   // Image6
    // Setting the hands, where the keypad gives way to one wide key: the
    // target in words (Label7) under the prompt line, and "できた" (Button17)
    // over the keypad's two bottom rows.
    QRect target;
    int targetPoints;
    QRect doneKey;
    int doneKeyPoints;
    // A hint (Label8) while a wrong answer waits, as large as the question:
    // reading the time, in the answer line, which is empty then; setting the
    // hands, between the target and "できた".
    QRect readingHint;
    QRect settingHint;
    int hintPoints;
    // 時間の計算: the question (Label7) under the prompt line in two lines of
    // the smaller type, the answer line (Label2) under it in the prompt's
    // type, and a hint over the answer line, which is empty while it waits.
    // A span's "時間" and "分" share the answer key's place, each above a
    // column of the digits.
    QRect calcQuestion;
    int calcQuestionPoints;
    QPoint calcAnswer;
    int calcAnswerPoints;
    QRect calcHint;
    int calcHintPoints;
    QRect spanHoursKey;
    QRect spanMinutesKey;
    int spanHoursKeyPoints;
};

QuizLayout quizLayout(int u);
