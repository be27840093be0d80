// SPDX-License-Identifier: GPL-3.0-or-later
// The records file's reader on arbitrary bytes: it must not crash, it counts no
// more damaged rows than there are lines, and every record it gives lies in
// the ranges a run gives and, written again, reads back as the same one record.
#include "fuzz_check.h"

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
    return 0;
}
