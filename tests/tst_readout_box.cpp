// SPDX-License-Identifier: GPL-3.0-or-later
// The readout box as drawn: the size of its text for the box's width, and where
// the text stands in the box, for the time of day and for the elapsed time.
#include "readout_picture.h"
#include "window_fixture.h"

#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QTest>

class TestReadoutBox : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }
    void timeOfDay_data();
    void timeOfDay();
    void elapsedTime_data();
    void elapsedTime();

private:
    void resizeBox(int tsize) {
        probe().tsize() = tsize;
        probe().jiresize();
    }
};

void TestReadoutBox::timeOfDay_data() {
    QTest::addColumn<int>("tsize");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<QString>("text");
    QTest::newRow("10:08 in the first box of 480") << 480 << 10 << 8 << "10時8分";
    QTest::newRow("12:30 in a box of 341") << 341 << 12 << 30 << "12時30分";
    QTest::newRow("4:45 in a box of 200") << 200 << 4 << 45 << "4時45分";
    // Centred with its spaces, the visible 3時 stands left of the middle.
    QTest::newRow("3:00 with three trailing spaces") << 480 << 3 << 0 << "3時   ";
    QTest::newRow("12:00 with three trailing spaces in a box of 200")
        << 200 << 12 << 0 << "12時   ";
}

void TestReadoutBox::timeOfDay() {
    QFETCH(int, tsize);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(QString, text);
    probe().ji() = ji;
    probe().fun() = fun;
    probe().CreateClock();
    resizeBox(tsize);
    QCOMPARE(form->Image4->size(), QSize(tsize, tsize / 4));
    VERIFY_READOUT(form->Image4, text, tsize / 6);
}

void TestReadoutBox::elapsedTime_data() {
    QTest::addColumn<int>("tsize");
    QTest::newRow("set in the first box of 480") << 480;
    QTest::newRow("resized to 341 while set") << 341;
    QTest::newRow("resized to 200 while set") << 200;
    QTest::newRow("resized to 700 while set") << 700;
}

void TestReadoutBox::elapsedTime() {
    QFETCH(int, tsize);
    form->RadioGroup3->setItemIndex(1);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    QVERIFY(FormProbe(*form).elapsed().isSet());
    if (tsize != probe().tsize())
        resizeBox(tsize);
    VERIFY_READOUT(form->Image4, QStringLiteral("0分"), tsize / 7);
}

QTEST_MAIN(TestReadoutBox)
#include "tst_readout_box.moc"
