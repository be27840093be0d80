// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/form1.h"
#include "app/worksheet.h"
#include "app/worksheet_option.h"
#include "platform/translations.h"

#include "platform/display_loss.h"
#include "platform/fonts.h"
#include "platform/message.h"
#include "platform/program_identity.h"
#include "platform/speaker.h"
#include "storage/folder_lock.h"
#include "storage/plain_file.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char *argv[]) {
    // Read before Qt opens a display, so that --help and --version answer on any terminal.
    // A start from the menu that cannot go on says why on the screen as well.
    const auto tellOnScreen = [&argc, argv](const QString &text) {
        QApplication app(argc, argv);
        installJapaneseQtTexts(app);
        presentAsMenuEntry();
        showMessage(nullptr, text, MessageKind::Error);
    };
    bool kiosk = false;
    if (const std::optional<int> exitCode = startFromCommandLine(argc, argv, tellOnScreen, kiosk))
        return *exitCode;
    ignoreFileSizeSignal();
    // Under way while Qt opens the display and the window is built.
    startFontSystem();
    QApplication app(argc, argv);
    installJapaneseQtTexts(app);
    // A worksheet only reads the settings: no window, and no lock on the folder.
    if (const QString worksheet = requestedWorksheet(); !worksheet.isEmpty())
        return writeWorksheetFromCommandLine(worksheet);
    presentAsMenuEntry();
    // Two clocks in one folder would write over each other's settings: the
    // second says so and goes, writing nothing.
    const FolderLock lock = lockFolder(folderLockPath());
    if (lock.state == FolderLock::State::Taken) {
        showMessage(nullptr, folderTakenMessage(lock), MessageKind::Information);
        return 0;
    }
    if (lock.state == FolderLock::State::Held && !lock.why.isEmpty())
        qWarning().noquote() << QStringLiteral("%1: %2").arg(folderLockPath(), lock.why);
    if (lock.state == FolderLock::State::Unguarded)
        qWarning().noquote() << QStringLiteral("%1: %2; a second clock here would go unnoticed")
                                    .arg(folderLockPath(), lock.why);

    TForm1 Form1(nullptr, std::make_unique<TextToSpeechSpeaker>());
    if (kiosk)
        Form1.lockForThisRun();
    // Without a display Qt ends the program by itself; the run and the
    // settings are written first.
    const DisplayLossGuard guard([&Form1] { Form1.closeWithoutDisplay(); });
    // Full screen, so that the window system keeps no panel or task bar above the clock.
    Form1.showFullScreen();
    return app.exec();
}
