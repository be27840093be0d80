// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workbook_maker.h"

#include "platform/message.h"
#include "quiz/problem_records.h"
#include "quiz/records_workbook.h"
#include "quiz/run_records.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

namespace {

std::optional<QString> makeWorkbook(const QString &workbookPath) {
    const RunRecordsFile runs = readAllRunRecords();
    if (runs.error)
        return QStringLiteral(u"Tlog.xlsx を つくれませんでした。Tlog.csv を 読めません（%1）。")
            .arg(*runs.error);
    const ProblemRecordsFile problems = readAllProblemRecords();
    if (problems.error)
        return QStringLiteral(
                   u"Tlog.xlsx を つくれませんでした。Tlog-problems.csv を 読めません（%1）。")
            .arg(*problems.error);
    return writeWorkbook(workbookPath, {runRecordsSheet(runs.read.records),
                                        problemRecordsSheet(problems.read.records)});
}

} // namespace

WorkbookMaker::WorkbookMaker(QPushButton *button, QWidget *window)
    : QObject(window)
    , button_(button)
    , window_(window) {
    connect(button_, &QPushButton::clicked, this, &WorkbookMaker::make);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &WorkbookMaker::finished);
}

WorkbookMaker::~WorkbookMaker() {
    // The file is put in place by one rename at its end: a close waits for a
    // file begun, so that nothing half made is left beside the records.
    watcher_.waitForFinished();
}

QString WorkbookMaker::caption() {
    return QStringLiteral(u"表計算ソフト用の Tlog.xlsx を つくる");
}

void WorkbookMaker::make() {
    if (making())
        return;
    button_->setEnabled(false);
    // The paths are taken now: the folder of the clock's files is the one of
    // the moment the teacher asked.
    path_ = recordsWorkbookPath();
    watcher_.setFuture(QtConcurrent::run(makeWorkbook, path_));
}

void WorkbookMaker::finished() {
    button_->setEnabled(true);
    const std::optional<QString> error = watcher_.result();
    if (error)
        showMessage(window_, *error, MessageKind::Warning);
    else
        showMessage(window_,
                    QStringLiteral(u"Tlog.xlsx を つくりました。\n") +
                        QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath()),
                    MessageKind::Information);
    emit made(error);
}
