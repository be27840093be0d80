// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/records_workbook.h"

#include <QList>
#include <QString>

#include <optional>

// The spreadsheet writer behind writeWorkbook: libxlsxwriter, in the module
// libqelvo_workbook.so, loaded the first time the teacher makes Tlog.xlsx
// (storage/program_module.h), so that a clock that never makes one neither
// loads nor links it.
class WorkbookWriter {
public:
    WorkbookWriter() = default;
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;
    virtual ~WorkbookWriter() = default;

    // Writes `sheets` into the file at `file`, made anew, each sheet with at
    // most its last `maxRows` rows; on failure the teacher's message, as
    // writeWorkbook returns it.
    virtual std::optional<QString> write(const QString &file, const QList<WorkbookSheet> &sheets,
                                         qsizetype maxRows) const = 0;
};

extern "C" {
// The module's entry: its one writer, which lives as long as the module.
using WorkbookWriterEntry = const WorkbookWriter *(*)();
}

inline constexpr char kWorkbookModuleFile[] = "libqelvo_workbook.so";
inline constexpr char kWorkbookWriterEntry[] = "qelvo_workbook_writer";

// A program that links the module's code itself (the tests do) names its
// entry here, before the first workbook, in place of loading the module.
void linkWorkbookWriter(WorkbookWriterEntry entry);
