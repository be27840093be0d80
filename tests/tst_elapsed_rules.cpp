// SPDX-License-Identifier: GPL-3.0-or-later
// The start-time marker's colour, and the shaded part of the dial with its
// whole hours.
#include "elapsed/elapsed_sector.h"
#include "elapsed/marker_colour.h"

#include "clock/geometry.h"

#include <QTest>

namespace {

// A dial layer whose every pixel differs from its neighbours, so that a pixel
// put back from the wrong place, or not put back, shows.
QImage patternedFace(int size, qreal dpr) {
    // The image is allocated in device pixels while size stays in dial units: 768 at ratio 1.5
    // gives a side of 1152. The ratio is set on the image afterwards, so code that is handed the
    // image together with size can relate the two.
    const int side = qRound(size * dpr);
    QImage face(side, side, QImage::Format_RGB32);
    face.setDevicePixelRatio(dpr);
    for (int y = 0; y < side; ++y) {
        // RGB32 keeps each pixel as one 32-bit QRgb, which is what makes this cast valid. scanLine
        // is asked for again on each row, so nothing here relies on how rows are laid out.
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        // One step right adds 7 to red and 13 to green, one step down adds 3 and 29, modulo 256.
        // Pixel (0, 0) is (0, 0, 255), (1, 0) is (7, 13, 254) and (0, 1) is (3, 29, 254). Blue
        // stays within 128 to 255, so no pixel is black, which multiplying would leave unchanged.
        for (int x = 0; x < side; ++x)
            line[x] =
                qRgb((x * 7 + y * 3) & 0xff, (x * 13 + y * 29) & 0xff, 255 - ((x + y) & 0x7f));
    }
    return face;
}

// Gives the reference picture for the step tests: the sector painted in one go on a fresh copy.
// The copy keeps face unshaded, since callers go on using it as the source for later shading.
QImage shadedWhole(const QImage &face, int size, const ElapsedSector &sector) {
    QImage dial = face.copy();
    paintElapsedSector(dial, size, sector);
    return dial;
}

// Where two pictures first differ, or nothing.
QString firstDifference(const QImage &got, const QImage &expected) {
    // The bounds come from got alone, so both pictures must have the same pixel size. The callers
    // ensure this by deriving both from one face.
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    // An empty string means the pictures match; callers test it with isEmpty() and otherwise print
    // it as the failure message.
    return {};
}

} // namespace

// Qt Test runs the private slots as tests. A slot named with _data fills the table for the slot of
// the same name, which then runs once for each row, so the two names must stay paired and the
// QFETCH names and types must match the columns.
class TestElapsedRules : public QObject {
    Q_OBJECT

private slots:
    void lightening_data();
    void lightening();
    void sector_data();
    void sector();
    void wholeHours_data();
    void wholeHours();
    void shadeColours_data();
    void shadeColours();
    void aStepShadesAsTheWhole_data();
    void aStepShadesAsTheWhole();
    void everyStepOfAnHourShadesAsTheWhole_data();
    void everyStepOfAnHourShadesAsTheWhole();
};

void TestElapsedRules::lightening_data() {
    QTest::addColumn<TColor>("hand");
    QTest::addColumn<TColor>("marker");
    QTest::newRow("black") << rgbColor(0, 0, 0) << rgbColor(204, 204, 204);
    QTest::newRow("default hour hand blue") << clBlue << rgbColor(204, 204, 255);
    QTest::newRow("default minute hand red") << clRed << rgbColor(255, 204, 204);
    // Each channel moves four fifths of its way to 255. For 128 that is 127 * 4 / 5 = 101.6, cut
    // to 101, hence 229; rounding to nearest would give 230.
    QTest::newRow("grey") << rgbColor(128, 128, 128) << rgbColor(229, 229, 229);
    QTest::newRow("white stays white") << clWhite << clWhite;
    // Each channel on its own, rounded down: 10 -> 10 + 196 = 206, 250 -> 254.
    QTest::newRow("channels kept apart") << rgbColor(10, 250, 0) << rgbColor(206, 254, 204);
}

void TestElapsedRules::lightening() {
    QFETCH(TColor, hand);
    QFETCH(TColor, marker);
    QCOMPARE(lightenedColour(hand), marker);
}

void TestElapsedRules::sector_data() {
    QTest::addColumn<int>("startFun");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("sweep");
    QTest::newRow("just set: nothing shaded") << 20 << 0 << 0 << 0;
    // Both results are in degrees at 6 per minute: minute 20 is 120, and five minutes sweep 30.
    // The sign of the sweep carries the direction.
    QTest::newRow("five minutes on from 20") << 20 << 5 << 120 << 30;
    QTest::newRow("five minutes back from 20") << 20 << -5 << 120 << -30;
    // The sweep is not cut at 360: it starts at 300 and runs 90 degrees, ending at 390, which is
    // 30 on the dial.
    QTest::newRow("on across 12 o'clock") << 50 << 15 << 300 << 90;
    QTest::newRow("back across 12 o'clock") << 5 << -10 << 30 << -60;
    QTest::newRow("59 minutes on, almost round") << 0 << 59 << 0 << 354;
    // With nothing left to shade, from is 0 as well, not the 120 that minute 20 would give, so
    // every empty sector in this table has the same value.
    QTest::newRow("a whole hour on: the round is counted apart") << 20 << 60 << 0 << 0;
    QTest::newRow("a whole hour back") << 20 << -60 << 0 << 0;
    QTest::newRow("an hour and five on shades the five") << 20 << 65 << 120 << 30;
    // The remainder keeps the sign of the elapsed time: -65 leaves -5 minutes, hence -30 degrees,
    // not 55 minutes forward.
    QTest::newRow("an hour and five back") << 20 << -65 << 120 << -30;
    QTest::newRow("25 hours and a minute") << 0 << 1501 << 0 << 6;
    // -2147483648 leaves a remainder of -8 after division by 60, hence -48 degrees. This value has
    // no positive counterpart in an int, so taking its absolute value first would overflow.
    QTest::newRow("the lowest count") << 0 << int(INT32_MIN) << 0 << -48;
}

void TestElapsedRules::sector() {
    QFETCH(int, startFun);
    QFETCH(int, elapsed);
    QFETCH(int, from);
    QFETCH(int, sweep);
    const ElapsedSector s = elapsedSector(startFun, elapsed);
    QCOMPARE(s.from, from);
    QCOMPARE(s.sweep, sweep);
}

void TestElapsedRules::wholeHours_data() {
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("59 minutes: no hour yet") << 59 << QString();
    QTest::newRow("59 minutes back") << -59 << QString();
    QTest::newRow("one hour") << 60 << QStringLiteral("1時間");
    QTest::newRow("an hour and a minute") << 61 << QStringLiteral("1時間");
    // -125 / 60 truncates towards zero to -2, and the text drops the sign. Rounding down would
    // give 3 hours.
    QTest::newRow("two hours back, unsigned as the readout") << -125 << QStringLiteral("2時間");
    QTest::newRow("not folded into days") << 1500 << QStringLiteral("25時間");
}

void TestElapsedRules::wholeHours() {
    QFETCH(int, elapsed);
    QFETCH(QString, text);
    QCOMPARE(elapsedHoursText(elapsed), text);
}

void TestElapsedRules::shadeColours_data() {
    QTest::addColumn<int>("sweep");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QRgb>("face");
    QTest::addColumn<QRgb>("shaded");
    // Time gone on is apricot, time gone back sky blue: the white face takes
    // the colour itself, black stays black, and what lies between is
    // multiplied channel by channel, rounded.
    QTest::newRow("on: the white face turns apricot")
        << 90 << 45 << qRgb(255, 255, 255) << qRgb(255, 226, 160);
    // With the sector starting at 0, a sweep of -90 covers 270 to 360 degrees, so the probe at 315
    // lies in its middle.
    QTest::newRow("back: the white face turns sky blue")
        << -90 << 315 << qRgb(255, 255, 255) << qRgb(196, 228, 255);
    QTest::newRow("on: a black tick stays black") << 90 << 45 << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("on: a blue numeral darkens a little")
        << 90 << 45 << qRgb(0, 0, 255) << qRgb(0, 0, 160);
    QTest::newRow("back: a red numeral darkens a little")
        << -90 << 315 << qRgb(255, 0, 0) << qRgb(196, 0, 0);
    // Grey shows the rounding: 128 * 226 / 255 = 113.4 gives 113, and 128 * 160 / 255 = 80.3 gives
    // 80. The 300 degree sweep also covers a sector wider than a half round.
    QTest::newRow("on, more than half round")
        << 300 << 250 << qRgb(128, 128, 128) << qRgb(128, 113, 80);
    QTest::newRow("on: outside the sector the face stays")
        << 90 << 135 << qRgb(255, 255, 255) << qRgb(255, 255, 255);
    QTest::newRow("back: on the other side of the start the face stays")
        << -90 << 45 << qRgb(255, 255, 255) << qRgb(255, 255, 255);
}

void TestElapsedRules::shadeColours() {
    QFETCH(int, sweep);
    QFETCH(int, angle);
    QFETCH(QRgb, face);
    QFETCH(QRgb, shaded);
    const int size = 600;
    QImage dial(size, size, QImage::Format_RGB32);
    dial.fill(face);
    // No pixel ratio is set on this image, so dial units and pixel indexes agree and the point
    // computed below can be passed straight to pixel().
    paintElapsedSector(dial, size, {0, sweep});
    // Halfway out, well inside the sector's edges or well outside them.
    const TPoint p = PolarPoint({size / 2, size / 2}, size / 4, angle);
    // Compared as hexadecimal text so that a failure shows the channels; as plain QRgb values they
    // would print as large decimal numbers.
    QCOMPARE(QString::number(dial.pixel(p.x, p.y), 16), QString::number(shaded, 16));
}

void TestElapsedRules::aStepShadesAsTheWhole_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("startFun");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("the first minute on") << 1080 << 1.0 << 20 << 0 << 1;
    QTest::newRow("a minute on") << 1080 << 1.0 << 20 << 5 << 6;
    QTest::newRow("a minute back") << 1080 << 1.0 << 20 << 6 << 5;
    QTest::newRow("a minute back behind the start") << 1080 << 1.0 << 20 << -3 << -4;
    // The sweep goes from 6 to -6 degrees, so one side of the start must return to the plain face
    // while the other takes the colour for time gone back.
    QTest::newRow("back over the start") << 1080 << 1.0 << 20 << 1 << -1;
    QTest::newRow("on to the half round") << 1080 << 1.0 << 7 << 29 << 30;
    QTest::newRow("on past the half round") << 1080 << 1.0 << 7 << 30 << 31;
    QTest::newRow("back past the half round") << 1080 << 1.0 << 7 << -31 << -30;
    QTest::newRow("the last minute of the round") << 1080 << 1.0 << 40 << 58 << 59;
    // The sweep drops from 354 to 0 and from changes from 240 to 0, so nearly the whole dial has
    // to be restored in one step.
    QTest::newRow("the round complete: nothing shaded") << 1080 << 1.0 << 40 << 59 << 60;
    QTest::newRow("into the next round") << 1080 << 1.0 << 40 << 60 << 61;
    QTest::newRow("a jump of seven minutes") << 1080 << 1.0 << 0 << 13 << 20;
    QTest::newRow("a jump across the start") << 1080 << 1.0 << 0 << 10 << -12;
    // A quick flick moves the hand far between two pointer events.
    QTest::newRow("a flick of twenty-four minutes") << 1080 << 1.0 << 52 << 5 << 29;
    QTest::newRow("a flick to the half round") << 1080 << 1.0 << 17 << 0 << 30;
    QTest::newRow("a flick back of twenty-nine minutes at ratio 2") << 1080 << 2.0 << 3 << 30 << 1;
    QTest::newRow("a flick past the half round and back over the start")
        << 768 << 1.0 << 44 << 40 << -15;
    QTest::newRow("a minute on at 768") << 768 << 1.0 << 45 << 12 << 13;
    QTest::newRow("a minute on at ratio 2") << 1080 << 2.0 << 20 << 5 << 6;
    QTest::newRow("past the half round at ratio 2") << 1080 << 2.0 << 7 << 30 << 31;
    QTest::newRow("back over the start at ratio 1.5") << 768 << 1.5 << 33 << 1 << -1;
}

void TestElapsedRules::aStepShadesAsTheWhole() {
    QFETCH(int, size);
    QFETCH(qreal, dpr);
    QFETCH(int, startFun);
    QFETCH(int, before);
    QFETCH(int, after);
    const QImage face = patternedFace(size, dpr);
    const ElapsedSector was = elapsedSector(startFun, before);
    const ElapsedSector now = elapsedSector(startFun, after);
    // The picture starts out shaded for the earlier time, as it stands on screen before a step.
    QImage stepped = shadedWhole(face, size, was);
    // The plain face is passed along because shaded pixels cannot serve as a source: multiplying
    // them again would darken them twice. The reach is worked out from both sectors, since pixels
    // only the old one covered must be restored; one left out would keep its old shade and show up
    // in the comparison.
    shadeSpans(stepped, face, size, now, sectorChangeReach(size, dpr, was, now));
    const QString diff = firstDifference(stepped, shadedWhole(face, size, now));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestElapsedRules::everyStepOfAnHourShadesAsTheWhole_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("startFun");
    // Must be 1 or -1 for the loop to visit each minute; its sign also picks the shade colour, and
    // 0 would never end the loop.
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("keptShade");
    // Every sector a minute step can leave, narrow, half and wide, with the
    // start at an hour's edge, a diagonal one, and one between; the wholly
    // shaded pixels multiplied, or copied from the face shaded whole.
    QTest::newRow("on from 0 at 1080") << 1080 << 1.0 << 0 << 1 << false;
    QTest::newRow("on from 0 at 1080, kept shade") << 1080 << 1.0 << 0 << 1 << true;
    QTest::newRow("back from 7 at 1080, kept shade") << 1080 << 1.0 << 7 << -1 << true;
    QTest::newRow("on from 23 at 768") << 768 << 1.0 << 23 << 1 << false;
    QTest::newRow("back from 45 at ratio 2") << 1080 << 2.0 << 45 << -1 << false;
    QTest::newRow("back from 45 at ratio 2, kept shade") << 1080 << 2.0 << 45 << -1 << true;
    QTest::newRow("on from 52 at ratio 1.5, kept shade") << 768 << 1.5 << 52 << 1 << true;
}

void TestElapsedRules::everyStepOfAnHourShadesAsTheWhole() {
    QFETCH(int, size);
    QFETCH(qreal, dpr);
    QFETCH(int, startFun);
    QFETCH(int, step);
    QFETCH(bool, keptShade);
    const QImage face = patternedFace(size, dpr);
    // One shaded face serves the whole row, because the elapsed minutes keep the sign of step
    // throughout.
    const QImage shaded = keptShade ? wholeFaceShaded(face, step > 0) : QImage();
    QImage stepped = face.copy();
    // Starts as the default sector, which has to stand for nothing shaded, to match the plain copy
    // in stepped.
    ElapsedSector was;
    // Round the hour and one minute into the next, as a drag goes.
    for (int minutes = step; std::abs(minutes) <= 61; minutes += step) {
        const ElapsedSector now = elapsedSector(startFun, minutes);
        shadeSpans(stepped, face, size, now, sectorChangeReach(size, dpr, was, now),
                   keptShade ? &shaded : nullptr);
        // stepped is never reset between minutes, so a pixel missed in one step is carried into
        // the next. Comparing after every step names the first minute that goes wrong.
        const QString diff = firstDifference(stepped, shadedWhole(face, size, now));
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1 minutes: ").arg(minutes) + diff));
        // Must follow the shading: the next reach is measured from the sector that stepped now
        // shows.
        was = now;
    }
}

// Painting into a QImage needs no window system, so the test runs with a QCoreApplication only.
// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestElapsedRules)
#include "tst_elapsed_rules.moc"
