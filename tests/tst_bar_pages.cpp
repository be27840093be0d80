// SPDX-License-Identifier: GPL-3.0-or-later
// The settings bar's tabs on screens of every width: each option can be seen
// and reached, the designed controls stay where they were designed, and a
// page too narrow for its controls scrolls with the button at its end.
#define QTEST_QPA_MOUSE_HANDLING

#include "window_fixture.h"

#include "platform/edit.h"
#include "platform/page_scroll.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The options a teacher sets on a page: its check boxes, radio groups and lists.
QList<QWidget *> options(QWidget *page) {
    QList<QWidget *> out;
    for (QObject *o : page->children()) {
        if (qobject_cast<QCheckBox *>(o) || qobject_cast<RadioGroup *>(o) ||
            qobject_cast<QComboBox *>(o))
            out.append(static_cast<QWidget *>(o));
    }
    return out;
}

PageScroll *scrollOf(QWidget *page) {
    return page->findChild<PageScroll *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestBarPages : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { stopWindow(); }

    void everyOptionCanBeSeen();
    void controlsNeverOverlap();
    void designedControlsStayWhereDesigned();
    void aScrolledPageComesBackWithTheBar();
    void recordsTabCanBeClosedOnEveryScreen();

private:
    // The bar down, resting, with `page` shown.
    void showPage(QWidget *page) {
        form->PageControl1->setCurrentWidget(page);
        QTRY_VERIFY(page->isVisible());
    }
    // Where `w` lies in the window.
    QRect inWindow(QWidget *w) const {
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }
    QList<QWidget *> pages() const { return {form->TabSheet1, form->TabSheet2, form->TabSheet3}; }
};

void TestBarPages::init() {
    startWindow();
    // Down, as a move to the top edge brings it (from below, so that the
    // pointer moves whatever the last test left it at).
    QTest::mouseMove(form.get(), QPoint(form->width() / 2, 50));
    QTest::mouseMove(form.get(), QPoint(form->width() / 2, 2));
    QTRY_VERIFY(form->Panel1->y() >= 0);
}

void TestBarPages::everyOptionCanBeSeen() {
    const int screen = screenSize().width();
    for (QWidget *page : pages()) {
        showPage(page);
        PageScroll *scroll = scrollOf(page);
        QVERIFY(scroll);
        // On a school laptop's 1366 pixels, and wider, all of them at once.
        if (screen >= 1366)
            QVERIFY(!scroll->isVisible());
        for (QWidget *w : options(page)) {
            QRect r = inWindow(w);
            if (r.right() >= screen) {
                // Narrower screens: the button at the page's end brings it in.
                QVERIFY2(screen < 1366,
                         qPrintable(w->objectName() + w->property("text").toString()));
                QVERIFY(scroll->isVisible());
                QVERIFY(inWindow(scroll).right() < screen);
                QTest::mouseClick(scroll, Qt::LeftButton);
                r = inWindow(w);
                QVERIFY2(r.left() >= 0 && r.right() < inWindow(scroll).left(),
                         qPrintable(QStringLiteral("%1 at %2..%3")
                                        .arg(w->metaObject()->className())
                                        .arg(r.left())
                                        .arg(r.right())));
                // And reached: a click there takes it. The lock first asks
                // for its number, and stays off when that is cancelled.
                if (w == form->LockCheck) {
                    QTest::mouseClick(form->LockCheck, Qt::LeftButton);
                    auto *pad = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                    QVERIFY(pad);
                    pad->reject();
                    QVERIFY(!form->LockCheck->isChecked());
                } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
                    const bool was = box->isChecked();
                    QTest::mouseClick(box, Qt::LeftButton);
                    QCOMPARE(box->isChecked(), box->isEnabled() ? !was : was);
                }
                QTest::mouseClick(scroll, Qt::LeftButton);
                QVERIFY(!scroll->isScrolled());
            } else {
                QVERIFY(r.left() >= 0);
            }
            // The whole height of the page, under the tabs.
            QVERIFY(r.top() >= inWindow(page).top());
            QVERIFY(r.bottom() <= inWindow(page).bottom() + 1);
        }
    }
}

void TestBarPages::controlsNeverOverlap() {
    for (QWidget *page : pages()) {
        showPage(page);
        const QList<QWidget *> all = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *a : all) {
            for (QWidget *b : all) {
                // The colour swatches touch their buttons by design.
                if (a == b || qobject_cast<Panel *>(a) || qobject_cast<Panel *>(b) ||
                    qobject_cast<PageScroll *>(a) || qobject_cast<PageScroll *>(b))
                    continue;
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(QStringLiteral("%1 and %2 on page %3")
                                        .arg(a->property("text").toString(),
                                             b->property("text").toString())
                                        .arg(pages().indexOf(page))));
            }
        }
    }
}

void TestBarPages::designedControlsStayWhereDesigned() {
    // On a screen taller than 1080 the whole design grows with it: twice as
    // large on 3840 x 2160.
    const int k = screenSize().height() == 2160 ? 2 : 1;
    showPage(form->TabSheet2);
    QCOMPARE(form->CheckBox1->geometry(), QRect(8 * k, 8 * k, 97 * k, 25 * k));
    QCOMPARE(form->RadioGroup1->geometry(), QRect(368 * k, 0, 273 * k, 37 * k));
    QCOMPARE(form->Button3->geometry(), QRect(825 * k, 9 * k, 73 * k, 25 * k));
    showPage(form->TabSheet1);
    QCOMPARE(form->RadioGroup4->geometry(), QRect(806 * k, 0, 139 * k, 34 * k));
    showPage(form->TabSheet3);
    QCOMPARE(form->Edit1->geometry(), QRect(544 * k, 5 * k, 41 * k, 27 * k));
    // Where the 問題 tab is too narrow for its design (its last control,
    // 「にがてを くりかえす」, ends at 1532), that check box shares
    // 「問題数を定めない」's column, under it, so that the name keeps its room.
    if (form->TabSheet3->width() >= 1532 * k) {
        QCOMPARE(form->CheckBox4->geometry(), QRect(600 * k, 8 * k, 169 * k, 25 * k));
        QCOMPARE(form->RepeatMissedCheck->geometry().topLeft(), QPoint(1352 * k, 8 * k));
    } else {
        const int half = form->TabSheet3->height() / 2;
        QCOMPARE(form->CheckBox4->geometry(), QRect(600 * k, 0, 169 * k, half));
        QCOMPARE(form->RepeatMissedCheck->geometry().topLeft(), QPoint(600 * k, half));
        QCOMPARE(form->RepeatMissedCheck->height(), half);
    }
}

void TestBarPages::aScrolledPageComesBackWithTheBar() {
    showPage(form->TabSheet2);
    PageScroll *scroll = scrollOf(form->TabSheet2);
    if (!scroll->isVisible())
        QSKIP("this screen shows the whole page");
    QTest::mouseClick(scroll, Qt::LeftButton);
    QVERIFY(form->CheckBox1->x() < 8);
    // Up and away; the next time the bar comes down, every page is at rest.
    QTest::mouseMove(form.get(), QPoint(form->width() / 2, 300));
    QTRY_VERIFY(form->Panel1->y() < -65);
    QVERIFY(!scroll->isScrolled());
    QCOMPARE(form->CheckBox1->geometry(), QRect(8, 8, 97, 25));
}

QTEST_MAIN(TestBarPages)
#include "tst_bar_pages.moc"

// The 記録 tab, made when first chosen, keeps 「とじる」 within reach too.
void TestBarPages::recordsTabCanBeClosedOnEveryScreen() {
    showPage(form->TabSheet4);
    auto *close = form->TabSheet4->findChild<QPushButton *>();
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("とじる"));
    const int screen = screenSize().width();
    if (inWindow(close).right() >= screen) {
        PageScroll *scroll = scrollOf(form->TabSheet4);
        QVERIFY(scroll && scroll->isVisible());
        QTest::mouseClick(scroll, Qt::LeftButton);
        QVERIFY(inWindow(close).left() >= 0 && inWindow(close).right() < inWindow(scroll).left());
    }
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
}
