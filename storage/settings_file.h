// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "manipulation/box_zones.h"
#include "types/tcolor.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <iterator>
#include <optional>
#include <variant>

// What "qelvo.ini" carries from one run to the next, one member a line, in the
// order of the lines. Colours are TColor values ($00BBGGRR, red in the low byte).
struct SettingsValues {
    std::int32_t ji = 10;                        // 1  hour shown, 1..12
    std::int32_t fun = 8;                        // 2  minute shown, 0..59
    std::int32_t dialLeft = 0;                   // 3  Image3.Left, the dial's left edge
    std::int32_t tsize = 0;                      // 4  readout box width
    std::int32_t readoutLeft = 50;               // 5  Panel2.Left
    std::int32_t readoutTop = 50;                // 6  Panel2.Top
    bool showReadout = true;                     // 7  CheckBox1 "時刻を表示"
    bool hourNumerals = true;                    // 8  CheckBox2 "数字を表示"
    std::int32_t minuteNumbers = 0;              // 9  RadioGroup1 "長針のための数字"
    bool dialFixed = false;                      // 10 CheckBox3 "文字盤を固定"
    TColor hourColour = clBlue;                  // 11 Panel3.Color, hour hand
    TColor minuteColour = clRed;                 // 12 Panel4.Color, minute hand
    std::int32_t msize = 10;                     // 13 quiz panel layout unit
    std::int32_t quizLeft = 20;                  // 14 Panel5.Left
    std::int32_t quizTop = 200;                  // 15 Panel5.Top
    std::int32_t problemTimes = 2;               // 16 RadioGroup2 "出題する時刻"
    QString problemCount = QStringLiteral("10"); // 17 Edit1 "問題の数"
    bool noFixedCount = false;                   // 18 CheckBox4 "問題数を定めない"
    std::int32_t mode = 0;                       // 19 RadioGroup3
    std::int32_t buttonCorner = 1; // 20 RadioGroup4 "「時刻をセット」ボタンの配置"
    // Lines 21 onward, which older files do not have.
    std::int32_t quizTask = 0; // 21 RadioGroup5: 0 "時刻を読む", 1 "針を合わせる", 2 "時間の計算"
    bool hints = true;          // 22 CheckBox5 "ヒント"
    bool readings = false;      // 23 "よみがな", the reading under the time
    bool speaking = false;      // 24 "読み上げ", the speaking clock
    bool coverAnswer = false;   // 25 "答えをかくす", "？" until the box is tapped
    bool halfOfDay = false;     // 26 "午前・午後" before the time of day
    bool afternoon = false;     // 27 the clock shows 午後, not 午前
    bool elapsedSector = false; // 28 "すすんだ時間に色", shade the time gone by
    QString childName;          // 29 "なまえ", the child at the screen, for the records
    // 30 "先生のロック": the teacher's number as storage/lock_number.h keeps
    // it, or empty for no lock.
    QString teacherLock;
    bool han = false; // "はん": half past reads 3時半 and さんじはん
    // How fast 「とけいを うごかす」 runs the hands: 0 "ふつう", 1 "60ばい", 2 "600ばい".
    // Whether they run is not kept: a clock that set off by itself at the
    // next start would surprise whoever finds it.
    std::int32_t runSpeed = 0;
    // "にがてを くりかえす": the quiz draws more often the times the child missed.
    bool repeatMissed = false;

    friend bool operator==(const SettingsValues &, const SettingsValues &) = default;
};

// The lines every file has had. An older file ends after them.
constexpr int kSettingsLineCount = 20;

// One line of the file: the member it holds, and for an integer the values it
// takes (for a box's size, the box, which a report names); for a later text,
// the longest it is. The member's default is its initial value in
// SettingsValues, or what defaultSettings gives for the screen.
struct SettingsLine {
    std::variant<std::int32_t SettingsValues::*, bool SettingsValues::*, QString SettingsValues::*>
        field;
    std::int32_t min = 0;
    std::int32_t max = 0;
    const char *sizeOf = nullptr;
};

constexpr SettingsLine integerSetting(std::int32_t SettingsValues::*field, std::int32_t min,
                                      std::int32_t max, const char *sizeOf = nullptr) {
    return {field, min, max, sizeOf};
}
constexpr SettingsLine flagSetting(bool SettingsValues::*field) {
    return {field};
}
// A text line; after the twentieth, of at most `longest` UTF-16 units as its
// field takes them.
constexpr SettingsLine textSetting(QString SettingsValues::*field, std::int32_t longest = 0) {
    return {field, 0, longest};
}

// The longest name the name field takes (line 29).
inline constexpr int kMaxChildName = 20;
// Longer than any lock line the clock writes.
inline constexpr int kMaxLockLine = 200;
// The largest widget Qt lays out. Positions are held within it too, so that a
// position plus a size, or a quiz panel's 30 units, never leave 32 bits.
inline constexpr std::int32_t kMaxExtent = 16777215;
inline constexpr std::int32_t kMaxMsize = kMaxExtent / 30;
inline constexpr std::int32_t kColourMax = 0xFFFFFF;

// Every line, in the file's order; a new line is one member above and one row
// at the end here. Lines 1 to 20 are expected in every file, and a missing
// one is reported; a later line that a file does not reach keeps its default
// unreported, as an older program wrote fewer lines. A later flag reads only
// as the writer writes it.
inline constexpr SettingsLine kSettingsLines[] = {
    integerSetting(&SettingsValues::ji, 1, 12),                                         // 1
    integerSetting(&SettingsValues::fun, 0, 59),                                        // 2
    integerSetting(&SettingsValues::dialLeft, -kMaxExtent, kMaxExtent),                 // 3
    integerSetting(&SettingsValues::tsize, kMinTsize, kMaxExtent, "readout box width"), // 4
    integerSetting(&SettingsValues::readoutLeft, -kMaxExtent, kMaxExtent),              // 5
    integerSetting(&SettingsValues::readoutTop, -kMaxExtent, kMaxExtent),               // 6
    flagSetting(&SettingsValues::showReadout),                                          // 7
    flagSetting(&SettingsValues::hourNumerals),                                         // 8
    integerSetting(&SettingsValues::minuteNumbers, 0, 2),                               // 9
    flagSetting(&SettingsValues::dialFixed),                                            // 10
    integerSetting(&SettingsValues::hourColour, 0, kColourMax),                         // 11
    integerSetting(&SettingsValues::minuteColour, 0, kColourMax),                       // 12
    integerSetting(&SettingsValues::msize, kMinMsize, kMaxMsize, "quiz panel unit"),    // 13
    integerSetting(&SettingsValues::quizLeft, -kMaxExtent, kMaxExtent),                 // 14
    integerSetting(&SettingsValues::quizTop, -kMaxExtent, kMaxExtent),                  // 15
    integerSetting(&SettingsValues::problemTimes, 0, 2),                                // 16
    textSetting(&SettingsValues::problemCount),                                         // 17
    flagSetting(&SettingsValues::noFixedCount),                                         // 18
    integerSetting(&SettingsValues::mode, 0, 2),                                        // 19
    integerSetting(&SettingsValues::buttonCorner, 0, 1),                                // 20
    integerSetting(&SettingsValues::quizTask, 0, 2),                                    // 21
    flagSetting(&SettingsValues::hints),                                                // 22
    flagSetting(&SettingsValues::readings),                                             // 23
    flagSetting(&SettingsValues::speaking),                                             // 24
    flagSetting(&SettingsValues::coverAnswer),                                          // 25
    flagSetting(&SettingsValues::halfOfDay),                                            // 26
    flagSetting(&SettingsValues::afternoon),                                            // 27
    flagSetting(&SettingsValues::elapsedSector),                                        // 28
    textSetting(&SettingsValues::childName, kMaxChildName),                             // 29
    textSetting(&SettingsValues::teacherLock, kMaxLockLine),                            // 30
    flagSetting(&SettingsValues::han),
    integerSetting(&SettingsValues::runSpeed, 0, 2),
    flagSetting(&SettingsValues::repeatMissed),
};
// Every line the reader reads.
constexpr int kSettingsLineRows = static_cast<int>(std::size(kSettingsLines));
// The lock's line.
constexpr int kLockLine = 30;
// Every line the writer writes.
constexpr int kSettingsLinesWritten = kSettingsLineRows;
// The lines after the twentieth that the writer always writes.
constexpr int kLaterLineCount = kSettingsLinesWritten - kSettingsLineCount;

// The line, counted from 1, that holds `field`; 0 for a member no line holds.
// Lines added at the end are named by their member, not by a number.
template <typename T> constexpr int settingsLineOf(T SettingsValues::*field) {
    for (int i = 0; i < kSettingsLinesWritten; ++i) {
        const auto *held = std::get_if<T SettingsValues::*>(&kSettingsLines[i].field);
        if (held != nullptr && *held == field)
            return i + 1;
    }
    return 0;
}

// A text as a one-line field holds it: without line breaks of any kind, and
// without byte-order marks at its start, which a reader of the file would drop.
// The name field keeps to it, and its line reads back through it, so that
// whatever is read writes back the same.
QString oneLineText(QString text);

// The values of a first run: the dial centred, the readout box a quarter of
// the screen wide, the quiz panel's unit grown on a screen taller than 1080;
// everything else as the window is designed.
SettingsValues defaultSettings(QSize screen);

// One line of the file that could not be taken as it stands. Line 0 means the
// file as a whole.
struct SettingsReport {
    int line = 0;
    QString what;

    // One line for standard error, e.g. `qelvo.ini line 4: "abc" is not a number; using 480`.
    QString text() const;
};

struct SettingsParse {
    SettingsValues values;
    QList<SettingsReport> reports;
};

// The twenty CR LF lines, then the later ones, UTF-8: integers in decimal,
// flags "TRUE"/"FALSE", texts (line 17 and later text lines) as typed; the
// lock's line only while the lock is set.
QByteArray formatSettings(const SettingsValues &values);

// Reads CR LF or LF lines. Every line that reads well is taken; a missing line,
// one that is not a number, or one out of range takes its default and adds a
// report; sizes and positions are held within what a window can lay out.
// Integers are decimal with an optional leading "-"; blanks around them are
// tolerated, a plus sign is not. A flag is on only when it reads "TRUE".
// A later line that the file does not reach takes its default without a
// report (an older program wrote fewer lines); one that is there and damaged
// takes its default with a report, a flag included when it reads neither
// "TRUE" nor "FALSE", and a lock line that no lock was made into (the lock is
// then off). Lines after the last later line are ignored. A box saved
// wholly outside `screen` (a file from a larger screen) goes back to its
// default place, and one that shows less of itself than a move keeps on the
// screen (kReachableStrip) is moved in just that far; a dial saved wholly
// outside it is clamped to the screen's edge as a slide would. A byte-order
// mark at the start of line 17 is dropped.
SettingsParse parseSettings(const QByteArray &bytes, QSize screen);

// True when the box at (left, top) of the given size shares no pixel with
// `screen`. Worked in 64 bits, so that no position plus size can overflow.
bool liesWhollyOutside(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                       const QRect &screen);

// "qelvo.ini" in the folder of the clock's files (storage/data_folder.h).
QString settingsFilePath();

struct SettingsRead {
    bool found = false; // false: no file, and `values` are the defaults
    SettingsParse parse;
};

// The most of the file that is read.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// Reads and parses the file at `path`: only a plain file, only its first
// kMaxSettingsBytes, and never waiting on it. Anything else at the path (a
// folder, a named pipe, a device), or a file that cannot be read, gives the
// defaults and a report.
SettingsRead readSettingsFile(const QString &path, QSize screen);

// Writes beside the old file and replaces it only when the new one is complete;
// where the folder takes no new file, writes the file in place instead.
// Returns what went wrong, or nothing on success; on failure the old file is
// left as it was, except after a failed write in place. Anything but a plain
// file at `path` is left alone and reported.
std::optional<QString> writeSettingsFile(const QString &path, const SettingsValues &values);
