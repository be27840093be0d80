// SPDX-License-Identifier: GPL-3.0-or-later
// The start-time button, its marker on the dial and the elapsed counter, driven
// through clicks on the button and hand drags on the dial.
#include "modal.h"
#include "readout_picture.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// The colour at a logical point, on a high-density screen too.
QColor pixel(Picture *p, TPoint at) {
    const QImage &img = p->image();
    const qreal dpr = img.devicePixelRatio();
    return img.pixelColor(qRound(at.x * dpr), qRound(at.y * dpr));
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF off = a + t * ab - p;
    return std::hypot(off.x(), off.y());
}

// A round-ended line as the marker draws it, in logical pixels.
struct Stroke {
    QPointF from, to;
    double halfWidth;
    QColor colour;
};

// Walks from `start` (on the stroke) along `dir` across the stroke's edge and
// checks the pixel nearest the edge that the stroke covers wholly (its colour)
// and the nearest that it does not touch (the white dial). Empty when both are
// right, else what is wrong.
QString checkEdge(const QImage &img, const Stroke &s, QPointF start, QPointF dir,
                  const QString &where) {
    const qreal dpr = img.devicePixelRatio();
    // A pixel's centre this far inside (outside) the edge puts the whole pixel
    // inside (outside): half a diagonal, and some for the round caps' curves.
    const double margin = 1.0 / dpr;
    QPoint inside(-1, -1), outside(-1, -1);
    double insideD = -1, outsideD = 1e9;
    for (double t = 0; t < s.halfWidth + 4; t += 0.25 / dpr) {
        const QPointF q = start + t * dir;
        const QPoint px(int(std::floor(q.x() * dpr)), int(std::floor(q.y() * dpr)));
        const double d =
            distanceToSegment(QPointF((px.x() + 0.5) / dpr, (px.y() + 0.5) / dpr), s.from, s.to);
        if (d <= s.halfWidth - margin && d > insideD) {
            insideD = d;
            inside = px;
        }
        if (d >= s.halfWidth + margin && d < outsideD) {
            outsideD = d;
            outside = px;
        }
    }
    if (inside.x() < 0 || outside.x() < 0)
        return where + QStringLiteral(": the walk found no edge");
    const QColor in = img.pixelColor(inside), out = img.pixelColor(outside);
    if (in == s.colour && out == QColor(255, 255, 255))
        return {};
    return QStringLiteral("%1: %2 px from the line %3, %4 px from it %5")
        .arg(where)
        .arg(insideD, 0, 'f', 2)
        .arg(in.name())
        .arg(outsideD, 0, 'f', 2)
        .arg(out.name());
}

QPointF unit(double clockAngle) {
    const double t = clockAngle * M_PI / 180.0;
    return {std::sin(t), -std::cos(t)};
}

// The shade as its rule gives it, worked out here on its own. The shade lies
// on the white disc of the face: its centre halfway between discFrom and
// discTo, its radius half their distance less the circle's one pixel, both in
// device pixels. A device pixel's share of the sector is how far its centre
// lies inside the sector's nearer edge (inside both edges' lines for a sector
// of at most half the disc, inside either for a larger one) and inside the
// rim, ramped over one pixel: half a pixel out shares nothing, half a pixel in
// shares all. The shaded pixel is each channel of the face times that of the
// shade colour, over 255; the share blends it over the face.
struct RuleShade {
    double cx, cy, radius;
    QPointF firstInward, lastInward; // the edges' normals, pointing into the sector
    bool wide;
    QRgb colour;

    RuleShade(int size, qreal dpr, int fromAngle, int sweep, QRgb shadeColour) {
        const DialMeasures m = dialMeasures(size);
        cx = cy = (m.discFrom + m.discTo) / 2.0 * dpr;
        radius = (m.discTo - m.discFrom - 1) / 2.0 * dpr;
        // Clockwise from the earlier edge to the later one.
        const double first = sweep > 0 ? fromAngle : fromAngle + sweep;
        const double last = first + std::abs(sweep);
        // A clock angle's ray runs along unit(angle); clockwise of it is the
        // ray turned a quarter clockwise on the screen.
        const QPointF f = unit(first), l = unit(last);
        firstInward = QPointF(-f.y(), f.x());
        lastInward = QPointF(l.y(), -l.x());
        wide = std::abs(sweep) > 180;
        colour = shadeColour;
    }
    // 0 to 1.
    double share(int x, int y) const {
        const QPointF v(x + 0.5 - cx, y + 0.5 - cy);
        const double a = QPointF::dotProduct(v, firstInward);
        const double b = QPointF::dotProduct(v, lastInward);
        const double inside = wide ? std::max(a, b) : std::min(a, b);
        const double within = radius - std::hypot(v.x(), v.y());
        return std::clamp(std::min(inside, within) + 0.5, 0.0, 1.0);
    }
};

// t / 255 rounded as Qt's raster engine rounds it.
int div255(int t) {
    return (t + (t >> 8) + 0x80) >> 8;
}

// `face` shaded by `colour` with `share` of 255, as the raster engine blends an
// opaque colour over a pixel through a coverage.
QRgb shadedPixel(QRgb face, QRgb colour, int share) {
    const auto channel = [&](int f, int c) {
        const int shaded = div255(f * c);
        return div255(shaded * share) + div255(f * (255 - share));
    };
    return qRgb(channel(qRed(face), qRed(colour)), channel(qGreen(face), qGreen(colour)),
                channel(qBlue(face), qBlue(colour)));
}

} // namespace

class TestElapsed : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captionsFollowSetAndRelease();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void settingShowsZeroAndLeavesTheDialAsItWas();
    void markerHasTheHandsTailsAndWidths_data();
    void markerHasTheHandsTailsAndWidths();
    void markerShowsAtTheFirstHandStep_data();
    void markerShowsAtTheFirstHandStep();
    void stepSequences_data();
    void stepSequences();
    void stepsBeforeSettingDoNotCount();
    void colourChangeRemovesMarkerKeepsCount();
    void releaseAndSetAgain();
    void modeSwitchKeepsTheStartTime();
    void wholeHoursBesideTheButton_data();
    void wholeHoursBesideTheButton();
    void shadeTellsForwardsFromBack();
    void shadeTickedWhileTheHourHandIsHeldShowsAtOnce();
    void shadeFollowsItsRuleAlongTheEdgesAndTheRim_data();
    void shadeFollowsItsRuleAlongTheEdgesAndTheRim();

private:
    FormProbe probe() { return FormProbe(*form); }
    TPoint centre() { return {probe().size() / 2, probe().size() / 2}; }
    void setTime(int ji, int fun);
    void clickStartButton() { QTest::mouseClick(form->Panel6, Qt::LeftButton); }
    void dragHourTo(int hour);
    void dragMinuteTo(int minute);
    void runSteps(const QString &script);
    int elapsedPoints() { return probe().tsize() / 7; }
    int timeOfDayPoints() { return probe().tsize() / 6; }
    TPoint onMinuteHand(int fun) {
        return PolarPoint(centre(), probe().size() * 30 / 100, fun * 6);
    }
    TPoint onHourHand(int ji, int fun) {
        return PolarPoint(centre(), probe().size() * 20 / 100, hourHandAngle(ji, fun));
    }
};

void TestElapsed::init() {
    startWindow();
    // The mode in which the start-time button is shown.
    form->RadioGroup3->setItemIndex(1);
    QVERIFY(form->Panel6->isVisible());
    setTime(10, 0);
}

void TestElapsed::cleanup() {
    stopWindow();
}

void TestElapsed::setTime(int ji, int fun) {
    probe().ji() = ji;
    probe().fun() = fun;
    probe().CreateClock();
}

void TestElapsed::dragHourTo(int hour) {
    FormProbe f = probe();
    const QPoint tip(f.jix(), f.jiy());
    const TPoint to = PolarPoint(centre(), f.size() / 4, 30 * hour + f.fun() / 2);
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, tip);
    QTest::mouseMove(form->Image3, QPoint(to.x, to.y));
    QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, QPoint(to.x, to.y));
}

void TestElapsed::dragMinuteTo(int minute) {
    FormProbe f = probe();
    const QPoint tip(f.fux(), f.fuy());
    const TPoint to = PolarPoint(centre(), f.size() * 30 / 100, 6 * minute);
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, tip);
    QTest::mouseMove(form->Image3, QPoint(to.x, to.y));
    QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, QPoint(to.x, to.y));
}

// "h+" and "h-" move the hour hand one hour, "m+" and "m-" the minute hand one
// minute; "m+5" and "m-5" move the minute hand five minutes in a single move. "x12 h+"
// repeats a step.
void TestElapsed::runSteps(const QString &script) {
    const QStringList tokens = script.split(u' ', Qt::SkipEmptyParts);
    int repeat = 1;
    for (const QString &t : tokens) {
        if (t.startsWith(u'x')) {
            repeat = t.mid(1).toInt();
            continue;
        }
        for (int i = 0; i < repeat; ++i) {
            FormProbe f = probe();
            if (t == u"h+")
                dragHourTo(f.ji() % 12 + 1);
            else if (t == u"h-")
                dragHourTo(f.ji() == 1 ? 12 : f.ji() - 1);
            else if (t.startsWith(u"m+"))
                dragMinuteTo((f.fun() + (t.size() > 2 ? t.mid(2).toInt() : 1)) % 60);
            else if (t.startsWith(u"m-"))
                dragMinuteTo((f.fun() + 60 - (t.size() > 2 ? t.mid(2).toInt() : 1)) % 60);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + t));
        }
        repeat = 1;
    }
}

void TestElapsed::captionsFollowSetAndRelease() {
    Panel *button = form->Panel6;
    QCOMPARE(button->caption(), QStringLiteral("時刻をセット"));
    QVERIFY(!probe().elapsed().isSet());
    clickStartButton();
    QCOMPARE(button->caption(), QStringLiteral("時刻の解除"));
    QVERIFY(probe().elapsed().isSet());
    clickStartButton();
    QCOMPARE(button->caption(), QStringLiteral("時刻のセット"));
    QVERIFY(!probe().elapsed().isSet());
    clickStartButton();
    QCOMPARE(button->caption(), QStringLiteral("時刻の解除"));
    QVERIFY(probe().elapsed().isSet());
}

void TestElapsed::doubleClickIsOneClick_data() {
    QTest::addColumn<bool>("setBefore");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    // issue 8: the second press of a double-click toggled the start time back.
    QTest::newRow("sets the start time once") << false << 1 << QStringLiteral("時刻の解除");
    QTest::newRow("releases it once") << true << 0 << QStringLiteral("時刻のセット");
}

void TestElapsed::doubleClickIsOneClick() {
    QFETCH(bool, setBefore);
    if (setBefore)
        clickStartButton();
    doubleClick(form->Panel6, form->Panel6->rect().center());
    QTEST(int(FormProbe(*form).elapsed().isSet()), "tag");
    QTEST(form->Panel6->caption(), "caption");
    // A click after it is a click of its own.
    clickStartButton();
    QCOMPARE(FormProbe(*form).elapsed().isSet(), setBefore);
}

void TestElapsed::settingShowsZeroAndLeavesTheDialAsItWas() {
    const QImage dialBefore = form->Image3->image().copy();
    VERIFY_READOUT(form->Image4, QStringLiteral("10時   "), timeOfDayPoints());
    clickStartButton();

    QCOMPARE(probe().elapsed().minutes(), 0);
    QCOMPARE(probe().mji(), 0);
    VERIFY_READOUT(form->Image4, QStringLiteral("0分"), elapsedPoints());

    // The marker lies in the dial layer under the hands; the screen is not
    // recomposed until the hands move.
    QCOMPARE(form->Image3->image(), dialBefore);
    QCOMPARE(pixel(form->Image1, onMinuteHand(0)), rgb(255, 204, 204));
    QCOMPARE(pixel(form->Image1, onHourHand(10, 0)), rgb(204, 204, 255));
}

void TestElapsed::markerHasTheHandsTailsAndWidths_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::newRow("set at 10:00") << 10 << 0;
    QTest::newRow("set at 4:38") << 4 << 38;
}

void TestElapsed::markerHasTheHandsTailsAndWidths() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    // Without the hour numerals the dial is white all round the markers' ends.
    form->CheckBox2->setChecked(false);
    setTime(ji, fun);
    clickStartButton();

    const int size = probe().size();
    const TPoint c = centre();
    const auto marker = [&](int angle, int tail, int tip, int width, QColor colour) {
        const TPoint from = PolarPoint(c, tail, angle + 180);
        const TPoint to = PolarPoint(c, tip, angle);
        return Stroke{QPointF(from.x, from.y), QPointF(to.x, to.y), width / 2.0, colour};
    };
    const int hourAngle = 30 * ji + fun / 2;
    const int minuteAngle = 6 * fun;
    const Stroke hour =
        marker(hourAngle, size / 50, size * 32 / 100, size * 3 / 100, rgb(204, 204, 255));
    const Stroke minute =
        marker(minuteAngle, size / 40, size * 40 / 100, size * 2 / 100, rgb(255, 204, 204));

    const QImage &layer = form->Image1->image();
    QStringList wrong;
    for (const auto &[s, angle, name] :
         {std::tuple{hour, hourAngle, QStringLiteral("hour")},
          std::tuple{minute, minuteAngle, QStringLiteral("minute")}}) {
        const QPointF along = unit(angle);
        const QPointF across(-along.y(), along.x());
        const QPointF middle = (s.from + s.to) / 2;
        for (const QString &err :
             {checkEdge(layer, s, middle, across, name + QStringLiteral(" marker, one side")),
              checkEdge(layer, s, middle, -across, name + QStringLiteral(" marker, other side")),
              checkEdge(layer, s, s.from, -along, name + QStringLiteral(" marker's tail")),
              checkEdge(layer, s, s.to, along, name + QStringLiteral(" marker's tip"))}) {
            if (!err.isEmpty())
                wrong << err;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestElapsed::markerShowsAtTheFirstHandStep_data() {
    QTest::addColumn<TColor>("hour");
    QTest::addColumn<TColor>("minute");
    QTest::addColumn<QColor>("hourMarker");
    QTest::addColumn<QColor>("minuteMarker");
    QTest::newRow("default blue and red hands")
        << clBlue << clRed << rgb(204, 204, 255) << rgb(255, 204, 204);
    QTest::newRow("black and grey hands")
        << rgbColor(0, 0, 0) << rgbColor(128, 128, 128) << rgb(204, 204, 204) << rgb(229, 229, 229);
}

void TestElapsed::markerShowsAtTheFirstHandStep() {
    QFETCH(TColor, hour);
    QFETCH(TColor, minute);
    QFETCH(QColor, hourMarker);
    QFETCH(QColor, minuteMarker);
    form->Panel3->setColor(hour);
    form->Panel4->setColor(minute);
    probe().syoki();
    probe().CreateClock();

    clickStartButton();
    // 10:00 -> 10:01: the minute hand leaves its marker behind; the hour hand
    // still stands at 300 degrees and covers its own.
    runSteps(QStringLiteral("m+"));
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), minuteMarker);
    QCOMPARE(pixel(form->Image3, onHourHand(10, 0)), toQColor(hour));
    QCOMPARE(pixel(form->Image3, onMinuteHand(1)), toQColor(minute));

    // 11:01: now the hour marker shows too, and the new hands lie over the dial.
    runSteps(QStringLiteral("h+"));
    QCOMPARE(pixel(form->Image3, onHourHand(10, 0)), hourMarker);
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), minuteMarker);
    QCOMPARE(pixel(form->Image3, onHourHand(11, 1)), toQColor(hour));
}

void TestElapsed::stepSequences_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("endsAt");

    QTest::newRow("minute by minute to 10:59") << "x59 m+" << 59 << "59分" << QTime(10, 59);
    QTest::newRow("one more minute carries to 11:00") << "x60 m+" << 60 << "1時間" << QTime(11, 0);
    QTest::newRow("an hour on") << "h+" << 60 << "1時間" << QTime(11, 0);
    QTest::newRow("an hour on, then a minute back") << "h+ m-" << 59 << "59分" << QTime(10, 59);
    QTest::newRow("five minutes back to 9:55") << "x5 m-" << -5 << "5分" << QTime(9, 55);
    // Issue 16: a move counts the minutes the hand went, not one a move.
    QTest::newRow("one move of five minutes counts five") << "m+5" << 5 << "5分" << QTime(10, 5);
    QTest::newRow("twelve minutes in two moves") << "x2 m+6" << 12 << "12分" << QTime(10, 12);
    QTest::newRow("ten minutes back in one move, before the start")
        << "m-10" << -10 << "10分" << QTime(9, 50);
    QTest::newRow("a quick move over 12 o'clock carries and counts")
        << "x5 m+10 m+15" << 65 << "1時間5分" << QTime(11, 5);
    QTest::newRow("back over 12 o'clock and the start in quick moves")
        << "x3 m-20" << -60 << "1時間" << QTime(9, 0);
    QTest::newRow("an hour and a minute") << "h+ m+" << 61 << "1時間1分" << QTime(11, 1);
    QTest::newRow("twelve hours round the dial") << "x12 h+" << 720 << "12時間" << QTime(10, 0);
    QTest::newRow("hours are not folded into days") << "x25 h+" << 1500 << "25時間" << QTime(11, 0);
    QTest::newRow("an hour and a half back") << "h- x30 m-" << -90 << "1時間30分" << QTime(8, 30);
}

void TestElapsed::stepSequences() {
    QFETCH(QString, steps);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QTime, endsAt);

    clickStartButton();
    runSteps(steps);
    FormProbe f = probe();
    QCOMPARE(QTime(f.ji() % 12, f.fun()), QTime(endsAt.hour() % 12, endsAt.minute()));
    QCOMPARE(f.elapsed().minutes(), count);
    VERIFY_READOUT(form->Image4, text, elapsedPoints());
}

void TestElapsed::stepsBeforeSettingDoNotCount() {
    runSteps(QStringLiteral("x3 m+ h+"));
    clickStartButton();
    QCOMPARE(probe().elapsed().minutes(), 0);
    runSteps(QStringLiteral("m-"));
    QCOMPARE(probe().elapsed().minutes(), -1);
    VERIFY_READOUT(form->Image4, QStringLiteral("1分"), elapsedPoints());
}

void TestElapsed::colourChangeRemovesMarkerKeepsCount() {
    clickStartButton();
    runSteps(QStringLiteral("x3 m+ h+"));
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), rgb(255, 204, 204));

    chooseNextColour(QColor(0, 160, 0));
    form->Button3->click();
    QCOMPARE(form->Panel4->color(), rgbColor(0, 160, 0));

    // The dial was drawn afresh: no marker, on the screen or in the layer.
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), rgb(255, 255, 255));
    QCOMPARE(pixel(form->Image3, onHourHand(10, 0)), rgb(255, 255, 255));
    QCOMPARE(pixel(form->Image1, onMinuteHand(0)), rgb(255, 255, 255));
    QCOMPARE(pixel(form->Image3, onMinuteHand(3)), rgb(0, 160, 0));
    // The start time stays set and the count goes on from where it was.
    QVERIFY(FormProbe(*form).elapsed().isSet());
    QCOMPARE(probe().elapsed().minutes(), 63);
    VERIFY_READOUT(form->Image4, QStringLiteral("1時間3分"), elapsedPoints());
    runSteps(QStringLiteral("m+"));
    QCOMPARE(probe().elapsed().minutes(), 64);
}

void TestElapsed::releaseAndSetAgain() {
    clickStartButton();
    runSteps(QStringLiteral("x5 m+"));
    QCOMPARE(probe().elapsed().minutes(), 5);

    clickStartButton();
    VERIFY_READOUT(form->Image4, QStringLiteral("10時5分"), timeOfDayPoints());
    QCOMPARE(pixel(form->Image1, onMinuteHand(0)), rgb(255, 255, 255));
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), rgb(255, 255, 255));
    QCOMPARE(pixel(form->Image3, onMinuteHand(5)), rgb(255, 0, 0));
    // Released, the hands move without counting.
    runSteps(QStringLiteral("m+"));
    QCOMPARE(probe().elapsed().minutes(), 5);

    clickStartButton();
    QCOMPARE(probe().elapsed().minutes(), 0);
    VERIFY_READOUT(form->Image4, QStringLiteral("0分"), elapsedPoints());
    // The new marker stands at 10:06, and none at the old place.
    QCOMPARE(pixel(form->Image1, onMinuteHand(6)), rgb(255, 204, 204));
    QCOMPARE(pixel(form->Image1, onHourHand(10, 6)), rgb(204, 204, 255));
    QCOMPARE(pixel(form->Image1, onMinuteHand(0)), rgb(255, 255, 255));
}

void TestElapsed::modeSwitchKeepsTheStartTime() {
    clickStartButton();
    runSteps(QStringLiteral("x2 m+"));

    form->RadioGroup3->setItemIndex(0);
    QVERIFY(!form->Panel6->isVisible());
    // Still set while hidden: steps count and the box shows the elapsed time.
    runSteps(QStringLiteral("m+"));
    QCOMPARE(probe().elapsed().minutes(), 3);
    VERIFY_READOUT(form->Image4, QStringLiteral("3分"), elapsedPoints());
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), rgb(255, 204, 204));

    form->RadioGroup3->setItemIndex(1);
    QCOMPARE(form->Panel6->caption(), QStringLiteral("時刻の解除"));
    QVERIFY(FormProbe(*form).elapsed().isSet());
}

void TestElapsed::wholeHoursBesideTheButton_data() {
    QTest::addColumn<int>("corner");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown"); // empty: no count shown
    QTest::newRow("under an hour, nothing") << 1 << "x5 m+"
                                            << "";
    QTest::newRow("an hour on, at the top right") << 1 << "h+ m+"
                                                  << "1時間";
    QTest::newRow("an hour on, at the top left") << 0 << "h+ m+"
                                                 << "1時間";
    QTest::newRow("two hours back") << 1 << "h- h- m-"
                                    << "2時間";
    QTest::newRow("back under an hour again") << 1 << "h+ m+ h-"
                                              << "";
}

void TestElapsed::wholeHoursBesideTheButton() {
    QFETCH(int, corner);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    form->RadioGroup4->setItemIndex(corner);
    form->SectorCheck->setChecked(true);
    clickStartButton();
    QVERIFY(!form->HoursPanel->isVisible());
    runSteps(steps);
    QCOMPARE(form->HoursPanel->isVisible(), !shown.isEmpty());
    if (shown.isEmpty())
        return;
    QCOMPARE(form->HoursPanel->caption(), shown);
    // Right under the button, as wide, on the dial's square but clear of its
    // disc, so it hides no part of the face.
    const QRect button = form->Panel6->geometry();
    const QRect hours = form->HoursPanel->geometry();
    QCOMPARE(hours.left(), button.left());
    QCOMPARE(hours.width(), button.width());
    QVERIFY(hours.top() > button.bottom());
    QVERIFY(hours.top() - button.bottom() < button.height() / 2);
    QVERIFY(form->Image3->geometry().contains(hours));
    const DialMeasures m = dialMeasures(probe().size());
    const QPointF c = QPointF(form->Image3->pos()) + QPointF(m.centre, m.centre);
    const double radius = (m.discTo - m.discFrom) / 2.0;
    for (const QPointF corner : {QPointF(hours.topLeft()), QPointF(hours.topRight()),
                                 QPointF(hours.bottomLeft()), QPointF(hours.bottomRight())})
        QVERIFY2(std::hypot(corner.x() - c.x(), corner.y() - c.y()) > radius,
                 qPrintable(QStringLiteral("(%1, %2)").arg(corner.x()).arg(corner.y())));
    // Readable: in the button's own type size.
    QCOMPARE(form->HoursPanel->font().pointSize(), form->Panel6->font().pointSize());

    // Only with the option, in the elapsed mode, while the start time is set.
    form->RadioGroup3->setItemIndex(0);
    QVERIFY(!form->HoursPanel->isVisible());
    form->RadioGroup3->setItemIndex(1);
    QVERIFY(form->HoursPanel->isVisible());
    form->SectorCheck->setChecked(false);
    QVERIFY(!form->HoursPanel->isVisible());
    form->SectorCheck->setChecked(true);
    QVERIFY(form->HoursPanel->isVisible());
    clickStartButton();
    QVERIFY(!form->HoursPanel->isVisible());
}

void TestElapsed::shadeTickedWhileTheHourHandIsHeldShowsAtOnce() {
    // Issue 16: the hour hand held kept the shade from being drawn, as if the
    // clock were still starting.
    setTime(10, 15);
    clickStartButton();
    runSteps(QStringLiteral("m+10"));
    const TPoint shaded = PolarPoint(centre(), probe().size() * 30 / 100, 20 * 6);
    QCOMPARE(pixel(form->Image3, shaded), QColor(Qt::white));
    const QPoint tip(probe().jix(), probe().jiy());
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, tip);
    QVERIFY(probe().dialPointer().hourHeld());
    form->SectorCheck->setChecked(true);
    QVERIFY(pixel(form->Image3, shaded) != QColor(Qt::white));
    QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, tip);
}

void TestElapsed::shadeTellsForwardsFromBack() {
    form->SectorCheck->setChecked(true);
    setTime(10, 15);
    clickStartButton();
    // A point inside the shade, halfway between the hands' edges, and one
    // outside it: the face stays white there. Time gone on is apricot, time
    // gone back sky blue.
    const auto inside = [&](int fun) {
        return pixel(form->Image3, PolarPoint(centre(), probe().size() * 30 / 100, fun * 6));
    };
    runSteps("x9 m+");
    QCOMPARE(probe().fun(), 24);
    QCOMPARE(inside(20), rgb(255, 226, 160));
    QCOMPARE(inside(30), rgb(255, 255, 255));
    QCOMPARE(inside(10), rgb(255, 255, 255));
    runSteps("x18 m-");
    QCOMPARE(probe().fun(), 6);
    QCOMPARE(inside(10), rgb(196, 228, 255));
    QCOMPARE(inside(20), rgb(255, 255, 255));
    // The hours beside the button take the shade's colour.
    runSteps("h-");
    QVERIFY(form->HoursPanel->isVisible());
    QCOMPARE(form->HoursPanel->color(), rgbColor(196, 228, 255));
}

void TestElapsed::shadeFollowsItsRuleAlongTheEdgesAndTheRim_data() {
    QTest::addColumn<int>("startFun");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("fromAngle");
    QTest::addColumn<int>("sweep");
    QTest::addColumn<QRgb>("colour");
    const QRgb on = qRgb(255, 226, 160);
    const QRgb back = qRgb(196, 228, 255);
    QTest::newRow("diagonal edges, on") << 20 << "x7 m+" << 120 << 42 << on;
    QTest::newRow("diagonal edges, back") << 20 << "x7 m-" << 120 << -42 << back;
    QTest::newRow("from 12 to 3 o'clock, on") << 0 << "x15 m+" << 0 << 90 << on;
    QTest::newRow("from 3 back to 12 o'clock") << 15 << "x15 m-" << 90 << -90 << back;
    QTest::newRow("more than half the disc, on") << 10 << "x40 m+" << 60 << 240 << on;
    QTest::newRow("more than half the disc, back across 12")
        << 50 << "x35 m-" << 300 << -210 << back;
}

void TestElapsed::shadeFollowsItsRuleAlongTheEdgesAndTheRim() {
    QFETCH(int, startFun);
    QFETCH(QString, steps);
    QFETCH(int, fromAngle);
    QFETCH(int, sweep);
    QFETCH(QRgb, colour);
    form->SectorCheck->setChecked(true);
    setTime(10, startFun);
    const QImage face = form->Image1->image().copy();
    clickStartButton();
    // Every step a drag of the minute hand, the last one shading only the
    // wedge it adds or takes away.
    runSteps(steps);
    const QImage &layer = form->Image1->image();
    const qreal dpr = layer.devicePixelRatio();
    const int size = probe().size();
    // The start-time marker lies over the shade: its lines, and two device
    // pixels about them, are left out.
    const HandLine markers[] = {hourHandLine(size, 10, startFun), minuteHandLine(size, startFun)};
    const auto underMarker = [&](int x, int y) {
        const QPointF p((x + 0.5) / dpr, (y + 0.5) / dpr);
        return std::any_of(std::begin(markers), std::end(markers), [&](const HandLine &m) {
            return distanceToSegment(p, QPointF(m.tail.x, m.tail.y), QPointF(m.tip.x, m.tip.y)) <=
                   m.width / 2.0 + 2 / dpr;
        });
    };
    const RuleShade rule(size, dpr, fromAngle, sweep, colour);
    int partial = 0;
    int compared = 0;
    for (int y = 0; y < layer.height(); ++y) {
        const auto *got = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        const auto *bare = reinterpret_cast<const QRgb *>(face.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if (underMarker(x, y))
                continue;
            ++compared;
            const double exact = rule.share(x, y) * 255;
            const int share = static_cast<int>(std::lround(exact));
            if (share > 0 && share < 255)
                ++partial;
            // A share that lies within a hair of half a level may round
            // either way.
            const bool tie = std::abs(exact - std::floor(exact) - 0.5) < 1e-6;
            const QRgb want = shadedPixel(bare[x], colour, share);
            if (got[x] == want || (tie && (got[x] == shadedPixel(bare[x], colour, share - 1) ||
                                           got[x] == shadedPixel(bare[x], colour, share + 1))))
                continue;
            QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2), share %3 of 255: %4 on the "
                                            "face %5, expected %6")
                                 .arg(x)
                                 .arg(y)
                                 .arg(exact, 0, 'f', 3)
                                 .arg(got[x] & 0xffffff, 6, 16, QChar(u'0'))
                                 .arg(bare[x] & 0xffffff, 6, 16, QChar(u'0'))
                                 .arg(want & 0xffffff, 6, 16, QChar(u'0'))));
        }
    }
    // Both edges and the rim were there to compare: hundreds of partly shared
    // pixels along them.
    QVERIFY2(partial > size / 2, qPrintable(QString::number(partial)));
    QVERIFY(compared > layer.width() * layer.height() * 9 / 10);
}

QTEST_MAIN(TestElapsed)
#include "tst_elapsed.moc"
