// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas draws the same text the same way every time: large text, which Qt
// fills from glyph outlines, does not shift with whatever small text was drawn
// before it.
#include "platform/canvas.h"
#include "platform/fonts.h"

#include <QPainter>
#include <QTest>

namespace {

QImage largeText(int points, qreal dpr) {
    QImage image(qRound(480 * dpr), qRound(150 * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    Canvas c(image);
    c.brushColor = clGray;
    c.fillRect(c.clipRect());
    c.brushClear = true;
    c.fontColor = clYellow;
    c.fontPoints = points;
    c.textOut(23, 11, QStringLiteral("12時59分"));
    c.textOut(31, 70, QStringLiteral("1時間30分"));
    return image;
}

// Small text at fractional places, as the controls' captions fall.
void smallTextElsewhere(const QString &text, int pixels) {
    QImage image(400, 100, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font = japaneseFont(9);
    font.setPixelSize(pixels);
    p.setFont(font);
    for (int i = 0; i < 4; ++i)
        p.drawText(QPointF(10.3 + i * 0.17, 50.6), text);
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void largeTextIsTheSameAfterSmallText_data();
    void largeTextIsTheSameAfterSmallText();
};

void TestCanvas::largeTextIsTheSameAfterSmallText_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QString>("small");
    QTest::newRow("time of day, captions between") << 80 << 1.0 << QStringLiteral("時刻の解除");
    QTest::newRow("elapsed time, digits between") << 68 << 1.0 << QStringLiteral("0123456789");
    QTest::newRow("on a high-density picture") << 40 << 2.0 << QStringLiteral("時刻のセット");
}

void TestCanvas::largeTextIsTheSameAfterSmallText() {
    QFETCH(int, points);
    QFETCH(qreal, dpr);
    QFETCH(QString, small);
    QVERIFY(glyphsFilledAsPaths(pointsToPixels(points), dpr));
    const QImage first = largeText(points, dpr);
    for (int pixels : {12, 15, 19, 28}) {
        smallTextElsewhere(small, pixels);
        QVERIFY2(largeText(points, dpr) == first,
                 qPrintable(QStringLiteral("after small text of %1 pixels").arg(pixels)));
    }
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
