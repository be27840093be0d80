// Coverage taken from a drawing and laid over a picture again, the rectangles
// that hold it, and the cache that keeps it: the pieces the dial and the
// readout box compose their pictures from.
#include "clock/coverage.h"
#include "clock/coverage_cache.h"

#include <QPainter>
#include <QPainterPath>
#include <QTest>

namespace {

enum class Shape { SteepLine, ShallowLine, Ellipse, Text };

// Draws the shape in `colour` the way the canvas draws the clock: antialiased,
// wide lines with round ends.
void draw(QImage &image, Shape shape, const QColor &colour) {
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPen pen(colour);
    pen.setWidth(23);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    switch (shape) {
    case Shape::SteepLine:
        p.drawLine(QPoint(101, 13), QPoint(140, 180));
        break;
    case Shape::ShallowLine:
        p.drawLine(QPoint(190, 110), QPoint(12, 71));
        break;
    case Shape::Ellipse:
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(20.5, 30.5, 151, 97));
        break;
    case Shape::Text: {
        QFont font;
        font.setPixelSize(90);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QPoint(8, 150), QStringLiteral("12"));
        break;
    }
    }
}

// A background where every pixel differs from its neighbours.
QImage ground(qreal dpr) {
    QImage image(qRound(200 * dpr), qRound(200 * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x * y) & 255));
    return image;
}

Coverage coverageOf(Shape shape, qreal dpr) {
    QImage black(qRound(200 * dpr), qRound(200 * dpr), QImage::Format_RGB32);
    black.setDevicePixelRatio(dpr);
    black.fill(Qt::black);
    draw(black, shape, Qt::white);
    return Coverage::fromDrawing(black, black.rect());
}

// A coverage of one row: the values given, from x = 0.
Coverage rowOf(const QList<int> &values) {
    QImage image(values.size(), 3, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 0; x < values.size(); ++x)
        image.setPixel(x, 1, qRgb(values[x], values[x], values[x]));
    return Coverage::fromDrawing(image, image.rect());
}

} // namespace

class TestCoverage : public QObject {
    Q_OBJECT
private slots:
    void layingCoverageOverEqualsQtsFill_data();
    void layingCoverageOverEqualsQtsFill();
    void runsSplitOnlyAtLongGaps_data();
    void runsSplitOnlyAtLongGaps();
    void restorePutsBackOnlyUnderTheRuns();
    void bandsHoldEveryRunAndFollowASlant();
    void logicalAndDeviceRectangles_data();
    void logicalAndDeviceRectangles();
    void cacheLetsTheLeastRecentlyUsedGo();
};

void TestCoverage::layingCoverageOverEqualsQtsFill_data() {
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("steep wide line") << Shape::SteepLine << 1.0 << QColor(0, 0, 255);
    QTest::newRow("shallow wide line") << Shape::ShallowLine << 1.0 << QColor(255, 0, 0);
    QTest::newRow("filled ellipse") << Shape::Ellipse << 1.0 << QColor(13, 200, 77);
    QTest::newRow("text filled from outlines") << Shape::Text << 1.0 << QColor(255, 255, 0);
    QTest::newRow("wide line at device pixel ratio 2")
        << Shape::SteepLine << 2.0 << QColor(90, 30, 0);
    QTest::newRow("text at device pixel ratio 2") << Shape::Text << 2.0 << QColor(200, 200, 201);
}

void TestCoverage::layingCoverageOverEqualsQtsFill() {
    QFETCH(Shape, shape);
    QFETCH(qreal, dpr);
    QFETCH(QColor, colour);
    QImage expected = ground(dpr);
    draw(expected, shape, colour);
    QImage got = ground(dpr);
    blendCoverage(got, coverageOf(shape, dpr), colour.rgb());
    QCOMPARE(got, expected);
}

void TestCoverage::runsSplitOnlyAtLongGaps_data() {
    QTest::addColumn<QList<int>>("row");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("one touched pixel") << QList<int>{0, 0, 77, 0} << 1 << QRect(2, 1, 1, 1);
    QTest::newRow("a short gap stays inside the run")
        << QList<int>{0, 9, 0, 0, 0, 0, 0, 0, 0, 4, 0} << 1 << QRect(1, 1, 9, 1);
    QTest::newRow("a gap of eight splits the run")
        << QList<int>{9, 0, 0, 0, 0, 0, 0, 0, 0, 4} << 2 << QRect(0, 1, 10, 1);
    QTest::newRow("nothing touched") << QList<int>{0, 0, 0} << 0 << QRect();
}

void TestCoverage::runsSplitOnlyAtLongGaps() {
    QFETCH(QList<int>, row);
    QFETCH(int, runs);
    QFETCH(QRect, bounds);
    const Coverage c = rowOf(row);
    QCOMPARE(int(c.runs().size()), runs);
    QCOMPARE(c.bounds(), bounds);
    // Every value is kept at its place, and nothing outside the runs is touched.
    QList<int> back(row.size(), 0);
    for (const Coverage::Run &run : c.runs()) {
        QCOMPARE(run.y, 1);
        QVERIFY(c.values(run)[0] != 0);
        QVERIFY(c.values(run)[run.length - 1] != 0);
        for (int i = 0; i < run.length; ++i)
            back[run.x + i] = c.values(run)[i];
    }
    QCOMPARE(back, row);
}

void TestCoverage::restorePutsBackOnlyUnderTheRuns() {
    const Coverage line = coverageOf(Shape::ShallowLine, 1.0);
    QImage dial = ground(1.0);
    QImage screen(dial.size(), QImage::Format_RGB32);
    screen.fill(qRgb(1, 2, 3));
    restoreUnder(screen, dial, line);
    int restored = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            bool under = false;
            for (const Coverage::Run &run : line.runs())
                under = under || (run.y == y && x >= run.x && x < run.x + run.length);
            QCOMPARE(screen.pixel(x, y), under ? dial.pixel(x, y) : qRgb(1, 2, 3));
            restored += under;
        }
    }
    QVERIFY(restored > 1000);
}

void TestCoverage::bandsHoldEveryRunAndFollowASlant() {
    const Coverage line = coverageOf(Shape::SteepLine, 1.0);
    const std::vector<QRect> bands = coveringBands(line, 16);
    QVERIFY(!bands.empty());
    long area = 0;
    for (const QRect &b : bands) {
        QVERIFY(b.height() <= 16);
        QVERIFY(line.bounds().contains(b));
        area += long(b.width()) * b.height();
    }
    for (const Coverage::Run &run : line.runs()) {
        const QRect r(run.x, run.y, run.length, 1);
        QVERIFY2(
            std::any_of(bands.begin(), bands.end(), [&](const QRect &b) { return b.contains(r); }),
            qPrintable(QStringLiteral("run at row %1 is in no band").arg(run.y)));
    }
    // Along the slanted line, not over its whole box.
    QVERIFY(area < long(line.bounds().width()) * line.bounds().height() * 6 / 10);
}

void TestCoverage::logicalAndDeviceRectangles_data() {
    QTest::addColumn<QRect>("device");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QRect>("logical");
    QTest::newRow("same pixels at ratio 1") << QRect(3, 5, 7, 1) << 1.0 << QRect(3, 5, 7, 1);
    QTest::newRow("even edges halve") << QRect(4, 6, 8, 2) << 2.0 << QRect(2, 3, 4, 1);
    QTest::newRow("odd edges widen outward") << QRect(3, 5, 7, 2) << 2.0 << QRect(1, 2, 4, 2);
    QTest::newRow("nothing stays nothing") << QRect() << 2.0 << QRect();
}

void TestCoverage::logicalAndDeviceRectangles() {
    QFETCH(QRect, device);
    QFETCH(qreal, dpr);
    QFETCH(QRect, logical);
    QCOMPARE(logicalRect(device, dpr), logical);
    // The logical rectangle's device pixels hold the device rectangle.
    QVERIFY(deviceRect(logical, dpr).contains(device) || device.isEmpty());
}

void TestCoverage::cacheLetsTheLeastRecentlyUsedGo() {
    const Coverage one = rowOf({0, 255, 128, 0});
    CoverageCache<int> cache(one.bytes() * 2);
    const auto a = cache.insert(1, one);
    cache.insert(2, one);
    QVERIFY(cache.find(1)); // 1 is now the more recent
    cache.insert(3, one);
    QCOMPARE(int(cache.size()), 2);
    QVERIFY(cache.find(1));
    QVERIFY(!cache.find(2));
    QVERIFY(cache.find(3));
    QVERIFY(cache.bytes() <= one.bytes() * 2);
    // A coverage still held stays whole after the cache lets it go.
    cache.insert(4, one);
    cache.insert(5, one);
    QVERIFY(!cache.find(1));
    QCOMPARE(a->bounds(), QRect(1, 1, 2, 1));
    QCOMPARE(int(a->values(a->runs().front())[1]), 128);
}

QTEST_MAIN(TestCoverage)
#include "tst_coverage.moc"
