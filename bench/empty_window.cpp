// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up and memory: the least a Qt Widgets program does
// to show one full-screen window, and nothing of the clock linked in. It
// writes a line when its first frame is painted, then its peak memory in MB.
#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        if (painted_)
            return;
        painted_ = true;
        // Reported once the frame is on its way, from the event loop.
        QTimer::singleShot(0, [] {
            std::printf("painted\n");
            std::fflush(stdout);
            std::printf("%f\n", peakMegabytes());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window window;
    window.showFullScreen();
    return QApplication::exec();
}
