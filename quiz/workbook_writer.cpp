// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook module: the records' sheets written as a spreadsheet file with
// libxlsxwriter, loaded by the program the first time it makes Tlog.xlsx.
#include "quiz/workbook_module.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <xlsxwriter.h>

#include <algorithm>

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

class XlsxWorkbookWriter : public WorkbookWriter {
public:
    std::optional<QString> write(const QString &file, const QList<WorkbookSheet> &sheets,
                                 qsizetype maxRows) const override {
        lxw_workbook_options options = {};
        // Rows go out as they are written: a class's years of runs need no
        // more memory than a few rows.
        options.constant_memory = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(file.toUtf8().constData(), &options);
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
        return std::nullopt;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT const WorkbookWriter *qelvo_workbook_writer() {
    static const XlsxWorkbookWriter writer;
    return &writer;
}
