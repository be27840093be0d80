// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/form1.h"
#include "platform/translations.h"

#include "platform/display_loss.h"
#include "platform/message.h"
#include "platform/speaker.h"
#include "storage/folder_lock.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char *argv[]) {
    // Read before Qt opens a display, so that --help and --version answer on any terminal.
    bool kiosk = false;
    if (const std::optional<int> exitCode = startFromCommandLine(argc, argv, kiosk))
        return *exitCode;
    QApplication app(argc, argv);
    installJapaneseQtTexts(app);
    // Two clocks in one folder would write over each other's settings: the
    // second says so and goes, writing nothing.
    const FolderLock lock = lockFolder(folderLockPath());
    if (lock.state == FolderLock::State::Taken) {
        showMessage(nullptr, QStringLiteral("このフォルダでは、もう時計が動いています。"));
        return 0;
    }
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
