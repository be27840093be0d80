// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/bar_slide.h"

#include <QObject>
#include <QString>

#include <functional>

class LockNumberPad;
class QCheckBox;
class QTimer;
class QWidget;

// The teacher's lock on the bar. While it is on, the top edge brings the bar
// down only after the teacher's gesture: the pointer, or a finger, held at the
// top edge for three seconds, or the bar's keys; then the teacher's number,
// when one is set. The lock is on with a number set on the 全体 tab
// (「先生のロック」), kept only as its derived key, or for one run from the
// command line, with or without a number.
class BarLock : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 3000;

    // `setting` is the check box on the 全体 tab. `parked` tells whether the
    // bar rests above the screen, where the lock holds it; `measures` are the
    // bar's: its top edge, and its scale, which the number pad takes too.
    BarLock(QWidget *window, QCheckBox *setting, std::function<bool()> parked,
            std::function<BarMeasures()> measures);

    // The lock's line of the settings file: the number's key, or empty.
    QString line() const { return line_; }
    // From the settings file: ticks the box as the line says, asking nothing.
    void setLine(const QString &line);
    // Locked for this run whatever the setting.
    void lockForThisRun();

    // The bar waits for the teacher's gesture.
    bool engaged() const { return forThisRun_ || !line_.isEmpty(); }
    // The gesture came: the number when one is set, then passed(). `byKeys`
    // when it came from the keyboard, whose keyboard the bar then takes.
    void ask(bool byKeys);
    // The number pad while it is open, else null.
    LockNumberPad *pad() const;

signals:
    void passed(bool byKeys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settingToggled(bool on);
    void numberEntered(const QString &number);
    LockNumberPad *openPad(const QString &prompt);
    void padClosed();

    enum class Asking { Nothing, Number, NewNumber, NewNumberAgain };

    QWidget *window_;
    QCheckBox *setting_;
    std::function<bool()> parked_;
    std::function<BarMeasures()> measures_;
    QString line_;
    bool forThisRun_ = false;
    // The pointer has stayed at the top edge since the timer started.
    QTimer *hold_;
    LockNumberPad *pad_ = nullptr;
    Asking asking_ = Asking::Nothing;
    bool askedByKeys_ = false;
    QString firstNewNumber_;
};
