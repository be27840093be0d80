// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/run_records.h"

#include "quiz/csv_fields.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"
#include "storage/plain_file.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>

namespace {

constexpr int kFieldCount = 8 + kHintKindCount;

std::optional<RunRecord> recordOf(const QList<QString> &f, LocalTimes &times) {
    if (f.size() != kFieldCount)
        return std::nullopt;
    RunRecord r;
    const std::optional<QDateTime> when = csvDateTime(f[0], f[1], times);
    if (!when)
        return std::nullopt;
    r.when = *when;
    r.name = unguardedName(f[2]);
    const std::optional<QuizTask> task = taskOf(f[3]);
    const std::optional<int> type = typeOf(f[4]);
    if (!task || !type)
        return std::nullopt;
    r.task = *task;
    r.type = *type;
    const std::optional<std::int32_t> mon = csvCount(f[5]);
    const std::optional<std::int32_t> sei = csvCount(f[6]);
    const std::optional<std::int32_t> score = csvCount(f[7]);
    // A hand edit may leave numbers that no run gives; the chart would show
    // them as a run.
    if (!mon || !sei || !score || *sei > *mon || *score > 100)
        return std::nullopt;
    r.mon = *mon;
    r.sei = *sei;
    r.score = *score;
    for (int k = 0; k < kHintKindCount; ++k) {
        const std::optional<std::int32_t> n = csvCount(f[8 + k]);
        if (!n)
            return std::nullopt;
        r.hints[static_cast<std::size_t>(k)] = *n;
    }
    return r;
}

struct LineScan {
    qsizetype next = 0;     // after the line's LF, or the end of the bytes
    int separators = 0;     // the commas outside quotes
    bool continues = false; // the LF lies inside a quote, so the row goes on
    bool wellFormed = true; // as CsvRow::wellFormed
    bool ended = false;     // an LF outside quotes ends the row on this line
};

// One line of a row as csvRow reads it, from the start of a field or from
// inside a quote that an earlier line opened: what the row's reading needs to
// know before it builds any field.
LineScan scanLine(const QByteArray &bytes, qsizetype at, bool inQuote) {
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    LineScan s;
    const qsizetype n = bytes.size();
    const char *p = bytes.constData();
    State state = inQuote ? State::Quoted : State::FieldStart;
    while (at < n) {
        const char c = p[at++];
        switch (state) {
        case State::Quoted:
            if (c == '"') {
                if (at < n && p[at] == '"')
                    ++at;
                else
                    state = State::AfterQuote;
            } else if (c == '\n') {
                s.continues = true;
                s.next = at;
                return s;
            }
            break;
        case State::AfterQuote:
            if (c != ',' && c != '\n') {
                if (!(c == '\r' && at < n && p[at] == '\n'))
                    s.wellFormed = false;
                state = State::Unquoted;
                break;
            }
            [[fallthrough]];
        case State::FieldStart:
        case State::Unquoted:
            if (c == ',') {
                ++s.separators;
                state = State::FieldStart;
            } else if (c == '\n') {
                s.ended = true;
                s.next = at;
                return s;
            } else if (c == '"' && state == State::FieldStart) {
                state = State::Quoted;
            } else {
                state = State::Unquoted;
            }
            break;
        }
    }
    // A quote still open at the end of the bytes.
    if (state == State::Quoted)
        s.wellFormed = false;
    s.next = n;
    return s;
}

} // namespace

RunRecordsParser::RunRecordsParser(QByteArray bytes)
    : bytes(std::move(bytes))
    , headers(runRecordsHeaders()) {
    at = this->bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

RunRecordsParser::Tail RunRecordsParser::tailFrom(qsizetype lineStart) {
    if (lineStart < tail.cursor || lineStart >= tail.next) {
        // Lines not followed before: follow the quote to where it closes.
        tail = {};
        tail.cursor = lineStart;
        qsizetype pos = lineStart;
        while (true) {
            const LineScan s = scanLine(bytes, pos, true);
            tail.separators += s.separators;
            if (!s.wellFormed)
                tail.lastIllFormed = pos;
            pos = s.next;
            if (!s.continues) {
                tail.ended = s.ended;
                break;
            }
        }
        tail.next = pos;
    }
    // A later row's quote runs on over a later part of the same lines: the
    // lines between are counted off once more, never followed again.
    while (tail.cursor < lineStart) {
        const LineScan s = scanLine(bytes, tail.cursor, true);
        tail.separatorsPassed += s.separators;
        tail.cursor = s.next;
    }
    return {tail.next, tail.separators - tail.separatorsPassed, tail.lastIllFormed < lineStart,
            tail.ended};
}

std::optional<RunRecord> RunRecordsParser::next() {
    const qsizetype n = bytes.size();
    while (at < n) {
        const qsizetype start = at;
        const LineScan first = scanLine(bytes, start, false);
        qsizetype end = first.next;
        int separators = first.separators;
        bool wellFormed = first.wellFormed;
        bool ended = first.ended;
        if (first.continues) {
            const Tail t = tailFrom(first.next);
            end = t.next;
            separators += t.separators;
            wellFormed = wellFormed && t.wellFormed;
            ended = t.ended;
        }
        // Only a blank line, a header or a row of the right width can be
        // anything but damaged; the others are never taken apart.
        if (wellFormed && (separators == 0 || separators == kFieldCount - 1)) {
            qsizetype pos = start;
            const CsvRow raw = csvRow(bytes, pos);
            QList<QString> fields;
            fields.reserve(raw.fields.size());
            for (const QByteArray &f : raw.fields)
                fields.append(QString::fromUtf8(f));
            at = end;
            // A blank line, as a spreadsheet program may leave at the end.
            if (fields.size() == 1 && fields[0].isEmpty())
                continue;
            if (fields == headers)
                continue;
            if (ended) {
                if (std::optional<RunRecord> r = recordOf(fields, times))
                    return r;
            }
        }
        ++damagedRows;
        // An open quote may have run on over the rows after it: they are read
        // again from the next line.
        at = first.next;
    }
    return std::nullopt;
}

QList<QString> runRecordsHeaders() {
    return {QStringLiteral(u"日付"),           QStringLiteral(u"時刻"),
            QStringLiteral(u"なまえ"),         QStringLiteral(u"問題の種類"),
            QStringLiteral(u"出題のしかた"),   QStringLiteral(u"問題数"),
            QStringLiteral(u"正解数"),         QStringLiteral(u"点数"),
            QStringLiteral(u"ヒント「まだ」"), QStringLiteral(u"ヒント「長い針の数字」"),
            QStringLiteral(u"ヒント「反対」"), QStringLiteral(u"ヒント「あいだ」")};
}

QByteArray runRecordsPreamble() {
    return csvPreamble(runRecordsHeaders());
}

QString runRecordName(const QString &name) {
    return guardedName(name);
}

QByteArray runRecordRow(const RunRecord &r) {
    QList<QByteArray> fields = {
        csvField(csvDate(r.when.date())), csvField(csvTime(r.when.time())),
        csvField(runRecordName(r.name)),  csvField(taskText(r.task)),
        csvField(typeText(r.type)),       QByteArray::number(r.mon),
        QByteArray::number(r.sei),        QByteArray::number(r.score),
    };
    for (const std::int32_t n : r.hints)
        fields.append(QByteArray::number(n));
    return fields.join(',') + "\r\n";
}

RunRecordsRead parseRunRecords(const QByteArray &bytes) {
    RunRecordsRead read;
    RunRecordsParser parser(bytes);
    while (std::optional<RunRecord> r = parser.next())
        read.records.append(*r);
    read.damaged = parser.damaged();
    return read;
}

RunRecordsBytes readRunRecordsBytes(const QString &path, qint64 limit,
                                    const std::function<bool()> &stop) {
    RunRecordsBytes out;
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
    if (size > limit) {
        // The newest runs are at the end; the line cut at the start is no row.
        out.olderLeftOut = true;
        if (!file.seek(size - limit - 1)) {
            out.error = file.errorString();
            return out;
        }
    }
    constexpr qint64 kPiece = 1024 * 1024;
    const qint64 wanted = std::min(size, limit + 1);
    out.bytes.reserve(wanted);
    while (out.bytes.size() < wanted) {
        if (stop && stop())
            return {};
        const QByteArray piece = file.read(std::min(kPiece, wanted - out.bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            out.error = file.errorString();
            out.bytes.clear();
            return out;
        }
        if (piece.isEmpty())
            break; // cut short since it was opened
        out.bytes += piece;
    }
    if (out.olderLeftOut) {
        // One byte before the part kept tells whether it starts a line.
        const qsizetype lineEnd = out.bytes.indexOf('\n');
        out.bytes.remove(0, lineEnd < 0 ? out.bytes.size() : lineEnd + 1);
    }
    return out;
}

RunRecordsFile readRunRecordsFile(const QString &path, qint64 limit) {
    RunRecordsFile out;
    RunRecordsBytes bytes = readRunRecordsBytes(path, limit);
    out.error = bytes.error;
    if (!out.error) {
        out.read = parseRunRecords(bytes.bytes);
        out.read.olderLeftOut = bytes.olderLeftOut;
    }
    return out;
}

QString runRecordsPath() {
    return dataFilePath(QString::fromLatin1(kRunRecordsName));
}

RunRecordsFile readRunRecordsFiles(const QStringList &paths) {
    RunRecordsFile all;
    for (const QString &path : paths) {
        RunRecordsFile one = readRunRecordsFile(path);
        if (one.error && !all.error)
            all.error = QStringLiteral("%1: %2").arg(path, *one.error);
        all.read.damaged += one.read.damaged;
        all.read.records.append(std::move(one.read.records));
    }
    if (paths.size() > 1)
        std::stable_sort(all.read.records.begin(), all.read.records.end(),
                         [](const RunRecord &a, const RunRecord &b) { return a.when < b.when; });
    return all;
}

RunRecordsFile readAllRunRecords() {
    return readRunRecordsFiles(recordsFilePaths(QString::fromLatin1(kRunRecordsName)));
}

QString runKindText(RunKind kind) {
    QString text = taskText(kind.task);
    if (kind.type >= 0 && kind.type < 3)
        text += u'・' + typeText(kind.type);
    return text;
}

QList<QString> namesIn(const QList<RunRecord> &records) {
    QSet<QString> seen;
    QList<QString> names;
    for (const RunRecord &r : records) {
        if (!seen.contains(r.name)) {
            seen.insert(r.name);
            names.append(r.name);
        }
    }
    return namesInOrder(std::move(names));
}

QList<QString> namesInOrder(QList<QString> names) {
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    // Names that collate as one (ゆうき and ユウキ at the first level) still
    // come in one order every time.
    std::sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        if (a.isEmpty() != b.isEmpty())
            return b.isEmpty();
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

namespace {

constexpr QuizTask kTasks[] = {QuizTask::Reading, QuizTask::SettingHands, QuizTask::Calculation};

// Where a kind stands in the quiz tab's order.
int kindRank(RunKind k) {
    const int type = k.type >= 0 && k.type < 3 ? k.type : 3;
    return 4 * static_cast<int>(k.task) + type;
}

} // namespace

QList<RunKind> kindsIn(const QList<RunRecord> &records) {
    std::array<bool, 4 * std::size(kTasks)> present{};
    for (const RunRecord &r : records)
        present[static_cast<std::size_t>(kindRank(kindOf(r)))] = true;
    QList<RunKind> kinds;
    for (const QuizTask task : kTasks) {
        for (const int type : {0, 1, 2, -1}) {
            if (present[static_cast<std::size_t>(kindRank({task, type}))])
                kinds.append({task, type});
        }
    }
    return kinds;
}

QList<RunRecord> recordsOf(const QList<RunRecord> &records, const std::optional<QString> &name,
                           std::optional<RunKind> kind) {
    QList<RunRecord> out;
    for (const RunRecord &r : records) {
        if ((!name || r.name == *name) && (!kind || kindRank(kindOf(r)) == kindRank(*kind)))
            out.append(r);
    }
    return out;
}

QList<QPointF> scorePoints(const QList<RunRecord> &records) {
    QList<RunRecord> sorted = records;
    // Stable, so that runs of one second stay in the file's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RunRecord &a, const RunRecord &b) { return a.when < b.when; });
    QList<QPointF> points;
    points.reserve(sorted.size());
    for (const RunRecord &r : sorted)
        points.append(QPointF(static_cast<qreal>(r.when.toMSecsSinceEpoch()), r.score));
    return points;
}

QList<QPointF> dailyAverages(const QList<RunRecord> &records) {
    std::map<QDate, std::pair<qint64, qint64>> days; // the day's score total and runs
    for (const RunRecord &r : records) {
        auto &[total, runs] = days[r.when.date()];
        total += r.score;
        ++runs;
    }
    QList<QPointF> points;
    for (const auto &[day, sums] : days) {
        const QDateTime noon(day, QTime(12, 0));
        points.append(QPointF(static_cast<qreal>(noon.toMSecsSinceEpoch()),
                              static_cast<qreal>(sums.first) / static_cast<qreal>(sums.second)));
    }
    return points;
}

QList<RunRecord> newestFirst(const QList<RunRecord> &records, qsizetype count) {
    QList<qsizetype> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // Of two rows of one second, the later row was written later.
    const auto newer = [&records](qsizetype a, qsizetype b) {
        if (records[a].when != records[b].when)
            return records[a].when > records[b].when;
        return a > b;
    };
    const qsizetype n = std::min(count, records.size());
    std::partial_sort(order.begin(), order.begin() + n, order.end(), newer);
    QList<RunRecord> out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(records[order[i]]);
    return out;
}

QString runDateText(QDate date, bool withYear) {
    return date.toString(withYear ? QStringLiteral("yyyy/M/d") : QStringLiteral("M/d"));
}

bool spansYears(const QList<RunRecord> &records) {
    if (records.isEmpty())
        return false;
    const auto [first, last] =
        std::minmax_element(records.begin(), records.end(),
                            [](const RunRecord &a, const RunRecord &b) { return a.when < b.when; });
    return first->when.date().year() != last->when.date().year();
}
