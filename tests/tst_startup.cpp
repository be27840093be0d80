// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it comes up, the credit sequence and the close path. Runs on
// screens of 1920 x 1080, 1366 x 768 and 768 x 1024, and on a desktop whose
// primary screen of 1366 x 768 lies right of another.
#include "modal.h"
#include "window_fixture.h"

#include "platform/edit.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "storage/settings_file.h"

#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Expected {
    int dialLeft;
    int tsize;
    QRect startButton;
    int startButtonPoints;
};

Expected expectedFor(QSize screen) {
    if (screen == QSize(1920, 1080))
        return {420, 480, QRect(1284, 36, 216, 54), 21};
    if (screen == QSize(1366, 768))
        return {299, 341, QRect(914, 25, 153, 38), 15};
    // Taller than wide: the centred dial starts left of the screen.
    if (screen == QSize(768, 1024))
        return {-128, 192, QRect(692, 34, 204, 51), 20};
    qFatal("no expectations for this screen size");
}

// Types `text` on `w` key by key, each key with the text X11 gives it: the
// Delete key brings U+007F.
void typeKeys(QWidget *w, const QString &text) {
    for (QChar c : text) {
        const Qt::Key key = c == u'\x7f' ? Qt::Key_Delete : QTest::asciiToKey(c.toLatin1());
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestStartup : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutWithoutSettingsFile();
    void windowCoversThePrimaryScreenOnly();
    void firstModeShowsTheTime();
    void stateAfterStartUp();
    void readoutBoxAtItsDefaultPlace();
    void windowHoldsTheKeyboard();
    void creditSequence_data();
    void creditSequence();
    void trailNeverGrowsPastNine();
    void controlKeysInTheTrail_data();
    void controlKeysInTheTrail();
    void pressesLeaveTheKeyboardWithAControl_data();
    void pressesLeaveTheKeyboardWithAControl();
    void lettersForAFocusedControlNeverReachTheTrail_data();
    void lettersForAFocusedControlNeverReachTheTrail();
    void quitButtonClosesTheWindow();
    void textsUseAJapaneseFace();
    void closingWritesTheLogBeforeTheSettings();

private:
};

void TestStartup::init() {
    startWindow();
}

void TestStartup::cleanup() {
    stopWindow();
}

void TestStartup::layoutWithoutSettingsFile() {
    const QSize screen = screenSize();
    const Expected e = expectedFor(screen);
    FormProbe f(*form);
    QCOMPARE(form->geometry().size(), screen);
    QCOMPARE(f.size(), screen.height());
    QCOMPARE(form->Image3->geometry(), QRect(e.dialLeft, 0, screen.height(), screen.height()));
    QCOMPARE(form->Image1->image().size(), QSize(screen.height(), screen.height()));
    QCOMPARE(form->Image2->image().size(), QSize(screen.height(), screen.height()));
    QCOMPARE(f.tsize(), e.tsize);
    QCOMPARE(form->Panel6->geometry(), e.startButton);
    QCOMPARE(form->Panel6->font().pixelSize(), qRound(e.startButtonPoints * 96.0 / 72.0));
    QCOMPARE(form->Panel1->geometry(), QRect(0, -65, screen.width(), 65));
    QCOMPARE(form->PageControl1->width(), screen.width());
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    // The readout picture's backing image is as large as the screen.
    QCOMPARE(form->Image4->image().size(), screen);
}

void TestStartup::windowCoversThePrimaryScreenOnly() {
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QList<QScreen *> screens = QGuiApplication::screens();
    // On a desktop of several screens the primary one is placed away from the
    // desktop's origin, so that a window put at (0, 0) shows.
    if (screens.size() > 1)
        QVERIFY(primary->geometry().topLeft() != QPoint(0, 0));
    QCOMPARE(form->geometry(), primary->geometry());
    QCOMPARE(form->screen(), primary);
    for (const QScreen *other : screens) {
        if (other != primary)
            QVERIFY(!form->geometry().intersects(other->geometry()));
    }
}

void TestStartup::firstModeShowsTheTime() {
    QCOMPARE(form->RadioGroup3->itemIndex(), 0);
    QCOMPARE(form->RadioGroup4->itemIndex(), 1);
    QVERIFY(form->Panel2->isVisible());
    QVERIFY(!form->Panel5->isVisible());
    QVERIFY(!form->Panel6->isVisible());
    QVERIFY(!form->Label6->isVisibleTo(form->TabSheet1));
    QVERIFY(!form->RadioGroup4->isVisibleTo(form->TabSheet1));
    QVERIFY(form->Image3->isVisible());
    QVERIFY(!form->Image1->isVisible());
    QVERIFY(!form->Image2->isVisible());
    // Design values the defaults leave alone.
    QVERIFY(form->CheckBox1->isChecked());
    QVERIFY(form->CheckBox2->isChecked());
    QVERIFY(!form->CheckBox3->isChecked());
    QCOMPARE(form->RadioGroup1->itemIndex(), 0);
    QCOMPARE(form->RadioGroup2->itemIndex(), 2);
    QCOMPARE(form->Edit1->text(), QStringLiteral("10"));
    QVERIFY(!form->CheckBox4->isChecked());
    QCOMPARE(form->Panel3->color(), clBlue);
    QCOMPARE(form->Panel4->color(), clRed);
    QCOMPARE(form->Panel6->caption(), QStringLiteral("時刻をセット"));
}

void TestStartup::stateAfterStartUp() {
    FormProbe f(*form);
    QCOMPARE(f.ji(), 10);
    QCOMPARE(f.fun(), 8);
    QCOMPARE(f.msize(), 10);
    QVERIFY(!f.dialPointer().hourHeld());
    QVERIFY(!f.dialPointer().minuteHeld());
    QCOMPARE(f.md(), 0);
    QCOMPARE(f.quizSession().problemsSet(), 0);
    QCOMPARE(f.quizSession().rightAtFirstTry(), 0);
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(f.quizSession().phase(), QuizSession::Phase::Idle);
    QCOMPARE(form->Timer1->interval(), 5);
    QVERIFY(form->Label1->caption().isEmpty());
    QVERIFY(form->Label2->caption().isEmpty());
    QCOMPARE(form->Panel5->pos(), QPoint(20, 200));
    QCOMPARE(form->Panel5->QWidget::size(), QSize(210, 300));
}

void TestStartup::readoutBoxAtItsDefaultPlace() {
    FormProbe f(*form);
    const int tsize = f.tsize();
    QCOMPARE(form->Panel2->geometry(), QRect(50, 50, tsize, tsize / 4));
    QCOMPARE(form->Image4->geometry(), QRect(0, 0, tsize, tsize / 4));
    QImage &img = form->Image4->image();
    // Grey ground in the corner, yellow strokes of 10時8分 in the middle band.
    QCOMPARE(img.pixelColor(2, 2), QColor(128, 128, 128));
    int yellow = 0;
    for (int x = 0; x < tsize; ++x)
        for (int y = 0; y < tsize / 4; ++y)
            if (img.pixelColor(x, y) == QColor(255, 255, 0))
                ++yellow;
    QVERIFY(yellow > 100);
    // Nothing yellow is left from the first, screen-wide drawing.
    for (int x = tsize + 10; x < img.width(); x += 7)
        QVERIFY(img.pixelColor(x, img.height() / 2) != QColor(255, 255, 0));
}

void TestStartup::windowHoldsTheKeyboard() {
    QTRY_COMPARE(QApplication::focusWidget(), form.get());
}

void TestStartup::creditSequence_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the word alone") << QStringLiteral("velkora") << true;
    QTest::newRow("letters before the word") << QStringLiteral("xyzvelkora") << true;
    QTest::newRow("restarted part-way") << QStringLiteral("velkvelkora") << true;
    QTest::newRow("other case") << QStringLiteral("Velkora") << false;
    QTest::newRow("a letter short") << QStringLiteral("velkor") << false;
    // issue 8: X11 delivers Delete as the character U+007F; it types nothing.
    QTest::newRow("Delete within the word")
        << QStringLiteral("velkor") + QChar(0x7f) + u'a' << true;
}

void TestStartup::creditSequence() {
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    const auto look = std::make_shared<MessageLook>();
    auto seen = acceptNextMessage(look);
    typeKeys(form.get(), typed);
    if (shown) {
        QCOMPARE(*seen, QStringLiteral("このソフトの作者はペルゾです"));
        QCOMPARE(look->title, QStringLiteral("qelvo 学習時計"));
        QCOMPARE(look->icon, QMessageBox::Information);
        // The keyboard comes back to the window, so the word can be typed again.
        QTRY_COMPARE(QApplication::focusWidget(), form.get());
    } else {
        QTest::qWait(50);
        QVERIFY(seen->isEmpty());
    }
}

void TestStartup::trailNeverGrowsPastNine() {
    FormProbe f(*form);
    QTest::keyClicks(form.get(), QStringLiteral("abcdefghi"));
    QCOMPARE(f.keybuf().size(), 9);
    QTest::keyClick(form.get(), 'j');
    QVERIFY(f.keybuf().isEmpty());
    // Control characters count as characters too.
    QTest::keyClick(form.get(), Qt::Key_Return);
    QCOMPARE(f.keybuf(), QStringLiteral("\r"));
    // Typing the word twice shows the message each time.
    for (int i = 0; i < 2; ++i) {
        auto seen = acceptNextMessage();
        QTest::keyClicks(form.get(), QStringLiteral("velkora"));
        QCOMPARE(*seen, QStringLiteral("このソフトの作者はペルゾです"));
        QTRY_COMPARE(QApplication::focusWidget(), form.get());
    }
}

void TestStartup::controlKeysInTheTrail_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // what the key delivers on X11
    QTest::addColumn<bool>("counts");
    QTest::newRow("Backspace counts") << int(Qt::Key_Backspace) << QStringLiteral("\b") << true;
    QTest::newRow("Tab counts") << int(Qt::Key_Tab) << QStringLiteral("\t") << true;
    QTest::newRow("Enter counts") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
    QTest::newRow("Escape counts") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << true;
    // issue 8
    QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << QStringLiteral("\x7f") << false;
    QTest::newRow("an arrow types nothing") << int(Qt::Key_Left) << QString() << false;
}

void TestStartup::controlKeysInTheTrail() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, counts);
    FormProbe f(*form);
    QTest::keyClicks(form.get(), QStringLiteral("ab"));
    // Through the window system, as a keyboard types: Tab is offered to focus
    // moving before anything else sees it.
    QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(f.keybuf(), counts ? QStringLiteral("ab") + text : QStringLiteral("ab"));
    QCOMPARE(QApplication::focusWidget(), form.get());
}

void TestStartup::pressesLeaveTheKeyboardWithAControl_data() {
    QTest::addColumn<QString>("pressed");
    QTest::newRow("no press") << QString();
    // issue 8: each of these presses took the keyboard to the window.
    QTest::newRow("a press on the dial") << "dial";
    QTest::newRow("a press on the readout box") << "readout";
    QTest::newRow("a press on the quiz panel") << "quiz";
    QTest::newRow("a press on the window's own surface") << "surface";
}

void TestStartup::pressesLeaveTheKeyboardWithAControl() {
    QFETCH(QString, pressed);
    FormProbe f(*form);
    // A control that takes letters, which the problem-count field does not.
    auto *field = new QLineEdit(form.get());
    field->setGeometry(5, 300, 120, 30);
    field->show();
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    const auto type = [this](const QString &letters) {
        for (QChar c : letters)
            QTest::keyClick(form->windowHandle(), c.toLatin1());
    };
    type(QStringLiteral("velk"));

    QWidget *target = form.get();
    QPoint at(5, 5);
    if (pressed == "dial") {
        // Below the centre, away from both hands at 10:08.
        target = form->Image3;
        at = QPoint(form->Image3->width() / 2, form->Image3->height() - 40);
    } else if (pressed == "readout") {
        target = form->Image4;
        at = QPoint(20, 10);
    } else if (pressed == "quiz") {
        form->RadioGroup3->setItemIndex(2);
        target = form->Panel5;
        at = QPoint(5, 150);
        QVERIFY(form->Panel5->childAt(at) == nullptr);
    }
    QVERIFY(target->isVisible());
    if (!pressed.isEmpty())
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QCOMPARE(QApplication::focusWidget(), field);

    auto seen = acceptNextMessage();
    type(QStringLiteral("ora"));
    QTest::qWait(50);
    QVERIFY2(seen->isEmpty(), qPrintable(*seen));
    QCOMPARE(field->text(), QStringLiteral("velkora"));
    QVERIFY(f.keybuf().isEmpty());
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestStartup::lettersForAFocusedControlNeverReachTheTrail_data() {
    // Controls of the bar that take no letters themselves: what they pass on
    // comes to the window, which must leave it out of the trail.
    QTest::addColumn<QString>("control");
    QTest::newRow("a check box") << "check box";
    QTest::newRow("a radio button") << "radio button";
    QTest::newRow("a push button") << "push button";
}

void TestStartup::lettersForAFocusedControlNeverReachTheTrail() {
    QFETCH(QString, control);
    QWidget *w = nullptr;
    if (control == "check box") {
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        w = form->CheckBox1;
    } else if (control == "radio button") {
        w = form->RadioGroup3->button(1);
    } else {
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        w = form->Button2;
    }
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
    auto seen = acceptNextMessage();
    QTest::keyClicks(w, QStringLiteral("velkora"));
    QTest::qWait(50);
    QVERIFY2(seen->isEmpty(), qPrintable(*seen));
    QVERIFY(FormProbe(*form).keybuf().isEmpty());
    QCOMPARE(QApplication::focusWidget(), w);
}

void TestStartup::quitButtonClosesTheWindow() {
    QVERIFY(form->isVisible());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(!form->isVisible());
}

void TestStartup::textsUseAJapaneseFace() {
    // Every caption would be boxes in a face without the characters.
    for (QWidget *w : {static_cast<QWidget *>(form->Button1), static_cast<QWidget *>(form->Panel6),
                       static_cast<QWidget *>(form->Button15)}) {
        const QFontInfo info(w->font());
        QVERIFY2(japaneseFamilies().contains(info.family()), qPrintable(info.family()));
        const QFontMetrics fm(w->font());
        for (QChar c : QStringView(u"時分間終了１文字消す"))
            QVERIFY(fm.inFont(c));
    }
}

void TestStartup::closingWritesTheLogBeforeTheSettings() {
    // The log's name leads to the settings file's name. Written first, the log
    // makes that file and the settings then replace it; written after the
    // settings, its record would stand at their end.
    QVERIFY(QFile::link(dir->filePath(QStringLiteral("qelvo.ini")),
                        dir->filePath(QStringLiteral("Tlog.txt"))));
    form->RadioGroup3->setItemIndex(2);
    QTest::mouseClick(form->Button16, Qt::LeftButton);
    QCOMPARE(probe().quizSession().problemsSet(), 1);

    form->close();
    QVERIFY(!form->isVisible());
    QFile settings(dir->filePath(QStringLiteral("qelvo.ini")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray bytes = settings.readAll();
    QVERIFY2(!bytes.contains("記録"), "the log's record follows the settings");
    QCOMPARE(bytes.count("\r\n"), kSettingsLinesWritten);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
