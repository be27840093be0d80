// What the dial shows, probed in the pictures the window draws. Every place and
// size expected here is worked out from the screen height, the side of the
// dial, so that the same tests hold on every screen they run on.
#include "window_fixture.h"

#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

// The side of the dial, and side × k div 100, side div d of it.
int side() {
    return QGuiApplication::primaryScreen()->geometry().height();
}
int pct(int k) {
    return side() * k / 100;
}
int part(int d) {
    return side() / d;
}
int mid() {
    return side() / 2;
}

// The exact point at radius r and clock angle a (degrees clockwise from 12)
// from the dial's centre, and the same point with its offsets rounded as the
// dial places things.
QPointF polar(double r, double a) {
    const double t = a * M_PI / 180;
    return {mid() + std::sin(t) * r, mid() - std::cos(t) * r};
}
QPoint polarRounded(int r, int a) {
    const double t = a * M_PI / 180;
    return {mid() + int(std::lround(std::sin(t) * r)), mid() - int(std::lround(std::cos(t) * r))};
}
// The pixel that holds a point.
QPoint pixelOf(QPointF p) {
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor paleBlue(240, 251, 255);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

bool near(const QColor &c, const QColor &want, int tolerance = 2) {
    return qAbs(c.red() - want.red()) <= tolerance && qAbs(c.green() - want.green()) <= tolerance &&
           qAbs(c.blue() - want.blue()) <= tolerance;
}

} // namespace

class TestDial : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { startWindow(false); }
    void cleanup() { stopWindow(); }
    void colours_data();
    void colours();
    void tipsAreRecordedWhereTheHandsEnd();
    void twelveOClockPutsTheMinuteHandOnTop();
    void hourNumeralsFollowTheOption();
    void handColourChangesHandAndNumerals();

private:
    int inkNear(QPoint place, int half, const QColor &colour);
};

// Pixels of roughly `colour` on the screen in a box around a place.
int TestDial::inkNear(QPoint place, int half, const QColor &colour) {
    int n = 0;
    for (int y = place.y() - half; y <= place.y() + half; ++y)
        for (int x = place.x() - half; x <= place.x() + half; ++x)
            if (near(form->Image3->image().pixelColor(x, y), colour, 40))
                ++n;
    return n;
}

void TestDial::colours_data() {
    QTest::addColumn<int>("ring");
    QTest::newRow("no minute numbers: black all round the white disc") << 0;
    QTest::newRow("five-minute numbers in a pale blue ring") << 1;
    QTest::newRow("one-minute numbers in a pale blue ring") << 2;
}

void TestDial::colours() {
    QFETCH(int, ring);
    FormProbe f = probe();
    QCOMPARE(f.size(), side());
    QCOMPARE(form->Image3->image().size(), QSize(side(), side()));
    form->RadioGroup1->setItemIndex(ring);
    const QImage &img = form->Image3->image();
    // The ring is a disc inscribed in the picture: the corners stay ground.
    QCOMPARE(img.pixelColor(2, 2), black);
    QCOMPARE(img.pixelColor(pixelOf(polar(pct(25), 180))), white);
    // Between the dial disc and the outer edge, away from any number.
    const QColor between = img.pixelColor(pixelOf(polar(pct(49), 93)));
    QVERIFY(near(between, ring ? paleBlue : black));
    // "15" stands at 3 o'clock in the minute hand's red; only the one-minute
    // ring has a number at one minute past.
    QCOMPARE(inkNear(polarRounded(pct(48), 90), part(90), red) > 10, ring != 0);
    QCOMPARE(inkNear(polarRounded(pct(48), 6), part(200), red) > 3, ring == 2);
}

void TestDial::tipsAreRecordedWhereTheHandsEnd() {
    // Ten past ten: the hour hand at 304 degrees, the minute hand at 48.
    FormProbe f = probe();
    QCOMPARE((QPoint{f.jix(), f.jiy()}), polarRounded(pct(32), 304));
    QCOMPARE((QPoint{f.fux(), f.fuy()}), polarRounded(pct(40), 48));
}

void TestDial::twelveOClockPutsTheMinuteHandOnTop() {
    FormProbe f = probe();
    f.ji() = 12;
    f.fun() = 0;
    f.CreateClock();
    const QImage &img = form->Image3->image();
    // Where both hands overlap, straight up, the minute hand's red lies on top;
    // beyond the hour hand's reach only the minute hand goes on.
    QCOMPARE(img.pixelColor(pixelOf(polar(pct(20), 0))), red);
    QCOMPARE(img.pixelColor(pixelOf(polar(pct(38), 0))), red);
    QCOMPARE((QPoint{f.jix(), f.jiy()}), QPoint(mid(), mid() - pct(32)));
}

void TestDial::hourNumeralsFollowTheOption() {
    const QPoint three = polarRounded(pct(40), 90);
    const int half = part(50);
    QVERIFY(inkNear(three, half, blue) > 30);
    form->CheckBox2->setChecked(false);
    QCOMPARE(inkNear(three, half, blue), 0);
    // The ticks stay.
    QCOMPARE(form->Image3->image().pixelColor(pixelOf(polar(pct(45), 90))), black);
}

void TestDial::handColourChangesHandAndNumerals() {
    FormProbe f = probe();
    form->Panel3->setColor(rgbColor(0, 160, 0));
    f.syoki();
    f.CreateClock();
    const QColor green(0, 160, 0);
    QCOMPARE(form->Image3->image().pixelColor(pixelOf(polar(pct(30), 304))), green);
    QVERIFY(inkNear(polarRounded(pct(40), 90), part(50), green) > 30);
}

QTEST_MAIN(TestDial)
#include "tst_dial.moc"
