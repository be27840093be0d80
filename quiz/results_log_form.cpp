// Writing a quiz run's result to the results log.
#include "app/form1.h"

#include "platform/message.h"
#include "platform/radio_group.h"

void TForm1::hozon() {
    const QString record =
        resultsRecord(quiz.now(), quiz.locale, RadioGroup2->itemIndex(), sei, mon);
    // The run ends whether or not the file takes the record: the log keeps it
    // and writes it ahead of the next one.
    const std::optional<QString> error = quiz.log.append(record);
    mon = 0;
    sei = 0;
    if (error)
        showMessage(this, *error);
}

void TForm1::flushResultsLog() {
    if (!quiz.log.hasPending())
        return;
    if (const std::optional<QString> error = quiz.log.flush())
        showMessage(this, *error);
}
