// SPDX-License-Identifier: GPL-3.0-or-later
// What the dial shows, probed in the pictures the window draws. Every place and
// size expected here is worked out from the screen height, the side of the
// dial, so that the same tests hold on every screen they run on.
#include "window_fixture.h"

#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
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

// How far a pixel lies from `ground` toward `ink`: 0 on the ground, 1 on the
// ink, in between on an antialiased edge. `off` receives how far the pixel
// lies from any such blend, so that another colour can be told apart.
double share(const QColor &c, const QColor &ground, const QColor &ink, double *off = nullptr) {
    const double d[3] = {double(ink.red() - ground.red()), double(ink.green() - ground.green()),
                         double(ink.blue() - ground.blue())};
    const double p[3] = {double(c.red() - ground.red()), double(c.green() - ground.green()),
                         double(c.blue() - ground.blue())};
    const double t =
        (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (off)
        *off = std::hypot(p[0] - t * d[0], p[1] - t * d[1], p[2] - t * d[2]);
    return std::clamp(t, 0.0, 1.0);
}

// Ink summed over `n` pixels from `from` in steps of `step`: the length of a
// stroke along the run, or its width across it. `centre` receives the middle of
// the ink along the run.
double inkAlong(const QImage &img, QPoint from, QPoint step, int n, const QColor &ground,
                const QColor &ink, double *centre = nullptr) {
    double sum = 0, moment = 0;
    for (int i = 0; i < n; ++i) {
        const QPoint p = from + step * i;
        const double s = share(img.pixelColor(p), ground, ink);
        sum += s;
        moment += s * ((step.x() != 0 ? p.x() : p.y()) + 0.5);
    }
    if (centre)
        *centre = moment / sum;
    return sum;
}

// The pixel covering distance d..d+1 from the centre straight out in `dir`,
// one of the four axis directions.
QPoint outFromCentre(QPoint dir, int d) {
    const auto along = [&](int sign) {
        return sign > 0 ? mid() + d : sign < 0 ? mid() - d - 1 : mid();
    };
    return {along(dir.x()), along(dir.y())};
}

// Where a text's ink lies within `box`: the bounding box of the pixels at
// least half ink over the ground and of no other colour, so that black ticks
// and outlines in the box do not count.
QRect inkBox(const QImage &img, QRect box, const QColor &ground, const QColor &ink) {
    QRect found;
    box &= img.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            double off = 0;
            if (share(img.pixelColor(x, y), ground, ink, &off) >= 0.5 && off < 64)
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

// The text as the dial is meant to show it, drawn here on a picture like
// `like`: the clock's face at `points` points (96 pixels an inch), centred on
// `place` by its own advance width and line height, over a plain ground.
QImage textAsMeant(const QImage &like, const QString &text, int points, QPoint place,
                   const QColor &ground, const QColor &ink) {
    QImage img(like.size(), like.format());
    img.fill(ground);
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    const QFontMetrics fm(font);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(ink);
    const QPoint topLeft(place.x() - fm.horizontalAdvance(text) / 2, place.y() - fm.height() / 2);
    p.drawText(topLeft + QPoint(0, fm.ascent()), text);
    return img;
}

} // namespace

class TestDial : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { startWindow(false); }
    void cleanup() { stopWindow(); }
    void colours_data();
    void colours();
    void discEdge_data();
    void discEdge();
    void ticks_data();
    void ticks();
    void numbers_data();
    void numbers();
    void handWidths_data();
    void handWidths();
    void handReach_data();
    void handReach();
    void tipsAreRecordedWhereTheHandsEnd();
    void twelveOClockPutsTheMinuteHandOnTop();
    void hourNumeralsFollowTheOption();
    void handColourChangesHandAndNumerals();

private:
    // Three o'clock on a dial without numerals or numbers: the hour hand
    // points right and the minute hand up, each alone on white along its shaft.
    void showBareThreeOClock();
    int inkNear(QPoint place, int half, const QColor &colour);
};

void TestDial::showBareThreeOClock() {
    FormProbe f = probe();
    form->CheckBox2->setChecked(false);
    form->RadioGroup1->setItemIndex(0);
    f.ji() = 3;
    f.fun() = 0;
    f.CreateClock();
}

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

void TestDial::discEdge_data() {
    QTest::addColumn<int>("angle");
    QTest::newRow("disc's top edge at 4 % of the side") << 3;
    QTest::newRow("disc's left edge at 4 % of the side") << 273;
    QTest::newRow("disc's right edge at 96 % of the side") << 93;
    QTest::newRow("disc's bottom edge at 96 % of the side") << 183;
    QTest::newRow("disc's edge half-way round to the top right") << 45;
}

void TestDial::discEdge() {
    QFETCH(int, angle);
    // The disc fills the box from 4 % to 96 % of the side, its black outline
    // the outermost pixel; outside it the ground is black.
    const double from = pct(4), to = pct(96);
    const double c = (from + to) / 2, radius = (to - from) / 2;
    const double t = angle * M_PI / 180;
    const auto at = [&](double r) {
        return form->Image1->image().pixelColor(
            pixelOf({c + std::sin(t) * r, c - std::cos(t) * r}));
    };
    QVERIFY2(near(at(radius - 3.5), white), "just inside the edge");
    QVERIFY2(near(at(radius + 2.5), black), "just outside the edge");
}

void TestDial::ticks_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("pen");
    QTest::addColumn<bool>("outer");
    QTest::newRow("hour tick, 4 px wide, starts at 44 % of the side") << 0 << pct(44) << 4 << false;
    QTest::newRow("hour tick, 4 px wide, ends at 46 % of the side") << 0 << pct(46) << 4 << true;
    QTest::newRow("minute tick, 2 px wide, starts at 45 % of the side")
        << 6 << pct(45) << 2 << false;
    QTest::newRow("minute tick, 2 px wide, ends at 46 % of the side") << 6 << pct(46) << 2 << true;
}

void TestDial::ticks() {
    QFETCH(int, angle);
    QFETCH(int, radius);
    QFETCH(int, pen);
    QFETCH(bool, outer);
    // The pale ring shows where a tick's outer end runs past the disc.
    form->RadioGroup1->setItemIndex(1);
    const QImage &img = form->Image1->image();
    // Along the row across the tick, which is nearly upright, at a distance
    // from the centre: how wide the black is, and its darkest pixel.
    const auto row = [&](double r) { return pixelOf(polar(r, angle)) - QPoint(5, 0); };
    const auto widthAt = [&](double r) { return inkAlong(img, row(r), {1, 0}, 11, white, black); };
    const auto darkestAt = [&](double r) {
        double most = 0;
        for (int dx = 0; dx < 11; ++dx)
            most = std::max(most, share(img.pixelColor(row(r) + QPoint(dx, 0)), white, black));
        return most;
    };
    // Round ends reach half the pen past the end point. Inside, the tick has
    // its full width, so that the thinner minute tick under an hour tick does
    // not pass for it.
    const double end = radius + (outer ? 1 : -1) * pen / 2.0;
    const double inward = outer ? -1 : 1;
    const double width = widthAt(end + inward * 3);
    QVERIFY2(qAbs(width - pen / std::cos(angle * M_PI / 180)) < 0.5,
             qPrintable(QStringLiteral("%1 px wide just inside the end").arg(width)));
    QVERIFY2(darkestAt(end - inward * 2.5) < 0.2, "black just past the end");
}

void TestDial::numbers_data() {
    QTest::addColumn<int>("ring");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angle");
    QTest::newRow("hour numeral 12 at 40 % of the side, side div 20 points") << 0 << "12" << 0;
    QTest::newRow("hour numeral 3 at 40 % of the side, side div 20 points") << 0 << "3" << 90;
    QTest::newRow("hour numeral 6 at 40 % of the side, side div 20 points") << 0 << "6" << 180;
    QTest::newRow("hour numeral 10 at 40 % of the side, side div 20 points") << 0 << "10" << 300;
    QTest::newRow("five-minute number 0 at 48 % of the side, side div 45 points") << 1 << "0" << 0;
    QTest::newRow("five-minute number 15 at 48 % of the side, side div 45 points")
        << 1 << "15" << 90;
    QTest::newRow("five-minute number 30 at 48 % of the side, side div 45 points")
        << 1 << "30" << 180;
    QTest::newRow("five-minute number 45 at 48 % of the side, side div 45 points")
        << 1 << "45" << 270;
    QTest::newRow("one-minute number 0 at 48 % of the side, side div 50 points") << 2 << "0" << 0;
    QTest::newRow("one-minute number 15 at 48 % of the side, side div 50 points")
        << 2 << "15" << 90;
    QTest::newRow("one-minute number 30 at 48 % of the side, side div 50 points")
        << 2 << "30" << 180;
    QTest::newRow("one-minute number 45 at 48 % of the side, side div 50 points")
        << 2 << "45" << 270;
}

void TestDial::numbers() {
    QFETCH(int, ring);
    QFETCH(QString, text);
    QFETCH(int, angle);
    // Ring 0 shows only the hour numerals, in blue on the white disc; the
    // minute numbers stand in red on the pale ring.
    form->RadioGroup1->setItemIndex(ring);
    const bool numeral = ring == 0;
    const int points = numeral ? part(20) : ring == 1 ? part(45) : part(50);
    const QPoint place = polarRounded(numeral ? pct(40) : pct(48), angle);
    const QColor ground = numeral ? white : paleBlue;
    const QColor ink = numeral ? blue : red;
    // The face's hinting snaps glyph heights to whole pixels, so a point more or
    // less can leave a digit as tall as before; the same text drawn here at the
    // size meant shows the box its ink must fill, to the pixel.
    const QImage &dial = form->Image1->image();
    const int em = int(std::lround(points * 96.0 / 72.0));
    const QRect box(place.x() - em, place.y() - em * 6 / 10, 2 * em, em * 12 / 10);
    const QRect meant =
        inkBox(textAsMeant(dial, text, points, place, ground, ink), box, ground, ink);
    QVERIFY(!meant.isEmpty());
    QCOMPARE(inkBox(dial, box, ground, ink), meant);
}

void TestDial::handWidths_data() {
    QTest::addColumn<QPoint>("dir");
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("hour hand is 3 % of the side wide") << QPoint(1, 0) << pct(20) << pct(3) << blue;
    QTest::newRow("minute hand is 2 % of the side wide")
        << QPoint(0, -1) << pct(25) << pct(2) << red;
}

void TestDial::handWidths() {
    QFETCH(QPoint, dir);
    QFETCH(int, along);
    QFETCH(int, width);
    QFETCH(QColor, ink);
    showBareThreeOClock();
    const QImage &img = form->Image3->image();
    const QPoint onAxis = outFromCentre(dir, along);
    QCOMPARE(img.pixelColor(onAxis), ink);
    // The dial layer under the hands stays bare.
    QCOMPARE(form->Image1->image().pixelColor(onAxis), white);
    // Across the shaft, which lies on the centre's row or column.
    const QPoint across(dir.y() != 0, dir.x() != 0);
    double middle = 0;
    const double measured =
        inkAlong(img, onAxis - across * (width + 8), across, 2 * width + 16, white, ink, &middle);
    QVERIFY2(qAbs(measured - width) < 0.5, qPrintable(QString::number(measured)));
    QVERIFY2(qAbs(middle - mid()) < 0.5, qPrintable(QString::number(middle)));
}

void TestDial::handReach_data() {
    QTest::addColumn<QPoint>("dir");
    QTest::addColumn<int>("from");
    QTest::addColumn<double>("reach");
    QTest::addColumn<QColor>("ink");
    // A round end reaches half the hand's width past its end point. The tails
    // are measured from just outside the other hand's shaft.
    QTest::newRow("hour hand's tip at 32 % of the side")
        << QPoint(1, 0) << pct(32) - 10 << pct(32) + pct(3) / 2.0 << blue;
    QTest::newRow("hour hand's tail a fiftieth of the side")
        << QPoint(-1, 0) << pct(2) / 2 + 3 << part(50) + pct(3) / 2.0 << blue;
    QTest::newRow("minute hand's tip at 40 % of the side")
        << QPoint(0, -1) << pct(40) - 10 << pct(40) + pct(2) / 2.0 << red;
    QTest::newRow("minute hand's tail a fortieth of the side")
        << QPoint(0, 1) << pct(3) / 2 + 3 << part(40) + pct(2) / 2.0 << red;
}

void TestDial::handReach() {
    QFETCH(QPoint, dir);
    QFETCH(int, from);
    QFETCH(double, reach);
    QFETCH(QColor, ink);
    showBareThreeOClock();
    const double measured =
        from + inkAlong(form->Image3->image(), outFromCentre(dir, from), dir, 30, white, ink);
    QVERIFY2(qAbs(measured - reach) < 0.5, qPrintable(QString::number(measured)));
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
