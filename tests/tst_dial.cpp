// What the dial shows: probed pixels of the pictures the window draws.
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

QColor at(Picture *p, TPoint pt) {
    return p->image().pixelColor(pt.x, pt.y);
}

bool isColour(const QColor &c, int r, int g, int b, int tolerance = 8) {
    return qAbs(c.red() - r) <= tolerance && qAbs(c.green() - g) <= tolerance &&
           qAbs(c.blue() - b) <= tolerance;
}

// Pixels of roughly the given colour in a box around a point.
int countNear(Picture *p, TPoint centre, int half, int r, int g, int b) {
    int n = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            if (isColour(p->image().pixelColor(x, y), r, g, b, 40))
                ++n;
    return n;
}

} // namespace

class TestDial : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void handsAtTenPastEightShowTheirColours();
    void tipsAreRecordedWhereTheHandsEnd();
    void twelveOClockPutsTheMinuteHandOnTop();
    void minuteNumbersRing_data();
    void minuteNumbersRing();
    void hourNumeralsFollowTheOption();
    void handColourChangesHandAndNumerals();

private:
    TPoint centre() const { return {540, 540}; }
};

void TestDial::init() {
    startWindow(false);
}

void TestDial::cleanup() {
    stopWindow();
}

void TestDial::handsAtTenPastEightShowTheirColours() {
    FormProbe f(*form);
    QCOMPARE(f.size(), 1080);
    QCOMPARE(form->Image3->image().size(), QSize(1080, 1080));
    // Well inside each hand, near its tip: hour blue at 304 degrees, minute red at 48.
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 330, 304)), 0, 0, 255));
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 420, 48)), 255, 0, 0));
    // The tails poke out past the centre on the far side.
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 15, 304 + 180)), 0, 0, 255));
    // The dial around them is white, the ground black, the 3 o'clock tick black.
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 200, 180)), 255, 255, 255));
    QVERIFY(isColour(at(form->Image3, {3, 3}), 0, 0, 0));
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 485, 90)), 0, 0, 0));
    // The hands are on the screen picture only; the dial layer has none.
    QVERIFY(isColour(at(form->Image1, PolarPoint(centre(), 330, 304)), 255, 255, 255));
}

void TestDial::tipsAreRecordedWhereTheHandsEnd() {
    FormProbe f(*form);
    QCOMPARE((TPoint{f.jix(), f.jiy()}), PolarPoint(centre(), 345, 304));
    QCOMPARE((TPoint{f.fux(), f.fuy()}), PolarPoint(centre(), 432, 48));
}

void TestDial::twelveOClockPutsTheMinuteHandOnTop() {
    FormProbe f(*form);
    f.ji() = 12;
    f.fun() = 0;
    f.CreateClock();
    // Where both hands overlap, straight up, the minute hand's red lies on top.
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 200, 0)), 255, 0, 0));
    // Beyond the hour hand's reach only the minute hand goes on.
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 420, 0)), 255, 0, 0));
    QCOMPARE((TPoint{f.jix(), f.jiy()}), (TPoint{540, 540 - 345}));
}

void TestDial::minuteNumbersRing_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ring");
    QTest::newRow("none leaves the ring black") << 0 << false;
    QTest::newRow("every five minutes") << 1 << true;
    QTest::newRow("every minute") << 2 << true;
}

void TestDial::minuteNumbersRing() {
    QFETCH(int, index);
    QFETCH(bool, ring);
    FormProbe f(*form);
    form->RadioGroup1->setItemIndex(index);
    f.syoki();
    f.CreateClock();
    // Between the dial disc and the outer edge, away from any number (at 3 degrees).
    const QColor between = at(form->Image3, PolarPoint(centre(), 530, 93));
    if (ring)
        QVERIFY(isColour(between, 240, 251, 255, 2));
    else
        QVERIFY(isColour(between, 0, 0, 0, 2));
    // The number "15" (five-minute ring) or "15" (minute ring) stands at 90 degrees in red.
    const int red = countNear(form->Image3, PolarPoint(centre(), 518, 90), 12, 255, 0, 0);
    QCOMPARE(red > 10, ring);
    // With the every-minute ring there is a number at 6 degrees too; not with five minutes.
    const int redAtOne = countNear(form->Image3, PolarPoint(centre(), 518, 6), 5, 255, 0, 0);
    QCOMPARE(redAtOne > 3, index == 2);
}

void TestDial::hourNumeralsFollowTheOption() {
    FormProbe f(*form);
    const TPoint three = PolarPoint(centre(), 432, 90);
    QVERIFY(countNear(form->Image3, three, 20, 0, 0, 255) > 30);
    form->CheckBox2->setChecked(false);
    f.syoki();
    f.CreateClock();
    QCOMPARE(countNear(form->Image3, three, 20, 0, 0, 255), 0);
    // The ticks stay.
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 485, 90)), 0, 0, 0));
}

void TestDial::handColourChangesHandAndNumerals() {
    FormProbe f(*form);
    form->Panel3->setColor(rgbColor(0, 160, 0));
    f.syoki();
    f.CreateClock();
    QVERIFY(isColour(at(form->Image3, PolarPoint(centre(), 330, 304)), 0, 160, 0));
    QVERIFY(countNear(form->Image3, PolarPoint(centre(), 432, 90), 20, 0, 160, 0) > 30);
}

QTEST_MAIN(TestDial)
#include "tst_dial.moc"
