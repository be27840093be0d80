// SPDX-License-Identifier: GPL-3.0-or-later
// はん in the window: the option on the 表示 tab, half past as 3時半 in the
// readout box, the 「半」 key on the quiz's keypad, and the option's line in
// the settings file.
#include "quiz_fixture.h"
#include "readout_picture.h"
#include "settings_lines.h"

#include "clock/readout_layout.h"
#include "manipulation/box_zones.h"
#include "manipulation/quiz_layout.h"
#include "storage/settings_file.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QTabWidget>

// first(n) is const in Qt 6: taking it from a temporary list detaches nothing.
// clazy:excludeall=detaching-temporary

using namespace Qt::StringLiterals;

class TestHalfPast : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    void cleanup() { q.stop(); }

    void optionSitsOnTheDisplayTabOffAtFirst();
    void boxSaysHalfPastAsHan_data();
    void boxSaysHalfPastAsHan();
    void tickingTheOptionRedrawsTheBoxAtOnce();

    void keyJoinsTheKeypadWhileTheOptionIsOn();
    void keyLeavesTheDesignedKeysWhereTheyAre_data();
    void keyLeavesTheDesignedKeysWhereTheyAre();
    void keyAnswersHalfPast_data();
    void keyAnswersHalfPast();
    void runAnsweredWithTheKeyIsLoggedAsAnyOther();

    void optionIsKeptInItsSettingsLine();
    void olderSettingsFileLeavesItOff();

private:
    QuizFixture q;

    void setTime(int ji, int fun) { q.setHands(ji, fun); }
    // The size at which the box lays out `text` as its one line sized to
    // fit, up to the rule's, measured in the box's face.
    int fittedPoints(const QString &text) {
        const TextMeasure measure{
            [](const QString &t, int points) {
                return QFontMetrics(readout::font(points)).horizontalAdvance(t);
            },
            [](int points) { return QFontMetrics(readout::font(points)).height(); }};
        ReadoutContent c;
        c.text = text;
        c.points = q.probe().tsize() / 6;
        c.fitted = true;
        return layoutReadout(c, q.form->Image4->size(), measure).value(0).points;
    }
    // Keys as the child presses them, 半 on the half-past key.
    void press(const QString &keys) {
        for (const QChar c : keys) {
            QPushButton *key = c == u'半' ? q.form->HanKey : q.keyFor(c);
            QVERIFY2(key, "no key for a character");
            QVERIFY(key->isVisible());
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
    // What lies uppermost on the quiz panel at the middle of `key`.
    QWidget *topAt(QWidget *key) { return q.form->Panel5->childAt(key->geometry().center()); }
    // The box shows `text` at `points` where the rule puts it: its strokes,
    // and pixel by pixel, as the strokes' extent and count alone do not tell
    // 午前 from 午後. A hundredth of the strokes may differ, for rounding.
    void verifyShows(const QString &text, int points) {
        VERIFY_READOUT(q.form->Image4, text, points);
        const QImage &shown = q.form->Image4->image();
        const QSize box = q.form->Image4->size();
        const QImage want = readout::expected(box, shown.devicePixelRatio(), text, points);
        int apart = 0;
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x) {
                if (qAbs(qRed(shown.pixel(x, y)) - qRed(want.pixel(x, y))) > 64)
                    ++apart;
            }
        }
        QVERIFY2(apart <= readout::yellowStrokes(want, box).count / 100,
                 qPrintable(QStringLiteral("%1: %2 pixels differ").arg(text).arg(apart)));
    }
    QByteArray settingsBytes() {
        QFile f(q.dir->filePath(QStringLiteral("qelvo.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
};

void TestHalfPast::optionSitsOnTheDisplayTabOffAtFirst() {
    QCheckBox *han = q.form->HanCheck;
    QCOMPARE(han->text(), u"はん"_s);
    QCOMPARE(q.form->PageControl1->tabText(q.form->PageControl1->indexOf(q.form->TabSheet2)),
             u"表示"_s);
    QVERIFY(q.form->TabSheet2->isAncestorOf(han));
    QVERIFY(!han->isChecked());
    QVERIFY(!q.form->HanKey->isVisibleTo(q.form->Panel5));
}

void TestHalfPast::boxSaysHalfPastAsHan_data() {
    QTest::addColumn<QTime>("hands");
    QTest::addColumn<bool>("han");
    QTest::addColumn<bool>("halfOfDay");
    QTest::addColumn<int>("elapsed"); // -1: no start time set
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fitted"); // drawn at the largest size that fits

    QTest::newRow("3:30 with はん: 3時半")
        << QTime(3, 30) << true << false << -1 << u"3時半"_s << false;
    QTest::newRow("3:30 without it: 3時30分")
        << QTime(3, 30) << false << false << -1 << u"3時30分"_s << false;
    QTest::newRow("3:31 with はん keeps its minutes")
        << QTime(3, 31) << true << false << -1 << u"3時31分"_s << false;
    QTest::newRow("half past noon with 午前・午後: 午後0時半")
        << QTime(12, 30) << true << true << -1 << u"午後0時半"_s << true;
    QTest::newRow("30 minutes elapsed stay 30分")
        << QTime(3, 30) << true << false << 30 << u"30分"_s << false;
}

void TestHalfPast::boxSaysHalfPastAsHan() {
    QFETCH(QTime, hands);
    QFETCH(bool, han);
    QFETCH(bool, halfOfDay);
    QFETCH(int, elapsed);
    QFETCH(QString, text);
    QFETCH(bool, fitted);
    q.form->RadioGroup3->setItemIndex(0);
    q.form->HanCheck->setChecked(han);
    q.form->HalfDayCheck->setChecked(halfOfDay);
    setTime(hands.hour(), hands.minute());
    // 午後, now that the half of the day has followed the hands there.
    FormProbe p = q.probe();
    p.afternoon() = true;
    if (elapsed >= 0) {
        p.setStartTime(true);
        p.elapsed().countStep(elapsed);
    }
    p.drawReadout();
    const int points = fitted ? fittedPoints(text) : elapsed >= 0 ? p.tsize() / 7 : p.tsize() / 6;
    verifyShows(text, points);
}

void TestHalfPast::tickingTheOptionRedrawsTheBoxAtOnce() {
    q.form->RadioGroup3->setItemIndex(0);
    setTime(9, 30);
    const int points = q.probe().tsize() / 6;
    verifyShows(u"9時30分"_s, points);
    q.form->HanCheck->setChecked(true);
    verifyShows(u"9時半"_s, points);
    q.form->HanCheck->setChecked(false);
    verifyShows(u"9時30分"_s, points);
}

void TestHalfPast::keyJoinsTheKeypadWhileTheOptionIsOn() {
    QWidget *panel = q.form->Panel5;
    QPushButton *key = q.form->HanKey;
    QCOMPARE(key->text(), u"半"_s);
    QVERIFY(!key->isVisibleTo(panel));
    q.form->HanCheck->setChecked(true);
    QVERIFY(key->isVisibleTo(panel));
    // Setting the hands has no keypad, so no 「半」 either.
    q.form->RadioGroup5->setItemIndex(1);
    QVERIFY(!key->isVisibleTo(panel));
    QVERIFY(q.form->Button17->isVisibleTo(panel));
    q.form->RadioGroup5->setItemIndex(0);
    QVERIFY(key->isVisibleTo(panel));
    q.form->HanCheck->setChecked(false);
    QVERIFY(!key->isVisibleTo(panel));
    QVERIFY(q.form->Button14->isVisibleTo(panel));
}

void TestHalfPast::keyLeavesTheDesignedKeysWhereTheyAre_data() {
    QTest::addColumn<int>("unit");
    QTest::newRow("the smallest panel") << kMinMsize;
    QTest::newRow("the panel of a 1080 screen") << 10;
    QTest::newRow("a large panel") << 31;
}

void TestHalfPast::keyLeavesTheDesignedKeysWhereTheyAre() {
    QFETCH(int, unit);
    FormProbe p = q.probe();
    p.msize() = unit;
    p.mresize();
    const QuizLayout l = quizLayout(unit);
    QList<QWidget *> designed;
    for (QPushButton *k : q.form->digitKeys())
        designed << k;
    designed << q.form->Button14 << q.form->Button15;
    QList<QRect> before;
    for (const QWidget *w : std::as_const(designed))
        before << w->geometry();

    q.form->HanCheck->setChecked(true);
    QPushButton *key = q.form->HanKey;
    QCOMPARE(key->geometry(), l.hanKey);
    QVERIFY(q.form->Panel5->rect().contains(key->geometry()));
    for (qsizetype i = 0; i < designed.size(); ++i) {
        QCOMPARE(designed[i]->geometry(), before[i]);
        QVERIFY(!designed[i]->geometry().intersects(key->geometry()));
    }
    // Nothing the child reads while answering lies under it: the answer line
    // and the hint below it, the marks, and the longest prompts.
    QVERIFY(!key->geometry().intersects(q.form->Label2->geometry()));
    QVERIFY(!key->geometry().intersects(l.readingHint));
    QVERIFY(!key->geometry().intersects(l.circle.translated(2 * unit, 0)));
    QVERIFY(!key->geometry().intersects(l.tick.translated(2 * unit, 0)));
    for (const QString &prompt : {u"ちがいます"_s, u"何時ですか"_s, u"もう一度"_s, u"第10問"_s}) {
        q.form->Label1->setCaption(prompt);
        QVERIFY2(q.form->Label1->geometry().right() < key->x(), qPrintable(prompt));
    }
    // 「問題を出す」 takes its place and lies over it while it is offered.
    q.form->Button16->show();
    QCOMPARE(topAt(key), q.form->Button16);
    q.form->Button16->hide();
    QCOMPARE(topAt(key), key);
}

void TestHalfPast::keyAnswersHalfPast_data() {
    QTest::addColumn<QTime>("hands");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("trail");
    QTest::addColumn<QString>("verdict"); // right, wrong or none
    QTest::addColumn<int>("left");        // the mark's Left in layout units

    QTest::newRow("3:30, 3 時 半: right, circle at 4u")
        << QTime(3, 30) << u"3時半"_s << u"3時半"_s << "right" << 4;
    QTest::newRow("3:30, 3 時 3 0 分 is right with the key there too")
        << QTime(3, 30) << u"3時30分"_s << u"3時30分"_s << "right" << 4;
    QTest::newRow("12:30, 1 2 時 半: right")
        << QTime(12, 30) << u"12時半"_s << u"12時半"_s << "right" << 4;
    QTest::newRow("3:35, 3 時 半: wrong, tick at 6u")
        << QTime(3, 35) << u"3時半"_s << u"3時半"_s << "wrong" << 6;
    QTest::newRow("半 before 時 waits for the hour's key")
        << QTime(3, 30) << u"3半"_s << u"3"_s << "none" << 0;
}

void TestHalfPast::keyAnswersHalfPast() {
    QFETCH(QTime, hands);
    QFETCH(QString, keys);
    QFETCH(QString, trail);
    QFETCH(QString, verdict);
    QFETCH(int, left);
    q.form->HanCheck->setChecked(true);
    q.newProblem();
    setTime(hands.hour(), hands.minute());
    press(keys);
    QCOMPARE(q.trail(), trail);
    QCOMPARE(q.form->Image5->isVisible(), verdict == "right");
    QCOMPARE(q.form->Image6->isVisible(), verdict == "wrong");
    if (verdict == "none") {
        QCOMPARE(q.step(), Phase::Idle);
        return;
    }
    const Picture *mark = verdict == "right" ? q.form->Image5 : q.form->Image6;
    QCOMPARE(mark->x(), left * q.probe().msize());
    QCOMPARE(q.step(), verdict == "right" ? Phase::RightShown : Phase::WrongShown);
}

void TestHalfPast::runAnsweredWithTheKeyIsLoggedAsAnyOther() {
    q.form->HanCheck->setChecked(true);
    q.form->Edit1->setText(u"1"_s);
    q.newProblem();
    setTime(3, 30);
    press(u"3時半"_s);
    q.timer().tick(); // the circle goes
    q.timer().tick(); // the score shows and the run is logged
    QCOMPARE(q.trail(), u"100点です"_s);
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/1   100点\r\n\r\n"));
}

void TestHalfPast::optionIsKeptInItsSettingsLine() {
    const int line = settingsLineOf(&SettingsValues::han);
    q.form->HanCheck->setChecked(true);
    QVERIFY(q.form->close());
    const QList<QByteArray> written = settingsBytes().split('\n');
    QCOMPARE(written.size() - 1, kSettingsLinesWritten);
    QCOMPARE(written[line - 1], QByteArray("TRUE\r"));

    // The next start in the same folder comes up with it: 「半」 on the keypad
    // and 3時半 in the box.
    q.form.reset();
    q.openQuiz();
    QVERIFY(q.form->HanCheck->isChecked());
    QVERIFY(q.form->HanKey->isVisibleTo(q.form->Panel5));
    q.form->RadioGroup3->setItemIndex(0);
    setTime(3, 30);
    verifyShows(u"3時半"_s, q.probe().tsize() / 6);
}

void TestHalfPast::olderSettingsFileLeavesItOff() {
    // A file as the clock before はん wrote it, half past on the dial.
    q.stop();
    q.enterFolder();
    QList<QByteArray> lines = firstRunLines() + firstRunLaterLines();
    lines = lines.first(settingsLineOf(&SettingsValues::han) - 1);
    lines[0] = "3";
    lines[1] = "30";
    QFile f(QStringLiteral("qelvo.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(joined(lines));
    f.close();
    q.openQuiz();
    QVERIFY(!q.form->HanCheck->isChecked());
    QVERIFY(!q.form->HanKey->isVisibleTo(q.form->Panel5));
    q.form->RadioGroup3->setItemIndex(0);
    verifyShows(u"3時30分"_s, q.probe().tsize() / 6);
    // Written back: its own lines byte for byte, then はん's, off, and the
    // lines after it as a first run writes them.
    QVERIFY(q.form->close());
    const QList<QByteArray> fromHan =
        (firstRunLines() + firstRunLaterLines()).mid(settingsLineOf(&SettingsValues::han) - 1);
    QCOMPARE(fromHan.value(0), QByteArray("FALSE"));
    QCOMPARE(settingsBytes(), joined(lines) + joined(fromHan));
}

QTEST_MAIN(TestHalfPast)
#include "tst_half_past.moc"
