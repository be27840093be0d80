// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's sizes on school laptops, classroom screens and large displays: as
// designed up to 1080 pixels high, in proportion above; its park position and
// the height that sends it away follow it, so it never slides away under the
// teacher's pointer; 終了 and the number pad's keys are sized for a finger.
#define QTEST_QPA_MOUSE_HANDLING

#include "window_fixture.h"

#include "app/bar_lock.h"
#include "app/lock_number_pad.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The bar on each screen the tests run on: its height, and the mode group's
// text in pixels.
struct Expected {
    int barHeight;
    int modeText;
};

Expected expectedFor(int screenHeight) {
    switch (screenHeight) {
    case 768:
    case 1080:
        return {65, 15};
    case 2160:
        return {130, 30};
    default:
        return {0, 0};
    }
}

} // namespace

class TestBarSizes : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() {
        startWindow();
        QTest::mouseMove(form.get(), {5, 300});
        ex = expectedFor(screenSize().height());
        QVERIFY2(ex.barHeight > 0, "no expectation for this screen");
    }
    void cleanup() {
        if (auto *pad = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            pad->reject();
        stopWindow();
    }

    void theBarGrowsWithTheScreen();
    void theBarStaysUnderThePointerOnIt_data();
    void theBarStaysUnderThePointerOnIt();
    void aFingerHitsQuitAndThePadsKeys();

private:
    Expected ex;
    void bringDown() {
        QTest::mouseMove(form.get(), {5, 3});
        QTRY_VERIFY(form->Panel1->y() >= 0 && !probe().barTimer()->enabled());
    }
};

void TestBarSizes::theBarGrowsWithTheScreen() {
    QCOMPARE(form->Panel1->height(), ex.barHeight);
    // Parked just out of sight.
    QCOMPARE(form->Panel1->y(), -ex.barHeight);
    QCOMPARE(form->RadioGroup3->font().pixelSize(), ex.modeText);
    // Every text of the bar at least as large as designed for its share of
    // the screen, the tabs' too.
    const double share = std::max(1.0, screenSize().height() / 1080.0);
    QVERIFY(form->PageControl1->font().pixelSize() >= qRound(12 * share));
    bringDown();
    // Each control within its page, under the tabs.
    for (QWidget *page : {form->TabSheet1, form->TabSheet2, form->TabSheet3}) {
        form->PageControl1->setCurrentWidget(page);
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isHidden())
                continue;
            QVERIFY2(w->y() >= 0 && w->geometry().bottom() <= page->height(),
                     qPrintable(w->objectName()));
        }
    }
}

void TestBarSizes::theBarStaysUnderThePointerOnIt_data() {
    QTest::addColumn<double>("at"); // where the pointer moves, in bar heights
    QTest::addColumn<bool>("away");
    QTest::newRow("on the bar's last row") << 0.99 << false;
    QTest::newRow("just below the bar") << 1.3 << false;
    QTest::newRow("well below it") << 1.7 << true;
}

void TestBarSizes::theBarStaysUnderThePointerOnIt() {
    QFETCH(double, at);
    QFETCH(bool, away);
    bringDown();
    // Over the bare window beside the dial, at the height given.
    QTest::mouseMove(form.get(), {5, qRound(at * ex.barHeight)});
    QCOMPARE(probe().barTimer()->enabled(), away);
}

void TestBarSizes::aFingerHitsQuitAndThePadsKeys() {
    // About 9 mm at the design's 96 dots per inch, and more on a large screen.
    const int finger = qRound(36 * std::max(1.0, screenSize().height() / 1080.0));
    QVERIFY2(
        form->Button1->height() >= finger && form->Button1->width() >= finger,
        qPrintable(
            QStringLiteral("%1 x %2").arg(form->Button1->width()).arg(form->Button1->height())));
    bringDown();
    QTest::mouseClick(form->LockCheck, Qt::LeftButton);
    auto *pad = qobject_cast<LockNumberPad *>(QApplication::activeModalWidget());
    QVERIFY(pad);
    for (int d = 0; d <= 9; ++d) {
        QVERIFY(pad->digitKey(d)->height() >= finger);
        QVERIFY(pad->digitKey(d)->width() >= finger);
    }
}

QTEST_MAIN(TestBarSizes)
#include "tst_bar_sizes.moc"
