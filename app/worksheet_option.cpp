// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/worksheet_option.h"

#include <QByteArray>

namespace {

QString &requested() {
    static QString file;
    return file;
}

} // namespace

QCommandLineOption worksheetOption(bool japanese) {
    // The Japanese lines are broken by hand: Qt counts each of their characters
    // as one column.
    return QCommandLineOption(
        QStringLiteral("worksheet"),
        japanese ? QStringLiteral("12この とけいと こたえの プリントを <file>（PDF、A4）に\n"
                                  "書いて終わります。文字盤、時刻、問題は設定のとおりです。\n"
                                  "画面はいりません。")
                 : QStringLiteral("Write a worksheet of twelve clocks and its answers to <file> "
                                  "(a PDF, A4), as the settings choose the dial, the times and "
                                  "the task, and end. Needs no display."),
        QStringLiteral("file"));
}

void requestWorksheet(const QString &file) {
    requested() = file;
    // A configuration of the offscreen platform already chosen stays.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.split(':').constFirst() != "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString requestedWorksheet() {
    return requested();
}
