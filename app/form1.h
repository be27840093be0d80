// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/half_of_day.h"
#include "platform/pointer_control.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class DialView;
class SettingsBar;
class BarLock;
class HandKeysInput;
class BoxMover;
class ClockRunner;
class DialPointer;
class ReadoutBox;
class ElapsedTracker;
class ProblemMarks;
struct DialLook;
class RecordsSheet;
class QLineEdit;
class QTimer;
class QPushButton;
class QTabWidget;
class ColorDialog;
class Edit;
class EndSignals;
class Label;
class Panel;
class Picture;
class QuizPanel;
class QuizSession;
class RadioGroup;
class SpacedLabel;
class Speaker;
class Timer;
struct FormProbe;
struct ReadoutOptions;
struct HandLine;
struct SettingsValues;

// The one window of the clock: it builds the controls and the rooms that own
// the clock's behaviour (the dial view, the readout box, the elapsed tracker,
// the pointer and the keys on the hands, the box movers, the quiz, the
// settings bar, the records view and the voice), holds the time the hands
// show, keeps the start-up and close order, and wires the rooms together. Its
// own methods live in app/*_form.cpp, one file for each concern.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // A clock with no voice.
    explicit TForm1(QWidget *parent = nullptr);
    // A clock that speaks through `speaker`.
    TForm1(QWidget *parent, std::unique_ptr<Speaker> speaker);
    ~TForm1() override;

    // The controls, named as designed. Children of one parent lie in this
    // order, a later one above an earlier one.
    Picture *Image1 = nullptr; // dial layer, hidden
    Picture *Image2 = nullptr; // hidden; the dial view strokes hands on a band of its own
    Picture *Image3 = nullptr; // the dial on the screen
    Panel *Panel6 = nullptr;   // start-time button
    // The whole hours gone by, beside the start-time button.
    Panel *HoursPanel = nullptr;
    Panel *Panel2 = nullptr;   // readout box
    Picture *Image4 = nullptr; // readout picture
    Panel *Panel1 = nullptr;   // settings bar
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    Label *Label5 = nullptr;
    Label *Label6 = nullptr;
    QPushButton *Button1 = nullptr;
    RadioGroup *RadioGroup3 = nullptr;
    RadioGroup *RadioGroup4 = nullptr;
    QCheckBox *LockCheck = nullptr; // "先生のロック"
    // The computer's time on the hands, once or running on by itself.
    QPushButton *NowButton = nullptr; // "いまの時刻"
    QCheckBox *RunCheck = nullptr;    // "とけいを うごかす"
    QComboBox *RunSpeed = nullptr;    // how fast: "ふつう", "60ばい", "600ばい"
    QWidget *TabSheet2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    Panel *Panel3 = nullptr;           // hour-hand colour swatch
    Panel *Panel4 = nullptr;           // minute-hand colour swatch
    QCheckBox *ReadingCheck = nullptr; // "よみがな"
    QCheckBox *SpeakCheck = nullptr;   // "読み上げ"
    QCheckBox *CoverCheck = nullptr;   // "答えをかくす"
    QCheckBox *HalfDayCheck = nullptr; // "午前・午後"
    QCheckBox *SectorCheck = nullptr;  // "すすんだ時間に色"
    QCheckBox *HanCheck = nullptr;     // "はん": half past as 3時半
    QWidget *TabSheet3 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    RadioGroup *RadioGroup2 = nullptr;
    Edit *Edit1 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    // The quiz's task, to read the time, to set the hands or to work out a
    // time (時間の計算), and its hints.
    RadioGroup *RadioGroup5 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    // The name of the child at the screen, written with each run in the records.
    Label *NameLabel = nullptr;
    QLineEdit *NameEdit = nullptr;
    // 「プリント」: a worksheet of the quiz's kind of times and task, saved as a PDF.
    QPushButton *PrintButton = nullptr;
    // 「にがてを くりかえす」: the quiz draws the times this child missed more often.
    QCheckBox *RepeatMissedCheck = nullptr;
    // The teacher's records: the choice on the tab, the chart and table under the bar.
    QWidget *TabSheet4 = nullptr;
    Panel *Panel5 = nullptr;   // quiz panel
    Picture *Image6 = nullptr; // wrong-answer tick
    Picture *Image5 = nullptr; // right-answer circle
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    SpacedLabel *Label7 = nullptr; // the time to set the hands to, in words
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *Button11 = nullptr;
    QPushButton *Button12 = nullptr;
    QPushButton *Button13 = nullptr;
    QPushButton *Button14 = nullptr;
    QPushButton *Button15 = nullptr;
    QPushButton *Button16 = nullptr;
    QPushButton *Button17 = nullptr; // "できた": the hands are set
    QPushButton *HanKey = nullptr;   // "半": half past, while はん is on
    // "時間" and "分" of a span's answer, while 時間の計算 asks for a span.
    QPushButton *SpanHoursKey = nullptr;
    QPushButton *SpanMinutesKey = nullptr;
    SpacedLabel *Label8 = nullptr; // a hint after a wrong answer
    Timer *Timer1 = nullptr;
    ColorDialog *ColorDialog1 = nullptr;
    // On the first start, for a few seconds: how the teacher finds the bar.
    Label *WelcomeLabel = nullptr;

    // The keypad's digit keys, indexed by their digit (Button13 is "0").
    std::array<QPushButton *, 10> digitKeys() const {
        return {Button13, Button4, Button5,  Button6,  Button7,
                Button8,  Button9, Button10, Button11, Button12};
    }

    // For a process that ends with no display left to close the window on:
    // the close's writes, from the state in memory, with nobody to answer a
    // message (app/startup_form.cpp).
    void closeWithoutDisplay();

    // The teacher's lock holds the bar for this run, whatever the setting
    // (the command line's --kiosk).
    void lockForThisRun();

protected:
    // Qt's events, each passed on to the handler of its file below.
    bool event(QEvent *event) override;                  // app/dial_pointer_form.cpp
    void showEvent(QShowEvent *event) override;          // app/startup_form.cpp
    void closeEvent(QCloseEvent *event) override;        // app/startup_form.cpp
    void keyPressEvent(QKeyEvent *event) override;       // app/keys_form.cpp
    void keyReleaseEvent(QKeyEvent *event) override;     // app/hand_keys_form.cpp
    bool focusNextPrevChild(bool next) override;         // app/keys_form.cpp
    void mouseMoveEvent(QMouseEvent *event) override;    // app/settings_bar_form.cpp
    void mousePressEvent(QMouseEvent *event) override;   // app/settings_bar_form.cpp
    void mouseReleaseEvent(QMouseEvent *event) override; // app/settings_bar_form.cpp

private:
    friend struct FormProbe;

    // app/form1.cpp: the control tree as designed.
    void buildControls();
    // Their names, for a test or a screen reader.
    void nameControls();

    // app/startup_form.cpp: start-up, the full-screen layout, shutdown.
    void wireWindow();
    void FormCreate();
    void FormClose();
    void Button1Click();
    // The session ends from outside (a logout, Ctrl+C): the close of "終了",
    // with nobody there to answer a message.
    void closeUnattended();

    // app/keys_form.cpp: the hidden credit typed on the window.
    void FormKeyPress(QChar Key);

    // app/hand_keys_form.cpp: the hands moved by keys and a presenter's remote.
    void wireHandKeys();

    // app/modes_form.cpp: which boxes each mode shows.
    void RadioGroup3Click();

    // app/settings_bar_form.cpp: the settings bar wired to the window, and
    // the pointer on the window's own surface.
    void wireBar();
    // The first start's line, shown a few seconds (app/settings_bar_form.cpp).
    void welcome();
    void FormMouseMove(int X, int Y);
    void barPointerMoved(int Y);
    // F10 or Ctrl+Alt+S: the bar down, through the lock when it is on, or up.
    void barKeysPressed();
    // The keyboard moved, or the bar: the arrows and page keys are the bar's
    // while it is down and holds the keyboard, else the hands'.
    void barKeyboardChanged();
    // The start-time button keeps to the dial's corner the bar chooses.
    void RadioGroup4Click();

    // app/clock_form.cpp: the dial layer, and the hands composed over it.
    void syoki();
    void CreateClock();
    // The look the bar's choices give the dial.
    DialLook dialLook() const;

    // app/clock_form.cpp: the readout box's text and size.
    // Draws the time of day, or the elapsed time while a start time is set.
    void drawReadout();
    void jiresize();

    // app/readout_options_form.cpp: the reading under the time, the speaking
    // clock, the covered answer, and 午前・午後.
    void wireReadoutOptions();
    ReadoutOptions readoutOptions() const;
    void readoutOptionClick();
    void CoverCheckClick();
    void SpeakCheckClick();
    void speakerAvailabilityChanged();
    // Says `kana` when the speaking clock is on and has its voice.
    void speak(const QString &kana);
    // Says what the readout box says, whether or not it shows it.
    void speakReadout();
    void readoutTapped();
    void handReleased();
    // With "答えをかくす" on, the box says "？" again until it is tapped.
    void coverReadout();

    // app/dial_pointer_form.cpp: the pointer on the dial and the boxes wired.
    void wireManipulation();
    // Ends whatever drag runs: a hand, the dial, a box, the hold on the window.
    void endDrags();
    // A hand step asks for the clock at the next frame; the steps until then
    // are drawn together.
    void requestClock();
    void drawPendingClock();
    // A hand moved to newJi:newFun, `minutes` on (or back) the way it went,
    // recorded with its direction `code`: 午前・午後 and the elapsed count follow.
    void stepHands(std::int32_t newJi, std::int32_t newFun, std::int32_t code,
                   std::int32_t minutes);

    // app/clock_runner_form.cpp: the hands set to the computer's time, and
    // running on by themselves until a hand is taken, a key moves one or the
    // quiz begins.
    void wireClockRunner();
    void NowButtonClick();
    void RunCheckClick();
    // A step the clock took by itself: 午前・午後 follows, the elapsed count
    // does not, for nobody moved the hands.
    void clockStepped(std::int32_t newJi, std::int32_t newFun, std::int32_t code,
                      std::int32_t minutes);

    // app/quiz_layout_form.cpp: the quiz panel laid out from its unit.
    void mresize();

    // app/start_time_form.cpp: the start-time button, and the dial and the
    // readout redrawn for the start time (the rest is the ElapsedTracker's).
    void wireElapsed();
    void Panel6Click();
    // The quiz shows only the live hands, so that the child reads one clock:
    // the marker is put away on entering it and drawn again on leaving it,
    // while the start time and its count stay as they are.
    void putStartMarkerAway();
    void bringStartMarkerBack();
    // The option, the mode or the start time changed: the dial shows the
    // shading at once.
    void sectorChanged();

    // app/quiz_form.cpp: the quiz's session and panel, built and wired to the window.
    void wireQuiz();

    // app/worksheet_form.cpp: 「プリント」 asks where to save the worksheet and writes it.
    void wireWorksheet();
    void PrintButtonClick();

    // app/records_form.cpp: the name field and the 記録 tab, built when first shown.
    void wireRecords();
    void nameEdited();
    void recordsTabChosen(int index);
    // A run was written: the tab, when it shows, reads the records again.
    void recordsChanged();

    // app/settings_form.cpp: the settings file, read and applied at start-up
    // (the defaults when there is none), written at shutdown.
    void readSettings(QSize screen);
    // Calls line(field, set, get) for every line of the file, in its order:
    // the one table of what each line sets and reads on the window.
    template <typename Line> void forEachSetting(Line &&line);
    void applySettings(const SettingsValues &values);
    SettingsValues currentSettings();
    void writeSettings();

    // State. All zero, false or empty when the window is created.
    // The time the hands show, and the half of the day it is in.
    ShownTime time;
    std::int32_t mji = 0; // direction of the last hand step (the quiz keeps its own steps)
    std::int32_t jix = 0; // hour hand tip
    std::int32_t jiy = 0;
    std::int32_t fux = 0; // minute hand tip
    std::int32_t fuy = 0;
    std::int32_t size = 0;  // side of the dial square (the screen height)
    std::int32_t tsize = 0; // readout box width
    std::int32_t msize = 0; // quiz panel layout unit
    std::int32_t md = 0;    // drag mode: 0 none, 1 move, 2 resize by width, 3 by height
    std::int32_t mx = 0;    // pointer at the start of a drag
    std::int32_t my = 0;
    QString keybuf; // characters typed on the window, for the credit sequence
    // Start-up is applying the settings: the pictures have no size yet, so the
    // option handlers leave the drawing to the first composition.
    bool starting = false;

    // The teacher's bar: its slide, its pages and the dial's options.
    SettingsBar *settingsBar = nullptr;
    // The teacher's lock on it.
    BarLock *barLock = nullptr;
    // There was no settings file: the first start.
    bool firstStart = false;
    // The close comes from the program itself: "終了", the session's end or
    // a lost display. The lock turns away only the window system's close.
    bool closingOnPurpose = false;
    // A press on the window's own surface holds the pointer: its moves count
    // as the window's own, over the controls too, until the release.
    bool surfaceHeld = false;
    // Moves over the window's own surface, with Qt's made-up move before a
    // press left out, as for the pointer's controls.
    MoveHold surfaceMoves{this, [this](QPoint pos) { FormMouseMove(pos.x(), pos.y()); }};

    // The speaking clock's voice; none where the clock has no speech engine.
    std::unique_ptr<Speaker> speaker;
    // "読み上げ" was ticked when the voice failed and took the tick away.
    bool speakingChoiceKept = false;
    // Moves and resizes the readout box, and tells a tap on it.
    BoxMover *readoutMover = nullptr;

    // The quiz: its run, problems, answers and results log, and the panel that shows it.
    QuizSession *quizSession = nullptr;
    QuizPanel *quizPanel = nullptr;
    // The 記録 tab's contents, made when the tab is first chosen.
    RecordsSheet *recordsView = nullptr;

    // The hands moved by keys and a presenter's remote.
    HandKeysInput *handKeys = nullptr;

    // The pointer on the dial: the hands it holds, the dial's slide.
    DialPointer *dialPointer = nullptr;

    // The start time, its marker and the minutes counted since.
    ElapsedTracker *elapsed = nullptr;
    // 時間の計算's own marker and shaded span on the face.
    std::unique_ptr<ProblemMarks> problemMarks;

    // The hands running on by themselves.
    ClockRunner *clockRunner = nullptr;

    // The end of the session, told by the system.
    EndSignals *endSignals = nullptr;
    // The close path has run: a signal, a lost display and the window's own
    // close may all come, and the files are written once.
    bool closed = false;

    // Hand steps not yet drawn, the frame that will draw them, and when the
    // clock was last drawn.
    bool clockPending = false;
    QTimer *clockFrame = nullptr;
    QElapsedTimer lastClock;

    // The dial layer and the hands composed over it on the screen.
    std::unique_ptr<DialView> dialView;

    // The readout box's drawing and its cover.
    std::unique_ptr<ReadoutBox> readoutBox;
};
