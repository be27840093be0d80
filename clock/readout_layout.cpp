// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/readout_layout.h"

#include "clock/reading.h"
#include "clock/readout_text.h"

#include <algorithm>

namespace {

QString halfOfDaySign(bool afternoon) {
    return afternoon ? QStringLiteral("午後") : QStringLiteral("午前");
}

QString halfOfDayReading(bool afternoon) {
    return afternoon ? QStringLiteral("ごご") : QStringLiteral("ごぜん");
}

// The hour said with 午前 or 午後, as a school teaches it: the hours of each
// half run 0..11, so the 12 that begins a half is 0時, noon 午後0時 and
// midnight 午前0時. Without them the dial's 12 is read as it stands.
std::int32_t shownHour(std::int32_t ji, const ReadoutOptions &options) {
    return options.halfOfDay ? ji % 12 : ji;
}

// The largest size in 1..most for which `fits` holds; 1 when none does, as a
// text cannot be smaller.
template <typename Fits> int largestFitting(int most, Fits fits) {
    int lo = 1, hi = std::max(1, most);
    if (!fits(lo))
        return 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

} // namespace

ReadoutContent readoutContent(std::int32_t ji, std::int32_t fun, std::int32_t elapsedMinutes,
                              std::int32_t tsize, bool startTimeSet,
                              const ReadoutOptions &options) {
    const ReadoutText plain = readoutText(shownHour(ji, options), fun, elapsedMinutes, tsize,
                                          startTimeSet, halfPastOf(options));
    ReadoutContent c{plain.text, plain.points, QString(), false};
    if (options.covered) {
        c.text = QStringLiteral("？");
        return c;
    }
    if (options.halfOfDay && !startTimeSet) {
        c.text = halfOfDaySign(options.afternoon) + c.text;
        c.fitted = true;
    }
    if (options.readings) {
        c.reading = readoutSpoken(ji, fun, elapsedMinutes, startTimeSet, options);
        c.fitted = true;
        // The reading stands centred under the hour, which the spaces kept for
        // the minutes would push aside.
        while (c.text.endsWith(u' '))
            c.text.chop(1);
    }
    return c;
}

QString readoutSpoken(std::int32_t ji, std::int32_t fun, std::int32_t elapsedMinutes,
                      bool startTimeSet, const ReadoutOptions &options) {
    if (startTimeSet)
        return elapsedReading(elapsedMinutes);
    const QString time = timeReading(shownHour(ji, options), fun, halfPastOf(options));
    if (!options.halfOfDay)
        return time;
    return halfOfDayReading(options.afternoon) + u' ' + time;
}

QList<ReadoutLine> layoutReadout(const ReadoutContent &content, QSize box,
                                 const TextMeasure &measure) {
    const int w = box.width(), h = box.height();
    const auto centred = [&](const QString &text, int points, int y) {
        return ReadoutLine{text, points, (w - measure.width(text, points)) / 2, y};
    };
    if (!content.fitted)
        return {centred(content.text, content.points, (h - measure.height(content.points)) / 2)};

    if (content.reading.isEmpty()) {
        const int p = largestFitting(content.points, [&](int p) {
            return measure.width(content.text, p) <= w && measure.height(p) <= h;
        });
        return {centred(content.text, p, (h - measure.height(p)) / 2)};
    }

    // The reading first, as it is the longer line; the time takes what height is left.
    const int readingPoints = largestFitting(
        content.points / 2, [&](int p) { return measure.width(content.reading, p) <= w; });
    const int readingHeight = measure.height(readingPoints);
    const int timePoints = largestFitting(content.points, [&](int p) {
        return measure.width(content.text, p) <= w && measure.height(p) + readingHeight <= h;
    });
    const int timeHeight = measure.height(timePoints);
    const int top = (h - timeHeight - readingHeight) / 2;
    return {centred(content.text, timePoints, top),
            centred(content.reading, readingPoints, top + timeHeight)};
}
