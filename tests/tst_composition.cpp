// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and the readout box as the window composes them, step after step,
// pixel for pixel against a full recomposition: the whole dial layer with both
// hands stroked over it, and the readout picture filled and its text drawn
// afresh, all of the dial and all of the box that can be seen. The screen
// itself must show the same pictures. Runs on two screen sizes and on a
// screen of device pixel ratio 2.
#define QTEST_QPA_MOUSE_HANDLING

#include "modal.h"
#include "picture_difference.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "clock/readout_layout.h"
#include "clock/readout_text.h"
#include "elapsed/elapsed_sector.h"
#include "elapsed/marker_colour.h"
#include "platform/canvas.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// The clock as a full recomposition draws it: a copy of the dial layer, the
// hour hand stroked over it, then the minute hand.
QImage recomposedDial(TForm1 &form) {
    FormProbe f(form);
    QImage expected = form.Image1->image().copy();
    Canvas c(expected);
    const HandLine hour = hourHandLine(f.size(), f.ji(), f.fun());
    c.penColor = form.Panel3->color();
    c.penWidth = hour.width;
    c.line(hour.tail, hour.tip);
    const HandLine minute = minuteHandLine(f.size(), f.fun());
    c.penColor = form.Panel4->color();
    c.penWidth = minute.width;
    c.line(minute.tail, minute.tip);
    return expected;
}

// The clock drawn afresh from the bare dial layer `face`: the time gone by
// shaded over it, the start-time marker for `marker` (hour, minute) over that,
// then the hands.
QImage freshDial(TForm1 &form, const QImage &face, const ElapsedSector &sector,
                 std::optional<std::pair<int, int>> marker) {
    FormProbe f(form);
    QImage expected = face.copy();
    paintElapsedSector(expected, f.size(), sector);
    Canvas c(expected);
    if (marker) {
        const HandLine hour = hourHandLine(f.size(), marker->first, marker->second);
        c.penColor = lightenedColour(form.Panel3->color());
        c.penWidth = hour.width;
        c.line(hour.tail, hour.tip);
        const HandLine minute = minuteHandLine(f.size(), marker->second);
        c.penColor = lightenedColour(form.Panel4->color());
        c.penWidth = minute.width;
        c.line(minute.tail, minute.tip);
    }
    const HandLine hour = hourHandLine(f.size(), f.ji(), f.fun());
    c.penColor = form.Panel3->color();
    c.penWidth = hour.width;
    c.line(hour.tail, hour.tip);
    const HandLine minute = minuteHandLine(f.size(), f.fun());
    c.penColor = form.Panel4->color();
    c.penWidth = minute.width;
    c.line(minute.tail, minute.tip);
    return expected;
}

// The readout picture as a full redraw leaves it: all of it grey, the text in
// yellow centred in the visible box; with an option of the readout, its lines
// where the box's layout puts them, each written afresh.
QImage redrawnReadout(TForm1 &form) {
    FormProbe f(form);
    QImage expected = form.Image4->image().copy();
    Canvas c(expected);
    c.brushColor = clGray;
    c.brushClear = false;
    c.fillRect(c.clipRect());
    c.fontColor = clYellow;
    c.brushClear = true;
    const ReadoutOptions options{form.ReadingCheck->isChecked(), form.HalfDayCheck->isChecked(),
                                 f.afternoon(), f.readoutBox().covered()};
    if (!options.readings && !options.halfOfDay && !options.covered) {
        const ReadoutText r =
            readoutText(f.ji(), f.fun(), f.elapsed().minutes(), f.tsize(), f.elapsed().isSet());
        c.fontPoints = r.points;
        const int x = (form.Image4->width() - c.textWidth(r.text)) / 2;
        const int y = (form.Image4->height() - c.textHeight(r.text)) / 2;
        c.textOut(x, y, r.text);
        return expected;
    }
    const TextMeasure measure{[&c](const QString &text, int points) {
                                  c.fontPoints = points;
                                  return c.textWidth(text);
                              },
                              [&c](int points) {
                                  c.fontPoints = points;
                                  return c.textHeight(QString());
                              }};
    const ReadoutContent content = readoutContent(f.ji(), f.fun(), f.elapsed().minutes(), f.tsize(),
                                                  f.elapsed().isSet(), options);
    for (const ReadoutLine &line : layoutReadout(content, form.Image4->size(), measure)) {
        c.fontPoints = line.points;
        c.textOut(line.x, line.y, line.text);
    }
    return expected;
}

// Where the screen shows `part` of the window (logical pixels), compared with
// `picture` placed at `pictureAt`.
QString screenDifference(const QImage &shot, const QRegion &part, QPoint pictureAt,
                         const QImage &picture) {
    const qreal dpr = picture.devicePixelRatio();
    for (const QRect &r : part) {
        const QRect onScreen(QPoint(qRound(r.x() * dpr), qRound(r.y() * dpr)),
                             QSize(qRound(r.width() * dpr), qRound(r.height() * dpr)));
        const QPoint inPicture =
            onScreen.topLeft() - QPoint(qRound(pictureAt.x() * dpr), qRound(pictureAt.y() * dpr));
        for (int y = 0; y < onScreen.height(); ++y) {
            for (int x = 0; x < onScreen.width(); ++x) {
                const QRgb s = shot.pixel(onScreen.x() + x, onScreen.y() + y) | 0xff000000;
                const QRgb p = picture.pixel(inPicture.x() + x, inPicture.y() + y) | 0xff000000;
                if (s != p)
                    return QStringLiteral("the screen at (%1, %2) shows %3, the picture %4")
                        .arg(onScreen.x() + x)
                        .arg(onScreen.y() + y)
                        .arg(s, 8, 16)
                        .arg(p, 8, 16);
            }
        }
    }
    return {};
}

// The paint events a widget receives.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    QRegion painted;
    qint64 area() const {
        qint64 a = 0;
        for (const QRect &r : painted)
            a += qint64(r.width()) * r.height();
        return a;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent *>(e)->region();
        }
        return false;
    }
};

} // namespace

class TestComposition : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstFrameMatches();
    void handDrags_data();
    void handDrags();
    void startTimeMarker();
    void optionAndColourChanges_data();
    void optionAndColourChanges();
    void dialSlide();
    void quizHandsRun();
    void readoutBoxSizes_data();
    void readoutBoxSizes();
    void readoutOptions_data();
    void readoutOptions();
    void aStepRepaintsOnlyWhatChanged();
    void elapsedSectorFollowsEveryStep();
    void aFaceRepaintedWhileShadedShadesFromTheNewFace();
    void aSectorStepRepaintsOnlyItsWedge();
    void dialAsBeforeWithoutTheSector_data();
    void dialAsBeforeWithoutTheSector();

private:
    // Checks the pictures and the screen once the clock on the screen has
    // caught up with the hands.
    void expectFullRecomposition(const QString &step);
    void setTime(int ji, int fun);
    QPoint dialPoint(int angle, int radiusPercent = 35) const;
    void press(QPoint dial);
    void moveTo(QPoint dial);
    void release(QPoint dial);
    // Drags a hand from its tip through the pointer angles, checking each step.
    void dragThrough(bool minuteHand, const QList<int> &angles);

    QPoint origin_;
    // What the dial must show, when not the dial layer with the hands over it.
    std::function<QImage()> expectedDial_;
};

void TestComposition::init() {
    startWindow();
    // The first start's line lies over the dial for a few seconds; the
    // screen is compared with the dial's pictures alone.
    form->WelcomeLabel->hide();
    origin_ = form->Image3->pos();
    // A first move between the bar's bounds, so that every later one is a change.
    QTest::mouseMove(form.get(), {form->Image3->x() + 200, 50});
}

void TestComposition::cleanup() {
    stopWindow();
}

void TestComposition::expectFullRecomposition(const QString &step) {
    FormProbe f(*form);
    const HandLine hour = hourHandLine(f.size(), f.ji(), f.fun());
    const HandLine minute = minuteHandLine(f.size(), f.fun());
    QTRY_VERIFY2((TPoint{f.jix(), f.jiy()}) == hour.tip && (TPoint{f.fux(), f.fuy()}) == minute.tip,
                 qPrintable(step + QStringLiteral(": the clock on the screen lags the hands")));

    const QString dial =
        difference(form->Image3->image(), expectedDial_ ? expectedDial_() : recomposedDial(*form));
    QVERIFY2(dial.isEmpty(), qPrintable(step + QStringLiteral(", dial: ") + dial));
    // The readout picture is as large as the screen; only its box is seen.
    const QImage &picture = form->Image4->image();
    const qreal dpr = picture.devicePixelRatio();
    const QRect box = QRect(QPoint(0, 0), form->Image4->size() * dpr) & picture.rect();
    const QString readout = difference(picture.copy(box), redrawnReadout(*form).copy(box));
    QVERIFY2(readout.isEmpty(), qPrintable(step + QStringLiteral(", readout: ") + readout));

    // The parts of the dial and of the box that no other control covers.
    QRegion dialShown(form->Image3->geometry());
    QRegion boxShown(form->Panel2->isVisible() ? form->Panel2->geometry() : QRect());
    for (QWidget *above :
         {static_cast<QWidget *>(form->Panel6), static_cast<QWidget *>(form->HoursPanel),
          static_cast<QWidget *>(form->Panel2), static_cast<QWidget *>(form->Panel1),
          static_cast<QWidget *>(form->Panel5)}) {
        if (!above->isVisible())
            continue;
        dialShown -= above->geometry();
        if (above != form->Panel2 && above != form->Panel6 && above != form->HoursPanel)
            boxShown -= above->geometry();
    }
    dialShown &= form->rect();
    boxShown &= form->rect();
    QString screen;
    const auto shown = [&] {
        // What the window flushes to the screen: its backing store's own picture.
        QPaintDevice *store = form->backingStore()->paintDevice();
        if (store->devType() != QInternal::Image) {
            screen = QStringLiteral("the window paints into no picture");
            return false;
        }
        const QImage &shot = *static_cast<QImage *>(store);
        // The offscreen platform keeps its backing store in logical pixels even
        // on a high-density screen, scaling the pictures down: nothing there to
        // compare pixel for pixel.
        if (shot.devicePixelRatio() != form->Image3->image().devicePixelRatio())
            return true;
        screen = screenDifference(shot, dialShown, form->Image3->pos(), form->Image3->image());
        if (screen.isEmpty())
            screen = screenDifference(shot, boxShown, form->Panel2->pos(), form->Image4->image());
        return screen.isEmpty();
    };
    QTRY_VERIFY2(shown(), qPrintable(step + QStringLiteral(": ") + screen));
}

void TestComposition::setTime(int ji, int fun) {
    FormProbe f(*form);
    f.ji() = ji;
    f.fun() = fun;
    f.CreateClock();
}

QPoint TestComposition::dialPoint(int angle, int radiusPercent) const {
    FormProbe f(*form);
    const TPoint p =
        PolarPoint({f.size() / 2, f.size() / 2}, f.size() * radiusPercent / 100, angle);
    return {p.x, p.y};
}

void TestComposition::press(QPoint dial) {
    origin_ = form->Image3->pos();
    QTest::mousePress(form.get(), Qt::LeftButton, {}, origin_ + dial);
}

void TestComposition::moveTo(QPoint dial) {
    QTest::mouseMove(form.get(), origin_ + dial);
}

void TestComposition::release(QPoint dial) {
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, origin_ + dial);
}

void TestComposition::dragThrough(bool minuteHand, const QList<int> &angles) {
    FormProbe f(*form);
    press(minuteHand ? QPoint(f.fux(), f.fuy()) : QPoint(f.jix(), f.jiy()));
    QVERIFY(minuteHand ? f.dialPointer().minuteHeld() : f.dialPointer().hourHeld());
    for (int angle : angles) {
        moveTo(dialPoint(angle));
        expectFullRecomposition(QStringLiteral("at %1:%2 after a move to %3 degrees")
                                    .arg(f.ji())
                                    .arg(f.fun())
                                    .arg(angle));
        if (QTest::currentTestFailed())
            break;
    }
    release(dialPoint(angles.constLast()));
    expectFullRecomposition(QStringLiteral("after the release"));
}

void TestComposition::firstFrameMatches() {
    expectFullRecomposition(QStringLiteral("at start-up"));
}

void TestComposition::handDrags_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<bool>("minuteHand");
    QTest::addColumn<QList<int>>("angles");

    QList<int> forward;
    for (int m = 51; m <= 70; ++m)
        forward << (m % 60) * 6;
    QTest::newRow("minute hand forward over 12, carrying") << 10 << 50 << true << forward;
    QList<int> back;
    for (int m = 4; m >= -12; --m)
        back << ((m + 60) % 60) * 6;
    QTest::newRow("minute hand back over 12, carrying back") << 1 << 5 << true << back;
    QList<int> jumps;
    for (int k = 1; k <= 20; ++k)
        jumps << (13 + 7 * k) % 60 * 6;
    QTest::newRow("minute hand in jumps of seven minutes") << 4 << 13 << true << jumps;
    QList<int> hours;
    for (int h = 11; h <= 22; ++h)
        hours << (h % 12) * 30 + 4;
    QTest::newRow("hour hand once round the dial") << 10 << 8 << false << hours;
    QTest::newRow("hour hand past the minute hand at 12")
        << 11 << 0 << false << QList<int>{0, 30, 0, 330, 345};
    QTest::newRow("minute hand over the hour hand")
        << 3 << 10 << true << QList<int>{66, 84, 90, 96, 102, 90};
    // On a dial of 1080 at ratio 2 the hour hand's antialiased edge at these
    // times touches pixels just past its outline.
    QTest::newRow("minute hand to 2:14 and 2:26") << 2 << 10 << true << QList<int>{84, 156};
    QTest::newRow("minute hand to 3:34") << 3 << 30 << true << QList<int>{204};
}

void TestComposition::handDrags() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(bool, minuteHand);
    QFETCH(QList<int>, angles);
    setTime(ji, fun);
    expectFullRecomposition(QStringLiteral("before the drag"));
    dragThrough(minuteHand, angles);
}

void TestComposition::startTimeMarker() {
    form->RadioGroup3->setItemIndex(1); // the mode that shows the start-time button
    setTime(10, 20);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    QVERIFY(FormProbe(*form).elapsed().isSet());
    // The marker lies in the dial layer; the screen shows it from the next step on.
    dragThrough(true, {126, 132, 138, 144, 150, 120, 114});
    dragThrough(false, {330, 0, 30});
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    QVERIFY(!FormProbe(*form).elapsed().isSet());
    expectFullRecomposition(QStringLiteral("after the start time is released"));
    dragThrough(true, {180, 186});
}

void TestComposition::optionAndColourChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("minute numbers every five minutes") << "five";
    QTest::newRow("minute numbers every minute") << "every";
    QTest::newRow("hour numerals off") << "numerals";
    QTest::newRow("dial fixed") << "fixed";
    QTest::newRow("hour hand colour") << "hour colour";
    QTest::newRow("minute hand colour") << "minute colour";
}

void TestComposition::optionAndColourChanges() {
    QFETCH(QString, change);
    setTime(7, 41);
    dragThrough(true, {252, 258});
    if (change == u"five") {
        form->RadioGroup1->setItemIndex(1);
    } else if (change == u"every") {
        form->RadioGroup1->setItemIndex(2);
    } else if (change == u"numerals") {
        form->CheckBox2->setChecked(false);
    } else if (change == u"fixed") {
        form->CheckBox3->setChecked(true);
    } else if (change == u"hour colour") {
        chooseNextColour(QColor(0, 160, 0));
        form->Button2->click();
        QCOMPARE(form->Panel3->color(), rgbColor(0, 160, 0));
    } else {
        chooseNextColour(QColor(128, 0, 128));
        form->Button3->click();
        QCOMPARE(form->Panel4->color(), rgbColor(128, 0, 128));
    }
    expectFullRecomposition(QStringLiteral("right after the change"));
    dragThrough(true, {264, 270, 276});
    dragThrough(false, {240, 270});
}

void TestComposition::dialSlide() {
    FormProbe f(*form);
    setTime(2, 35);
    const QPoint away(f.size() / 2, f.size() - f.size() / 20);
    press(away);
    QCOMPARE(f.md(), 1);
    moveTo(away + QPoint(-37, 0));
    release(away + QPoint(-37, 0));
    expectFullRecomposition(QStringLiteral("after the slide"));
    dragThrough(true, {216, 222, 228});
}

void TestComposition::quizHandsRun() {
    FormProbe f(*form);
    setTime(11, 52);
    f.quizSession().runHands({2, 12});
    for (int tick = 1; form->Timer1->enabled(); ++tick) {
        QVERIFY(form->Timer1->tick());
        expectFullRecomposition(QStringLiteral("after quiz tick %1").arg(tick));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(f.ji(), 2);
    QCOMPARE(f.fun(), 4);
}

void TestComposition::readoutBoxSizes_data() {
    QTest::addColumn<int>("tsize");
    QTest::addColumn<bool>("elapsed");
    // Below 64 device pixels Qt takes text from its glyph cache, from there on it
    // fills the glyphs' outlines: 47 points are 63 pixels, 48 points 64.
    QTest::newRow("small box") << 120 << false;
    QTest::newRow("text one pixel under the glyph cache's limit") << 282 << false;
    QTest::newRow("text at the glyph cache's limit") << 288 << false;
    QTest::newRow("default-sized box") << 480 << false;
    QTest::newRow("large box") << 900 << false;
    QTest::newRow("elapsed time in a small box") << 150 << true;
    QTest::newRow("elapsed time in a large box") << 700 << true;
}

void TestComposition::readoutBoxSizes() {
    QFETCH(int, tsize);
    QFETCH(bool, elapsed);
    FormProbe f(*form);
    // The minute hand down, away from the box however large it is.
    setTime(4, 30);
    if (elapsed) {
        form->RadioGroup3->setItemIndex(1);
        QTest::mouseClick(form->Panel6, Qt::LeftButton);
        f.elapsed().countStep(58);
        // The marker reaches the screen with the first step.
        dragThrough(true, {186});
    }
    f.tsize() = tsize;
    f.jiresize();
    expectFullRecomposition(QStringLiteral("after the box took its size"));
    dragThrough(true, {192, 198, 204, 180, 174, 168});
    // A box a few pixels wider keeps its text size; the same times move right.
    f.tsize() = elapsed ? tsize / 7 * 7 + 6 : tsize / 6 * 6 + 5;
    f.jiresize();
    expectFullRecomposition(QStringLiteral("after the box widened a little"));
    dragThrough(true, {174, 180, 192});
    // Back to a smaller box, whose text stood outside the new one, and to
    // times the larger box showed.
    f.tsize() = tsize * 2 / 3;
    f.jiresize();
    expectFullRecomposition(QStringLiteral("after the box shrank"));
    dragThrough(true, {162, 156, 192, 198});
}

void TestComposition::readoutOptions_data() {
    QTest::addColumn<bool>("readings");
    QTest::addColumn<bool>("halfOfDay");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<bool>("elapsed");
    QTest::addColumn<int>("tsize");
    QTest::newRow("the reading under the time") << true << false << false << false << 480;
    QTest::newRow("午前・午後 across noon") << false << true << false << false << 480;
    QTest::newRow("the reading and 午前・午後") << true << true << false << false << 480;
    QTest::newRow("the answer covered, then tapped open") << false << false << true << false << 480;
    QTest::newRow("the elapsed time") << false << false << false << true << 480;
    QTest::newRow("the elapsed time with its reading") << true << false << false << true << 480;
    // Below 64 device pixels Qt draws the text from its glyph cache.
    QTest::newRow("the reading in a small box") << true << false << false << false << 150;
    QTest::newRow("午前・午後 in a large box") << false << true << false << false << 900;
}

void TestComposition::readoutOptions() {
    QFETCH(bool, readings);
    QFETCH(bool, halfOfDay);
    QFETCH(bool, cover);
    QFETCH(bool, elapsed);
    QFETCH(int, tsize);
    FormProbe f(*form);
    setTime(11, 57);
    f.tsize() = tsize;
    f.jiresize();
    // Low on the screen, away from the hands near 12 o'clock.
    form->Panel2->move(form->Panel2->x(), f.size() * 6 / 10);
    form->ReadingCheck->setChecked(readings);
    form->HalfDayCheck->setChecked(halfOfDay);
    form->CoverCheck->setChecked(cover);
    if (elapsed) {
        form->RadioGroup3->setItemIndex(1);
        QTest::mouseClick(form->Panel6, Qt::LeftButton);
        // The marker reaches the screen with the first step.
        dragThrough(true, {348, 342});
    }
    expectFullRecomposition(QStringLiteral("with the option"));
    // On over 12 o'clock, where 午前 turns 午後 and the hour carries, then
    // back over times shown before.
    dragThrough(true, {348, 354, 0, 6, 12, 6, 0, 354});
    if (cover) {
        QVERIFY(f.readoutBox().covered());
        const QPoint middle =
            form->Panel2->pos() + QPoint(form->Panel2->width() / 2, form->Panel2->height() / 2);
        QTest::mouseMove(form.get(), middle);
        QTest::mousePress(form.get(), Qt::LeftButton, {}, middle);
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, middle);
        QTRY_VERIFY(!f.readoutBox().covered());
        expectFullRecomposition(QStringLiteral("tapped open"));
    }
    // Turned off and on again in place.
    form->ReadingCheck->setChecked(!readings);
    expectFullRecomposition(QStringLiteral("the reading switched"));
    form->ReadingCheck->setChecked(readings);
    expectFullRecomposition(QStringLiteral("the reading switched back"));
    dragThrough(true, {348, 342});
}

void TestComposition::aStepRepaintsOnlyWhatChanged() {
    FormProbe f(*form);
    setTime(10, 8);
    expectFullRecomposition(QStringLiteral("before the step"));
    const QPoint oldTip(f.fux(), f.fuy());
    const QImage before = form->Image3->image().copy();
    const QImage boxBefore = form->Image4->image().copy();
    PaintLog dial(form->Image3);
    PaintLog window(form.get());
    PaintLog box(form->Image4);
    PaintLog boxPanel(form->Panel2);
    press(oldTip);
    moveTo(dialPoint(54));
    expectFullRecomposition(QStringLiteral("after one minute"));
    release(dialPoint(54));
    QCOMPARE(f.fun(), 9);

    // The dial is repainted where the minute hand was and is, not all over.
    QVERIFY(dial.count > 0);
    QVERIFY(dial.painted.contains(oldTip));
    QVERIFY(dial.painted.contains(QPoint(f.fux(), f.fuy())));
    // Every device pixel that changed lies in a repainted logical pixel: at a
    // ratio of 2 the device pixel (x, y) is part of the logical (x / 2, y / 2).
    const auto repainted = [](const QImage &was, const QImage &is, const QRegion &painted) {
        const qreal dpr = is.devicePixelRatio();
        for (int y = 0; y < is.height(); ++y) {
            for (int x = 0; x < is.width(); ++x) {
                if (is.pixel(x, y) != was.pixel(x, y) &&
                    !painted.contains(QPoint(int(x / dpr), int(y / dpr))))
                    return QStringLiteral("device pixel (%1, %2) changed unrepainted")
                        .arg(x)
                        .arg(y);
            }
        }
        return QString();
    };
    const QString dialUnpainted = repainted(before, form->Image3->image(), dial.painted);
    QVERIFY2(dialUnpainted.isEmpty(), qPrintable(dialUnpainted));
    const QRect boxPixels(QPoint(0, 0), form->Image4->size() * form->Image4->devicePixelRatioF());
    const QString boxUnpainted =
        repainted(boxBefore.copy(boxPixels), form->Image4->image().copy(boxPixels), box.painted);
    QVERIFY2(boxUnpainted.isEmpty(), qPrintable(boxUnpainted));
    QVERIFY2(dial.area() < qint64(f.size()) * f.size() / 5,
             qPrintable(QStringLiteral("%1 of the dial's pixels repainted").arg(dial.area())));
    // The readout box repaints its text, not the whole box.
    QVERIFY(box.count > 0);
    QVERIFY(box.area() < qint64(form->Image4->width()) * form->Image4->height());
    // The pictures cover their areas: nothing beneath them is painted first.
    QVERIFY((window.painted & form->Image3->geometry()).isEmpty());
    QCOMPARE(boxPanel.count, 0);
}

void TestComposition::elapsedSectorFollowsEveryStep() {
    FormProbe f(*form);
    setTime(10, 20);
    const QImage face = form->Image1->image().copy();
    form->RadioGroup3->setItemIndex(1);
    form->SectorCheck->setChecked(true);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    QVERIFY(FormProbe(*form).elapsed().isSet());
    // The shade is worked out here from the count, which the elapsed tests
    // check on their own; the pictures must show it after every step, the
    // marker from the first one on.
    const std::pair<int, int> marker{10, 20};
    bool shaded = true;
    expectedDial_ = [&] {
        return freshDial(*form, face,
                         shaded ? elapsedSector(20, f.elapsed().minutes()) : ElapsedSector{},
                         marker);
    };
    // On, back over the start time, and behind it.
    dragThrough(true, {126, 132, 138, 150, 144, 120, 114, 96, 108});
    // Hour steps count whole rounds: the shade stays, the hour count changes.
    dragThrough(false, {330, 0, 30, 0});
    QVERIFY(std::abs(f.elapsed().minutes()) >= 60);
    QVERIFY(form->HoursPanel->isVisible());
    // Keys step as a drag does.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_PageUp}) {
        QTest::keyClick(form->windowHandle(), key);
        expectFullRecomposition(QStringLiteral("after a key, at %1:%2").arg(f.ji()).arg(f.fun()));
    }
    QTest::keyClick(form->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    expectFullRecomposition(QStringLiteral("after Shift+Right"));
    // Off and on again, in place.
    shaded = false;
    form->SectorCheck->setChecked(false);
    expectFullRecomposition(QStringLiteral("the option turned off"));
    dragThrough(true, {150, 156});
    shaded = true;
    form->SectorCheck->setChecked(true);
    expectFullRecomposition(QStringLiteral("the option turned on again"));
    dragThrough(true, {162, 96});
}

void TestComposition::aFaceRepaintedWhileShadedShadesFromTheNewFace() {
    FormProbe f(*form);
    setTime(10, 20);
    const QImage withNumerals = form->Image1->image().copy();
    form->CheckBox2->setChecked(false);
    const QImage withoutNumerals = form->Image1->image().copy();
    QVERIFY(withNumerals != withoutNumerals);
    form->CheckBox2->setChecked(true);
    form->RadioGroup3->setItemIndex(1);
    form->SectorCheck->setChecked(true);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    QVERIFY(f.elapsed().isSet());
    bool numerals = true;
    expectedDial_ = [&] {
        // A face painted afresh drops the start marker, as in every mode.
        return freshDial(*form, numerals ? withNumerals : withoutNumerals,
                         elapsedSector(20, f.elapsed().minutes()),
                         numerals ? std::optional<std::pair<int, int>>({10, 20}) : std::nullopt);
    };
    dragThrough(true, {126, 138, 150});
    // The numerals taken off the face while it is shaded: every later step
    // shades the new face, where numerals 6 and 7 no longer stand.
    numerals = false;
    form->CheckBox2->setChecked(false);
    expectFullRecomposition(QStringLiteral("the numerals taken off"));
    dragThrough(true, {162, 186, 216});
}

void TestComposition::aSectorStepRepaintsOnlyItsWedge() {
    FormProbe f(*form);
    setTime(10, 20);
    form->RadioGroup3->setItemIndex(1);
    form->SectorCheck->setChecked(true);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    press(QPoint(f.fux(), f.fuy()));
    moveTo(dialPoint(132));
    QTRY_COMPARE(f.fun(), 22);
    f.drawPendingClock();
    QCoreApplication::processEvents();
    // One minute more: the shade grows by a wedge of six degrees, and the
    // dial is repainted along it and the minute hand, not all over.
    PaintLog dial(form->Image3);
    moveTo(dialPoint(138));
    QTRY_COMPARE(f.fun(), 23);
    QTRY_VERIFY(dial.count > 0);
    release(dialPoint(138));
    const TPoint inWedge = PolarPoint({f.size() / 2, f.size() / 2}, f.size() * 40 / 100, 135);
    QVERIFY(dial.painted.contains(QPoint(inWedge.x, inWedge.y)));
    QVERIFY2(dial.area() < qint64(f.size()) * f.size() / 5,
             qPrintable(QStringLiteral("%1 of the dial's pixels repainted").arg(dial.area())));
}

void TestComposition::dialAsBeforeWithoutTheSector_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the option off, in the elapsed mode") << "off";
    QTest::newRow("shaded, then back in the time mode") << "time mode";
    QTest::newRow("shaded, then the option turned off") << "turned off";
    QTest::newRow("shaded, then the start time released") << "released";
    QTest::newRow("shaded, then the quiz") << "quiz";
    QTest::newRow("the option on without a start time") << "no start";
}

void TestComposition::dialAsBeforeWithoutTheSector() {
    QFETCH(QString, how);
    FormProbe f(*form);
    setTime(3, 40);
    const QImage face = form->Image1->image().copy();
    form->RadioGroup3->setItemIndex(1);
    form->SectorCheck->setChecked(how != u"off");
    if (how != u"no start")
        QTest::mouseClick(form->Panel6, Qt::LeftButton);
    const auto sector = [&] {
        return FormProbe(*form).elapsed().isSet() && form->SectorCheck->isChecked() &&
                       form->RadioGroup3->itemIndex() == 1
                   ? elapsedSector(40, f.elapsed().minutes())
                   : ElapsedSector{};
    };
    // The quiz puts the marker away; a release takes it off.
    expectedDial_ = [&] {
        const bool marker =
            FormProbe(*form).elapsed().isSet() && form->RadioGroup3->itemIndex() != 2;
        return freshDial(*form, face, sector(),
                         marker ? std::optional(std::pair(3, 40)) : std::nullopt);
    };
    dragThrough(true, {246, 252, 258});
    QCOMPARE(sector().isEmpty(), how == u"off" || how == u"no start");
    if (how == u"time mode")
        form->RadioGroup3->setItemIndex(0);
    else if (how == u"turned off")
        form->SectorCheck->setChecked(false);
    else if (how == u"released")
        QTest::mouseClick(form->Panel6, Qt::LeftButton);
    else if (how == u"quiz")
        form->RadioGroup3->setItemIndex(2);
    QVERIFY(sector().isEmpty());
    // The dial as the clock drew it before there was any shading, at once and
    // through the steps that follow.
    expectFullRecomposition(QStringLiteral("after the change"));
    if (how != u"quiz")
        dragThrough(true, {264, 234});
}

QTEST_MAIN(TestComposition)
#include "tst_composition.moc"
