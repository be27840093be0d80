// SPDX-License-Identifier: GPL-3.0-or-later
// The results-log record from arbitrary counts, problem types and times: it
// must not crash, and the line has the record's form with the very date, time,
// type and counts it was given. For counts a run can have (0 <= right <= set,
// set >= 1) the counts are plain decimals and the score is the truncated
// percentage, 0..100. Input: right (4 bytes), set (4), type (4), moment (8),
// locale (1), little-endian; missing bytes read as 0.
#include "fuzz_check.h"
#include "record_form.h"

#include "quiz/results_log.h"

#include <QDateTime>
#include <QLocale>

#include <cstdint>
#include <cstring>

namespace {

template <typename T> T take(const std::uint8_t *data, std::size_t size, std::size_t at) {
    std::uint8_t raw[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && at + i < size; ++i)
        raw[i] = data[at + i];
    T v;
    std::memcpy(&v, raw, sizeof(T));
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto sei = take<std::int32_t>(data, size, 0);
    const auto mon = take<std::int32_t>(data, size, 4);
    const auto type = take<std::int32_t>(data, size, 8);
    const auto moment = take<std::uint64_t>(data, size, 12);
    const auto localeIndex = take<std::uint8_t>(data, size, 20);

    // Hours and minutes in 24-hour and 12-hour forms.
    static const QLocale locales[] = {QLocale(QLocale::Japanese, QLocale::Japan),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::English, QLocale::UnitedKingdom),
                                      QLocale::c()};
    const QLocale &locale = locales[localeIndex % std::size(locales)];

    // Any day from the year -9999 to 9999, at any millisecond of it.
    static const qint64 firstDay = QDate(-9999, 1, 1).toJulianDay();
    static const qint64 days = QDate(9999, 12, 31).toJulianDay() - firstDay + 1;
    const QDate date = QDate::fromJulianDay(firstDay + static_cast<qint64>(moment % days));
    const QTime time =
        QTime::fromMSecsSinceStartOfDay(static_cast<int>((moment / days) % 86400000));
    const QDateTime when(date, time, Qt::UTC);

    const QString record = resultsRecord(when, locale, type, sei, mon);

    FUZZ_CHECK(record.endsWith(QStringLiteral("\r\n\r\n")), "no line end and empty line");
    const QString line = record.chopped(4);
    FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'), "a line break inside the line");
    const std::optional<RecordLine> r = readRecordLine(line, true);
    FUZZ_CHECK(r.has_value(), "not of the record's form: %s", qPrintable(line));

    FUZZ_CHECK(r->month == date.month() && r->day == date.day(), "date %d/%d for %s", r->month,
               r->day, qPrintable(date.toString(Qt::ISODate)));
    const int hour = time.hour();
    const int written = r->marker.isEmpty() ? hour : (hour % 12 == 0 ? 12 : hour % 12);
    FUZZ_CHECK(r->hour == written && r->minute == time.minute(), "time %d:%d for %s", r->hour,
               r->minute, qPrintable(time.toString()));
    FUZZ_CHECK(r->marker.isEmpty() || r->marker == (hour < 12 ? u"AM" : u"PM"),
               "marker %s at hour %d", qPrintable(r->marker), hour);
    FUZZ_CHECK(r->type == (type >= 0 && type <= 2 ? type : -1), "type text %d for type %d", r->type,
               type);
    FUZZ_CHECK(r->sei == sei && r->mon == mon, "counts %lld/%lld for %d/%d",
               static_cast<long long>(r->sei), static_cast<long long>(r->mon), sei, mon);

    if (mon >= 1 && sei >= 0 && sei <= mon) {
        FUZZ_CHECK(readRecordLine(line).has_value(), "a sign in a run's record: %s",
                   qPrintable(line));
        FUZZ_CHECK(r->score == std::int64_t{sei} * 100 / mon && r->score >= 0 && r->score <= 100,
                   "score %lld for %d/%d", static_cast<long long>(r->score), sei, mon);
    }
    return 0;
}
