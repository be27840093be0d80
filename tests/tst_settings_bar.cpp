// SPDX-License-Identifier: GPL-3.0-or-later
// The settings bar: its slide from the top edge, the modes and the display
// options, driven through the window system and the bar's own controls.
#define QTEST_QPA_MOUSE_HANDLING

#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr QRgb kSentinel = qRgb(255, 0, 255);

// Answers the next colour dialog: notes the colour it opened with, then
// either confirms `choice` or cancels.
struct ColourAnswer {
    QColor openedWith;
    bool seen = false;
};

std::shared_ptr<ColourAnswer> answerNextColourDialog(std::optional<QColor> choice) {
    auto answer = std::make_shared<ColourAnswer>();
    auto *poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(300);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, tries, choice] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            answer->seen = true;
            answer->openedWith = dialog->currentColor();
            if (choice) {
                dialog->setCurrentColor(*choice);
                dialog->accept();
            } else {
                dialog->reject();
            }
        } else if (--*tries > 0) {
            return;
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
    return answer;
}

void paintSentinel(Picture *p) {
    p->image().fill(kSentinel);
}

bool hasSentinel(Picture *p) {
    return p->image().pixel(3, 3) == kSentinel;
}

} // namespace

class TestSettingsBar : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void slideTickCounts();
    void slideNeverReversesMidway_data();
    void slideNeverReversesMidway();
    void slideRunsOnItsOwnClock();
    void quizTimerNeverHoldsTheBar();
    void movesOverTheBoxesStartNothing_data();
    void movesOverTheBoxesStartNothing();
    void pressOnTheSurfaceHoldsThePointer_data();
    void pressOnTheSurfaceHoldsThePointer();
    void clickWithThePointerRestingStartsNoSlide_data();
    void clickWithThePointerRestingStartsNoSlide();

    void modesShowAndHide_data();
    void modesShowAndHide();
    void leavingTheQuizLogsARunInProgress_data();
    void leavingTheQuizLogsARunInProgress();
    void modeSwitchKeepsTheStartTime();
    void readoutCheckBoxIgnoresTheMode_data();
    void readoutCheckBoxIgnoresTheMode();
    void startButtonCorner_data();
    void startButtonCorner();

    void optionsRedrawTheDial_data();
    void optionsRedrawTheDial();
    void colourDialogIsSharedAndRemembers();
    void cancelledColourChangesNothing();

private:
    void moveOnWindow(QPoint p) { QTest::mouseMove(form.get(), p); }
    // The window's own surface, left of everything near the top edge.
    QPoint bareSpot(int y) const { return {5, y}; }
    int slideToRest();
};

void TestSettingsBar::init() {
    startWindow();
    // Between the bar's two bounds and on the window's own surface: a move that
    // starts nothing and makes the first move of a test a change of position,
    // which Qt always delivers.
    QTest::mouseMove(form.get(), bareSpot(50));
    QVERIFY(form->childAt(bareSpot(5)) == nullptr);
    // The tests step the bar's timer themselves, tick by tick.
    FormProbe f(*form);
    QCOMPARE(f.barTimer()->interval(), 5);
    f.barTimer()->setInterval(3600 * 1000);
}

void TestSettingsBar::cleanup() {
    stopWindow();
}

int TestSettingsBar::slideToRest() {
    FormProbe f(*form);
    int ticks = 0;
    while (f.barTimer()->tick() && ticks < 1000)
        ++ticks;
    return ticks;
}

void TestSettingsBar::slideTickCounts() {
    FormProbe f(*form);
    QCOMPARE(form->Panel1->y(), -65);

    moveOnWindow(bareSpot(5));
    QCOMPARE(slideToRest(), 33);
    QCOMPARE(form->Panel1->y(), 1);

    // The teacher left the bar on another tab; it comes back on the first one,
    // but only once the bar is out of sight.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    moveOnWindow(bareSpot(300));
    for (int i = 0; i < 33; ++i)
        QVERIFY(f.barTimer()->tick());
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
    QCOMPARE(slideToRest(), 1);
    QCOMPARE(form->Panel1->y(), -67);
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);

    moveOnWindow(bareSpot(2));
    QCOMPARE(slideToRest(), 34);
    QCOMPARE(form->Panel1->y(), 1);
    moveOnWindow(bareSpot(101));
    QCOMPARE(slideToRest(), 34);
    QCOMPARE(form->Panel1->y(), -67);
}

void TestSettingsBar::slideNeverReversesMidway_data() {
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("against"); // a move that would start the other slide
    QTest::addColumn<int>("rest");

    QTest::newRow("sliding down, pointer well below") << true << 400 << 1;
    QTest::newRow("sliding up, pointer at the top edge") << false << 2 << -67;
}

void TestSettingsBar::slideNeverReversesMidway() {
    QFETCH(bool, down);
    QFETCH(int, against);
    QFETCH(int, rest);
    FormProbe f(*form);
    moveOnWindow(bareSpot(5));
    if (!down) {
        slideToRest();
        moveOnWindow(bareSpot(300));
    }
    for (int i = 0; i < 10; ++i)
        f.barTimer()->tick();
    moveOnWindow(bareSpot(against));
    QCOMPARE(slideToRest(), down ? 23 : 24);
    QCOMPARE(form->Panel1->y(), rest);

    // Once at rest, the next such move starts the other slide.
    moveOnWindow(bareSpot(against + 1));
    QVERIFY(f.barTimer()->enabled());
}

void TestSettingsBar::slideRunsOnItsOwnClock() {
    FormProbe f(*form);
    f.barTimer()->setInterval(5);
    moveOnWindow(bareSpot(5));
    QTRY_COMPARE_WITH_TIMEOUT(form->Panel1->y(), 1, 10000);
    QVERIFY(!f.barTimer()->enabled());
}

void TestSettingsBar::quizTimerNeverHoldsTheBar() {
    // A quiz step owns Timer1 while the bar slides; the bar still comes to rest,
    // and still answers the top edge while a quiz state runs.
    FormProbe f(*form);
    moveOnWindow(bareSpot(5));
    for (int i = 0; i < 8; ++i)
        f.barTimer()->tick();
    // The hands set right for a problem: the circle shows for its 1500 ms.
    form->RadioGroup3->setItemIndex(2);
    form->RadioGroup5->setItemIndex(1);
    QTest::mouseClick(form->Button16, Qt::LeftButton);
    f.ji() = f.quizSession().target().ji;
    f.fun() = f.quizSession().target().fun;
    QTest::mouseClick(form->Button17, Qt::LeftButton);
    QCOMPARE(f.quizSession().phase(), QuizSession::Phase::RightShown);
    QVERIFY(form->Timer1->enabled());
    QCOMPARE(slideToRest(), 25);
    QCOMPARE(form->Panel1->y(), 1);
    moveOnWindow(bareSpot(200));
    QCOMPARE(slideToRest(), 34);
    moveOnWindow(bareSpot(1));
    QVERIFY(f.barTimer()->enabled());
    QCOMPARE(f.quizSession().phase(), QuizSession::Phase::RightShown);
    QVERIFY(form->Timer1->enabled());
    QCOMPARE(form->Timer1->interval(), 1500);
}

void TestSettingsBar::movesOverTheBoxesStartNothing_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("slides");

    QTest::newRow("the window's own surface") << "window" << true;
    QTest::newRow("the dial") << "dial" << true;
    QTest::newRow("the readout box") << "readout" << false;
    QTest::newRow("the quiz panel") << "quiz" << false;
    QTest::newRow("a quiz key") << "key" << false;
    QTest::newRow("the start-time button") << "start" << false;
}

void TestSettingsBar::movesOverTheBoxesStartNothing() {
    QFETCH(QString, over);
    FormProbe f(*form);
    // Each box is put against the top edge, left of the dial's middle.
    QPoint at = bareSpot(4);
    if (over == "dial") {
        at = form->Image3->geometry().center();
        at.setY(4);
    } else if (over == "readout") {
        form->Panel2->move(0, 0);
        at = {20, 4};
    } else if (over == "quiz" || over == "key") {
        form->RadioGroup3->setItemIndex(2);
        form->Panel5->move(0, -8); // its top key then reaches the top rows
        at = over == "quiz" ? QPoint(3, 4) : form->Button16->mapTo(form.get(), QPoint(5, 4));
    } else if (over == "start") {
        form->RadioGroup3->setItemIndex(1);
        form->Panel6->move(0, 0);
        at = {20, 4};
    }
    QVERIFY(at.y() < 10);
    moveOnWindow(at);
    QTEST(f.barTimer()->enabled(), "slides");
}

void TestSettingsBar::pressOnTheSurfaceHoldsThePointer_data() {
    QTest::addColumn<QString>("over");
    QTest::newRow("dragged over the dial") << "dial";
    QTest::newRow("dragged over the readout box") << "readout";
}

void TestSettingsBar::pressOnTheSurfaceHoldsThePointer() {
    // Moves while a press on the window's own surface is held are the window's,
    // whatever lies under the pointer.
    QFETCH(QString, over);
    FormProbe f(*form);
    QPoint at(form->Image3->geometry().center().x(), 4);
    if (over == "readout") {
        form->Panel2->move(0, 0);
        at = {20, 4};
    }
    QVERIFY(form->childAt(at) != nullptr);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, bareSpot(300));
    moveOnWindow(at);
    QVERIFY(f.barTimer()->enabled());
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at);
    QCOMPARE(slideToRest(), 33);
}

void TestSettingsBar::clickWithThePointerRestingStartsNoSlide_data() {
    QTest::addColumn<QString>("over");
    // issue 8: Qt delivers a made-up move to the press position first, which
    // the top-edge test took for the pointer touching the edge.
    QTest::newRow("the window's own surface") << "window";
    QTest::newRow("the dial") << "dial";
}

void TestSettingsBar::clickWithThePointerRestingStartsNoSlide() {
    QFETCH(QString, over);
    FormProbe f(*form);
    QPoint at = bareSpot(3);
    if (over == "dial")
        at = {form->Image3->geometry().center().x(), 3};
    // The pointer rests where init left it, and the click comes without a move.
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, at);
    QVERIFY(!f.barTimer()->enabled());
    QCOMPARE(form->Panel1->y(), -65);
    // A move along the edge after it does bring the bar down.
    moveOnWindow(at + QPoint(1, 0));
    QVERIFY(f.barTimer()->enabled());
}

void TestSettingsBar::modesShowAndHide_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readoutOption");
    QTest::addColumn<bool>("readout");
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<bool>("startButton");

    // Each row starts from a mode that shows what the chosen one must hide, or
    // hides what it must show.
    QTest::newRow("time from the quiz, readout on") << 2 << 0 << true << true << false << false;
    QTest::newRow("time from elapsed hides the readout again when off")
        << 1 << 0 << false << false << false << false;
    QTest::newRow("elapsed from the quiz, readout on") << 2 << 1 << true << true << false << true;
    QTest::newRow("elapsed shows the readout even when off")
        << 0 << 1 << false << true << false << true;
    QTest::newRow("quiz from elapsed, readout on") << 1 << 2 << true << false << true << false;
    QTest::newRow("quiz from the time, readout off") << 0 << 2 << false << false << true << false;
}

void TestSettingsBar::modesShowAndHide() {
    QFETCH(int, from);
    QFETCH(int, mode);
    QFETCH(bool, readoutOption);
    QFETCH(bool, startButton);
    form->CheckBox1->setChecked(readoutOption);
    form->RadioGroup3->setItemIndex(from);
    form->RadioGroup3->button(mode)->click();
    QCOMPARE(form->RadioGroup3->itemIndex(), mode);
    QTEST(form->Panel2->isVisible(), "readout");
    QTEST(form->Panel5->isVisible(), "quiz");
    QCOMPARE(form->Panel6->isVisible(), startButton);
    QCOMPARE(form->Label6->isVisible(), startButton);
    QCOMPARE(form->RadioGroup4->isVisible(), startButton);
}

void TestSettingsBar::leavingTheQuizLogsARunInProgress_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("logged");

    QTest::newRow("quiz to the time, 3 problems set") << 2 << 0 << 3 << true;
    QTest::newRow("quiz to elapsed time, 1 problem set") << 2 << 1 << 1 << true;
    QTest::newRow("quiz to the time, no problem set") << 2 << 0 << 0 << false;
    QTest::newRow("quiz to elapsed time, no problem set") << 2 << 1 << 0 << false;
    QTest::newRow("into the quiz counts afresh, unlogged") << 0 << 2 << 3 << false;
}

void TestSettingsBar::leavingTheQuizLogsARunInProgress() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, problems);
    FormProbe f(*form);
    QuizSession &session = f.quizSession();
    // The problems of a run of setting the hands, the first one answered right.
    form->RadioGroup3->setItemIndex(2);
    form->RadioGroup5->setItemIndex(1);
    for (int i = 0; i < problems; ++i) {
        session.setProblem({f.ji(), f.fun()});
        if (i == 0)
            session.answerWithHands(session.target());
    }
    QCOMPARE(session.problemsSet(), problems);
    QCOMPARE(session.rightAtFirstTry(), problems > 0 ? 1 : 0);
    if (from != 2) {
        // Out of the quiz with that run logged; it is not logged again.
        form->RadioGroup3->setItemIndex(from);
        QVERIFY(QFile::remove(QStringLiteral("Tlog.txt")));
    }
    form->RadioGroup3->button(to)->click();
    QTEST(QFile::exists(QStringLiteral("Tlog.txt")), "logged");
    QCOMPARE(f.quizSession().problemsSet(), 0);
    QCOMPARE(f.quizSession().rightAtFirstTry(), 0);
}

void TestSettingsBar::modeSwitchKeepsTheStartTime() {
    // A start time set in "時間の表示" is still set, marker and count included,
    // after a visit to the other modes.
    FormProbe f(*form);
    form->RadioGroup3->setItemIndex(1);
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, form->Panel6->geometry().center());
    QVERIFY(FormProbe(*form).elapsed().isSet());
    const QString caption = form->Panel6->caption();
    f.elapsed().countStep(25);
    form->RadioGroup3->button(0)->click();
    form->RadioGroup3->button(2)->click();
    form->RadioGroup3->button(1)->click();
    QVERIFY(FormProbe(*form).elapsed().isSet());
    QCOMPARE(form->Panel6->caption(), caption);
    QCOMPARE(f.elapsed().minutes(), 25);
}

void TestSettingsBar::readoutCheckBoxIgnoresTheMode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("time") << 0;
    QTest::newRow("elapsed time") << 1;
    QTest::newRow("quiz") << 2;
}

void TestSettingsBar::readoutCheckBoxIgnoresTheMode() {
    QFETCH(int, mode);
    form->RadioGroup3->setItemIndex(mode);
    form->CheckBox1->setChecked(false);
    form->CheckBox1->click();
    QVERIFY(form->Panel2->isVisible());
    form->CheckBox1->click();
    QVERIFY(!form->Panel2->isVisible());
}

void TestSettingsBar::startButtonCorner_data() {
    QTest::addColumn<int>("corner");
    QTest::newRow("top left") << 0;
    QTest::newRow("top right") << 1;
}

void TestSettingsBar::startButtonCorner() {
    QFETCH(int, corner);
    form->RadioGroup3->setItemIndex(1);
    form->RadioGroup4->setItemIndex(corner == 0 ? 1 : 0);
    const int top = form->Panel6->y();
    form->RadioGroup4->button(corner)->click();
    const QRect dial = form->Image3->geometry();
    const QRect button = form->Panel6->geometry();
    if (corner == 0)
        QCOMPARE(button.left(), dial.left());
    else
        QCOMPARE(button.right(), dial.right());
    QCOMPARE(button.top(), top);
}

void TestSettingsBar::optionsRedrawTheDial_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("redrawn");

    for (const char *option : {"numerals", "fixed", "five", "every"}) {
        const QByteArray name = QByteArray(option) + ", ";
        QTest::newRow(name + "idle") << option << "idle" << true;
        QTest::newRow(name + "during start-up") << option << "starting" << false;
        // Issue 16: ticked with Space while the hour hand is held, the box
        // changed but not the dial.
        QTest::newRow(name + "while the hour hand is held") << option << "hour held" << true;
    }
}

void TestSettingsBar::optionsRedrawTheDial() {
    QFETCH(QString, option);
    QFETCH(QString, state);
    QFETCH(bool, redrawn);
    FormProbe f(*form);
    const QPoint hourTip(f.jix(), f.jiy());
    const bool held = state == "hour held";
    if (held) {
        QTest::mousePress(form->Image3, Qt::LeftButton, {}, hourTip);
        QVERIFY(f.dialPointer().hourHeld());
    }
    paintSentinel(form->Image1);
    paintSentinel(form->Image3);
    f.starting() = state == "starting";
    if (option == "numerals")
        form->CheckBox2->click();
    else if (option == "fixed")
        form->CheckBox3->click();
    else
        form->RadioGroup1->button(option == "five" ? 1 : 2)->click();
    QCOMPARE(!hasSentinel(form->Image1), redrawn);
    QCOMPARE(!hasSentinel(form->Image3), redrawn);
    if (held)
        QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, hourTip);
}

void TestSettingsBar::colourDialogIsSharedAndRemembers() {
    FormProbe f(*form);
    const QColor green(0, 160, 0);
    auto first = answerNextColourDialog(green);
    form->Button2->click();
    QVERIFY(first->seen);
    QCOMPARE(first->openedWith, QColor(Qt::black));
    QCOMPARE(form->Panel3->color(), fromQColor(green));
    // The hour hand is drawn in the new colour halfway along its length.
    const TPoint mid = PolarPoint({f.size() / 2, f.size() / 2}, f.size() * 16 / 100,
                                  hourHandAngle(f.ji(), f.fun()));
    QCOMPARE(QColor(form->Image3->image().pixel(mid.x, mid.y)), green);

    // The minute button opens the same dialog, on the colour chosen last, and
    // confirming that same colour still redraws.
    paintSentinel(form->Image1);
    auto second = answerNextColourDialog(green);
    form->Button3->click();
    QVERIFY(second->seen);
    QCOMPARE(second->openedWith, green);
    QCOMPARE(form->Panel4->color(), fromQColor(green));
    QVERIFY(!hasSentinel(form->Image1));
}

void TestSettingsBar::cancelledColourChangesNothing() {
    const QColor chosen(200, 100, 0);
    answerNextColourDialog(chosen);
    form->Button2->click();
    const TColor hour = form->Panel3->color();
    const TColor minute = form->Panel4->color();
    paintSentinel(form->Image1);
    paintSentinel(form->Image3);
    auto a = answerNextColourDialog(std::nullopt);
    form->Button2->click();
    QVERIFY(a->seen);
    auto b = answerNextColourDialog(std::nullopt);
    form->Button3->click();
    QVERIFY(b->seen);
    QCOMPARE(form->Panel3->color(), hour);
    QCOMPARE(form->Panel4->color(), minute);
    QVERIFY(hasSentinel(form->Image1));
    QVERIFY(hasSentinel(form->Image3));
    // A cancelled dialog does not forget the colour chosen before it.
    QCOMPARE(a->openedWith, chosen);
    QCOMPARE(b->openedWith, chosen);
}

QTEST_MAIN(TestSettingsBar)
#include "tst_settings_bar.moc"
