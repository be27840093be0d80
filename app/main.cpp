#include "app/command_line.h"
#include "app/form1.h"
#include "platform/translations.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // Read before Qt opens a display, so that --help and --version answer on any terminal.
    if (const std::optional<int> exitCode = startFromCommandLine(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    installJapaneseQtTexts(app);
    TForm1 Form1;
    // Full screen, so that the window system keeps no panel or task bar above the clock.
    Form1.showFullScreen();
    return app.exec();
}
