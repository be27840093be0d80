// The window as it comes up, the credit sequence and the close path. Runs on
// a 1920 x 1080 and a 1366 x 768 screen.
#include "form_probe.h"
#include "modal.h"

#include "platform/edit.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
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

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutWithoutSettingsFile();
    void firstModeShowsTheTime();
    void stateAfterStartUp();
    void readoutBoxAtItsDefaultPlace();
    void windowHoldsTheKeyboard();
    void creditSequence_data();
    void creditSequence();
    void trailNeverGrowsPastNine();
    void keysTypedIntoAControlDoNotCount();
    void quitButtonClosesTheWindow();
    void textsUseAJapaneseFace();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TForm1> form_;
};

void TestStartup::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(dir_->path()));
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestStartup::cleanup() {
    form_.reset();
    dir_.reset();
}

void TestStartup::layoutWithoutSettingsFile() {
    const QSize screen = screenSize();
    const Expected e = expectedFor(screen);
    FormProbe f(*form_);
    QCOMPARE(form_->geometry(), QRect(QPoint(0, 0), screen));
    QCOMPARE(f.size(), screen.height());
    QCOMPARE(form_->Image3->geometry(), QRect(e.dialLeft, 0, screen.height(), screen.height()));
    QCOMPARE(form_->Image1->image().size(), QSize(screen.height(), screen.height()));
    QCOMPARE(form_->Image2->image().size(), QSize(screen.height(), screen.height()));
    QCOMPARE(f.tsize(), e.tsize);
    QCOMPARE(form_->Panel6->geometry(), e.startButton);
    QCOMPARE(form_->Panel6->font().pixelSize(), qRound(e.startButtonPoints * 96.0 / 72.0));
    QCOMPARE(form_->Panel1->geometry(), QRect(0, -65, screen.width(), 65));
    QCOMPARE(form_->PageControl1->width(), screen.width());
    QCOMPARE(form_->PageControl1->currentWidget(), form_->TabSheet1);
    // The readout picture's backing image is as large as the screen.
    QCOMPARE(form_->Image4->image().size(), screen);
}

void TestStartup::firstModeShowsTheTime() {
    QCOMPARE(form_->RadioGroup3->itemIndex(), 0);
    QCOMPARE(form_->RadioGroup4->itemIndex(), 1);
    QVERIFY(form_->Panel2->isVisible());
    QVERIFY(!form_->Panel5->isVisible());
    QVERIFY(!form_->Panel6->isVisible());
    QVERIFY(!form_->Label6->isVisibleTo(form_->TabSheet1));
    QVERIFY(!form_->RadioGroup4->isVisibleTo(form_->TabSheet1));
    QVERIFY(form_->Image3->isVisible());
    QVERIFY(!form_->Image1->isVisible());
    QVERIFY(!form_->Image2->isVisible());
    // Design values the defaults leave alone.
    QVERIFY(form_->CheckBox1->isChecked());
    QVERIFY(form_->CheckBox2->isChecked());
    QVERIFY(!form_->CheckBox3->isChecked());
    QCOMPARE(form_->RadioGroup1->itemIndex(), 0);
    QCOMPARE(form_->RadioGroup2->itemIndex(), 2);
    QCOMPARE(form_->Edit1->text(), QStringLiteral("10"));
    QVERIFY(!form_->CheckBox4->isChecked());
    QCOMPARE(form_->Panel3->color(), clBlue);
    QCOMPARE(form_->Panel4->color(), clRed);
    QCOMPARE(form_->Panel6->caption(), QStringLiteral("時刻をセット"));
}

void TestStartup::stateAfterStartUp() {
    FormProbe f(*form_);
    QCOMPARE(f.ji(), 10);
    QCOMPARE(f.fun(), 8);
    QCOMPARE(f.msize(), 10);
    QVERIFY(!f.moji());
    QVERIFY(!f.mofu());
    QCOMPARE(f.md(), 0);
    QCOMPARE(f.mon(), 0);
    QCOMPARE(f.sei(), 0);
    QVERIFY(!form_->Timer1->enabled());
    QCOMPARE(form_->Timer1->Tag, 0);
    QCOMPARE(form_->Timer1->interval(), 5);
    QVERIFY(form_->Label1->caption().isEmpty());
    QVERIFY(form_->Label2->caption().isEmpty());
    QCOMPARE(form_->Panel5->pos(), QPoint(20, 200));
    QCOMPARE(form_->Panel5->QWidget::size(), QSize(210, 300));
}

void TestStartup::readoutBoxAtItsDefaultPlace() {
    FormProbe f(*form_);
    const int tsize = f.tsize();
    QCOMPARE(form_->Panel2->geometry(), QRect(50, 50, tsize, tsize / 4));
    QCOMPARE(form_->Image4->geometry(), QRect(0, 0, tsize, tsize / 4));
    QImage &img = form_->Image4->image();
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
    QTRY_COMPARE(QApplication::focusWidget(), form_.get());
}

void TestStartup::creditSequence_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the word alone") << QStringLiteral("velkora") << true;
    QTest::newRow("letters before the word") << QStringLiteral("xyzvelkora") << true;
    QTest::newRow("restarted part-way") << QStringLiteral("velkvelkora") << true;
    QTest::newRow("other case") << QStringLiteral("Velkora") << false;
    QTest::newRow("a letter short") << QStringLiteral("velkor") << false;
}

void TestStartup::creditSequence() {
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    auto seen = acceptNextMessage();
    QTest::keyClicks(form_.get(), typed);
    if (shown) {
        QCOMPARE(*seen, QStringLiteral("このソフトの作者はペルゾです"));
        // The keyboard comes back to the window, so the word can be typed again.
        QTRY_COMPARE(QApplication::focusWidget(), form_.get());
    } else {
        QTest::qWait(50);
        QVERIFY(seen->isEmpty());
    }
}

void TestStartup::trailNeverGrowsPastNine() {
    FormProbe f(*form_);
    QTest::keyClicks(form_.get(), QStringLiteral("abcdefghi"));
    QCOMPARE(f.keybuf().size(), 9);
    QTest::keyClick(form_.get(), 'j');
    QVERIFY(f.keybuf().isEmpty());
    // Control characters count as characters too.
    QTest::keyClick(form_.get(), Qt::Key_Return);
    QCOMPARE(f.keybuf(), QStringLiteral("\r"));
    // Typing the word twice shows the message each time.
    for (int i = 0; i < 2; ++i) {
        auto seen = acceptNextMessage();
        QTest::keyClicks(form_.get(), QStringLiteral("velkora"));
        QCOMPARE(*seen, QStringLiteral("このソフトの作者はペルゾです"));
        QTRY_COMPARE(QApplication::focusWidget(), form_.get());
    }
}

void TestStartup::keysTypedIntoAControlDoNotCount() {
    FormProbe f(*form_);
    form_->Edit1->setFocus();
    QTest::keyClicks(form_->Edit1, QStringLiteral("velkora"));
    QVERIFY(f.keybuf().isEmpty());
}

void TestStartup::quitButtonClosesTheWindow() {
    QVERIFY(form_->isVisible());
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
}

void TestStartup::textsUseAJapaneseFace() {
    // Every caption would be boxes in a face without the characters.
    for (QWidget *w :
         {static_cast<QWidget *>(form_->Button1), static_cast<QWidget *>(form_->Panel6),
          static_cast<QWidget *>(form_->Button15)}) {
        const QFontInfo info(w->font());
        QVERIFY2(japaneseFamilies().contains(info.family()), qPrintable(info.family()));
        const QFontMetrics fm(w->font());
        for (QChar c : QStringLiteral("時分間終了１文字消す"))
            QVERIFY(fm.inFont(c));
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
