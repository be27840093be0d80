// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/settings_file.h"

#include "manipulation/box_zones.h"
#include "manipulation/hand_drag.h"
#include "storage/data_folder.h"
#include "storage/lock_number.h"
#include "storage/plain_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Byte-order marks at the start of the text are all dropped: the UTF-8 decoder
// drops the first one by itself, and a second one kept would lose its turn at
// the next reading, so the field would not read back as it was written.
QString withoutLeadingBom(QString text) {
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QByteArray integerLine(std::int32_t v) {
    return QByteArray::number(v);
}
QByteArray flagLine(bool v) {
    return v ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
}
// A text as its line holds it: a line break inside would shift every later
// line, and byte-order marks that lead the text once the breaks are gone would
// be dropped at the next reading, so the writer drops them itself and the line
// reads back as it was written.
QByteArray textLine(QString v) {
    v.remove(u'\r');
    v.remove(u'\n');
    return withoutLeadingBom(std::move(v)).toUtf8();
}

QByteArray settingLine(const SettingsValues &v, const SettingsLine &line) {
    return std::visit(
        [&](auto member) {
            const auto &field = v.*member;
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>)
                return flagLine(field);
            else if constexpr (std::is_same_v<T, QString>)
                return textLine(field);
            else
                return integerLine(field);
        },
        line.field);
}

// Decimal with an optional leading "-". Blanks around the number are let go
// because a hand edit leaves them invisibly; a plus sign or anything inside the
// digits is not a number.
enum class IntegerRead { Ok, NotANumber, TooLarge };

IntegerRead readInteger(const QByteArray &raw, std::int64_t &out) {
    const QByteArray t = raw.trimmed();
    qsizetype i = 0;
    if (t.startsWith('-'))
        i = 1;
    if (i == t.size())
        return IntegerRead::NotANumber;
    for (qsizetype k = i; k < t.size(); ++k) {
        if (t[k] < '0' || t[k] > '9')
            return IntegerRead::NotANumber;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < kInt32Min || v > kInt32Max)
        return IntegerRead::TooLarge;
    out = v;
    return IntegerRead::Ok;
}

// The text of a bad line as a report shows it: on one line, and short enough
// to read when the file is not a settings file at all.
QString quoted(const QByteArray &raw) {
    constexpr qsizetype kShown = 40;
    QString t = QString::fromUtf8(raw);
    const bool cut = t.size() > kShown;
    t.truncate(kShown);
    for (QChar &c : t) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return u'"' + t + (cut ? QStringLiteral("…\"") : QStringLiteral("\""));
}

class LineReader {
public:
    LineReader(QList<QByteArray> lines, QList<SettingsReport> &reports)
        : lines_(std::move(lines))
        , reports_(reports) {}

    // A box size names its box, so that a report tells which floor or ceiling
    // the value passed.
    void integer(int line, std::int32_t &field, std::int32_t min, std::int32_t max,
                 const QString &sizeOf = {}) {
        const std::optional<QByteArray> raw = at(line);
        if (!raw) {
            report(line, QStringLiteral("missing; using %1").arg(field));
            return;
        }
        std::int64_t v = 0;
        switch (readInteger(*raw, v)) {
        case IntegerRead::NotANumber:
            report(line,
                   QStringLiteral("%1 is not a number; using %2").arg(quoted(*raw)).arg(field));
            return;
        case IntegerRead::TooLarge:
            report(
                line,
                QStringLiteral("%1 is too large a number; using %2").arg(quoted(*raw)).arg(field));
            return;
        case IntegerRead::Ok:
            break;
        }
        if (v < min || v > max) {
            QString range = QStringLiteral("outside %1..%2").arg(min).arg(max);
            if (!sizeOf.isEmpty())
                range = v < min ? QStringLiteral("below the smallest %1 %2").arg(sizeOf).arg(min)
                                : QStringLiteral("above the largest %1 %2").arg(sizeOf).arg(max);
            report(line, QStringLiteral("%1 is %2; using %3").arg(v).arg(range).arg(field));
            return;
        }
        field = static_cast<std::int32_t>(v);
    }

    void flag(int line, bool &field) {
        const std::optional<QByteArray> raw = at(line);
        if (!raw) {
            report(line,
                   QStringLiteral("missing; using %1").arg(QString::fromLatin1(flagLine(field))));
            return;
        }
        // Only the writer's own spelling is on; "True" and the like read as off.
        field = *raw == "TRUE";
    }

    // Line `line` of the file as `l` holds it. A later line that the file does
    // not reach keeps its default unreported: an older program wrote fewer lines.
    void read(int line, const SettingsLine &l, SettingsValues &v) {
        const bool later = line > kSettingsLineCount;
        if (later && !at(line))
            return;
        std::visit(
            [&](auto member) {
                auto &field = v.*member;
                using T = std::remove_cvref_t<decltype(field)>;
                if constexpr (std::is_same_v<T, bool>) {
                    if (later)
                        strictFlag(line, field);
                    else
                        flag(line, field);
                } else if constexpr (std::is_same_v<T, QString>) {
                    if (later)
                        laterText(line, field, l.max);
                    else
                        text(line, field);
                } else {
                    integer(line, field, l.min, l.max,
                            l.sizeOf ? QString::fromLatin1(l.sizeOf) : QString());
                }
            },
            l.field);
    }

    // A later flag that reads neither way is damaged and keeps its default.
    void strictFlag(int line, bool &field) {
        const QByteArray raw = *at(line);
        if (raw == "TRUE" || raw == "FALSE") {
            field = raw == "TRUE";
            return;
        }
        report(line, QStringLiteral("%1 is neither TRUE nor FALSE; using %2")
                         .arg(quoted(raw), QString::fromLatin1(flagLine(field))));
    }

    // A later text line is what a one-line field of `longest` units could
    // hold: a longer one is cut as the field would cut it, but never inside
    // a character that takes two units.
    void laterText(int line, QString &field, std::int32_t longest) {
        text(line, field);
        field = oneLineText(field);
        if (field.size() > longest) {
            field.truncate(longest);
            if (field.back().isHighSurrogate())
                field.chop(1);
        }
    }

    void text(int line, QString &field) {
        const std::optional<QByteArray> raw = at(line);
        if (!raw) {
            report(line, QStringLiteral("missing; using \"%1\"").arg(field));
            return;
        }
        field = withoutLeadingBom(QString::fromUtf8(*raw));
    }

private:
    std::optional<QByteArray> at(int line) const {
        if (line > lines_.size())
            return std::nullopt;
        return lines_[line - 1];
    }

    void report(int line, const QString &what) { reports_.append(SettingsReport{line, what}); }

    QList<QByteArray> lines_;
    QList<SettingsReport> &reports_;
};

QList<QByteArray> splitLines(QByteArray bytes) {
    // A byte-order mark from a text editor would spoil the first number.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    // The line end of the last line opens no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return lines;
}

} // namespace

QString oneLineText(QString text) {
    // Every break Unicode knows, not only the file's own: a pasted text may
    // carry any of them, and a spreadsheet takes some as a new row.
    text.removeIf([](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
               c == QChar(0x2028) || c == QChar(0x2029);
    });
    return withoutLeadingBom(std::move(text));
}

SettingsValues defaultSettings(QSize screen) {
    SettingsValues v;
    v.dialLeft = (screen.width() - screen.height()) / 2;
    v.tsize = screen.width() / 4;
    // 10 on a screen 1080 high, and in proportion on a taller one, so that the
    // quiz panel keeps its share of a large screen.
    v.msize = std::max(10, screen.height() / 108);
    return v;
}

QString SettingsReport::text() const {
    if (line == 0)
        return QStringLiteral("qelvo.ini: %1").arg(what);
    return QStringLiteral("qelvo.ini line %1: %2").arg(line).arg(what);
}

QByteArray formatSettings(const SettingsValues &v) {
    QByteArray out;
    for (const SettingsLine &l : kSettingsLines) {
        out += settingLine(v, l);
        out += "\r\n";
    }
    return out;
}

SettingsParse parseSettings(const QByteArray &bytes, QSize screen) {
    SettingsParse result;
    result.values = defaultSettings(screen);
    SettingsValues &v = result.values;
    LineReader r(splitLines(bytes), result.reports);

    for (int i = 0; i < kSettingsLineRows; ++i)
        r.read(i + 1, kSettingsLines[i], v);
    // A lock line the clock did not write opens to no number: the lock is
    // off, as it would be had the teacher emptied the line.
    if (!v.teacherLock.isEmpty() && !isLockLine(v.teacherLock)) {
        result.reports.append(SettingsReport{
            kLockLine, QStringLiteral("is no lock the clock wrote; the lock is off")});
        v.teacherLock.clear();
    }

    // A box saved on a larger screen could otherwise never be reached again.
    const SettingsValues d = defaultSettings(screen);
    const QRect area(QPoint(0, 0), screen);
    const auto bringBack = [&](int line, const QString &box, std::int32_t &left, std::int32_t &top,
                               std::int32_t width, std::int32_t height, QPoint home) {
        // Home, or, for one that shows less of itself than a move leaves,
        // just far enough in to be taken again, as a move would have kept it.
        const bool outside = liesWhollyOutside(left, top, width, height, area);
        const TPoint to =
            outside ? TPoint{home.x(), home.y()}
                    : keepReachable({left, top}, width, height, screen.width(), screen.height());
        if (to == TPoint{left, top})
            return;
        result.reports.append(SettingsReport{
            line, QStringLiteral("the %1 at %2, %3 %4 the %5 x %6 screen; %7 %8, %9")
                      .arg(box)
                      .arg(left)
                      .arg(top)
                      .arg(outside ? QStringLiteral("lies outside")
                                   : QStringLiteral("shows too little of itself on"))
                      .arg(screen.width())
                      .arg(screen.height())
                      .arg(outside ? QStringLiteral("put back at") : QStringLiteral("moved to"))
                      .arg(to.x)
                      .arg(to.y)});
        left = to.x;
        top = to.y;
    };
    // Nor could a dial beyond a narrower screen be slid back: it is clamped as
    // a slide would clamp it. The dial is as tall as the screen.
    const std::int32_t dialSide = screen.height();
    if (liesWhollyOutside(v.dialLeft, 0, dialSide, dialSide, area)) {
        const std::int32_t left = clampDialLeft(v.dialLeft, screen.width(), dialSide);
        result.reports.append(SettingsReport{
            3, QStringLiteral("the dial at %1 lies outside the %2 x %3 screen; moved to %4")
                   .arg(v.dialLeft)
                   .arg(screen.width())
                   .arg(screen.height())
                   .arg(left)});
        v.dialLeft = left;
    }
    bringBack(5, QStringLiteral("readout box"), v.readoutLeft, v.readoutTop, v.tsize, v.tsize / 4,
              QPoint(d.readoutLeft, d.readoutTop));
    bringBack(14, QStringLiteral("quiz panel"), v.quizLeft, v.quizTop, 21 * v.msize, 30 * v.msize,
              QPoint(d.quizLeft, d.quizTop));
    return result;
}

bool liesWhollyOutside(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                       const QRect &screen) {
    const std::int64_t screenRight = std::int64_t{screen.x()} + screen.width();
    const std::int64_t screenBottom = std::int64_t{screen.y()} + screen.height();
    return left + width <= screen.x() || top + height <= screen.y() || left >= screenRight ||
           top >= screenBottom;
}

QString settingsFilePath() {
    return dataFilePath(QStringLiteral("qelvo.ini"));
}

SettingsRead readSettingsFile(const QString &path, QSize screen) {
    SettingsRead read;
    read.parse.values = defaultSettings(screen);
    const auto giveUp = [&](const QString &why) {
        read.parse.reports.append(
            SettingsReport{0, QStringLiteral("%1; using the defaults").arg(why)});
        return read;
    };
    // Looked at before it is opened: opening a named pipe waits for a writer,
    // and a device may never end.
    QString why;
    const PathKind kind = pathKind(path, &why);
    if (kind == PathKind::Missing)
        return read;
    read.found = true;
    if (kind == PathKind::Other && !why.isEmpty())
        return giveUp(QStringLiteral("cannot be read (%1)").arg(why));
    if (const std::optional<QString> refused = refusedLink(path))
        return giveUp(*refused);
    if (kind != PathKind::PlainFile)
        return giveUp(notAPlainFile(kind));
    QFile file;
    qint64 size = 0;
    if (const std::optional<QString> error =
            openPlainFile(file, path, QIODevice::ReadOnly, false, size)) {
        // Something else may have taken its place since it was looked at.
        const PathKind now = pathKind(path);
        return giveUp(now != PathKind::PlainFile && now != PathKind::Missing
                          ? notAPlainFile(now)
                          : QStringLiteral("cannot be read (%1)").arg(*error));
    }
    // Twenty lines take a few hundred bytes; a file far larger is no settings
    // file, and reading all of it would only cost memory.
    const QByteArray bytes = file.read(kMaxSettingsBytes);
    if (file.error() != QFileDevice::NoError)
        return giveUp(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    read.parse = parseSettings(bytes, screen);
    if (size > kMaxSettingsBytes)
        read.parse.reports.prepend(
            SettingsReport{0, QStringLiteral("is %1 bytes long; only its first %2 are read")
                                  .arg(size)
                                  .arg(kMaxSettingsBytes)});
    return read;
}

std::optional<QString> writeSettingsFile(const QString &path, const SettingsValues &values) {
    // Only a plain file is replaced: a link to a device, a named pipe or a
    // folder in its place is not the settings, and stays as it is.
    if (const PathKind kind = pathKind(path);
        kind != PathKind::PlainFile && kind != PathKind::Missing)
        return notAPlainFile(kind);
    // The new file takes the place of what the link leads to.
    if (const std::optional<QString> refused = refusedLink(path))
        return refused;
    QSaveFile file(path);
    // A folder that takes no new file may still let the file itself be
    // rewritten; the old file is then no longer kept until the new one is whole.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (a full disk) shows here: a buffered one
    // can be flushed short at commit without an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray bytes = formatSettings(values);
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short write is no error to the file itself; say what happened.
        const QString error = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("only %1 of %2 bytes could be written")
                                        .arg(written)
                                        .arg(bytes.size());
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
