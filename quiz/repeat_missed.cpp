// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/repeat_missed.h"

#include <algorithm>

namespace {

// Only the two tasks of reading and setting the hands keep a history: any
// other task draws its problems by its own rule.
QList<ProblemRecord> *listOf(MissedHistory &history, QuizTask task) {
    if (task == QuizTask::Reading)
        return &history.reading;
    if (task == QuizTask::SettingHands)
        return &history.settingHands;
    // Callers take null as the sign to leave the problem out of the history.
    return nullptr;
}

// The newest stand last, so the surplus goes from the front: of 32 problems the first two are
// dropped.
void keepNewest(QList<ProblemRecord> &problems) {
    if (problems.size() > kRepeatMissedProblems)
        problems.remove(0, problems.size() - kRepeatMissedProblems);
}

// Guards the array indexes of the counts: ji - 1 stays within 0 to 11 and fun within 0 to 59.
bool onTheDial(ClockTime t) {
    return t.ji >= 1 && t.ji <= 12 && t.fun >= 0 && t.fun <= 59;
}

// The offsets the plain draw can give from `shown`, each once, in the order of
// its random numbers: the hour offset first, then the minutes.
QList<ProblemOffsets> offsetsOfChoice(ProblemType type, std::int32_t fun) {
    QList<ProblemOffsets> out;
    for (std::int32_t h = 0; h < 12; ++h) {
        switch (type) {
        case ProblemType::FullHour:
            // The minutes go to the nearer full hour: from 20 the offset is -20, from 45 it is
            // +15, and 30 goes back. The hour offsets run from -5 to 6.
            out.append({h - 5, fun <= 30 ? -fun : 60 - fun});
            break;
        case ProblemType::FiveMinutes:
            // Each offset lands on a multiple of five: with fun 23 they run from -28 to 27, so the
            // minutes reached run from -5 (55 of the hour before) to 50.
            for (std::int32_t m = 0; m < 12; ++m)
                out.append({h - 5, 5 * m - fun % 5 - 25});
            break;
        case ProblemType::AnyMinute:
            for (std::int32_t m = 0; m < 60; ++m)
                out.append({h - 5, m - 30});
            break;
        }
    }
    return out;
}

ProblemOffsets plainDraw(QuizTask task, int type, ClockTime shown, QuizRandom &random) {
    return task == QuizTask::SettingHands ? settingOffsets(type, shown, random)
                                          : problemOffsets(type, shown.fun, random);
}

} // namespace

MissedHistory missedHistory(const QList<ProblemRecord> &records, const QString &name) {
    MissedHistory h;
    h.name = name;
    for (const ProblemRecord &r : records) {
        if (r.name != name)
            continue;
        if (QList<ProblemRecord> *list = listOf(h, r.task))
            list->append(r);
    }
    // Trimmed only after the whole pass, so the records have to come oldest first for the newest
    // to be the ones kept.
    keepNewest(h.reading);
    keepNewest(h.settingHands);
    return h;
}

void addToHistory(MissedHistory &history, const ProblemRecord &problem) {
    if (problem.name != history.name)
        return;
    if (QList<ProblemRecord> *list = listOf(history, problem.task)) {
        list->append(problem);
        keepNewest(*list);
    }
}

QList<ProblemRecord> historyOf(const MissedHistory &history, QuizTask task) {
    if (task == QuizTask::Reading)
        return history.reading;
    if (task == QuizTask::SettingHands)
        return history.settingHands;
    return {};
}

MissedHistory readMissedHistory(const QString &name) {
    const ProblemRecordsFile file = readAllProblemRecords();
    // The name is kept even without records, so addToHistory still takes this child's new
    // problems.
    if (file.error)
        return MissedHistory{name, {}, {}};
    return missedHistory(file.read.records, name);
}

MissCounts missCounts(const QList<ProblemRecord> &problems) {
    MissCounts c;
    for (const ProblemRecord &p : problems) {
        if (p.rightAtFirstTry || !onTheDial(p.asked))
            continue;
        ++c.minutes[static_cast<std::size_t>(p.asked.fun)];
        // A missed 3:00 counts in both hours[2] and minutes[0], a missed 3:45 in minutes[45]
        // alone.
        if (p.asked.fun == 0)
            ++c.hours[static_cast<std::size_t>(p.asked.ji - 1)];
    }
    return c;
}

std::int32_t missedWeight(int type, ClockTime time, const MissCounts &misses) {
    if (!onTheDial(time))
        return 1;
    const std::int32_t missed = type == int(ProblemType::FullHour)
                                    ? misses.hours[static_cast<std::size_t>(time.ji - 1)]
                                    : misses.minutes[static_cast<std::size_t>(time.fun)];
    // One miss gives weight 2; five misses are capped at three and give 4. The 1 keeps times never
    // missed in the draw.
    return 1 + std::clamp(missed, 0, kMostMissedWeight);
}

ProblemOffsets repeatMissedOffsets(QuizTask task, int type, ClockTime shown,
                                   std::optional<ClockTime> previous, const MissCounts &misses,
                                   QuizRandom &random) {
    // Checked before the cast below, since offsetsOfChoice has no case for other values and would
    // return an empty list.
    if (type < int(ProblemType::FullHour) || type > int(ProblemType::AnyMinute))
        return plainDraw(task, type, shown, random);
    // choice and weights run in parallel: weights[i] belongs to choice[i] in all the loops below.
    const QList<ProblemOffsets> choice = offsetsOfChoice(static_cast<ProblemType>(type), shown.fun);
    QList<std::int32_t> weights;
    weights.reserve(choice.size());
    for (const ProblemOffsets &o : choice)
        weights.append(missedWeight(type, problemTarget(shown, o), misses));
    // Nothing missed among these times: the draw of every other quiz.
    if (std::all_of(weights.cbegin(), weights.cend(),
                    [&weights](std::int32_t w) { return w == weights.front(); }))
        return plainDraw(task, type, shown, random);

    std::int32_t total = 0;
    for (qsizetype i = 0; i < choice.size(); ++i) {
        const ClockTime target = problemTarget(shown, choice[i]);
        // Zeroed only after the comparison for equal weights above; done earlier, these zeros
        // would make the weights differ even with nothing missed, and the plain draw would not be
        // used.
        if (target == shown || (previous && target == *previous))
            weights[i] = 0;
        total += weights[i];
    }
    // Every choice has twelve times at least, and two are left out at most.
    std::int32_t pick = random.Random(total);
    // Each offset owns a stretch of numbers as long as its weight. With weights 1, 0, 3 the total
    // is 4: pick 0 takes the first, picks 1 to 3 the third, and the zero is passed over.
    for (qsizetype i = 0; i < choice.size(); ++i) {
        if (pick < weights[i])
            return choice[i];
        pick -= weights[i];
    }
    // A pick below total has already returned inside the loop, because the weights add up to
    // total.
    return choice.back();
}
