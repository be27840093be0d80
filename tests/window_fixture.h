// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window of its own for every test: a fresh temporary folder made the current
// directory, so that the settings file and the results log land there, and the
// window built in it.
#include "form_probe.h"

#include "clock/geometry.h"
#include "platform/picture.h"
#include "platform/speaker.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A double-click at `local` on `w` as the window system delivers one, so that
// Qt turns the second press into a double-click. (QTest's own gives all four
// events one time stamp, which Qt does not take for a double-click.)
inline void doubleClick(QWidget *w, QPoint local) {
    QWindow *window = w->window()->windowHandle();
    const QPointF global = w->mapToGlobal(QPointF(local));
    const QPointF at = window->mapFromGlobal(global);
    // Well after any earlier press, which would make the first press a double-click.
    QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
    const auto send = [&](Qt::MouseButtons state, QEvent::Type type) {
        QTest::lastMouseTimestamp += 20;
        qt_handleMouseEvent(window, at, global, state, Qt::LeftButton, type, Qt::NoModifier,
                            QTest::lastMouseTimestamp);
    };
    send(Qt::LeftButton, QEvent::MouseButtonPress);
    send(Qt::NoButton, QEvent::MouseButtonRelease);
    send(Qt::LeftButton, QEvent::MouseButtonPress);
    send(Qt::NoButton, QEvent::MouseButtonRelease);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
}

class WindowFixture {
public:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TForm1> form;

    // A fresh folder, made current. No window yet, so that a test can put a
    // settings file there first.
    void enterFolder() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
    }

    // Builds the window in the current folder and, when `show`, shows it and
    // waits until it is on the screen. With no speaker the clock has no voice.
    void openWindow(bool show = true, std::unique_ptr<Speaker> speaker = nullptr) {
        form = std::make_unique<TForm1>(nullptr, std::move(speaker));
        if (!show)
            return;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Both: what most tests start with.
    void startWindow(bool show = true) {
        enterFolder();
        openWindow(show);
    }

    void stopWindow() {
        form.reset();
        // Out of the folder before it goes, so no later test writes into a removed one.
        QDir::setCurrent(QDir::tempPath());
        dir.reset();
    }

    FormProbe probe() { return FormProbe(*form); }

    // `local` on `w`, in the window's coordinates.
    QPoint inWindow(QWidget *w, QPoint local) const { return w->mapTo(form.get(), local); }

    // A hand taken by its tip and let go at a clock angle, 30 % of the dial
    // out, with the events going to the window as the window system sends them.
    void dragHandInWindow(bool hourHand, int angle) {
        FormProbe p = probe();
        const QPoint tip = hourHand ? QPoint(p.jix(), p.jiy()) : QPoint(p.fux(), p.fuy());
        const int s = p.size();
        const TPoint to = PolarPoint({s / 2, s / 2}, s * 30 / 100, angle);
        const QPoint from = inWindow(form->Image3, tip);
        const QPoint target = inWindow(form->Image3, QPoint(to.x, to.y));
        QTest::mouseMove(form.get(), from);
        QTest::mousePress(form.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(form.get(), target);
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, target);
    }
};
