// SPDX-License-Identifier: GPL-3.0-or-later
// A modal window that opens while a button is held takes the release: every
// drag ends as it opens, so that after OK nothing follows the pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include "quiz_fixture.h"

#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace {

// Answers the next modal window as a child's teacher would with the child
// still at the mouse: the button is let go over the modal, then OK (or, for
// the colour dialog, cancel). The release never reaches the window behind.
std::shared_ptr<bool> letGoOverTheNextModal() {
    auto seen = std::make_shared<bool>(false);
    auto *poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(300);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, tries] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            *seen = true;
            QTest::mouseRelease(modal, Qt::LeftButton, {}, QPoint(5, 5));
            if (qobject_cast<QColorDialog *>(modal))
                modal->reject();
            else
                modal->accept();
        } else if (--*tries > 0) {
            return;
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
    return seen;
}

enum Drag { HourHand, MinuteHand, DialSlide, ReadoutMove, QuizResize, WindowSurface };

} // namespace

class TestModalDrags : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    void cleanup() { q.stop(); }

    void creditDuringADragEndsIt_data();
    void creditDuringADragEndsIt();
    void colourDialogDuringADialSlideEndsIt();
    void logFailureWhileAHandIsHeldEndsTheDrag();

private:
    QuizFixture q;

    QPoint dialPoint(QPoint dial) const { return q.form->Image3->pos() + dial; }
    QPoint hourTip() { return dialPoint({q.probe().jix(), q.probe().jiy()}); }
    QPoint minuteTip() { return dialPoint({q.probe().fux(), q.probe().fuy()}); }
    QPoint awayFromTips() { return dialPoint({q.probe().size() / 2, q.probe().size() - 60}); }

    void press(QPoint at) {
        QTest::mouseMove(q.form.get(), at);
        QTest::mousePress(q.form.get(), Qt::LeftButton, {}, at);
    }

    // No drag left, whatever the press began.
    void verifyNoDrag() {
        FormProbe p = q.probe();
        QVERIFY(!p.dialPointer().hourHeld());
        QVERIFY(!p.dialPointer().minuteHeld());
        QCOMPARE(p.md(), 0);
        QVERIFY(!p.surfaceHeld());
    }
};

void TestModalDrags::creditDuringADragEndsIt_data() {
    QTest::addColumn<int>("drag");
    // Where the pointer goes after OK: moves that the drag would have followed,
    // over the control that had the press (no button holds the pointer now).
    QTest::addColumn<QPoint>("step");
    QTest::newRow("the hour hand") << int(HourHand) << QPoint(150, 200);
    QTest::newRow("the minute hand") << int(MinuteHand) << QPoint(-150, 200);
    QTest::newRow("the dial sliding") << int(DialSlide) << QPoint(-150, -100);
    QTest::newRow("the readout box moving") << int(ReadoutMove) << QPoint(100, 30);
    QTest::newRow("the quiz panel resizing") << int(QuizResize) << QPoint(0, -25);
    QTest::newRow("the hold on the window's own ground") << int(WindowSurface) << QPoint(5, -5);
}

void TestModalDrags::creditDuringADragEndsIt() {
    QFETCH(int, drag);
    QFETCH(QPoint, step);
    FormProbe p = q.probe();
    TForm1 &form = *q.form;
    if (drag == ReadoutMove)
        form.RadioGroup3->setItemIndex(0);
    // The state each drag moves, read as a person would see it.
    const auto seen = [&] {
        return QList<int>{p.ji(),           p.fun(),          form.Image3->x(),
                          form.Panel2->x(), form.Panel2->y(), p.msize()};
    };
    QPoint at;
    switch (drag) {
    case HourHand:
        at = hourTip();
        break;
    case MinuteHand:
        at = minuteTip();
        break;
    case DialSlide:
        at = awayFromTips();
        break;
    case ReadoutMove:
        at = form.Panel2->mapTo(&form, QPoint(40, 20));
        break;
    case QuizResize:
        // In the margin beside the keys, where the moves reach the panel.
        at = form.Panel5->mapTo(&form, QPoint(5, form.Panel5->height() - 4));
        break;
    case WindowSurface:
        at = QPoint(100, form.height() - 30);
        QVERIFY(form.childAt(at) == nullptr);
        break;
    }
    press(at);
    QVERIFY(p.dialPointer().hourHeld() || p.dialPointer().minuteHeld() || p.md() != 0 ||
            p.surfaceHeld());

    const auto modal = letGoOverTheNextModal();
    for (QChar c : QStringView(u"velkora"))
        p.FormKeyPress(c);
    QVERIFY(*modal);
    verifyNoDrag();

    // The pointer moves on with no button held: nothing follows it.
    const QList<int> before = seen();
    QTest::mouseMove(&form, at + step);
    QTest::mouseMove(&form, at + 2 * step);
    QCOMPARE(seen(), before);
}

void TestModalDrags::colourDialogDuringADialSlideEndsIt() {
    TForm1 &form = *q.form;
    const QPoint at = awayFromTips();
    press(at);
    QCOMPARE(q.probe().md(), 1);
    // The hour-hand colour, chosen from the keyboard while the dial is held.
    const auto modal = letGoOverTheNextModal();
    form.Button2->click();
    QVERIFY(*modal);
    verifyNoDrag();
    const int left = form.Image3->x();
    QTest::mouseMove(&form, at + QPoint(-200, 0));
    QCOMPARE(form.Image3->x(), left);
}

void TestModalDrags::logFailureWhileAHandIsHeldEndsTheDrag() {
    FormProbe p = q.probe();
    // A folder in the log's place: the run's record cannot be written.
    QVERIFY(QDir(q.dir->path()).mkdir("Tlog.txt"));
    q.form->Edit1->setText("1");
    q.newProblem();
    q.answerRight();
    // The child takes the hour hand while the circle shows.
    const QPoint at = hourTip();
    press(at);
    QVERIFY(p.dialPointer().hourHeld());
    q.timer().tick();
    QCOMPARE(q.step(), Phase::RunFinished);
    const auto modal = letGoOverTheNextModal();
    q.timer().tick();
    QVERIFY(*modal);
    verifyNoDrag();
    const int hour = p.ji();
    QTest::mouseMove(q.form.get(), dialPoint({p.size() / 2, p.size() - 30}));
    QCOMPARE(p.ji(), hour);
}

QTEST_MAIN(TestModalDrags)
#include "tst_modal_drags.moc"
