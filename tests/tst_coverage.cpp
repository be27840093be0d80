// SPDX-License-Identifier: GPL-3.0-or-later
// Coverage taken from a drawing and laid over a picture again, the rectangles
// that hold it, and the cache that keeps it: the pieces the dial and the
// readout box compose their pictures from.
#include "clock/coverage.h"
#include "clock/coverage_cache.h"
#include "clock/geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <QTest>
#include <cmath>

namespace {

// The two lines cross near (120, 95), which the restore test relies on. Lines take their pixels
// from a wide pen, the ellipse from a brush and the text from glyphs.
enum class Shape { SteepLine, ShallowLine, Ellipse, Text };

// Draws the shape in `colour` the way the canvas draws the clock: antialiased,
// wide lines with round ends.
void draw(QImage &image, Shape shape, const QColor &colour) {
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPen pen(colour);
    // The width is in logical units: on an image with device pixel ratio 2 the same pen covers 46
    // device pixels.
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
        // Without this the 23 wide pen would add its own outline around the brushed ellipse.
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
    // The size is in device pixels, 200 logical units times the ratio. With the ratio set on the
    // image, draw() can use the same logical coordinates at every ratio.
    QImage image(qRound(200 * dpr), qRound(200 * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    // Red moves by 7 from column to column and green by 5 from row to row, both modulo 256, so a
    // result shifted by one pixel cannot pass for the right one.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x * y) & 255));
    return image;
}

// White on black turns the share of a pixel that the shape covers into its grey value: 0 is
// untouched, 255 is fully covered. The rectangle passed on is the image's own, so it counts device
// pixels, not logical ones.
Coverage coverageOf(Shape shape, qreal dpr) {
    QImage black(qRound(200 * dpr), qRound(200 * dpr), QImage::Format_RGB32);
    black.setDevicePixelRatio(dpr);
    black.fill(Qt::black);
    draw(black, shape, Qt::white);
    return Coverage::fromDrawing(black, black.rect());
}

// A coverage of one row: the values given, from x = 0.
Coverage rowOf(const QList<int> &values) {
    // The values go into the middle one of three rows. That is why the expected runs and bounds
    // below have y = 1, and why a row offset that got lost would show.
    QImage image(values.size(), 3, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 0; x < values.size(); ++x)
        image.setPixel(x, 1, qRgb(values[x], values[x], values[x]));
    return Coverage::fromDrawing(image, image.rect());
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once for each row, reading the columns with QFETCH. Names and
// types of the columns must therefore agree in both.
class TestCoverage : public QObject {
    Q_OBJECT
private slots:
    void layingCoverageOverEqualsQtsFill_data();
    void layingCoverageOverEqualsQtsFill();
    void runsSplitOnlyAtLongGaps_data();
    void runsSplitOnlyAtLongGaps();
    void restorePutsBackOnlyUnderTheRuns();
    void bandsHoldEveryRunAndFollowASlant_data();
    void bandsHoldEveryRunAndFollowASlant();
    void restoreLeavesWhatTheNextCoverageCoversFully();
    void recomposeEqualsComposingAfresh_data();
    void recomposeEqualsComposingAfresh();
    void barReachHoldsEveryStrokedPixel_data();
    void barReachHoldsEveryStrokedPixel();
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

// Qt draws the shape straight onto one background, while the other gets the same shape as a
// coverage blended in the same colour. The images are compared without a tolerance, so a rounding
// difference of one in a single channel along an antialiased edge fails the row.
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
    // The values stand at x = 1 and x = 9 with seven zeros between them, giving one run of length
    // 9. Together with the next row this pins the splitting gap to more than 7 and at most 32.
    QTest::newRow("a short gap stays inside the run")
        << QList<int>{0, 9, 0, 0, 0, 0, 0, 0, 0, 4, 0} << 1 << QRect(1, 1, 9, 1);
    // 9 stands at x = 0, zeros fill x = 1 to 32, and 4 stands at x = 33. The bounds still span
    // both runs, hence the width of 34.
    QList<int> split{9};
    split << QList<int>(32, 0) << 4;
    QTest::newRow("a gap of 32 splits the run") << split << 2 << QRect(0, 1, 34, 1);
    // 300 equal values are more than the 255 a single byte can count, so the stretch has to
    // survive being longer than that. The 7, two zeros and the last 255 bring the run to 304
    // pixels.
    QList<int> solid(300, 255);
    solid << 7 << 0 << 0 << 255;
    QTest::newRow("a stretch longer than one count") << solid << 1 << QRect(0, 1, 304, 1);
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
        // The values are written through a bare pointer, so the buffer must have room for the
        // whole run. Zeros from short gaps are among them, but a run has to begin and end on a
        // touched pixel.
        std::vector<std::uint8_t> values(run.length);
        c.values(run, values.data());
        QVERIFY(values.front() != 0);
        QVERIFY(values.back() != 0);
        for (int i = 0; i < run.length; ++i)
            back[run.x + i] = values[i];
    }
    // Places outside the runs kept their initial 0, so equality also proves that no touched pixel
    // was left out of the runs.
    QCOMPARE(back, row);
}

void TestCoverage::restorePutsBackOnlyUnderTheRuns() {
    const Coverage line = coverageOf(Shape::ShallowLine, 1.0);
    QImage dial = ground(1.0);
    QImage screen(dial.size(), QImage::Format_RGB32);
    // This colour marks untouched pixels and does not occur in the background: red 1 and green 2
    // meet only at x = 183, y = 154, where blue is 22 and not 3.
    screen.fill(qRgb(1, 2, 3));
    restoreUnder(screen, dial, line);
    int restored = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            bool under = false;
            for (const Coverage::Run &run : line.runs())
                under = under || (run.y == y && x >= run.x && x < run.x + run.length);
            // What counts is the run, not the value: a pixel with coverage 0 in a short gap inside
            // a run is expected to be restored too.
            QCOMPARE(screen.pixel(x, y), under ? dial.pixel(x, y) : qRgb(1, 2, 3));
            restored += under;
        }
    }
    // Guards against an empty or tiny coverage, with which the loop above would pass while
    // checking next to nothing.
    QVERIFY(restored > 1000);
}

void TestCoverage::bandsHoldEveryRunAndFollowASlant_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("device pixel ratio 1") << 1.0;
    QTest::newRow("device pixel ratio 2") << 2.0;
    QTest::newRow("device pixel ratio 1.5") << 1.5;
}

void TestCoverage::bandsHoldEveryRunAndFollowASlant() {
    QFETCH(qreal, dpr);
    const Coverage steep = coverageOf(Shape::SteepLine, dpr);
    const Coverage shallow = coverageOf(Shape::ShallowLine, dpr);
    const std::vector<QRect> bands = repaintBands({&steep, &shallow}, dpr, 16);
    QVERIFY(!bands.empty());
    // QRegion takes them as they are, so they must keep to its rules.
    QRegion region;
    // setRects() does not sort or merge. It expects rectangles ordered by top and then by left,
    // without overlaps, and with equal heights where the tops are equal. The loop below checks
    // this.
    region.setRects(bands.data(), int(bands.size()));
    qint64 area = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const QRect &b = bands[i];
        QVERIFY(b.height() <= 16);
        // A band stays inside one step of the 16 row grid: rows 16 to 31 give 1 and 1, while rows
        // 20 to 35 would give 1 and 2 and fail.
        QCOMPARE(b.top() / 16, b.bottom() / 16);
        area += qint64(b.width()) * b.height();
        if (i > 0) {
            const QRect &before = bands[i - 1];
            QVERIFY(!before.intersects(b));
            if (before.top() == b.top()) {
                QCOMPARE(before.height(), b.height());
                // right() is the last column inside the rectangle, so at least one free column
                // must lie between neighbours. After a band ending at 9 the next may start at 11,
                // but not at 10, where the two would touch.
                QVERIFY(before.right() + 1 < b.left());
            } else {
                QVERIFY(before.bottom() < b.top());
            }
        }
    }
    // Every touched device pixel lies in the repainted logical pixels.
    for (const Coverage *c : {&steep, &shallow}) {
        for (const Coverage::Run &run : c->runs()) {
            const QRect logical = logicalRect(QRect(run.x, run.y, run.length, 1), dpr);
            QVERIFY2(region.contains(logical) || (QRegion(logical) - region).isEmpty(),
                     qPrintable(QStringLiteral("row %1 is not repainted").arg(run.y)));
        }
    }
    // Along the slanted lines, not over their whole box.
    const QRect box = logicalRect(steep.bounds() | shallow.bounds(), dpr);
    // The bands may take up less than 60 percent of the common box. Multiplying before dividing
    // keeps the integer arithmetic from rounding 6 / 10 down to 0.
    QVERIFY(area < qint64(box.width()) * box.height() * 6 / 10);
}

void TestCoverage::restoreLeavesWhatTheNextCoverageCoversFully() {
    const Coverage old = coverageOf(Shape::ShallowLine, 1.0);
    const Coverage next = coverageOf(Shape::SteepLine, 1.0);
    QImage dial = ground(1.0);
    QImage screen(dial.size(), QImage::Format_RGB32);
    screen.fill(qRgb(1, 2, 3));
    // The list names coverages that will be laid over afterwards. Where one of them covers a pixel
    // fully, the old content below cannot show through, so restoring it can be skipped.
    restoreUnder(screen, dial, old, {&next});
    // Laid over, the next coverage leaves what a full restore would have.
    QImage full = screen.copy();
    // Restoring without the list on top of the partial result fills in just the skipped pixels, as
    // the others already hold the dial's values.
    restoreUnder(full, dial, old);
    blendCoverage(screen, next, qRgb(200, 0, 9));
    blendCoverage(full, next, qRgb(200, 0, 9));
    QCOMPARE(screen, full);
    // And the skipped pixels are many: where the lines cross.
    QImage skipped = dial.copy();
    // This time the images are compared before anything is blended over them. Skipped pixels still
    // hold the marker colour, so a single one is enough to make the two differ.
    skipped.fill(qRgb(1, 2, 3));
    restoreUnder(skipped, dial, old, {&next});
    QImage all = skipped.copy();
    all.fill(qRgb(1, 2, 3));
    restoreUnder(all, dial, old);
    QVERIFY(skipped != all);
}

// Wide lines through a centre at clock angles, as hands of two widths.
std::shared_ptr<const Coverage> handAt(int angle, int width) {
    QImage black(200, 200, QImage::Format_RGB32);
    black.fill(Qt::black);
    QPainter p(&black);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white);
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal t = qDegreesToRadians(qreal(angle));
    p.drawLine(QPointF(100 - 8 * std::sin(t), 100 + 8 * std::cos(t)),
               QPointF(100 + 80 * std::sin(t), 100 - 80 * std::cos(t)));
    // The painter is still in scope here, unlike in draw(), so painting is ended by hand before
    // the pixels are read.
    p.end();
    return std::make_shared<const Coverage>(Coverage::fromDrawing(black, black.rect()));
}

void TestCoverage::recomposeEqualsComposingAfresh_data() {
    // Each step: the lower layer's angle, the upper layer's, the lower's colour.
    QTest::addColumn<QList<QList<int>>>("steps");
    QTest::newRow("the upper layer moves")
        << QList<QList<int>>{{300, 48, 1}, {300, 54, 1}, {300, 60, 1}};
    QTest::newRow("the lower layer moves")
        << QList<QList<int>>{{300, 48, 1}, {330, 48, 1}, {0, 48, 1}};
    QTest::newRow("both move, crossing")
        << QList<QList<int>>{{40, 20, 1}, {30, 30, 1}, {20, 40, 1}};
    // In the middle step both layers lie at 90, the upper one 15 wide on the lower one 23 wide.
    // The last step moves the upper away again, so the lower must reappear whole.
    QTest::newRow("one lands on the other")
        << QList<QList<int>>{{90, 270, 1}, {90, 90, 1}, {90, 96, 1}};
    QTest::newRow("nothing moves") << QList<QList<int>>{{10, 200, 1}, {10, 200, 1}};
    // Both coverages stay the same here and only a colour differs, so comparing coverages alone
    // would miss the change.
    QTest::newRow("the lower layer's colour changes")
        << QList<QList<int>>{{120, 130, 1}, {120, 130, 2}};
}

// The first step is composed in full and each later one is derived from the screen before it. An
// error left behind by one step is therefore carried into the next comparison.
void TestCoverage::recomposeEqualsComposingAfresh() {
    QFETCH(QList<QList<int>>, steps);
    const QImage base = ground(1.0);
    const auto layersAt = [](const QList<int> &step) {
        const QRgb lower = step[2] == 1 ? qRgb(0, 0, 255) : qRgb(0, 160, 0);
        return std::vector<Layer>{{handAt(step[0], 23), lower},
                                  {handAt(step[1], 15), qRgb(255, 0, 0)}};
    };
    // Neither this image nor the fresh one below is filled beforehand, so composeAll() has to
    // write every pixel itself for the comparison to hold.
    QImage screen(base.size(), QImage::Format_RGB32);
    std::vector<Layer> shown = layersAt(steps.front());
    composeAll(screen, base, shown);
    for (qsizetype i = 1; i < steps.size(); ++i) {
        std::vector<Layer> next = layersAt(steps[i]);
        // A layer that stays is the very same coverage, as the cache hands it out.
        for (std::size_t k = 0; k < next.size(); ++k) {
            // Columns 0 and 1 of a step are the angles of layers 0 and 1, so k serves for both.
            // Colour is left out on purpose of the test: a recoloured layer keeps its coverage.
            // Without the reuse, handAt() would give an equal coverage in a different object.
            if (steps[i][k] == steps[i - 1][k])
                next[k].coverage = shown[k].coverage;
        }
        const QImage before = screen.copy();
        // The result holds plain pointers that own nothing. The layers in shown and next keep
        // their coverages alive while it is in use.
        const std::vector<const Coverage *> changed = recompose(screen, base, shown, next);
        QImage fresh(base.size(), QImage::Format_RGB32);
        composeAll(fresh, base, next);
        QCOMPARE(screen, fresh);
        // Pixels outside the changed coverages' runs are as they were.
        QRegion touched;
        for (const Coverage *c : changed)
            for (const Coverage::Run &run : c->runs())
                touched += QRect(run.x, run.y, run.length, 1);
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (!touched.contains(QPoint(x, y)))
                    QCOMPARE(screen.pixel(x, y), before.pixel(x, y));
        // Replacing shown releases its hold on the old coverages, so this comes after the last use
        // of the pointers in changed.
        shown = next;
    }
}

void TestCoverage::barReachHoldsEveryStrokedPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("hour hand at 10:08") << QPoint(119, 112) << QPoint(40, 62) << 32 << 1.0;
    QTest::newRow("minute hand straight up") << QPoint(100, 127) << QPoint(100, 7) << 21 << 1.0;
    QTest::newRow("level bar") << QPoint(20, 90) << QPoint(180, 90) << 15 << 1.0;
    QTest::newRow("steep bar at ratio 2") << QPoint(101, 13) << QPoint(118, 180) << 23 << 2.0;
    QTest::newRow("thin bar at ratio 1.5") << QPoint(30, 170) << QPoint(170, 31) << 3 << 1.5;
    // Hour hands on a dial of 1080 at ratio 2 whose antialiased edge touches
    // pixels just past the bar's own outline.
    const auto hour = [](int ji, int fun) {
        const HandLine h = hourHandLine(1080, ji, fun);
        return std::make_tuple(QPoint(h.tail.x, h.tail.y), QPoint(h.tip.x, h.tip.y), h.width);
    };
    // The row name prints each pair as a clock time, such as 2:14, which also keeps the names
    // distinct.
    for (const auto &[ji, fun] : {std::pair(2, 14), std::pair(2, 26), std::pair(3, 34)}) {
        const auto [tail, tip, width] = hour(ji, fun);
        QTest::addRow("hour hand at %d:%02d on a dial of 1080 at ratio 2", ji, fun)
            << tail << tip << width << 2.0;
    }
}

void TestCoverage::barReachHoldsEveryStrokedPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QFETCH(qreal, dpr);
    // Room for the bar, whatever dial it comes from.
    const int side = std::max({200, from.x(), from.y(), to.x(), to.y()}) + width;
    QImage black(qRound(side * dpr), qRound(side * dpr), QImage::Format_RGB32);
    black.setDevicePixelRatio(dpr);
    black.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixels are read below.
        QPainter p(&black);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::white);
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(from, to);
    }
    // The end points and the width are logical, while the spans returned are in device pixels,
    // with from included and to excluded.
    const std::vector<RowSpan> reach = barReach(from, to, width, dpr);
    qint64 spanned = 0;
    for (const RowSpan &r : reach)
        spanned += r.to - r.from;
    // Each row's stretches, to look the pixels up in.
    std::vector<std::vector<RowSpan>> rows(static_cast<std::size_t>(black.height()));
    for (const RowSpan &r : reach) {
        // A bar may leave the image at the top: the upright one ends at y = 7 and is 21 wide, so
        // its round end reaches to about y = -3.5. Such rows have no pixels to look up.
        if (r.y >= 0 && r.y < black.height())
            rows[static_cast<std::size_t>(r.y)].push_back(r);
    }
    qint64 touched = 0;
    for (int y = 0; y < black.height(); ++y) {
        const std::vector<RowSpan> &row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < black.width(); ++x) {
            // White on black leaves 0 only where the bar has no coverage, so even the faintest
            // antialiased pixel has to be within the reach.
            if (qBlue(black.pixel(x, y)) == 0)
                continue;
            ++touched;
            const bool held = std::any_of(
                row.begin(), row.end(), [&](const RowSpan &r) { return x >= r.from && x < r.to; });
            QVERIFY2(held,
                     qPrintable(QStringLiteral("(%1, %2) is outside the reach").arg(x).arg(y)));
        }
    }
    // Along a hand-wide bar, not over its box: less than twice what it touches.
    QVERIFY(touched > 0);
    // For a thin bar a margin weighs too much: one spare pixel on each side adds two to a width of
    // 3, but hardly matters beside 15.
    if (width >= 15)
        QVERIFY(spanned < touched * 2);
}

void TestCoverage::logicalAndDeviceRectangles_data() {
    QTest::addColumn<QRect>("device");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QRect>("logical");
    QTest::newRow("same pixels at ratio 1") << QRect(3, 5, 7, 1) << 1.0 << QRect(3, 5, 7, 1);
    QTest::newRow("even edges halve") << QRect(4, 6, 8, 2) << 2.0 << QRect(2, 3, 4, 1);
    // Edges are divided by the ratio, the near ones rounded down and the far ones up. Here x runs
    // from 3 / 2, down to 1, to 10 / 2 = 5, and y from 5 / 2, down to 2, to 7 / 2, up to 4.
    QTest::newRow("odd edges widen outward") << QRect(3, 5, 7, 2) << 2.0 << QRect(1, 2, 4, 2);
    // Device pixels 4..8 and 6..8: the last is the first half of logical 4.
    QTest::newRow("odd right and bottom edges widen outward")
        << QRect(4, 6, 5, 3) << 2.0 << QRect(2, 3, 3, 2);
    QTest::newRow("a single odd device pixel") << QRect(7, 7, 1, 1) << 2.0 << QRect(3, 3, 1, 1);
    // x runs from 2 / 1.5, down to 1, to 7 / 1.5, up to 5. The single row 4 crosses a logical
    // edge, from 2.67 to 3.33, and so needs the two logical rows 2 and 3.
    QTest::newRow("odd edges at ratio 1.5") << QRect(2, 4, 5, 1) << 1.5 << QRect(1, 2, 4, 2);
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
    // The budget is exactly two entries, so a cache that is full to the last byte must still keep
    // both.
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
    // The lookups above count as uses: 3 was found last and 1 before it. So inserting 4 pushes out
    // 1, and inserting 5 pushes out 3.
    cache.insert(5, one);
    QVERIFY(!cache.find(1));
    QCOMPARE(a->bounds(), QRect(1, 1, 2, 1));
    // The run covers x = 1 and 2, so two bytes are enough, and the second is the 128 from the row
    // above.
    std::uint8_t values[2];
    a->values(a->runs().front(), values);
    QCOMPARE(int(values[1]), 128);
}

// Supplies main() with an application object, which Qt needs before the text shape can use fonts.
// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TestCoverage)
#include "tst_coverage.moc"
