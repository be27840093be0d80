#include "app/form1.h"

#include "platform/display_loss.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);

    TForm1 Form1;
    // Without a display Qt ends the program by itself; the run and the
    // settings are written first.
    const DisplayLossGuard guard([&Form1] { Form1.closeWithoutDisplay(); });
    // Full screen, so that the window system keeps no panel or task bar above the clock.
    Form1.showFullScreen();
    return app.exec();
}
