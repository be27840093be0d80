// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a quiz run's result to the results log and the teacher's records.
#include "app/form1.h"

#include "platform/message.h"
#include "platform/radio_group.h"
#include "quiz/answer.h"

#include <QLineEdit>

TForm1::RunWrite TForm1::appendRun() {
    const QDateTime when = quiz.now();
    const int type = RadioGroup2->itemIndex();
    const QString record = resultsRecord(when, quiz.locale, type, sei, mon, quiz.task);
    RunRecord row;
    row.when = QDateTime(when.date(),
                         QTime(when.time().hour(), when.time().minute(), when.time().second()));
    row.name = NameEdit->text();
    row.task = quiz.task;
    row.type = type;
    row.mon = mon;
    row.sei = sei;
    row.score = quizScore(sei, mon);
    row.hints = quiz.hintsShown;
    // The run ends whether or not the files take it: each keeps what it could
    // not write and writes it ahead of the next one.
    RunWrite w{quiz.log.append(record), quiz.records.append(QString::fromUtf8(runRecordRow(row)))};
    mon = 0;
    sei = 0;
    quiz.hintsShown = {};
    recordsChanged();
    return w;
}

void TForm1::hozon() {
    // Both files' troubles in one message, so that one run asks for one answer.
    const RunWrite w = appendRun();
    if (w.log && w.records)
        showMessage(this, *w.log + u'\n' + *w.records);
    else if (w.log || w.records)
        showMessage(this, w.log ? *w.log : *w.records);
}

void TForm1::closeResultsLog() {
    const RunWrite w = mon > 0 ? appendRun() : RunWrite{quiz.log.flush(), quiz.records.flush()};
    // Each file's trouble with the lines it still holds.
    QStringList parts;
    if (w.log)
        parts += unwrittenAtCloseMessage(*w.log, quiz.log.pendingRecords());
    if (w.records)
        parts += unwrittenAtCloseMessage(*w.records, quiz.records.pendingRecords());
    if (!parts.isEmpty())
        showMessage(this, parts.join(QStringLiteral("\n\n")));
}
