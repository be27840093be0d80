// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/records_workbook.h"

#include "quiz/csv_fields.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTime>

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

namespace {

// A spreadsheet counts its dates in days from here, the time of day as the
// fraction of a day.
const QDate kSerialDayZero(1899, 12, 30);

double serialDate(const QDate &date) {
    return static_cast<double>(kSerialDayZero.daysTo(date));
}

double serialTime(const QTime &time) {
    return time.msecsSinceStartOfDay() / 86'400'000.0;
}

std::filesystem::path nativePath(const QString &path) {
    const QByteArray utf8 = path.toUtf8();
    return {std::u8string(reinterpret_cast<const char8_t *>(utf8.constData()),
                          static_cast<std::size_t>(utf8.size()))};
}

struct Formats {
    lxw_format *header;
    lxw_format *date;
    lxw_format *time;
    lxw_format *dateTime;
};

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QVariant &cell,
                    const Formats &formats) {
    switch (cell.metaType().id()) {
    case QMetaType::QString:
        return worksheet_write_string(sheet, row, col, cell.toString().toUtf8().constData(),
                                      nullptr);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return worksheet_write_number(sheet, row, col, cell.toDouble(), nullptr);
    case QMetaType::QDate:
        return worksheet_write_number(sheet, row, col, serialDate(cell.toDate()), formats.date);
    case QMetaType::QTime:
        return worksheet_write_number(sheet, row, col, serialTime(cell.toTime()), formats.time);
    case QMetaType::QDateTime: {
        const QDateTime when = cell.toDateTime();
        return worksheet_write_number(
            sheet, row, col, serialDate(when.date()) + serialTime(when.time()), formats.dateTime);
    }
    default:
        // Nothing to write: the cell stays blank.
        return LXW_NO_ERROR;
    }
}

lxw_error writeSheet(lxw_workbook *book, const WorkbookSheet &s, const Formats &formats,
                     qsizetype maxRows) {
    lxw_worksheet *sheet = workbook_add_worksheet(book, s.name.toUtf8().constData());
    if (!sheet)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (qsizetype c = 0; c < s.widths.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        if (const lxw_error e = worksheet_set_column(sheet, col, col, s.widths[c], nullptr))
            return e;
    }
    // The header row stays in view as the teacher scrolls down the runs.
    worksheet_freeze_panes(sheet, 1, 0);
    for (qsizetype c = 0; c < s.headers.size(); ++c) {
        if (const lxw_error e =
                worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                       s.headers[c].toUtf8().constData(), formats.header))
            return e;
    }
    const qsizetype first = std::max<qsizetype>(0, s.rows.size() - maxRows);
    for (qsizetype r = first; r < s.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r - first + 1);
        const QList<QVariant> &cells = s.rows[r];
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (const lxw_error e =
                    writeCell(sheet, row, static_cast<lxw_col_t>(c), cells[c], formats))
                return e;
        }
    }
    return LXW_NO_ERROR;
}

const QString kNotMade = QStringLiteral(u"Tlog.xlsx を つくれませんでした。");

} // namespace

WorkbookSheet runRecordsSheet(const QList<RunRecord> &records) {
    WorkbookSheet sheet;
    sheet.name = QStringLiteral(u"クイズの記録");
    sheet.headers = runRecordsHeaders();
    sheet.widths = {12, 10, 16, 10, 12, 8, 8, 8};
    for (int i = 0; i < kHintKindCount; ++i)
        sheet.widths.append(14);
    sheet.rows.reserve(records.size());
    for (const RunRecord &r : records) {
        QList<QVariant> row = {r.when.date(),    r.when.time(), r.name, taskText(r.task),
                               typeText(r.type), r.mon,         r.sei,  r.score};
        for (const std::int32_t n : r.hints)
            row.append(n);
        sheet.rows.append(row);
    }
    return sheet;
}

WorkbookSheet problemRecordsSheet(const QList<ProblemRecord> &records) {
    WorkbookSheet sheet;
    sheet.name = QStringLiteral(u"問題ごとの記録");
    sheet.headers = problemRecordsHeaders();
    sheet.widths = {12, 10, 16, 10, 12, 12, 24, 12, 8, 24};
    sheet.rows.reserve(records.size());
    for (const ProblemRecord &r : records) {
        sheet.rows.append({r.when.date(), r.when.time(), r.name, taskText(r.task), typeText(r.type),
                           problemAskedText(r), problemAnswersText(r), r.rightAtFirstTry ? 1 : 0,
                           r.seconds, problemHintsText(r)});
    }
    return sheet;
}

std::optional<QString> writeWorkbook(const QString &path, const QList<WorkbookSheet> &sheets,
                                     qsizetype maxRows) {
    // Made under a name no one else has, beside the file it replaces, so that
    // the rename that puts it in place stays within one file system.
    const QFileInfo target(path);
    QTemporaryFile made(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!made.open())
        return kNotMade + QStringLiteral(u"フォルダに 書きこめません。");
    made.close();

    lxw_workbook_options options = {};
    // Rows go out as they are written: a class's years of runs need no more
    // memory than a few rows.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(made.fileName().toUtf8().constData(), &options);
    if (!book)
        return kNotMade + QStringLiteral(u"メモリが たりません。");
    Formats formats{};
    formats.header = workbook_add_format(book);
    format_set_bold(formats.header);
    formats.date = workbook_add_format(book);
    format_set_num_format(formats.date, "yyyy/mm/dd");
    formats.time = workbook_add_format(book);
    format_set_num_format(formats.time, "hh:mm:ss");
    formats.dateTime = workbook_add_format(book);
    format_set_num_format(formats.dateTime, "yyyy/mm/dd hh:mm:ss");

    lxw_error error = LXW_NO_ERROR;
    for (const WorkbookSheet &sheet : sheets) {
        error = writeSheet(book, sheet, formats, maxRows);
        if (error)
            break;
    }
    // Closing writes the file, and frees the workbook even after an error.
    const lxw_error closed = workbook_close(book);
    if (error || closed)
        return kNotMade + QStringLiteral(u"フォルダに 書きこめないか、空きが ありません。");

    std::error_code renamed;
    std::filesystem::rename(nativePath(made.fileName()), nativePath(path), renamed);
    if (renamed)
        return kNotMade + QStringLiteral(u"前の Tlog.xlsx を おきかえられません。");
    made.setAutoRemove(false);
    return std::nullopt;
}

QString recordsWorkbookPath() {
    // In a class folder the workbook holds every computer's runs, so it lies
    // in the class folder itself, where the teacher finds it.
    const QString name = QString::fromLatin1(kRecordsWorkbookName);
    const QString folder = classFolder();
    return folder.isEmpty() ? dataFilePath(name) : QDir(folder).filePath(name);
}
