// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/run_records.h"

#include "quiz/csv_fields.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"
#include "storage/plain_file.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

constexpr int kFieldCount = 8 + kHintKindCount;

std::optional<RunRecord> recordOf(const QList<QString> &f) {
    if (f.size() != kFieldCount)
        return std::nullopt;
    RunRecord r;
    const std::optional<QDateTime> when = csvDateTime(f[0], f[1]);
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

// One row of RFC 4180 from `at`, which it leaves after the row's line end.
struct RawRow {
    QList<QByteArray> fields;
    bool wellFormed = true; // no open quote, nothing after a closing quote
    bool ended = false;     // a line end closes it
};

RawRow rawRow(const QByteArray &bytes, qsizetype &at) {
    RawRow row;
    const qsizetype n = bytes.size();
    QByteArray f;
    while (true) {
        if (at < n && bytes[at] == '"') {
            ++at;
            bool closed = false;
            while (at < n) {
                const char c = bytes[at++];
                if (c != '"') {
                    f += c;
                } else if (at < n && bytes[at] == '"') {
                    f += '"';
                    ++at;
                } else {
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                row.wellFormed = false;
                row.fields.append(f);
                return row;
            }
            // Only a separator or the line end may follow the closing quote.
            if (at < n && bytes[at] != ',' && bytes[at] != '\n' &&
                !(bytes[at] == '\r' && at + 1 < n && bytes[at + 1] == '\n'))
                row.wellFormed = false;
        }
        while (at < n && bytes[at] != ',' && bytes[at] != '\n')
            f += bytes[at++];
        if (at < n && bytes[at] == ',') {
            ++at;
            row.fields.append(f);
            f.clear();
            continue;
        }
        if (at < n) {
            ++at; // the LF
            row.ended = true;
            if (f.endsWith('\r'))
                f.chop(1);
        }
        row.fields.append(f);
        return row;
    }
}

} // namespace

QList<QString> runRecordsHeaders() {
    return {QStringLiteral(u"日付"),           QStringLiteral(u"時刻"),
            QStringLiteral(u"なまえ"),         QStringLiteral(u"問題の種類"),
            QStringLiteral(u"出題のしかた"),   QStringLiteral(u"問題数"),
            QStringLiteral(u"正解数"),         QStringLiteral(u"点数"),
            QStringLiteral(u"ヒント「まだ」"), QStringLiteral(u"ヒント「長い針の数字」"),
            QStringLiteral(u"ヒント「反対」"), QStringLiteral(u"ヒント「あいだ」")};
}

QByteArray runRecordsPreamble() {
    // The mark tells a spreadsheet program that the Japanese is UTF-8.
    QByteArray out = "\xEF\xBB\xBF";
    const QList<QString> headers = runRecordsHeaders();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvField(headers[i]);
    }
    return out + "\r\n";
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
    const QList<QString> headers = runRecordsHeaders();
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()) {
        const qsizetype start = at;
        const RawRow raw = rawRow(bytes, at);
        QList<QString> fields;
        for (const QByteArray &f : raw.fields)
            fields.append(QString::fromUtf8(f));
        // A blank line, as a spreadsheet program may leave at the end.
        if (fields.size() == 1 && fields[0].isEmpty() && raw.wellFormed)
            continue;
        if (raw.wellFormed && fields == headers)
            continue;
        const std::optional<RunRecord> r =
            raw.wellFormed && raw.ended ? recordOf(fields) : std::nullopt;
        if (r) {
            read.records.append(*r);
            continue;
        }
        ++read.damaged;
        // An open quote may have run on over the rows after it: they are read
        // again from the next line.
        const qsizetype lineEnd = bytes.indexOf('\n', start);
        at = lineEnd < 0 ? bytes.size() : lineEnd + 1;
    }
    return read;
}

RunRecordsFile readRunRecordsFile(const QString &path) {
    RunRecordsFile out;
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
    const QByteArray bytes = file.read(kMaxRunRecordsBytes);
    if (file.error() != QFileDevice::NoError) {
        out.error = file.errorString();
        return out;
    }
    out.read = parseRunRecords(bytes);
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
    QList<QString> names;
    for (const RunRecord &r : records) {
        if (!names.contains(r.name))
            names.append(r.name);
    }
    return names;
}

QList<RunKind> kindsIn(const QList<RunRecord> &records) {
    QList<RunKind> kinds;
    for (const RunRecord &r : records) {
        if (!kinds.contains(kindOf(r)))
            kinds.append(kindOf(r));
    }
    return kinds;
}

QList<RunRecord> recordsOf(const QList<RunRecord> &records, const std::optional<QString> &name,
                           RunKind kind) {
    QList<RunRecord> out;
    for (const RunRecord &r : records) {
        if ((!name || r.name == *name) && kindOf(r) == kind)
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
    for (const RunRecord &r : sorted)
        points.append(QPointF(static_cast<qreal>(r.when.toMSecsSinceEpoch()), r.score));
    return points;
}
