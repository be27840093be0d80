// SPDX-License-Identifier: GPL-3.0-or-later
// The bar driven by the keyboard alone: F10 and Ctrl+Alt+S bring it down and
// send it up, Esc sends it up, Tab goes round each tab's controls in their
// order, a control of the bar keeps its arrow keys while the bar is down, and
// every control has a name a screen reader can say.
#define QTEST_QPA_MOUSE_HANDLING

#include "window_fixture.h"

#include "app/settings_bar.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/spaced_label.h"
#include "platform/timer.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString accessibleName(QWidget *w) {
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The control a stop stands for: a radio button stands for its group.
QString stopName(QWidget *w) {
    if (qobject_cast<QRadioButton *>(w))
        w = w->parentWidget();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

} // namespace

class TestBarKeys : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { stopWindow(); }

    void keysBringTheBarDownAndSendItUp_data();
    void keysBringTheBarDownAndSendItUp();
    void escapeSendsTheBarUp();
    void aClickOnATabGivesItTheKeyboard();
    void tabGoesRoundEveryTab_data();
    void tabGoesRoundEveryTab();
    void theBarsControlsKeepTheirArrows_data();
    void theBarsControlsKeepTheirArrows();
    void everyControlHasAName();

private:
    QTabBar *tabBar() const { return form->PageControl1->findChild<QTabBar *>(); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                        static_cast<Qt::Key>(k), m);
    }
    int slideToRest() {
        int ticks = 0;
        while (probe().barTimer()->tick() && ticks < 1000)
            ++ticks;
        return ticks;
    }
    void openByKeys() {
        key(Qt::Key_F10);
        slideToRest();
    }
    QString shown() { return u"%1:%2"_s.arg(probe().ji()).arg(probe().fun(), 2, 10, QChar(u'0')); }
    // The stops of one round of Tab from the tabs, back to them.
    QStringList round(bool forward) {
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            key(forward ? Qt::Key_Tab : Qt::Key_Backtab);
            if (focus() == tabBar())
                return names;
            names << stopName(focus());
        }
        return names << u"(no way back to the tabs)"_s;
    }
};

void TestBarKeys::init() {
    startWindow();
    // The tests step the bar's timer themselves.
    probe().barTimer()->setInterval(3600 * 1000);
    QTRY_COMPARE(focus(), form.get());
}

void TestBarKeys::keysBringTheBarDownAndSendItUp_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::AltModifier);
}

void TestBarKeys::keysBringTheBarDownAndSendItUp() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto press = [&] { this->key(key, Qt::KeyboardModifiers(modifiers)); };
    press();
    // The tabs take the keyboard at once, for the keys that follow.
    QCOMPARE(focus(), tabBar());
    QCOMPARE(slideToRest(), 33);
    QCOMPARE(form->Panel1->y(), 1);
    press();
    QCOMPARE(slideToRest(), 34);
    QCOMPARE(form->Panel1->y(), -67);
    // Away, the keyboard is the window's again: the arrows move the hands.
    QCOMPARE(focus(), form.get());
    const QString before = shown();
    this->key(Qt::Key_Right);
    QVERIFY(shown() != before);
}

void TestBarKeys::escapeSendsTheBarUp() {
    // Hidden, Esc is a key typed on the window, as any other.
    key(Qt::Key_Escape);
    QCOMPARE(probe().keybuf(), QString(QChar(0x1b)));
    QVERIFY(!probe().barTimer()->enabled());
    openByKeys();
    QTest::keyClick(tabBar(), Qt::Key_Tab);
    QVERIFY(form->Panel1->isAncestorOf(focus()));
    key(Qt::Key_Escape);
    QCOMPARE(slideToRest(), 34);
    QCOMPARE(focus(), form.get());
}

void TestBarKeys::aClickOnATabGivesItTheKeyboard() {
    QTest::mouseMove(form.get(), {5, 50});
    QTest::mouseMove(form.get(), {5, 3});
    slideToRest();
    QTabBar *tabs = tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
    QCOMPARE(focus(), tabs);
    key(Qt::Key_Right);
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet3);
}

void TestBarKeys::tabGoesRoundEveryTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("stops");
    // The designed controls in their order, then the later ones as they stand.
    QTest::newRow("全体: mode 時刻の表示, the corner hidden")
        << 0 << QStringList{u"Button1"_s,   u"RadioGroup3"_s, u"LockCheck"_s,
                            u"NowButton"_s, u"RunCheck"_s,    u"RunSpeed"_s};
    QTest::newRow("表示") << 1
                          << QStringList{u"CheckBox1"_s,    u"RadioGroup1"_s, u"CheckBox2"_s,
                                         u"CheckBox3"_s,    u"Button2"_s,     u"Button3"_s,
                                         u"ReadingCheck"_s, u"CoverCheck"_s,  u"HalfDayCheck"_s,
                                         u"SectorCheck"_s,  u"HanCheck"_s};
    // On a screen too narrow for the design, 「にがてを くりかえす」 goes under
    // 「問題数を定めない」 and the other later ones follow in columns:
    // 「ヒント」 over 「プリント」, then the name.
    const QStringList quiz =
        screenSize().width() >= 1920
            ? QStringList{u"RadioGroup2"_s, u"Edit1"_s,    u"CheckBox4"_s,   u"RadioGroup5"_s,
                          u"CheckBox5"_s,   u"NameEdit"_s, u"PrintButton"_s, u"RepeatMissedCheck"_s}
            : QStringList{u"RadioGroup2"_s,       u"Edit1"_s,       u"CheckBox4"_s,
                          u"RepeatMissedCheck"_s, u"RadioGroup5"_s, u"CheckBox5"_s,
                          u"PrintButton"_s,       u"NameEdit"_s};
    QTest::newRow("問題") << 2 << quiz;
    QTest::newRow("記録: made when first chosen")
        << 3 << QStringList{u"QComboBox"_s, u"QComboBox"_s, u"QPushButton"_s, u"workbookButton"_s};
}

void TestBarKeys::tabGoesRoundEveryTab() {
    QFETCH(int, tab);
    QFETCH(QStringList, stops);
    openByKeys();
    for (int i = 0; i < tab; ++i)
        key(Qt::Key_Right);
    QCOMPARE(form->PageControl1->currentIndex(), tab);
    QCOMPARE(round(true), stops);
    std::reverse(stops.begin(), stops.end());
    QCOMPARE(round(false), stops);
}

void TestBarKeys::theBarsControlsKeepTheirArrows_data() {
    QTest::addColumn<int>("tabs"); // Tab presses from the tabs to the control
    QTest::addColumn<int>("arrow");
    QTest::newRow("the mode's group: → chooses 時間の表示") << 2 << int(Qt::Key_Right);
    QTest::newRow("a check box: ↓") << 3 << int(Qt::Key_Down);
    QTest::newRow("the tabs: → goes to 表示") << 0 << int(Qt::Key_Right);
}

void TestBarKeys::theBarsControlsKeepTheirArrows() {
    QFETCH(int, tabs);
    QFETCH(int, arrow);
    openByKeys();
    for (int i = 0; i < tabs; ++i)
        key(Qt::Key_Tab);
    const QString before = shown();
    key(arrow);
    key(arrow);
    QCOMPARE(shown(), before);
    if (tabs == 2)
        QCOMPARE(form->RadioGroup3->itemIndex(), 2);
    if (tabs == 0)
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet3);
    // The bar away, the same arrows move the hands again.
    key(Qt::Key_F10);
    slideToRest();
    QCOMPARE(focus(), form.get());
    key(arrow);
    QVERIFY(shown() != before);
}

void TestBarKeys::everyControlHasAName() {
    // The 記録 tab's controls are made when it is first chosen.
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    QStringList nameless;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // A label says its own text, which changes as the quiz goes; Qt's
        // own parts of a control (named qt_..., a view's viewport) belong to
        // the control.
        const bool control = !w->objectName().isEmpty() || (w->focusPolicy() & Qt::TabFocus);
        // Every tab's, not only the current one's; a control put away
        // (the hidden layers of the dial) is never presented.
        if (!control || qobject_cast<QLabel *>(w) || w->isHidden() || w->window() != form.get() ||
            w->objectName().startsWith(u"qt_"_s) ||
            qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
            continue;
        if (accessibleName(w).isEmpty())
            nameless << stopName(w) + u" in "_s + stopName(w->parentWidget());
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u", "_s)));
}

QTEST_MAIN(TestBarKeys)
#include "tst_bar_keys.moc"
