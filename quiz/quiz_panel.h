// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/repeat_missed.h"
#include "quiz/setting_hands.h"

#include <QFutureWatcher>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class Edit;
class Label;
class Picture;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;
class QuizSession;
class RadioGroup;
class SpacedLabel;
class Timer;

// The quiz panel's controls and the quiz's choices on the 問題 tab: what the
// child presses goes to the session, and what the session says is shown.
// The window builds the controls and keeps them; this gives them their behaviour.
class QuizPanel : public QObject {
    Q_OBJECT
public:
    struct Controls {
        // On the quiz panel.
        Label *prompt = nullptr; // Label1: the question, "ちがいます", "もう一度"
        Label *answer = nullptr; // Label2: the answer as typed, or the score
        // Label7: the time to set the hands to, in words, or 時間の計算's question
        SpacedLabel *target = nullptr;
        SpacedLabel *hint = nullptr;               // Label8: a hint after a wrong answer
        Picture *circle = nullptr;                 // Image5: a right answer's mark
        Picture *tick = nullptr;                   // Image6: a wrong answer's mark
        std::array<QPushButton *, 10> digitKeys{}; // by their digit
        QPushButton *unitKey = nullptr;            // Button14: "時", then "分"
        QPushButton *deleteKey = nullptr;          // Button15: "１文字消す"
        QPushButton *newProblemKey = nullptr;      // Button16: "問題を出す"
        QPushButton *doneKey = nullptr;            // Button17: "できた"
        QPushButton *hanKey = nullptr;             // HanKey: "半", half past
        QPushButton *spanHoursKey = nullptr;       // SpanHoursKey: "時間" of a span
        QPushButton *spanMinutesKey = nullptr;     // SpanMinutesKey: "分" of a span
        // The quiz's steps, one a tick.
        Timer *timer = nullptr; // Timer1
        // On the 問題 tab.
        RadioGroup *problemTimes = nullptr; // RadioGroup2
        Edit *count = nullptr;              // Edit1: "問題の数"
        QCheckBox *openCount = nullptr;     // CheckBox4: "問題数を定めない"
        // RadioGroup5: "時刻を読む", "針を合わせる", "時間の計算"
        RadioGroup *task = nullptr;
        QCheckBox *hints = nullptr;        // CheckBox5: "ヒント"
        QLineEdit *name = nullptr;         // NameEdit
        QCheckBox *repeatMissed = nullptr; // RepeatMissedCheck: "にがてを くりかえす"
        // On the 表示 tab.
        QCheckBox *han = nullptr; // HanCheck: "はん", half past as 3時半
    };

    // `hands` gives the time the clock's hands show, `unit` the quiz panel's
    // layout unit; the file troubles' messages open over `window`.
    QuizPanel(const Controls &controls, QuizSession *quizSession, QWidget *parentWindow,
              std::function<ClockTime()> handsShown, std::function<std::int32_t()> layoutUnit);
    // Waits for a reading of the records under way: it answers to this panel.
    ~QuizPanel() override;

    // The task as chosen on the tab now.
    QuizTask chosenTask() const;
    // The answer line, the target or question, and the hint, each where the
    // chosen task has it and in its type.
    void placeTaskLines();

private:
    // The keypad for reading the time and working it out, with 「半」 while
    // はん is on, and 「時間」 and 「分」 while a span is asked; one key for
    // setting the hands.
    void showTask();
    void passOnChoices();
    void taskChosen();
    void nameFinished();
    void showMark(bool right, std::int32_t leftUnits);
    void showHint(const QString &text);
    // The child's last problems for 「にがてを くりかえす」, read on a thread of
    // the pool: the records may be large.
    void readHistory(const QString &name);

    Controls c;
    QuizSession *session;
    QWidget *window;
    std::function<ClockTime()> hands;
    std::function<std::int32_t()> unit;
    // The name as last finished, and whether the child or teacher is typing
    // another one.
    QString finishedName;
    bool typingName = false;
    // 時間の計算 asks for a span now.
    bool spanAsked = false;
    QFutureWatcher<MissedHistory> history;
};
