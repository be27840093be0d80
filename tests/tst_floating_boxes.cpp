// SPDX-License-Identifier: GPL-3.0-or-later
// Moving and resizing the readout box and the quiz panel, driven through the
// window system. Runs on a 1920 x 1080 and a 1366 x 768 screen.
#define QTEST_QPA_MOUSE_HANDLING

#include "window_fixture.h"

#include "manipulation/box_zones.h"
#include "platform/cursor.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestFloatingBoxes : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pressWithThePointerResting_data();
    void pressWithThePointerResting();
    void moveAndPressInOneGoIsAHover();
    void hoverRecordsTheZone_data();
    void hoverRecordsTheZone();
    void zoneIsKeptDuringADrag();
    void readoutCornerResizesByHeight();
    void quizRightBandShrinksToTheUnitBelow();
    void moveKeepsThePressedPointUnderThePointer_data();
    void moveKeepsThePressedPointUnderThePointer();
    void moveKeepsAStripOnTheScreen_data();
    void moveKeepsAStripOnTheScreen();
    void resizeKeepsAStripOnTheScreen_data();
    void resizeKeepsAStripOnTheScreen();
    void quizResizeHidesAShownMark_data();
    void quizResizeHidesAShownMark();
    void quizLayoutFollowsTheUnit_data();
    void quizLayoutFollowsTheUnit();
    void floorsHold_data();
    void floorsHold();
    void smallestBoxesCanStillBeGrabbed_data();
    void smallestBoxesCanStillBeGrabbed();
    void doubleClickReportsBothPresses();
    void everyButtonStartsTheSameDrag_data();
    void everyButtonStartsTheSameDrag();
    void pressOnAControlIsNotAPanelDrag_data();
    void pressOnAControlIsNotAPanelDrag();

private:
    // The control that takes the box's pointer events.
    QWidget *surface(bool quiz) const {
        return quiz ? static_cast<QWidget *>(form->Panel5) : form->Image4;
    }
    QWidget *box(bool quiz) const {
        return quiz ? static_cast<QWidget *>(form->Panel5) : form->Panel2;
    }
    void showBox(bool quiz);
    // Where a point of the box lies in the window now; drag targets are fixed
    // from there, so the box moving under the pointer does not shift them.
    QPoint inWindow(bool quiz, QPoint local) const {
        return surface(quiz)->mapTo(form.get(), local);
    }
    // Hovers over `local`, presses there and moves by `delta` in the window.
    void drag(bool quiz, QPoint local, QPoint delta, Qt::MouseButton button = Qt::LeftButton);
};

void TestFloatingBoxes::init() {
    startWindow();
    // Between the bar's two bounds and on the window's own surface: a move that
    // starts nothing and makes the first move of a test a change of position,
    // which Qt always delivers.
    QTest::mouseMove(form.get(), QPoint(5, 30));
}

void TestFloatingBoxes::cleanup() {
    stopWindow();
}

void TestFloatingBoxes::showBox(bool quiz) {
    if (quiz)
        form->RadioGroup3->setItemIndex(2);
    QVERIFY(box(quiz)->isVisible());
}

void TestFloatingBoxes::drag(bool quiz, QPoint local, QPoint delta, Qt::MouseButton button) {
    const QPoint at = inWindow(quiz, local);
    QTest::mouseMove(form.get(), at);
    QTest::mousePress(form.get(), button, {}, at);
    QTest::mouseMove(form.get(), at + delta);
}

void TestFloatingBoxes::pressWithThePointerResting_data() {
    QTest::addColumn<bool>("quiz");
    // Negative coordinates count from the right or bottom edge.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("moves");

    // issue 8: Qt delivers a made-up move to the press position first, which
    // set the zone under the pointer as a real move would.
    QTest::newRow("readout body: nothing") << false << QPoint(40, 20) << false;
    QTest::newRow("readout right band: nothing") << false << QPoint(-5, 20) << false;
    QTest::newRow("readout bottom band: nothing") << false << QPoint(40, -4) << false;
    QTest::newRow("quiz body: moves") << true << QPoint(5, 150) << true;
    QTest::newRow("quiz right band: moves, as its cursor is the body's")
        << true << QPoint(-5, 150) << true;
    QTest::newRow("quiz bottom band: moves, as its cursor is the body's")
        << true << QPoint(100, -4) << true;
}

void TestFloatingBoxes::pressWithThePointerResting() {
    QFETCH(bool, quiz);
    QFETCH(QPoint, at);
    QFETCH(bool, moves);
    FormProbe f(*form);
    showBox(quiz);
    QWidget *s = surface(quiz);
    // No move has reached the box yet.
    QCOMPARE(controlCursor(s), crDefault);
    const QPoint local(at.x() < 0 ? s->width() + at.x() : at.x(),
                       at.y() < 0 ? s->height() + at.y() : at.y());
    if (quiz)
        QVERIFY(s->childAt(local) == nullptr);
    const QPoint pointer = inWindow(quiz, local);
    const QRect start = box(quiz)->geometry();

    // The pointer rests where init left it, and the press comes without a move.
    QTest::mousePress(form.get(), Qt::LeftButton, {}, pointer);
    QCOMPARE(f.md(), moves ? 1 : 0);
    QTest::mouseMove(form.get(), pointer + QPoint(25, 15));
    QCOMPARE(box(quiz)->geometry(), moves ? start.translated(25, 15) : start);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, pointer + QPoint(25, 15));
    QCOMPARE(f.md(), 0);
    // The next move is a real one and shows the zone.
    if (!moves)
        QVERIFY(controlCursor(s) != crDefault);
}

void TestFloatingBoxes::moveAndPressInOneGoIsAHover() {
    // A real move and the press after it may both be waiting when the program
    // next looks; the move is earlier than the press, so it counts.
    FormProbe f(*form);
    QWindow *w = form->windowHandle();
    const QPoint at = inWindow(false, {40, 20});
    const QPointF global = w->mapToGlobal(QPointF(at));
    QTest::lastMouseTimestamp += 10;
    qt_handleMouseEvent(w, at, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, {},
                        QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += 10;
    qt_handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        QTest::lastMouseTimestamp);
    QCOMPARE(f.md(), 1);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at);
    QCOMPARE(f.md(), 0);
}

void TestFloatingBoxes::hoverRecordsTheZone_data() {
    QTest::addColumn<bool>("quiz");
    // Negative coordinates count from the right or bottom edge.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cursor");

    QTest::newRow("readout body") << false << QPoint(30, 20) << int(crSizeAll);
    QTest::newRow("readout, 10 px from the right: body")
        << false << QPoint(-10, 20) << int(crSizeAll);
    QTest::newRow("readout right band") << false << QPoint(-9, 20) << int(crHSplit);
    QTest::newRow("readout bottom band") << false << QPoint(30, -5) << int(crVSplit);
    QTest::newRow("readout corner: bottom band") << false << QPoint(-5, -5) << int(crVSplit);
    QTest::newRow("quiz body") << true << QPoint(5, 150) << int(crDefault);
    QTest::newRow("quiz right band") << true << QPoint(-5, 150) << int(crHSplit);
    QTest::newRow("quiz bottom band") << true << QPoint(5, -5) << int(crVSplit);
    QTest::newRow("quiz corner: bottom band") << true << QPoint(-2, -2) << int(crVSplit);
}

void TestFloatingBoxes::hoverRecordsTheZone() {
    QFETCH(bool, quiz);
    QFETCH(QPoint, at);
    showBox(quiz);
    QWidget *s = surface(quiz);
    // Start from a shape that no zone gives, so every row shows a change.
    setControlCursor(s, quiz ? crSizeAll : crDefault);
    const QPoint local(at.x() < 0 ? s->width() + at.x() : at.x(),
                       at.y() < 0 ? s->height() + at.y() : at.y());
    if (quiz)
        QVERIFY(s->childAt(local) == nullptr);
    QTest::mouseMove(form.get(), inWindow(quiz, local));
    QTEST(int(controlCursor(s)), "cursor");
}

void TestFloatingBoxes::zoneIsKeptDuringADrag() {
    FormProbe f(*form);
    const QPoint band(form->Image4->width() - 4, 20);
    drag(false, band, QPoint(-150, 0));
    QCOMPARE(f.md(), 2);
    // The width follows the pointer's x in the box.
    QCOMPARE(f.tsize(), band.x() - 150);
    QCOMPARE(form->Panel2->width(), band.x() - 150);
    // The pointer is over the box's body now, yet the shape stays the band's.
    QCOMPARE(controlCursor(form->Image4), crHSplit);
    const QPoint end = inWindow(false, band) + QPoint(-150, 0);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, end);
    QTest::mouseMove(form.get(), end + QPoint(-60, 0));
    QCOMPARE(controlCursor(form->Image4), crSizeAll);
}

void TestFloatingBoxes::readoutCornerResizesByHeight() {
    FormProbe f(*form);
    const QPoint corner(form->Image4->width() - 3, form->Image4->height() - 3);
    drag(false, corner, QPoint(0, 40 - corner.y()));
    QCOMPARE(f.md(), 3);
    QCOMPARE(f.tsize(), 160);
    QCOMPARE(form->Panel2->size(), QSize(160, 40));
    QCOMPARE(form->Image4->size(), QSize(160, 40));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, inWindow(false, {10, 10}));
    QCOMPARE(f.md(), 0);
}

void TestFloatingBoxes::quizRightBandShrinksToTheUnitBelow() {
    FormProbe f(*form);
    showBox(true);
    QCOMPARE(form->Panel5->size(), QSize(210, 300));
    drag(true, {205, 150}, {1, 0});
    QCOMPARE(f.md(), 2);
    QCOMPARE(f.msize(), 9);
    QCOMPARE(form->Panel5->size(), QSize(189, 270));
}

void TestFloatingBoxes::moveKeepsThePressedPointUnderThePointer_data() {
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<QPoint>("delta");
    QTest::newRow("readout box, a little") << false << QPoint(37, 12);
    QTest::newRow("readout box, partly off the screen") << false << QPoint(-120, -80);
    QTest::newRow("quiz panel, a little") << true << QPoint(-7, 33);
    QTest::newRow("quiz panel, partly off the screen") << true << QPoint(-60, -250);
}

void TestFloatingBoxes::moveKeepsThePressedPointUnderThePointer() {
    QFETCH(bool, quiz);
    QFETCH(QPoint, delta);
    FormProbe f(*form);
    showBox(quiz);
    const QPoint start = box(quiz)->pos();
    const QPoint grip = quiz ? QPoint(5, 150) : QPoint(40, 20);
    const QPoint pointer = inWindow(quiz, grip) + delta;
    drag(quiz, grip, delta);
    QCOMPARE(f.md(), 1);
    QCOMPARE(box(quiz)->pos(), start + delta);
    QCOMPARE(inWindow(quiz, grip), pointer);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, pointer);
}

namespace {
enum Edge { Right, Left, Top, Bottom };
}

void TestFloatingBoxes::moveKeepsAStripOnTheScreen_data() {
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<int>("edge");     // the screen edge the box is pushed across
    QTest::addColumn<QPoint>("strip"); // a point of the strip left, in the box

    // Each far enough for the box to leave the screen whole, several times over.
    QTest::newRow("readout box past the right edge") << false << int(Right) << QPoint(5, 20);
    QTest::newRow("readout box past the left edge") << false << int(Left) << QPoint(-15, 20);
    QTest::newRow("readout box past the top") << false << int(Top) << QPoint(40, -15);
    QTest::newRow("readout box past the bottom") << false << int(Bottom) << QPoint(40, 5);
    QTest::newRow("quiz panel past the right edge") << true << int(Right) << QPoint(5, 150);
    QTest::newRow("quiz panel past the left edge") << true << int(Left) << QPoint(-15, 150);
    QTest::newRow("quiz panel past the top") << true << int(Top) << QPoint(5, -15);
    QTest::newRow("quiz panel past the bottom") << true << int(Bottom) << QPoint(5, 5);
}

void TestFloatingBoxes::moveKeepsAStripOnTheScreen() {
    QFETCH(bool, quiz);
    QFETCH(int, edge);
    QFETCH(QPoint, strip);
    FormProbe f(*form);
    showBox(quiz);
    const QSize screen = form->QWidget::size();
    const QPoint grip = quiz ? QPoint(5, 150) : QPoint(40, 20);
    const QPoint far[] = {{3 * screen.width(), 0},
                          {-3 * screen.width(), 0},
                          {0, -3 * screen.height()},
                          {0, 3 * screen.height()}};
    // In a few drags, as a child would push it away.
    for (int i = 0; i < 3; ++i) {
        drag(quiz, grip, far[edge] / 3);
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, inWindow(quiz, grip));
    }
    const QRect r = box(quiz)->geometry();
    switch (edge) {
    case Right:
        QCOMPARE(r.left(), screen.width() - 20);
        break;
    case Left:
        QCOMPARE(r.right() + 1, 20);
        break;
    case Top:
        QCOMPARE(r.bottom() + 1, 20);
        break;
    case Bottom:
        QCOMPARE(r.top(), screen.height() - 20);
        break;
    }
    // The strip is the box's body: taken there, the box comes back.
    QWidget *s = surface(quiz);
    const QPoint at(strip.x() < 0 ? s->width() + strip.x() : strip.x(),
                    strip.y() < 0 ? s->height() + strip.y() : strip.y());
    QVERIFY(QRect(QPoint(0, 0), screen).contains(inWindow(quiz, at)));
    const QPoint home = quiz ? QPoint(20, 200) : QPoint(50, 50);
    drag(quiz, at, home - box(quiz)->pos());
    QCOMPARE(f.md(), 1);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, inWindow(quiz, at));
    QCOMPARE(box(quiz)->pos(), home);
}

void TestFloatingBoxes::resizeKeepsAStripOnTheScreen_data() {
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<int>("shown");     // pixels of the box left of the screen's edge
    QTest::addColumn<QPoint>("to");     // the right band dragged to, in the box
    QTest::addColumn<QPoint>("result"); // where the smaller box stands then

    // The box would shrink to its floor wholly left of the screen.
    QTest::newRow("readout box") << false << 80 << QPoint(-100, 20) << QPoint(20 - kMinTsize, 50);
    QTest::newRow("quiz panel") << true << 10 << QPoint(30, 150)
                                << QPoint(20 - 21 * kMinMsize, 200);
}

void TestFloatingBoxes::resizeKeepsAStripOnTheScreen() {
    QFETCH(bool, quiz);
    QFETCH(int, shown);
    QFETCH(QPoint, to);
    QFETCH(QPoint, result);
    showBox(quiz);
    box(quiz)->move(shown - box(quiz)->width(), box(quiz)->y());
    QWidget *s = surface(quiz);
    const QPoint band(s->width() - 4, quiz ? 150 : 20);
    drag(quiz, band, to - band);
    QCOMPARE(FormProbe(*form).md(), 2);
    QCOMPARE(box(quiz)->width(), quiz ? 21 * kMinMsize : kMinTsize);
    QCOMPARE(box(quiz)->pos(), result);
}

void TestFloatingBoxes::quizResizeHidesAShownMark_data() {
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("unit");
    QTest::newRow("to a larger unit") << 40 << 11;
    QTest::newRow("the same unit still lays the panel out") << 10 << 10;
}

void TestFloatingBoxes::quizResizeHidesAShownMark() {
    QFETCH(int, dy);
    QFETCH(int, unit);
    showBox(true);
    QCOMPARE(FormProbe(*form).msize(), 10);
    form->Image5->move(70, 10); // where marking puts a mark beside the answer
    form->Image5->show();
    form->Image6->show();
    drag(true, {100, 295}, {0, dy});
    QCOMPARE(FormProbe(*form).msize(), unit);
    QVERIFY(!form->Image5->isVisible());
    QVERIFY(!form->Image6->isVisible());
    QCOMPARE(form->Image5->geometry(), QRect(2 * unit, unit, 8 * unit, 8 * unit));
    QCOMPARE(form->Image6->geometry(), QRect(4 * unit, 3 * unit, 4 * unit, 4 * unit));
}

void TestFloatingBoxes::quizLayoutFollowsTheUnit_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("bounds");

    // At unit 12.
    QTest::newRow("key 1") << "Button4" << QRect(24, 216, 60, 36);
    QTest::newRow("key 3") << "Button6" << QRect(168, 216, 60, 36);
    QTest::newRow("key 5") << "Button8" << QRect(96, 168, 60, 36);
    QTest::newRow("key 7") << "Button10" << QRect(24, 120, 60, 36);
    QTest::newRow("key 9") << "Button12" << QRect(168, 120, 60, 36);
    QTest::newRow("key 0") << "Button13" << QRect(24, 264, 60, 36);
    QTest::newRow("hour/minute key spans two columns") << "Button14" << QRect(96, 264, 132, 36);
    QTest::newRow("delete key spans three columns") << "Button15" << QRect(24, 312, 204, 36);
    QTest::newRow("new problem key across the top") << "Button16" << QRect(24, 12, 204, 36);
    QTest::newRow("circle mark") << "Image5" << QRect(24, 12, 96, 96);
    QTest::newRow("tick mark") << "Image6" << QRect(48, 36, 48, 48);
}

void TestFloatingBoxes::quizLayoutFollowsTheUnit() {
    QFETCH(QString, control);
    FormProbe f(*form);
    showBox(true);
    drag(true, {100, 295}, {0, 365 - 295});
    QCOMPARE(f.msize(), 12);
    QCOMPARE(form->Panel5->size(), QSize(252, 360));
    auto *w = form->Panel5->findChild<QWidget *>(control);
    if (!w) {
        // The controls may carry no object names; find them by field.
        const std::pair<const char *, QWidget *> fields[] = {
            {"Button4", form->Button4},   {"Button6", form->Button6},
            {"Button8", form->Button8},   {"Button10", form->Button10},
            {"Button12", form->Button12}, {"Button13", form->Button13},
            {"Button14", form->Button14}, {"Button15", form->Button15},
            {"Button16", form->Button16}, {"Image5", form->Image5},
            {"Image6", form->Image6}};
        for (const auto &[name, widget] : fields)
            if (control == QLatin1String(name))
                w = widget;
    }
    QVERIFY(w);
    QTEST(w->geometry(), "bounds");
    QCOMPARE(form->Label1->pos(), QPoint(12, 12));
    QCOMPARE(form->Label2->pos(), QPoint(12, 48));
    QCOMPARE(form->Label1->font().pixelSize(), pointsToPixels(24));
    QCOMPARE(form->Label2->font().pixelSize(), pointsToPixels(36));
    QCOMPARE(form->Button8->font().pixelSize(), pointsToPixels(24));
}

void TestFloatingBoxes::floorsHold_data() {
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<bool>("byHeight");
    QTest::addColumn<QPoint>("to"); // in the box's coordinates at the press
    QTest::addColumn<QSize>("size");

    QTest::newRow("readout, right band past its left edge")
        << false << false << QPoint(-40, 10) << QSize(80, 20);
    QTest::newRow("readout, bottom band above its top")
        << false << true << QPoint(10, -30) << QSize(80, 20);
    QTest::newRow("readout, bottom band just above the floor")
        << false << true << QPoint(10, 21) << QSize(84, 21);
    QTest::newRow("quiz, right band near its left edge")
        << true << false << QPoint(30, 150) << QSize(189, 270);
    QTest::newRow("quiz, bottom band above its top")
        << true << true << QPoint(5, -50) << QSize(189, 270);
}

void TestFloatingBoxes::floorsHold() {
    QFETCH(bool, quiz);
    QFETCH(bool, byHeight);
    QFETCH(QPoint, to);
    QFETCH(QSize, size);
    showBox(quiz);
    QWidget *s = surface(quiz);
    const QPoint band =
        byHeight ? QPoint(5, s->height() - 4) : QPoint(s->width() - 4, s->height() / 2);
    drag(quiz, band, to - band);
    QCOMPARE(FormProbe(*form).md(), byHeight ? 3 : 2);
    QCOMPARE(box(quiz)->size(), size);
    QCOMPARE(quiz ? FormProbe(*form).msize() : FormProbe(*form).tsize(),
             quiz ? size.width() / 21 : size.width());
}

void TestFloatingBoxes::smallestBoxesCanStillBeGrabbed_data() {
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("mode");

    // The readout box at 80 x 20, the quiz panel at unit 9 (189 x 270).
    QTest::newRow("readout body") << false << QPoint(30, 5) << 1;
    QTest::newRow("readout right band") << false << QPoint(75, 5) << 2;
    QTest::newRow("readout bottom band") << false << QPoint(30, 15) << 3;
    QTest::newRow("quiz body, beside the keys") << true << QPoint(5, 100) << 1;
    QTest::newRow("quiz right band, beside the keys") << true << QPoint(185, 100) << 2;
    QTest::newRow("quiz bottom band, below the keys") << true << QPoint(100, 266) << 3;
}

void TestFloatingBoxes::smallestBoxesCanStillBeGrabbed() {
    QFETCH(bool, quiz);
    QFETCH(QPoint, at);
    FormProbe f(*form);
    showBox(quiz);
    if (quiz) {
        f.msize() = kMinMsize;
        f.mresize();
        QCOMPARE(form->Panel5->size(), QSize(189, 270));
        QVERIFY(form->Panel5->childAt(at) == nullptr);
    } else {
        f.tsize() = kMinTsize;
        f.jiresize();
        QCOMPARE(form->Panel2->size(), QSize(80, 20));
    }
    QTest::mouseMove(form.get(), inWindow(quiz, at));
    QTest::mousePress(form.get(), Qt::LeftButton, {}, inWindow(quiz, at));
    QTEST(f.md(), "mode");
}

void TestFloatingBoxes::doubleClickReportsBothPresses() {
    // Qt turns the second press into a double-click; the quiz panel still
    // hears it as a press, and the start-time button's one-click rule leaves it so.
    showBox(true);
    QSignalSpy downs(form->Panel5, &Panel::mouseDown);
    QSignalSpy ups(form->Panel5, &Panel::mouseUp);
    doubleClick(form->Panel5, {5, 150});
    QCOMPARE(downs.size(), 2);
    QCOMPARE(ups.size(), 2);
    QCOMPARE(FormProbe(*form).md(), 0);
}

void TestFloatingBoxes::everyButtonStartsTheSameDrag_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestFloatingBoxes::everyButtonStartsTheSameDrag() {
    QFETCH(Qt::MouseButton, button);
    FormProbe f(*form);
    // The readout box, moved far over the dial, keeps following the pointer.
    const QPoint start = form->Panel2->pos();
    drag(false, {40, 20}, {500, 400}, button);
    QCOMPARE(f.md(), 1);
    QCOMPARE(form->Panel2->pos(), start + QPoint(500, 400));
    QTest::mouseRelease(form.get(), button, {}, inWindow(false, {40, 20}));
    QCOMPARE(f.md(), 0);

    // The quiz panel, resized by its bottom band with the same button.
    showBox(true);
    drag(true, {100, 295}, {0, 60}, button);
    QCOMPARE(f.msize(), 11);
    QTest::mouseRelease(form.get(), button, {}, inWindow(true, {100, 350}));
    QCOMPARE(f.md(), 0);
}

void TestFloatingBoxes::pressOnAControlIsNotAPanelDrag_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");

    // Qt lets these presses through to the panel beneath: a key ignores the
    // right button, the labels and the marks take no pointer events.
    QTest::newRow("a key, right button") << "key" << Qt::RightButton;
    QTest::newRow("the typed answer") << "answer" << Qt::LeftButton;
    QTest::newRow("a shown mark") << "mark" << Qt::LeftButton;
}

void TestFloatingBoxes::pressOnAControlIsNotAPanelDrag() {
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    FormProbe f(*form);
    showBox(true);
    QWidget *target = form->Button8;
    if (control == "answer") {
        form->Label2->setCaption(QStringLiteral("１２時"));
        target = form->Label2;
    } else if (control == "mark") {
        form->Button16->hide();
        form->Image5->show();
        target = form->Image5;
    }
    const QPoint local(8, target->height() - 8);
    const QPoint inPanel = target->mapTo(form->Panel5, local);
    // Nothing else of the panel lies there.
    const QList<QWidget *> children =
        form->Panel5->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *w : children)
        QVERIFY(w == target || w->isHidden() || !w->geometry().contains(inPanel));
    // The panel's body shape is under the pointer, so a press on its surface moves it.
    QCOMPARE(controlCursor(form->Panel5), crDefault);

    const QPoint start = form->Panel5->pos();
    const QPoint at = target->mapTo(form.get(), local);
    QTest::mouseMove(form.get(), at);
    QTest::mousePress(form.get(), button, {}, at);
    QCOMPARE(f.md(), 0);
    QTest::mouseMove(form.get(), at + QPoint(30, 30));
    QCOMPARE(form->Panel5->pos(), start);
    QTest::mouseRelease(form.get(), button, {}, at + QPoint(30, 30));
}

QTEST_MAIN(TestFloatingBoxes)
#include "tst_floating_boxes.moc"
