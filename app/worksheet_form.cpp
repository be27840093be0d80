// SPDX-License-Identifier: GPL-3.0-or-later
// 「プリント」 on the 問題 tab: the quiz's kind of times and task on paper, the
// dial as the bar's options draw it.
#include "app/form1.h"

#include "app/worksheet.h"
#include "platform/message.h"
#include "platform/radio_group.h"
#include "platform/save_dialog.h"
#include "quiz/quiz_panel.h"
#include "storage/data_folder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

void TForm1::wireWorksheet() {
    connect(PrintButton, &QPushButton::clicked, this, &TForm1::PrintButtonClick);
}

void TForm1::PrintButtonClick() {
    // Beside the clock's own files, where a teacher finds the class's results too.
    const std::optional<QString> path =
        askSavePath(this, QStringLiteral("プリントの保存先"),
                    dataFilePath(QStringLiteral("とけいのプリント.pdf")),
                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!path)
        return;
    const WorksheetChoices choices{static_cast<ProblemType>(RadioGroup2->itemIndex()),
                                   quizPanel->chosenTask()};
    if (const std::optional<QString> error =
            writeWorksheet(*path, choices, dialLook(), clockSeed())) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(*path),
                                                             *error);
        showMessage(this, worksheetNotSaved(QFileInfo(*path).fileName()), MessageKind::Warning);
    }
}
