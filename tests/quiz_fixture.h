// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window in the quiz mode with its seeds, clock and locale fixed, files in a
// temporary current directory, and the keypad driven the way a child does.
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/timer.h"
#include "quiz/problem.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Phase = QuizSession::Phase;

class QuizFixture : public WindowFixture {
public:
    std::uint32_t nextSeed = 1;
    int seedsTaken = 0;

    static QDateTime fixedNow() { return QDateTime(QDate(2024, 7, 3), QTime(14, 5)); }

    // A window already in the quiz mode, waiting for "問題を出す".
    void start() {
        enterFolder();
        openQuiz();
    }

    // The same in the current folder, for a test that has put files there.
    void openQuiz() {
        nextSeed = 1;
        seedsTaken = 0;
        openWindow();
        probe().quizSession().setSources(
            [this] {
                ++seedsTaken;
                return nextSeed++;
            },
            fixedNow, QLocale(QLocale::Japanese, QLocale::Japan));
        form->RadioGroup3->setItemIndex(2);
    }

    void stop() { stopWindow(); }
    Timer &timer() { return *form->Timer1; }
    // What the quiz's timer is doing.
    QuizSession::Phase step() { return probe().quizSession().phase(); }
    QString trail() { return form->Label2->caption(); }
    QString question() { return form->Label1->caption(); }
    QString phase() { return form->Button14->text(); }

    QPushButton *keyFor(QChar c) {
        if (c >= u'0' && c <= u'9')
            return form->digitKeys()[c.unicode() - u'0'];
        if (c == u'時' || c == u'分')
            return form->Button14;
        if (c == u'x')
            return form->Button15;
        return nullptr;
    }

    // Clicks the keys for `keys`: digits, "時" or "分" for the answer key, x for
    // "１文字消す".
    void press(const QString &keys) {
        for (const QChar c : keys) {
            QPushButton *key = keyFor(c);
            QVERIFY2(key, "no key for a character");
            QVERIFY(key->isVisible());
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }

    // Ticks the hands' run until they arrive; the number of ticks, or -1 when
    // the run does not end within the longest possible run.
    int runHands() {
        int ticks = 0;
        while (step() == QuizSession::Phase::HandsRunning && timer().enabled()) {
            if (++ticks > 35)
                return -1;
            timer().tick();
        }
        return ticks;
    }

    // "問題を出す" and the hands' whole run.
    void newProblem() {
        QVERIFY(form->Button16->isVisible());
        QTest::mouseClick(form->Button16, Qt::LeftButton);
        QVERIFY(runHands() > 0);
    }

    // Puts the hands at `ji`:`fun`, as a drag would.
    void setHands(int ji, int fun) {
        FormProbe p = probe();
        p.ji() = ji;
        p.fun() = fun;
        p.CreateClock();
    }

    // Types the time the hands show and presses the answer key as needed.
    void answerRight() {
        FormProbe p = probe();
        const QString hour = QString::number(p.ji()) + QChar(u'時');
        press(p.fun() == 0 ? hour : hour + QString::number(p.fun()) + QChar(u'分'));
    }

    // A wrong hour (or, on the hour, a wrong hour alone).
    void answerWrong() {
        FormProbe p = probe();
        const QString hour = QString::number(p.ji() % 12 + 1) + QChar(u'時');
        press(p.fun() == 0 ? hour : hour + QString::number(p.fun()) + QChar(u'分'));
    }

    // Drags a hand by its tip to the clock angle `angle`.
    void dragHand(bool hourHand, int angle) {
        FormProbe p = probe();
        const QPoint tip = hourHand ? QPoint(p.jix(), p.jiy()) : QPoint(p.fux(), p.fuy());
        const int s = p.size();
        const TPoint to = PolarPoint({s / 2, s / 2}, s * 30 / 100, angle);
        QTest::mousePress(form->Image3, Qt::LeftButton, Qt::NoModifier, tip);
        QTest::mouseMove(form->Image3, QPoint(to.x, to.y));
        QTest::mouseRelease(form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(to.x, to.y));
    }

    QByteArray logBytes() {
        QFile f(dir->filePath(QStringLiteral("Tlog.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return "<no log>";
        return f.readAll();
    }
};
