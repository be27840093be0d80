// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a quiz run's result to the results log.
#include "app/form1.h"

#include "platform/message.h"
#include "platform/radio_group.h"

std::optional<QString> TForm1::appendRun() {
    const QString record =
        resultsRecord(quiz.now(), quiz.locale, RadioGroup2->itemIndex(), sei, mon, quiz.task);
    // The run ends whether or not the file takes the record: the log keeps it
    // and writes it ahead of the next one.
    const std::optional<QString> error = quiz.log.append(record);
    mon = 0;
    sei = 0;
    return error;
}

void TForm1::hozon() {
    if (const std::optional<QString> error = appendRun())
        showMessage(this, *error);
}

void TForm1::closeResultsLog() {
    const std::optional<QString> error = mon > 0 ? appendRun() : quiz.log.flush();
    if (error)
        showMessage(this, unwrittenAtCloseMessage(*error, quiz.log.pendingRecords()));
}
