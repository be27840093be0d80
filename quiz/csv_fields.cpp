// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/csv_fields.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Converts quiz values to and from the fields of a CSV file. For writing, values become text and
// csvField quotes it where needed; for reading, csvRow splits the bytes and the parsers take each
// field strictly, giving no value for a text they do not know. The two directions have to agree:
// task and type texts come from the same tables, and the date and time forms match the positions
// csvDateTime reads.
const QString kTaskTexts[] = {QStringLiteral(u"読む"), QStringLiteral(u"合わせる"),
                              QStringLiteral(u"計算")};
const QString kTypeTexts[] = {QStringLiteral(u"正時"), QStringLiteral(u"５分きざみ"),
                              QStringLiteral(u"１分きざみ")};

const QString kDateForm = QStringLiteral("yyyy-MM-dd");
const QString kTimeForm = QStringLiteral("HH:mm:ss");

} // namespace

QByteArray csvField(const QString &text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') &&
        !bytes.contains('\n'))
        return bytes;
    // A quote inside is doubled before the whole is wrapped: `a"b,c` becomes `"a""b,c"`. Text
    // without a separator, quote or line break has already gone out bare.
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray csvPreamble(const QList<QString> &headers) {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; it belongs
    // only at the start of a file.
    QByteArray out = "\xEF\xBB\xBF";
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvField(headers[i]);
    }
    return out + "\r\n";
}

bool startsAFormula(QChar c) {
    // A spreadsheet program reads the full-width signs as the ASCII ones.
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r' ||
           c == u'＝' || c == u'＋' || c == u'－' || c == u'＠';
}

QString guardedName(const QString &name) {
    // A name that already begins with an apostrophe gets another, so that unguardedName can tell
    // it from a guarded one: `=A` becomes `'=A` and `'A` becomes `''A`.
    if (!name.isEmpty() && (startsAFormula(name[0]) || name[0] == u'\''))
        return u'\'' + name;
    return name;
}

QString unguardedName(const QString &field) {
    // An apostrophe is taken off only where guardedName would have put it, so a field `'A` stays
    // whole.
    if (field.size() >= 2 && field[0] == u'\'' && (startsAFormula(field[1]) || field[1] == u'\''))
        return field.mid(1);
    return field;
}

QString taskText(QuizTask task) {
    switch (task) {
    case QuizTask::SettingHands:
        return kTaskTexts[1];
    case QuizTask::Calculation:
        return kTaskTexts[2];
    case QuizTask::Reading:
        break;
    }
    return kTaskTexts[0];
}

std::optional<QuizTask> taskOf(const QString &text) {
    for (const QuizTask task : {QuizTask::Reading, QuizTask::SettingHands, QuizTask::Calculation}) {
        if (text == taskText(task))
            return task;
    }
    return std::nullopt;
}

QString typeText(int type) {
    return type >= 0 && type < 3 ? kTypeTexts[type] : QString();
}

std::optional<int> typeOf(const QString &text) {
    // Empty text is -1, because typeText writes any number outside 0 to 2 as empty; an unknown
    // text gives no value.
    if (text.isEmpty())
        return -1;
    const auto *at = std::find(std::begin(kTypeTexts), std::end(kTypeTexts), text);
    if (at == std::end(kTypeTexts))
        return std::nullopt;
    return static_cast<int>(at - std::begin(kTypeTexts));
}

QString csvDate(const QDate &date) {
    return date.toString(kDateForm);
}

QString csvTime(const QTime &time) {
    return time.toString(kTimeForm);
}

namespace {

// `text` from `from` on as `digits` decimal digits.
std::optional<int> digitsAt(const QString &text, qsizetype from, qsizetype digits) {
    int v = 0;
    for (qsizetype i = from; i < from + digits; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

QDateTime LocalTimes::at(QDate date, QTime time) {
    // The offset is worked out when the date changes and kept for the calls that follow. It is
    // used only where the day's first and last moments share it; where they differ, as on a day
    // when the clocks change, it stays empty and Qt resolves each time itself.
    if (date != day) {
        day = date;
        const QDateTime first(date, QTime(0, 0));
        const QDateTime last(date, QTime(23, 59, 59, 999));
        offset = first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc()
                     ? std::optional<int>(first.offsetFromUtc())
                     : std::nullopt;
    }
    if (!offset)
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
}

// Read by hand, digits in their places: Qt's format parser costs more than
// the rest of a row, and a class's years of rows are read at each opening.
std::optional<QDateTime> csvDateTime(const QString &date, const QString &time, LocalTimes &times) {
    // Lengths are checked first, since digitsAt indexes without a bounds check.
    if (date.size() != 10 || date[4] != u'-' || date[7] != u'-')
        return std::nullopt;
    const std::optional<int> y = digitsAt(date, 0, 4);
    const std::optional<int> mo = digitsAt(date, 5, 2);
    const std::optional<int> d = digitsAt(date, 8, 2);
    if (!y || !mo || !d || !QDate::isValid(*y, *mo, *d))
        return std::nullopt;
    if ((time.size() != 5 && time.size() != 8) || time[2] != u':' ||
        (time.size() == 8 && time[5] != u':'))
        return std::nullopt;
    const std::optional<int> h = digitsAt(time, 0, 2);
    const std::optional<int> mi = digitsAt(time, 3, 2);
    const std::optional<int> sec = time.size() == 8 ? digitsAt(time, 6, 2) : 0;
    if (!h || !mi || !sec || !QTime::isValid(*h, *mi, *sec))
        return std::nullopt;
    return times.at(QDate(*y, *mo, *d), QTime(*h, *mi, *sec));
}

std::optional<std::int32_t> csvCount(const QString &text) {
    // Ten digits always fit in 64 bits, so the conversion cannot overflow before the 32-bit limit
    // is tested.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qlonglong v = text.toLongLong();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

CsvRow csvRow(const QByteArray &bytes, qsizetype &at, qsizetype maxFields) {
    CsvRow row;
    const qsizetype n = bytes.size();
    QByteArray f;
    while (true) {
        // A negative maxFields sets no limit. With 3, `a,b,c` passes, but `a,b,c,d` stops with
        // `at` on the d, inside the line.
        if (maxFields >= 0 && row.fields.size() >= maxFields) {
            row.wellFormed = false;
            return row;
        }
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
        // Text after a closing quote is taken in too, so that a malformed row is still read on to
        // its separator or line end.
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
            // The loop above stops at the LF, so the CR of a CR LF ending is still on the field.
            if (f.endsWith('\r'))
                f.chop(1);
        }
        row.fields.append(f);
        return row;
    }
}
