// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/problem_records.h"
#include "quiz/run_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The teacher's records as a spreadsheet file, beside the CSV files: opened
// in a spreadsheet program, a name such as 3-1 or 0012 stays the text it is
// (no date, no number, no guard in front), a date and a time are real date
// cells, and each sheet has its header row bold and frozen.
inline constexpr char kRecordsWorkbookName[] = "Tlog.xlsx";

// One sheet: its name, its headers and its rows. A cell is a QString (text),
// an integer or a double (a number), a QDate, a QTime or a QDateTime (a date
// cell in the matching form), or empty (left blank).
struct WorkbookSheet {
    QString name;
    QStringList headers;
    QList<QList<QVariant>> rows;
    // The columns' widths, in characters, for as many columns as given.
    QList<double> widths;
};

// The most rows a sheet takes below its header: a spreadsheet opens no more.
// A longer sheet keeps its newest rows, the last ones.
inline constexpr qsizetype kWorkbookMaxRows = 1048575;

// The runs of Tlog.csv as a sheet, with the CSV file's columns in its order.
WorkbookSheet runRecordsSheet(const QList<RunRecord> &records);
// The problems of Tlog-problems.csv as a sheet, with that file's columns.
WorkbookSheet problemRecordsSheet(const QList<ProblemRecord> &records);

// Writes `sheets` to `path`, replacing what is there in one step: the workbook
// is made under a new name in the same folder and renamed over `path`, so a
// reader never sees half a file and a link at `path` is replaced, not
// followed. On failure `path` is as it was and the reason is returned.
// Each sheet keeps at most its last `maxRows` rows.
std::optional<QString> writeWorkbook(const QString &path, const QList<WorkbookSheet> &sheets,
                                     qsizetype maxRows = kWorkbookMaxRows);

// "Tlog.xlsx" in the folder of the clock's files, or in the class folder
// when the clock works in one.
QString recordsWorkbookPath();
