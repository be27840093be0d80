// SPDX-License-Identifier: GPL-3.0-or-later
// The readout box's options in the window, driven through the window system:
// the reading under the time, the answer covered until the box is tapped, and
// 午前・午後 following the hands across 12 o'clock.
#define QTEST_QPA_MOUSE_HANDLING

#include "readout_picture.h"
#include "settings_lines.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "manipulation/box_zones.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <climits>

// first(n) is const in Qt 6: taking it from a temporary list detaches nothing.
// clazy:excludeall=detaching-temporary

using namespace Qt::StringLiterals;

namespace {

// Yellow ink over the grey ground, antialiased edges included.
bool isInk(QRgb c) {
    return qRed(c) > 140 && qGreen(c) > 140 && qBlue(c) < 116;
}

// Rows of the box's picture (logical pixels) that hold ink, as runs of rows;
// `outside` counts the ink pixels that lie beyond the visible box.
struct Ink {
    QList<QPair<int, int>> rowRuns; // first and last row of each run
    QRect extent;
    int outside = 0;
};

Ink inkOf(Picture *image4) {
    const QImage &img = image4->image();
    const qreal dpr = img.devicePixelRatio();
    const QRect box(QPoint(0, 0), image4->size() * dpr);
    Ink ink;
    int runStart = -1;
    for (int y = 0; y < img.height(); ++y) {
        bool rowHasInk = false;
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (!isInk(line[x]))
                continue;
            if (!box.contains(x, y)) {
                ++ink.outside;
                continue;
            }
            rowHasInk = true;
            ink.extent |= QRect(x, y, 1, 1);
        }
        if (rowHasInk && runStart < 0)
            runStart = y;
        if (!rowHasInk && runStart >= 0) {
            ink.rowRuns.append({runStart, y - 1});
            runStart = -1;
        }
    }
    if (runStart >= 0)
        ink.rowRuns.append({runStart, img.height() - 1});
    return ink;
}

QString describe(const Ink &ink) {
    QStringList runs;
    for (const auto &r : ink.rowRuns)
        runs << QStringLiteral("%1-%2").arg(r.first).arg(r.second);
    return QStringLiteral("rows %1, %2 pixels outside the box")
        .arg(runs.join(u", "_s))
        .arg(ink.outside);
}

} // namespace

class TestReadoutOptionsBox : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readingStandsUnderTheTimeInsideTheBox_data();
    void readingStandsUnderTheTimeInsideTheBox();
    void readingOffShowsThePlainTimeAgain();
    void readingFollowsTheHands();

    void coveredBoxShowsAQuestionMarkUntilTapped();
    void dragOfAHandCoversItAgain();
    void moveAndResizeOfACoveredBoxStillWork_data();
    void moveAndResizeOfACoveredBoxStillWork();
    void newQuizProblemCoversTheBox();

    void halfOfDayFollowsTheHands_data();
    void halfOfDayFollowsTheHands();
    void halfOfDayIsShownOnlyWhenChosen();
    void optionTickedWhileTheHourHandIsHeldShowsAtOnce_data();
    void optionTickedWhileTheHourHandIsHeldShowsAtOnce();
    void optionsComeFromTheSettingsFile();

private:
    void setTime(int ji, int fun);
    void resizeBox(int tsize);
    // Hovers over `local` of the box, presses, moves by `delta` in `steps`
    // equal steps and releases.
    void dragBox(QPoint local, QPoint delta, int steps = 1);
    void tapBox(QPoint local) { dragBox(local, QPoint()); }
    void verifyShowsAlone(const QString &text, int points) {
        VERIFY_READOUT(form->Image4, text, points);
    }
    // The size, up to the rule's, at which the box shows `text` as its one line;
    // 0 when it shows it at none.
    int shownAtSomeSize(const QString &text) {
        for (int p = probe().tsize() / 6; p > 0; --p) {
            if (readout::mismatch(form->Image4, text, p).isEmpty())
                return p;
        }
        return 0;
    }
};

void TestReadoutOptionsBox::init() {
    startWindow();
    QTest::mouseMove(form.get(), QPoint(5, 30));
}

void TestReadoutOptionsBox::cleanup() {
    stopWindow();
}

void TestReadoutOptionsBox::setTime(int ji, int fun) {
    FormProbe p = probe();
    p.ji() = ji;
    p.fun() = fun;
    p.CreateClock();
}

void TestReadoutOptionsBox::resizeBox(int tsize) {
    probe().tsize() = tsize;
    probe().jiresize();
}

void TestReadoutOptionsBox::dragBox(QPoint local, QPoint delta, int steps) {
    const QPoint at = inWindow(form->Image4, local);
    QTest::mouseMove(form.get(), at);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, at);
    if (!delta.isNull()) {
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(form.get(), at + delta * i / steps);
    }
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at + delta);
}

void TestReadoutOptionsBox::readingStandsUnderTheTimeInsideTheBox_data() {
    QTest::addColumn<int>("tsize");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<bool>("halfOfDay");
    QTest::addColumn<bool>("elapsed");
    // The longest texts the box can have, 午後 with 11:49 and the largest
    // count, which the width limits; and the shortest, which the height limits.
    for (int tsize : {kMinTsize, 81, 97, 120, 160, 200, 341, 480, 777, 1000, 1920}) {
        QTest::addRow("午後11時49分 in a box %d wide", tsize) << tsize << 11 << 49 << true << false;
        QTest::addRow("the largest elapsed count in a box %d wide", tsize)
            << tsize << 11 << 49 << true << true;
        QTest::addRow("4時 in a box %d wide", tsize) << tsize << 4 << 0 << false << false;
    }
}

void TestReadoutOptionsBox::readingStandsUnderTheTimeInsideTheBox() {
    QFETCH(int, tsize);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(bool, halfOfDay);
    QFETCH(bool, elapsed);
    setTime(ji, fun);
    probe().afternoon() = true;
    form->HalfDayCheck->setChecked(halfOfDay);
    if (elapsed) {
        form->RadioGroup3->setItemIndex(1);
        QTest::mouseClick(form->Panel6, Qt::LeftButton);
        probe().elapsed().countStep(INT_MAX);
    }
    form->ReadingCheck->setChecked(true);
    resizeBox(tsize);
    QCOMPARE(form->Image4->size(), QSize(tsize, tsize / 4));

    const Ink ink = inkOf(form->Image4);
    // Both lines, the time over its reading, with no ink beyond the box.
    QVERIFY2(ink.outside == 0, qPrintable(describe(ink)));
    QVERIFY2(ink.rowRuns.size() >= 2, qPrintable(describe(ink)));
    const int timeRows = ink.rowRuns.first().second - ink.rowRuns.first().first + 1;
    const int readingRows = ink.rowRuns.last().second - ink.rowRuns.last().first + 1;
    QVERIFY2(timeRows > readingRows, qPrintable(describe(ink)));
    // Centred across: the ink leaves about as much ground on either side.
    const int left = ink.extent.left();
    const int right =
        form->Image4->width() * form->Image4->image().devicePixelRatio() - ink.extent.right() - 1;
    QVERIFY2(qAbs(left - right) <= std::max(4, tsize / 40),
             qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
}

void TestReadoutOptionsBox::readingOffShowsThePlainTimeAgain() {
    setTime(10, 8);
    form->ReadingCheck->setChecked(true);
    QVERIFY(inkOf(form->Image4).rowRuns.size() >= 2);
    form->ReadingCheck->setChecked(false);
    verifyShowsAlone(u"10時8分"_s, probe().tsize() / 6);
}

void TestReadoutOptionsBox::readingFollowsTheHands() {
    // The two lines are redrawn with every step of a hand: a time with a
    // longer reading makes the reading line wider.
    setTime(4, 0);
    form->ReadingCheck->setChecked(true);
    const int onTheHour = inkOf(form->Image4).extent.width();
    dragHandInWindow(false, 6 * 48);
    QCOMPARE(probe().fun(), 48);
    QVERIFY(inkOf(form->Image4).extent.width() > onTheHour);
}

void TestReadoutOptionsBox::coveredBoxShowsAQuestionMarkUntilTapped() {
    const int points = probe().tsize() / 6;
    form->CoverCheck->setChecked(true);
    verifyShowsAlone(u"？"_s, points);
    tapBox(QPoint(60, 20));
    verifyShowsAlone(u"10時8分"_s, points);
    // A second tap changes nothing.
    tapBox(QPoint(60, 20));
    verifyShowsAlone(u"10時8分"_s, points);
    // The reading shows once the time does, not before.
    form->ReadingCheck->setChecked(true);
    form->CoverCheck->setChecked(false);
    form->CoverCheck->setChecked(true);
    verifyShowsAlone(u"？"_s, points);
    tapBox(QPoint(60, 20));
    QVERIFY(inkOf(form->Image4).rowRuns.size() >= 2);
}

void TestReadoutOptionsBox::dragOfAHandCoversItAgain() {
    const int points = probe().tsize() / 6;
    form->CoverCheck->setChecked(true);
    tapBox(QPoint(60, 20));
    verifyShowsAlone(u"10時8分"_s, points);
    dragHandInWindow(false, 6 * 20);
    QCOMPARE(probe().fun(), 20);
    verifyShowsAlone(u"？"_s, points);
    tapBox(QPoint(60, 20));
    verifyShowsAlone(u"10時20分"_s, points);
    dragHandInWindow(true, 30 * 3 + 10);
    QCOMPARE(probe().ji(), 3);
    verifyShowsAlone(u"？"_s, points);
    // Turning the option off shows the time at once.
    form->CoverCheck->setChecked(false);
    verifyShowsAlone(u"3時20分"_s, points);
}

void TestReadoutOptionsBox::moveAndResizeOfACoveredBoxStillWork_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<int>("tsize");
    QTest::addColumn<bool>("revealed");
    // The first box: 480 x 120 at (50, 50).
    QTest::newRow("a move by the body")
        << QPoint(60, 20) << QPoint(40, 30) << 1 << QPoint(40, 30) << 480 << false;
    // The box follows the pointer, so each step is small where the box is.
    QTest::newRow("a slow move a pixel a step")
        << QPoint(60, 20) << QPoint(40, 0) << 40 << QPoint(40, 0) << 480 << false;
    QTest::newRow("a resize by the right band")
        << QPoint(475, 20) << QPoint(-80, 0) << 1 << QPoint() << 395 << false;
    QTest::newRow("a resize by the bottom band")
        << QPoint(60, 115) << QPoint(0, 20) << 1 << QPoint() << 4 * 135 << false;
    QTest::newRow("a tap on the right band resizes nothing")
        << QPoint(475, 20) << QPoint() << 1 << QPoint() << 480 << true;
    QTest::newRow("a jitter of a pixel or two is still a tap")
        << QPoint(60, 20) << QPoint(2, 1) << 1 << QPoint(2, 1) << 480 << true;
}

void TestReadoutOptionsBox::moveAndResizeOfACoveredBoxStillWork() {
    QFETCH(QPoint, at);
    QFETCH(QPoint, delta);
    QFETCH(int, steps);
    QFETCH(QPoint, moved);
    QFETCH(int, tsize);
    QFETCH(bool, revealed);
    QCOMPARE(probe().tsize(), 480);
    form->CoverCheck->setChecked(true);
    const QPoint corner = form->Panel2->pos();
    dragBox(at, delta, steps);
    QCOMPARE(form->Panel2->pos(), corner + moved);
    QCOMPARE(probe().tsize(), tsize);
    QCOMPARE(form->Panel2->QWidget::size(), QSize(tsize, tsize / 4));
    verifyShowsAlone(revealed ? u"10時8分"_s : u"？"_s, tsize / 6);
}

void TestReadoutOptionsBox::newQuizProblemCoversTheBox() {
    form->CoverCheck->setChecked(true);
    tapBox(QPoint(60, 20));
    verifyShowsAlone(u"10時8分"_s, 80);
    form->RadioGroup3->setItemIndex(2);
    form->CheckBox1->setChecked(true); // the box shown in the quiz too
    QTest::mouseClick(form->Button16, Qt::LeftButton);
    QVERIFY(probe().readoutBox().covered());
    while (probe().quizSession().handsRunning() && form->Timer1->enabled())
        form->Timer1->tick();
    verifyShowsAlone(u"？"_s, 80);
}

void TestReadoutOptionsBox::halfOfDayFollowsTheHands_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<bool>("hourHand");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("text");
    QTest::newRow("the minute hand carries 午前11時59分 into 午後0時, noon")
        << 11 << 59 << false << 0 << u"午後0時   "_s;
    QTest::newRow("the hour hand from 午前11時 onto 12")
        << 11 << 30 << true << 0 + 15 << u"午後0時30分"_s;
    QTest::newRow("午前0時 on to 1 stays 午前") << 12 << 10 << true << 30 + 5 << u"午前1時10分"_s;
    QTest::newRow("the minute hand within the hour stays 午前")
        << 10 << 8 << false << 6 * 30 << u"午前10時30分"_s;
}

void TestReadoutOptionsBox::halfOfDayFollowsTheHands() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(bool, hourHand);
    QFETCH(int, angle);
    QFETCH(QString, text);
    setTime(ji, fun);
    probe().afternoon() = false;
    form->HalfDayCheck->setChecked(true);
    dragHandInWindow(hourHand, angle);
    // Drawn wholly inside the box at some size up to the rule's.
    QVERIFY2(shownAtSomeSize(text) > 0,
             qPrintable(readout::mismatch(form->Image4, text, probe().tsize() / 6)));
    QCOMPARE(inkOf(form->Image4).outside, 0);
}

void TestReadoutOptionsBox::optionTickedWhileTheHourHandIsHeldShowsAtOnce_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("よみがな") << u"よみがな"_s;
    QTest::newRow("午前・午後") << u"午前・午後"_s;
    QTest::newRow("答えをかくす") << u"答えをかくす"_s;
}

void TestReadoutOptionsBox::optionTickedWhileTheHourHandIsHeldShowsAtOnce() {
    // Issue 16: the hour hand held kept the box from being drawn, as if the
    // clock were still starting.
    QFETCH(QString, option);
    setTime(10, 8);
    FormProbe p = probe();
    const QPoint tip(p.jix(), p.jiy());
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, tip);
    QVERIFY(p.dialPointer().hourHeld());
    const QImage before = form->Image4->image().copy();
    QCheckBox *box = option == u"よみがな"     ? form->ReadingCheck
                     : option == u"午前・午後" ? form->HalfDayCheck
                                               : form->CoverCheck;
    QCOMPARE(box->text(), option);
    box->setChecked(true);
    QVERIFY(form->Image4->image() != before);
    QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, tip);
}

void TestReadoutOptionsBox::halfOfDayIsShownOnlyWhenChosen() {
    // The clock keeps to its half of the day with the option off, and shows it
    // when the option is turned on; the elapsed time never has it.
    setTime(11, 59);
    dragHandInWindow(false, 0);
    QVERIFY(probe().afternoon());
    verifyShowsAlone(u"12時   "_s, 80);
    form->HalfDayCheck->setChecked(true);
    QVERIFY(shownAtSomeSize(u"午後0時   "_s) > 0);
    form->RadioGroup3->setItemIndex(1);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    verifyShowsAlone(u"0分"_s, probe().tsize() / 7);
}

void TestReadoutOptionsBox::optionsComeFromTheSettingsFile() {
    stopWindow();
    enterFolder();
    QFile f(QStringLiteral("qelvo.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(joined(firstRunLines() + firstRunLaterLines().first(2) +
                   QList<QByteArray>{"FALSE", "FALSE", "TRUE", "TRUE", "TRUE"}));
    f.close();
    openWindow();
    QVERIFY(form->CoverCheck->isChecked());
    QVERIFY(form->HalfDayCheck->isChecked());
    verifyShowsAlone(u"？"_s, 80);
    tapBox(QPoint(60, 20));
    QVERIFY(shownAtSomeSize(u"午後10時8分"_s) > 0);
    // Written back as they were read, after the twenty lines and the quiz's two.
    QVERIFY(form->close());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().split('\n').mid(22, 5),
             (QList<QByteArray>{"FALSE\r", "FALSE\r", "TRUE\r", "TRUE\r", "TRUE\r"}));
}

QTEST_MAIN(TestReadoutOptionsBox)
#include "tst_readout_options_box.moc"
