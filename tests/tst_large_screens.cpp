// SPDX-License-Identifier: GPL-3.0-or-later
// The same clock on a small, an ordinary and a very large screen: the quiz
// panel keeps its share of the screen, and the start-time button its visible
// raised edge.
#include "window_fixture.h"

#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "settings_lines.h"

#include <QFile>
#include <QTest>

class TestLargeScreens : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void cleanup() { stopWindow(); }
    void quizUnitFollowsTheScreenOnAFirstRun();
    void savedQuizUnitIsKept();
    void startButtonHasAVisibleRaisedBevel();
};

void TestLargeScreens::quizUnitFollowsTheScreenOnAFirstRun() {
    startWindow();
    const int height = screenSize().height();
    // 10 at 1080 and below, 20 at 2160.
    const int u = std::max(10, height / 108);
    QCOMPARE(probe().msize(), u);
    QCOMPARE(form->Panel5->size(), QSize(21 * u, 30 * u));
    if (height == 2160)
        QCOMPARE(u, 20);
}

void TestLargeScreens::savedQuizUnitIsKept() {
    enterFolder();
    QList<QByteArray> lines = firstRunLines();
    lines[12] = "10";
    QFile ini(QStringLiteral("qelvo.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(joined(lines));
    ini.close();
    openWindow();
    QCOMPARE(probe().msize(), 10);
    QCOMPARE(form->Panel5->size(), QSize(210, 300));
}

void TestLargeScreens::startButtonHasAVisibleRaisedBevel() {
    startWindow();
    form->RadioGroup3->setItemIndex(1);
    const QImage img = form->Panel6->grab().toImage();
    const int h = img.height() / 2;
    const auto grey = [&](int x, int y) { return qGray(img.pixel(x, y)); };
    const int face = qGray(toQColor(clMedGray).rgb());
    // An edge as wide as a button's on that screen: 2 pixels at least.
    const int edge = std::max(2, probe().size() / 360);
    for (int i = 0; i < edge; ++i) {
        QVERIFY2(grey(i, h) >= face + 48, qPrintable(QString::number(grey(i, h))));
        QVERIFY2(grey(img.width() - 1 - i, h) <= face - 48,
                 qPrintable(QString::number(grey(img.width() - 1 - i, h))));
        QVERIFY(grey(img.width() / 2, i) >= face + 48);
        QVERIFY(grey(img.width() / 2, img.height() - 1 - i) <= face - 48);
    }
    // Inside the edge, the button's own colour.
    QCOMPARE(grey(edge + 1, h), face);
}

QTEST_MAIN(TestLargeScreens)
#include "tst_large_screens.moc"
