// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/problem_records.h"

#include "quiz/csv_fields.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"
#include "storage/plain_file.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace {

// The fields in one row. recordOf refuses a row of another size before it indexes f[0] to f[9], so
// this must match both the headers and what problemRecordRow writes.
constexpr int kFieldCount = 10;

const QString kJoin = QStringLiteral(" / ");

// The hints by the names of their columns in Tlog.csv, by HintKind, and
// 時間の計算's after them.
const QString kHintNames[kAllHintKindCount] = {
    QStringLiteral(u"まだ"),   QStringLiteral(u"長い針の数字"), QStringLiteral(u"反対"),
    QStringLiteral(u"あいだ"), QStringLiteral(u"くりあがり"),   QStringLiteral(u"くりさがり"),
    QStringLiteral(u"むき"),   QStringLiteral(u"ちょうどまで")};

// The minutes are padded to two digits but not limited: 3 and 5 give 3:05, 3 and 75 give 3:75.
// clockOf compares its input with this text, so the two must change together.
QString clockText(ClockTime t) {
    return QStringLiteral("%1:%2").arg(t.ji).arg(t.fun, 2, 10, QChar(u'0'));
}

// A span as the answer line gives it: "1時間40分", "1時間", "40分", "100分".
QString spanFieldText(ClockTime t) {
    // A part that is zero is left out, but zero hours and zero minutes still give 0分, so the text
    // is never empty.
    QString text;
    if (t.ji > 0)
        text = QString::number(t.ji) + QStringLiteral(u"時間");
    if (t.fun > 0 || t.ji == 0)
        text += QString::number(t.fun) + QStringLiteral(u"分");
    return text;
}

// Reads the number before 時間 as hours and the rest up to 分 as minutes: in 1時間40分 the mark is at 1,
// the minutes start at 3 and are the 2 characters 40. Either part may be missing. Writing the
// result again must give the same text, which refuses 0時間40分 and 1時間0分.
std::optional<ClockTime> spanOf(const QString &text) {
    const qsizetype hoursEnd = text.indexOf(QStringLiteral(u"時間"));
    ClockTime t{0, 0};
    qsizetype from = 0;
    if (hoursEnd >= 0) {
        const std::optional<std::int32_t> h = csvCount(text.left(hoursEnd));
        if (!h)
            return std::nullopt;
        t.ji = *h;
        from = hoursEnd + 2;
    }
    if (from < text.size()) {
        if (!text.endsWith(u'分'))
            return std::nullopt;
        const std::optional<std::int32_t> m = csvCount(text.mid(from, text.size() - from - 1));
        if (!m)
            return std::nullopt;
        t.fun = *m;
    }
    // Only the form the writer gives.
    if (text.isEmpty() || spanFieldText(t) != text)
        return std::nullopt;
    return t;
}

QString fieldText(const ProblemRecord &r, ClockTime t) {
    return r.span ? spanFieldText(t) : clockText(t);
}

// H:MM, the minutes at least two digits.
std::optional<ClockTime> clockOf(const QString &text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || text.size() - colon - 1 < 2)
        return std::nullopt;
    const std::optional<std::int32_t> h = csvCount(text.left(colon));
    const std::optional<std::int32_t> m = csvCount(text.mid(colon + 1));
    // Only the form the writer gives: no leading zeros on the hour, two digits
    // of minutes at least.
    if (!h || !m || clockText(ClockTime{*h, *m}) != text)
        return std::nullopt;
    return ClockTime{*h, *m};
}

// Takes the fields in the order problemRecordRow writes them and gives nothing if one does not
// read. The fields must also agree with each other: a row with three answers must have 0 for the
// first try and at most two hints.
std::optional<ProblemRecord> recordOf(const QList<QString> &f, LocalTimes &times) {
    if (f.size() != kFieldCount)
        return std::nullopt;
    ProblemRecord r;
    const std::optional<QDateTime> when = csvDateTime(f[0], f[1], times);
    const std::optional<QuizTask> task = taskOf(f[3]);
    const std::optional<int> type = typeOf(f[4]);
    // A span between two times is written in words; only 時間の計算 asks one.
    r.span = task == QuizTask::Calculation && !f[5].contains(u':');
    // A task that did not read compares unequal to Calculation, so the field is tried as a clock
    // time here and the check below refuses the row.
    const std::optional<ClockTime> asked = r.span ? spanOf(f[5]) : clockOf(f[5]);
    if (!when || !task || !type || !asked)
        return std::nullopt;
    r.when = *when;
    r.name = unguardedName(f[2]);
    r.task = *task;
    r.type = *type;
    // A time or a span no problem asks for.
    if (r.span ? asked->ji > 11 || asked->fun > 59 || (asked->ji == 0 && asked->fun == 0)
               : asked->ji < 1 || asked->ji > 12 || asked->fun > 59)
        return std::nullopt;
    r.asked = *asked;
    // Splitting an empty field gives one empty part, which neither reader accepts, so a record has
    // at least one answer. The ranges above are not applied here: 3:75 is kept as typed.
    for (const QString &a : f[6].split(kJoin)) {
        const std::optional<ClockTime> answer = r.span ? spanOf(a) : clockOf(a);
        if (!answer)
            return std::nullopt;
        r.answers.append(*answer);
    }
    if (f[7] != u"0" && f[7] != u"1")
        return std::nullopt;
    r.rightAtFirstTry = f[7] == u"1";
    const std::optional<std::int32_t> seconds = csvCount(f[8]);
    if (!seconds)
        return std::nullopt;
    r.seconds = *seconds;
    if (!f[9].isEmpty()) {
        for (const QString &h : f[9].split(kJoin)) {
            const auto *at = std::find(std::begin(kHintNames), std::end(kHintNames), h);
            if (at == std::end(kHintNames))
                return std::nullopt;
            // The place in the table is the HintKind's value, so the names must stay in the enum's
            // order; problemHintsText indexes it the same way.
            r.hints.append(static_cast<HintKind>(at - std::begin(kHintNames)));
        }
    }
    // A problem ends at its right answer: right at the first try is one answer,
    // and a hint shows only after a wrong one.
    if (r.rightAtFirstTry != (r.answers.size() == 1) || r.hints.size() >= r.answers.size())
        return std::nullopt;
    return r;
}

} // namespace

// parseProblemRecords skips a header row only when all its fields equal these. With a changed
// text, the header rows of existing files would go to recordOf as data.
QList<QString> problemRecordsHeaders() {
    return {QStringLiteral(u"日付"),         QStringLiteral(u"時刻"),
            QStringLiteral(u"なまえ"),       QStringLiteral(u"問題の種類"),
            QStringLiteral(u"出題のしかた"), QStringLiteral(u"問題の時刻"),
            QStringLiteral(u"答え"),         QStringLiteral(u"はじめで正解"),
            QStringLiteral(u"秒"),           QStringLiteral(u"ヒント")};
}

QByteArray problemRecordsPreamble() {
    return csvPreamble(problemRecordsHeaders());
}

QString problemTimeText(ClockTime time) {
    return clockText(time);
}

QString problemAskedText(const ProblemRecord &r) {
    return fieldText(r, r.asked);
}

QString problemAnswersText(const ProblemRecord &r) {
    QStringList answers;
    for (const ClockTime &a : r.answers)
        answers += fieldText(r, a);
    return answers.join(kJoin);
}

QString problemHintsText(const ProblemRecord &r) {
    QStringList hints;
    for (const HintKind h : r.hints) {
        if (h != HintKind::None)
            hints += kHintNames[static_cast<int>(h)];
    }
    return hints.join(kJoin);
}

QByteArray problemRecordRow(const ProblemRecord &r) {
    const QList<QByteArray> fields = {
        csvField(csvDate(r.when.date())), csvField(csvTime(r.when.time())),
        csvField(guardedName(r.name)),    csvField(taskText(r.task)),
        csvField(typeText(r.type)),       csvField(problemAskedText(r)),
        csvField(problemAnswersText(r)),  r.rightAtFirstTry ? "1" : "0",
        QByteArray::number(r.seconds),    csvField(problemHintsText(r)),
    };
    // The line end belongs to the row: parseProblemRecords takes a row without it as torn and does
    // not keep it.
    return fields.join(',') + "\r\n";
}

ProblemRecordsRead parseProblemRecords(const QByteArray &bytes) {
    ProblemRecordsRead read;
    const QList<QString> headers = problemRecordsHeaders();
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    LocalTimes times;
    while (at < bytes.size()) {
        const qsizetype start = at;
        const CsvRow raw = csvRow(bytes, at, kFieldCount);
        QList<QString> fields;
        for (const QByteArray &f : raw.fields)
            fields.append(QString::fromUtf8(f));
        // A blank line, as a spreadsheet program may leave at the end.
        if (fields.size() == 1 && fields[0].isEmpty() && raw.wellFormed)
            continue;
        if (raw.wellFormed && fields == headers)
            continue;
        // Only a row with its line end is tried, so a last row torn inside its hints is not taken
        // for a complete one with fewer hints.
        const std::optional<ProblemRecord> r =
            raw.wellFormed && raw.ended ? recordOf(fields, times) : std::nullopt;
        if (r) {
            read.records.append(*r);
            continue;
        }
        ++read.damaged;
        // An open quote may have run on over the rows after it: they are read
        // again from the next line.
        const qsizetype lineEnd = bytes.indexOf('\n', start);
        // Goes on from the damaged row's start, not from where csvRow stopped: if the row began at
        // 100 and its first line end is at 140, reading resumes at 141 even if the open quote ran
        // on to 500.
        at = lineEnd < 0 ? bytes.size() : lineEnd + 1;
    }
    return read;
}

ProblemRecordsFile readProblemRecordsFile(const QString &path) {
    ProblemRecordsFile out;
    QString why;
    const PathKind kind = pathKind(path, &why);
    if (kind == PathKind::Missing)
        return out;
    if (kind != PathKind::PlainFile) {
        out.error = why.isEmpty() ? notAPlainFile(kind) : why;
        return out;
    }
    QFile file;
    qint64 size = 0;
    if (const std::optional<QString> error =
            openPlainFile(file, path, QIODevice::ReadOnly, false, size)) {
        out.error = error;
        return out;
    }
    // A file past the limit is read from its last whole line before it.
    const bool cut = size > kMaxProblemRecordsBytes;
    if (cut && !file.seek(size - kMaxProblemRecordsBytes)) {
        out.error = file.errorString();
        return out;
    }
    // Bounded here too, so a file that grows after its size was taken still gives no more than the
    // limit.
    QByteArray bytes = file.read(kMaxProblemRecordsBytes);
    if (file.error() != QFileDevice::NoError) {
        out.error = file.errorString();
        return out;
    }
    // A file 100 bytes over the limit is read from byte 100, which may be the middle of a row;
    // that first line would count as damaged if it stayed. With no line end in the part read,
    // indexOf gives -1 and nothing is removed.
    if (cut)
        bytes.remove(0, bytes.indexOf('\n') + 1);
    out.read = parseProblemRecords(bytes);
    return out;
}

QString problemRecordsPath() {
    return dataFilePath(QString::fromLatin1(kProblemRecordsName));
}

// A file that cannot be read does not stop the others. Only the first error is kept, with its
// path, so records and an error may come back together.
ProblemRecordsFile readAllProblemRecords() {
    const QStringList paths = recordsFilePaths(QString::fromLatin1(kProblemRecordsName));
    ProblemRecordsFile all;
    for (const QString &path : paths) {
        ProblemRecordsFile one = readProblemRecordsFile(path);
        if (one.error && !all.error)
            all.error = QStringLiteral("%1: %2").arg(path, *one.error);
        all.read.damaged += one.read.damaged;
        all.read.records.append(std::move(one.read.records));
    }
    // A single file keeps its own order. Several are merged by time, stably, so problems that
    // ended in the same second stay in the order of the paths.
    if (paths.size() > 1)
        std::stable_sort(
            all.read.records.begin(), all.read.records.end(),
            [](const ProblemRecord &a, const ProblemRecord &b) { return a.when < b.when; });
    return all;
}
