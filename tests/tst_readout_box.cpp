// SPDX-License-Identifier: GPL-3.0-or-later
// The readout box as drawn: the size of its text for the box's width, and where
// the text stands in the box, for the time of day and for the elapsed time;
// and a step of a box whose characters share pixels, against a fresh drawing.
#include "picture_difference.h"
#include "readout_picture.h"
#include "window_fixture.h"

#include "clock/readout_box.h"
#include "clock/readout_text.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <vector>

class TestReadoutBox : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }
    void timeOfDay_data();
    void timeOfDay();
    void elapsedTime_data();
    void elapsedTime();
    void overlappingCharacters_data();
    void overlappingCharacters();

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

namespace {

// The pixels that more than one character of `text` inks when each is written
// alone in yellow on black where the box's rule puts it: the text's corner,
// then each character after the advance of those before it.
int sharedPixels(QSize box, qreal dpr, const QString &text, int points) {
    const QFont f = readout::font(points);
    const QFontMetricsF metrics(f);
    const QPoint corner = readout::textCorner(box, text, points);
    const QSize device(qRound(box.width() * dpr), qRound(box.height() * dpr));
    std::vector<int> inked(static_cast<std::size_t>(device.width() * device.height()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QImage alone(device, QImage::Format_RGB32);
        alone.setDevicePixelRatio(dpr);
        alone.fill(Qt::black);
        QPainter p(&alone);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setFont(f);
        p.setPen(QColor(255, 255, 0));
        p.drawText(QPointF(corner.x() + metrics.horizontalAdvance(text.left(i)),
                           corner.y() + QFontMetrics(f).ascent()),
                   QString(text[i]));
        p.end();
        for (int y = 0; y < device.height(); ++y) {
            for (int x = 0; x < device.width(); ++x) {
                if (qRed(alone.pixel(x, y)) != 0)
                    ++inked[static_cast<std::size_t>(y * device.width() + x)];
            }
        }
    }
    return static_cast<int>(std::count_if(inked.begin(), inked.end(), [](int n) { return n > 1; }));
}

// A readout picture as the window makes one: as large as the screen at first,
// then resized to its box, which is all that is seen of it.
struct BoxPicture {
    Picture picture;
    explicit BoxPicture(QSize box) {
        picture.resize(1920, 1080);
        picture.image();
        picture.resize(box);
    }
    QImage shown() {
        const QImage &image = picture.image();
        return image.copy(QRect(QPoint(0, 0), picture.size() * image.devicePixelRatio()));
    }
};

} // namespace

void TestReadoutBox::overlappingCharacters_data() {
    QTest::addColumn<int>("tsize");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<bool>("readings");
    // In a narrow box the face's digits stand closer than their antialiased
    // edges reach, so neighbours share pixels, at either density; a step to
    // the next minute changes one character there and must leave its
    // neighbours whole.
    QTest::newRow("1:43 to 1:44 in a box of 30, a 4 coming beside a 4") << 30 << 1 << 43 << false;
    QTest::newRow("1:44 to 1:45 in a box of 30, a 4 going from beside a 4")
        << 30 << 1 << 44 << false;
    // With the reading, whose every kana moves when its length changes, most
    // of the box changes at once, and the time's 時 beside the changing
    // digits must still stand whole.
    // Which neighbours share pixels depends on the density.
    if (qApp->devicePixelRatio() < 1.5) {
        QTest::newRow("4:10 to 4:11 with the reading in a box of 24, the reading moving whole")
            << 24 << 4 << 10 << true;
    } else {
        QTest::newRow("1:09 to 1:10 with the reading in a box of 16, the reading moving whole")
            << 16 << 1 << 9 << true;
    }
}

void TestReadoutBox::overlappingCharacters() {
    QFETCH(int, tsize);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(bool, readings);
    const QSize box(tsize, tsize / 4);
    ReadoutOptions options;
    options.readings = readings;
    const ReadoutContent before = readoutContent(ji, fun, 0, tsize, false, options);
    const ReadoutContent next = readoutContent(ji, fun + 1, 0, tsize, false, options);
    BoxPicture stepped(box);
    BoxPicture fresh(box);
    const qreal dpr = stepped.picture.image().devicePixelRatio();
    // The fixture holds only if the characters of one of the times do share
    // pixels.
    QVERIFY2(sharedPixels(box, dpr, before.text, before.points) > 0 ||
                 sharedPixels(box, dpr, next.text, next.points) > 0,
             qPrintable(before.text + QStringLiteral(" to ") + next.text));

    Picture dial;
    dial.resize(box);
    ReadoutBox steppedBox(&stepped.picture, &dial);
    steppedBox.draw({ji, fun, 0, false, tsize, options});
    steppedBox.draw({ji, fun + 1, 0, false, tsize, options});
    // Against the box drawn afresh, and against the whole text written at
    // once where the rule puts it, as Qt writes it.
    ReadoutBox freshBox(&fresh.picture, &dial);
    freshBox.draw({ji, fun + 1, 0, false, tsize, options});
    const QString why = difference(stepped.shown(), fresh.shown());
    QVERIFY2(why.isEmpty(),
             qPrintable(next.text + QStringLiteral(", against a fresh box: ") + why));
    if (readings)
        return; // the written whole below is the time's line alone
    const QString written =
        difference(stepped.shown(), readout::expected(box, dpr, next.text, next.points));
    QVERIFY2(
        written.isEmpty(),
        qPrintable(next.text + QStringLiteral(", against the text written whole: ") + written));
}

QTEST_MAIN(TestReadoutBox)
#include "tst_readout_box.moc"
