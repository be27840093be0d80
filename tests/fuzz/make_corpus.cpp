// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz targets' starting inputs into <dir>/settings and <dir>/record:
// first-run settings files for three screens, each line of one missing, odd or
// far out of range, long lines, other line ends, cut files; and records of
// ordinary runs, of no problems, of counts beyond a run's and of every type
// and locale.
#include "quiz/problem_records.h"
#include "quiz/run_records.h"
#include "storage/settings_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTime>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Counts the files that save() wrote, across all the seed functions, for the summary line main()
// prints at the end.
int written = 0;

// A short write counts as a failure, like a file that cannot be opened. Truncate lets a second run
// replace a longer file of the same name without leaving its tail.
bool save(const QString &dir, const QString &name, const QByteArray &bytes) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    ++written;
    return true;
}

// The line end also follows the last line, so joining the unchanged lines with the default end
// gives back the file they were split from.
QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n") {
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + end;
    return out;
}

// Results are gathered with &=, which does not short-circuit: after one failed file the others are
// still tried, and the failure still reaches the caller.
bool settingsSeeds(const QString &dir) {
    bool ok = true;
    const QByteArray first = formatSettings(defaultSettings(QSize(1920, 1080)));
    ok &= save(dir, "first-run-1920x1080.ini", first);
    ok &= save(dir, "first-run-1366x768.ini", formatSettings(defaultSettings(QSize(1366, 768))));
    ok &= save(dir, "first-run-768x1024.ini", formatSettings(defaultSettings(QSize(768, 1024))));

    // The text ends in a line end, so the split leaves an empty last piece, which is dropped;
    // without that, chop() would find no CR there to take off.
    QList<QByteArray> lines = first.split('\n');
    lines.removeLast();
    for (QByteArray &l : lines)
        l.chop(1); // the CR
    // Among these, 2147483648 is one past the largest 32-bit signed value and 16777216 one past
    // the widest widget Qt allows.
    const QByteArray odd[] = {"",     "x",           "-",          "+3",          " 7 ",
                              "-1",   "99999999999", "2147483648", "16777216",    "TRUE",
                              "true", "0x1F",        "\xFF\xFE",   "\xEF\xBC\x91"};
    for (int i = 0; i < lines.size(); ++i) {
        QList<QByteArray> missing = lines;
        missing.removeAt(i);
        ok &= save(dir, QStringLiteral("line-%1-missing.ini").arg(i + 1), joined(missing));
        QList<QByteArray> changed = lines;
        changed[i] = odd[i % std::size(odd)];
        ok &= save(dir, QStringLiteral("line-%1-odd.ini").arg(i + 1), joined(changed));
    }
    // Indices count from 0 in the file's order, so a line added or moved in the settings format
    // shifts what these edits hit.
    QList<QByteArray> far = lines;
    far[2] = "-16777215"; // the dial
    far[3] = "16777215";  // the readout box's width
    far[4] = "5000";      // a box off a smaller screen
    // The largest unit whose 30-fold still fits a widget: 559240 * 30 = 16777200, while 559241 *
    // 30 = 16777230 is past 16777215.
    far[12] = "559240";   // the quiz panel's unit
    far[13] = "-16777215";
    ok &= save(dir, "far-out.ini", joined(far));
    QList<QByteArray> longLine = lines;
    // Index 16 is the problem count, which is kept as text, so its length is not bounded by a
    // number's range.
    longLine[16] = QByteArray(20000, '7');
    ok &= save(dir, "long-count.ini", joined(longLine));
    QList<QByteArray> longNumber = lines;
    longNumber[0] = QByteArray(300, '1');
    ok &= save(dir, "long-number.ini", joined(longNumber));
    ok &= save(dir, "lf-only.ini", joined(lines, "\n"));
    ok &= save(dir, "cr-only.ini", joined(lines, "\r"));
    ok &= save(dir, "byte-order-mark.ini", "\xEF\xBB\xBF" + first);
    ok &= save(dir, "no-last-line-end.ini", first.chopped(2));
    ok &= save(dir, "cut-in-half.ini", first.left(first.size() / 2));
    ok &= save(dir, "twice.ini", first + first);
    // The replacement works in place, hence the copy of the const original. The length stays the
    // same, with a zero byte wherever a 1 stood.
    ok &= save(dir, "nul-bytes.ini", QByteArray(first).replace('1', '\0'));
    ok &= save(dir, "empty.ini", QByteArray());
    return ok;
}

// The record target's input: right, set, type, moment, locale.
QByteArray record(std::int32_t sei, std::int32_t mon, std::int32_t type, QDate date, QTime time,
                  std::uint8_t locale) {
    // Packs day and time as day + days * milliseconds, which the target undoes with % days and /
    // days. Both must use the same first and last day, or the seeds decode to other moments. 14:05
    // gives 50700000 ms; the product stays near 6e14 at most, well within 64 bits.
    const std::int64_t firstDay = QDate(-9999, 1, 1).toJulianDay();
    const std::int64_t days = QDate(9999, 12, 31).toJulianDay() - firstDay + 1;
    const std::uint64_t moment =
        static_cast<std::uint64_t>(date.toJulianDay() - firstDay) +
        static_cast<std::uint64_t>(days) * static_cast<std::uint64_t>(time.msecsSinceStartOfDay());
    // 4 + 4 + 4 + 8 + 1 bytes, at the offsets 0, 4, 8, 12 and 20 that the target reads from.
    QByteArray out(21, '\0');
    std::memcpy(out.data(), &sei, 4);
    std::memcpy(out.data() + 4, &mon, 4);
    std::memcpy(out.data() + 8, &type, 4);
    std::memcpy(out.data() + 12, &moment, 8);
    out[20] = static_cast<char>(locale);
    return out;
}

bool recordSeeds(const QString &dir) {
    bool ok = true;
    const QDate july3(2024, 7, 3);
    const QTime five(14, 5);
    ok &= save(dir, "seven-of-ten.bin", record(7, 10, 2, july3, five, 0));
    // The score is a truncated percentage: 2 * 100 / 3 gives 66, not 67.
    ok &= save(dir, "two-of-three.bin", record(2, 3, 1, QDate(2024, 12, 31), QTime(9, 0), 1));
    ok &= save(dir, "none-of-one.bin", record(0, 1, 0, QDate(2025, 1, 9), QTime(0, 7), 2));
    ok &= save(dir, "all-right.bin", record(10, 10, 2, july3, QTime(23, 59), 3));
    // With no problems set the percentage would divide by zero; the target checks the score only
    // from one problem up.
    ok &= save(dir, "no-problems.bin", record(0, 0, 2, july3, five, 0));
    ok &= save(dir, "more-right-than-set.bin", record(11, 10, 2, july3, five, 0));
    ok &= save(dir, "negative.bin", record(-1, -10, 2, july3, five, 1));
    // Here 100 times the right answers no longer fits 32 bits, though the score itself is just
    // 100.
    ok &= save(dir, "largest.bin", record(2147483647, 2147483647, 0, july3, five, 0));
    ok &= save(dir, "overflowing-score.bin", record(2147483647, 1, 1, july3, five, 0));
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    ok &= save(dir, "smallest.bin", record(-2147483647 - 1, 1, 2, july3, five, 2));
    ok &= save(dir, "no-type.bin", record(3, 4, -1, july3, five, 0));
    ok &= save(dir, "type-past-the-last.bin", record(3, 4, 3, july3, five, 1));
    ok &= save(dir, "noon-and-midnight.bin", record(1, 2, 0, QDate(1, 1, 1), QTime(12, 0), 1));
    // Missing bytes read as 0, so this stands for zero counts, type 0 and the first millisecond of
    // the first day.
    ok &= save(dir, "empty.bin", QByteArray());
    return ok;
}

bool csvSeeds(const QString &dir) {
    RunRecord r;
    r.when = QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9));
    r.name = QStringLiteral(u"はなこ");
    r.type = 2;
    r.mon = 10;
    r.sei = 7;
    r.score = 70;
    r.hints = {1, 0, 2, 0};
    // Turned into bytes before the fields change below; the second row keeps this one's time,
    // counts, score and hints.
    const QByteArray plain = runRecordRow(r);
    // An equals sign, quotes, a comma and a line break in one name, so that the row depends on the
    // writer's quoting and spans a line end.
    r.name = QStringLiteral(u"=\"a, b\"\r\nc");
    r.task = QuizTask::SettingHands;
    r.type = -1;
    const QByteArray quoted = runRecordRow(r);
    bool ok = true;
    ok &= save(dir, "two-rows.csv", runRecordsPreamble() + plain + quoted);
    ok &= save(dir, "lf-only.csv", QByteArray(runRecordsPreamble() + plain).replace("\r\n", "\n"));
    ok &= save(dir, "torn.csv", runRecordsPreamble() + plain + quoted.left(30));
    ok &= save(dir, "header-only.csv", runRecordsPreamble());
    // The problems file, read by the same target.
    ProblemRecord p;
    p.when = r.when;
    p.name = QStringLiteral(u"＝ゆい, \"x\"");
    p.type = 1;
    p.asked = ClockTime{11, 55};
    // Two wrong answers, then the time asked. The two hints stay fewer than the three answers, as
    // the target demands of each record read.
    p.answers = {ClockTime{12, 55}, ClockTime{11, 11}, ClockTime{11, 55}};
    p.seconds = 42;
    p.hints = {HintKind::NotYetNextHour, HintKind::MinuteNumeral};
    const QByteArray problem = problemRecordRow(p);
    ok &= save(dir, "problems.csv", problemRecordsPreamble() + problem + problem.left(40));
    // Big files of quotes that open on every line and never close: what a
    // reader that reads a damaged row's lines again takes minutes over.
    ok &= save(dir, "open-quotes.csv",
               runRecordsPreamble() + QByteArray("a\",\"\r\n").repeated(200'000) + plain);
    ok &= save(dir, "reopened-quotes.csv",
               runRecordsPreamble() + QByteArray("x\",y,\"z\n").repeated(100'000) + quoted);
    return ok;
}

} // namespace

// Exits with 2 for wrong usage, 1 when a folder or file cannot be written, and 0 otherwise.
int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <dir>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString settings = QDir(root).filePath(QStringLiteral("settings"));
    const QString records = QDir(root).filePath(QStringLiteral("record"));
    const QString csv = QDir(root).filePath(QStringLiteral("records_csv"));
    // mkpath() also succeeds for a folder that exists, so the program can run again over the same
    // directory.
    if (!QDir().mkpath(settings) || !QDir().mkpath(records) || !QDir().mkpath(csv)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // Unlike the &= inside each group, && stops here: a group with a failed file keeps the later
    // groups from being written, and the count printed below is then only what was saved so far.
    const bool ok = settingsSeeds(settings) && recordSeeds(records) && csvSeeds(csv);
    std::printf("fuzz seeds: %d files in %s\n", written, argv[1]);
    return ok ? 0 : 1;
}
