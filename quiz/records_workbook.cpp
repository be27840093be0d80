// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/records_workbook.h"

#include "quiz/csv_fields.h"
#include "quiz/workbook_module.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"
#include "storage/program_module.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

// Turns quiz records into workbook sheets and puts sheets into a file through a separate writer.
// The two sheet builders only arrange data: one row per record, with cells, headers and widths in
// the same column order. writeWorkbook has the writer fill a temporary file and renames it over
// the target once that succeeds. The writer is chosen at the first call that gets that far and
// kept for the process, so an entry has to be linked before then.
std::filesystem::path nativePath(const QString &path) {
    // Going through char8_t marks the bytes as UTF-8 for std::filesystem; plain char would be read
    // in the native narrow encoding, which on Windows may garble Japanese folder names.
    const QByteArray utf8 = path.toUtf8();
    return {std::u8string(reinterpret_cast<const char8_t *>(utf8.constData()),
                          static_cast<std::size_t>(utf8.size()))};
}

const QString kNotMade = QStringLiteral(u"Tlog.xlsx を つくれませんでした。");

WorkbookWriterEntry linkedWriter = nullptr;

// The module's writer, loaded once for the process on the first thread that
// makes a workbook; null when it cannot be loaded.
const WorkbookWriter *workbookWriter() {
    static const WorkbookWriter *const writer = []() -> const WorkbookWriter * {
        // A linked entry goes ahead of the module. A null result is kept too, so a failed load is
        // not tried again.
        if (linkedWriter)
            return linkedWriter();
        const QString file = QString::fromLatin1(kWorkbookModuleFile);
        const ProgramModuleEntry module = loadProgramModule(file, kWorkbookWriterEntry);
        if (!module.entry) {
            qWarning().noquote() << QStringLiteral("no workbook module: %1").arg(module.why);
            return nullptr;
        }
        return reinterpret_cast<WorkbookWriterEntry>(module.entry)();
    }();
    return writer;
}

} // namespace

void linkWorkbookWriter(WorkbookWriterEntry entry) {
    linkedWriter = entry;
}

WorkbookSheet runRecordsSheet(const QList<RunRecord> &records) {
    WorkbookSheet sheet;
    sheet.name = QStringLiteral(u"クイズの記録");
    sheet.headers = runRecordsHeaders();
    // Eight widths for the eight fixed cells of a row below; the loop adds one for each hint kind.
    // A new fixed column needs its width and its cell at the same position.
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
        // The first-try flag goes in as 1 or 0, since a bool is not among the cell types a sheet
        // takes; as a number it can be summed.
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
    // For Tlog.xlsx the template is .Tlog.xlsx.XXXXXX, whose X part Qt replaces. Each early return
    // below lets the destructor remove the file.
    QTemporaryFile made(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!made.open())
        return kNotMade + QStringLiteral(u"フォルダに 書きこめません。");
    made.close();

    const WorkbookWriter *writer = workbookWriter();
    if (!writer)
        return kNotMade +
               QStringLiteral(u"表計算の ファイルを つくる 部品（%1）が 見つかりません。")
                   .arg(QString::fromLatin1(kWorkbookModuleFile));
    if (std::optional<QString> error = writer->write(made.fileName(), sheets, maxRows))
        return error;

    std::error_code renamed;
    // This rename replaces an existing target, which QFile::rename refuses to do, and the
    // error_code form reports failure without throwing.
    std::filesystem::rename(nativePath(made.fileName()), nativePath(path), renamed);
    if (renamed)
        return kNotMade + QStringLiteral(u"前の Tlog.xlsx を おきかえられません。");
    // Only after the rename has succeeded: turned off earlier, a failed rename would leave the
    // temporary file in the folder.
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
