// SPDX-License-Identifier: GPL-3.0-or-later
// On a high-density screen the pictures hold device pixels, so the clock
// stays sharp, while every coordinate stays logical.
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/picture.h"
#include "platform/screen.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestHiDpi : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { startWindow(false); }
    void cleanup() { stopWindow(); }
    void picturesAreDrawnAtDevicePixels();
};

void TestHiDpi::picturesAreDrawnAtDevicePixels() {
    FormProbe f = probe();
    const QSize screen = screenSize();
    QCOMPARE(f.size(), screen.height());
    const qreal dpr = form->devicePixelRatioF();
    QVERIFY2(dpr > 1.5, "the test screen is meant to be high-density");
    const QImage &img = form->Image3->image();
    QCOMPARE(img.devicePixelRatio(), dpr);
    QCOMPARE(img.size(), QSize(qRound(f.size() * dpr), qRound(f.size() * dpr)));
    // Tips are logical; the pixels of the hands are found at twice the place.
    const int c = f.size() / 2;
    QCOMPARE((TPoint{f.jix(), f.jiy()}), PolarPoint({c, c}, f.size() * 32 / 100, 304));
    const TPoint inHour = PolarPoint({c, c}, f.size() * 30 / 100, 304);
    const QColor hour = img.pixelColor(qRound(inHour.x * dpr), qRound(inHour.y * dpr));
    QCOMPARE(hour, QColor(0, 0, 255));
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
