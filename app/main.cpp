#include "app/form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    TForm1 Form1;
    // Full screen, so that the window system keeps no panel or task bar above the clock.
    Form1.showFullScreen();
    return app.exec();
}
