// SPDX-License-Identifier: GPL-3.0-or-later
// The records files' readers on arbitrary bytes, the runs' and the problems':
// they must not crash, they count no more damaged rows than there are lines,
// and every record they give lies in the ranges a run or a problem gives and,
// written again, reads back as the same one record.
#include "fuzz_check.h"

#include "quiz/problem_records.h"
#include "quiz/run_records.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RunRecordsRead read = parseRunRecords(bytes);
    FUZZ_CHECK(read.damaged <= bytes.count('\n') + 1, "%d damaged rows in %d lines", read.damaged,
               static_cast<int>(bytes.count('\n') + 1));
    for (const RunRecord &r : read.records) {
        FUZZ_CHECK(r.when.isValid(), "a record without a valid time");
        FUZZ_CHECK(r.sei >= 0 && r.sei <= r.mon, "%d right of %d", r.sei, r.mon);
        FUZZ_CHECK(r.score >= 0 && r.score <= 100, "score %d", r.score);
        FUZZ_CHECK(r.type >= -1 && r.type <= 2, "type %d", r.type);
        for (const std::int32_t n : r.hints)
            FUZZ_CHECK(n >= 0, "hint count %d", n);
        const RunRecordsRead again = parseRunRecords(runRecordsPreamble() + runRecordRow(r));
        FUZZ_CHECK(again.damaged == 0, "a written row reads as damaged");
        FUZZ_CHECK(again.records.size() == 1 && again.records[0] == r,
                   "a record does not read back the same");
    }
    const ProblemRecordsRead problems = parseProblemRecords(bytes);
    FUZZ_CHECK(problems.damaged <= bytes.count('\n') + 1, "%d damaged problem rows",
               problems.damaged);
    for (const ProblemRecord &p : problems.records) {
        FUZZ_CHECK(p.when.isValid(), "a problem without a valid time");
        FUZZ_CHECK(p.asked.ji >= 1 && p.asked.ji <= 12 && p.asked.fun >= 0 && p.asked.fun <= 59,
                   "asked %d:%d", p.asked.ji, p.asked.fun);
        FUZZ_CHECK(!p.answers.isEmpty() && p.rightAtFirstTry == (p.answers.size() == 1),
                   "%d answers, right at first %d", static_cast<int>(p.answers.size()),
                   int(p.rightAtFirstTry));
        FUZZ_CHECK(p.hints.size() < p.answers.size() && p.seconds >= 0, "hints or seconds");
        const ProblemRecordsRead again =
            parseProblemRecords(problemRecordsPreamble() + problemRecordRow(p));
        FUZZ_CHECK(again.damaged == 0, "a written problem row reads as damaged");
        FUZZ_CHECK(again.records.size() == 1 && again.records[0] == p,
                   "a problem does not read back the same");
    }
    return 0;
}
