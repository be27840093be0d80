// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bar_lock.h"

#include "app/lock_number_pad.h"
#include "storage/lock_number.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>

BarLock::BarLock(QWidget *window, QCheckBox *setting, std::function<bool()> parked,
                 std::function<BarMeasures()> measures)
    : QObject(window)
    , window_(window)
    , setting_(setting)
    , parked_(std::move(parked))
    , measures_(std::move(measures))
    , hold_(new QTimer(this)) {
    hold_->setSingleShot(true);
    hold_->setInterval(kHoldMs);
    connect(hold_, &QTimer::timeout, this, [this] {
        if (engaged() && parked_())
            ask(false);
    });
    connect(setting_, &QCheckBox::toggled, this, &BarLock::settingToggled);
    // The pointer is watched on every control of the window: a finger held
    // still at the top edge sends a press and nothing more, and the top edge
    // may lie over the dial, a box or the bare window.
    qApp->installEventFilter(this);
}

void BarLock::setLine(const QString &line) {
    line_ = line;
    const QSignalBlocker quiet(setting_);
    setting_->setChecked(!line_.isEmpty());
}

void BarLock::lockForThisRun() {
    forThisRun_ = true;
}

LockNumberPad *BarLock::pad() const {
    return pad_ && pad_->isVisible() ? pad_ : nullptr;
}

bool BarLock::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    // Each event comes by the window system's window first, then by the
    // controls; only the controls' turn counts.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    if (w->window() != window_ || !engaged() || !parked_()) {
        hold_->stop();
        return false;
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonRelease) {
        // A finger lifted has let go of the edge; a mouse stays where it is.
        const QPointingDevice *device = mouse->pointingDevice();
        if (device && device->type() == QInputDevice::DeviceType::TouchScreen)
            hold_->stop();
        return false;
    }
    const int y = window_->mapFromGlobal(mouse->globalPosition()).toPoint().y();
    if (y >= measures_().touchBelow)
        hold_->stop();
    else if (!hold_->isActive())
        hold_->start();
    return false;
}

void BarLock::ask(bool byKeys) {
    askedByKeys_ = byKeys;
    if (line_.isEmpty()) {
        emit passed(byKeys);
        return;
    }
    if (pad() && asking_ == Asking::Number)
        return;
    asking_ = Asking::Number;
    openPad(QStringLiteral("先生の番号を入れてください"));
}

LockNumberPad *BarLock::openPad(const QString &prompt) {
    if (!pad_) {
        pad_ = new LockNumberPad(window_, measures_().scale);
        connect(pad_, &LockNumberPad::entered, this, &BarLock::numberEntered);
        connect(pad_, &QDialog::rejected, this, &BarLock::padClosed);
    }
    pad_->ask(prompt);
    pad_->open();
    return pad_;
}

void BarLock::numberEntered(const QString &number) {
    switch (asking_) {
    case Asking::Nothing:
        return;
    case Asking::Number:
        if (!lockNumberMatches(line_, number)) {
            pad_->ask(QStringLiteral("番号がちがいます。もう一度入れてください"));
            return;
        }
        asking_ = Asking::Nothing;
        // Once the pad has gone, so that the keyboard the bar may take stays
        // with the window.
        pad_->accept();
        window_->activateWindow();
        emit passed(askedByKeys_);
        return;
    case Asking::NewNumber:
        firstNewNumber_ = number;
        asking_ = Asking::NewNumberAgain;
        pad_->ask(QStringLiteral("たしかめます。同じ番号をもう一度入れてください"));
        return;
    case Asking::NewNumberAgain:
        if (number != firstNewNumber_) {
            firstNewNumber_.clear();
            asking_ = Asking::NewNumber;
            pad_->ask(QStringLiteral("番号が合いません。4けたの番号を決めなおしてください"));
            return;
        }
        firstNewNumber_.clear();
        asking_ = Asking::Nothing;
        line_ = lockLineFor(number);
        pad_->accept();
        return;
    }
}

void BarLock::padClosed() {
    // A lock whose number was never chosen is no lock.
    if (asking_ == Asking::NewNumber || asking_ == Asking::NewNumberAgain) {
        const QSignalBlocker quiet(setting_);
        setting_->setChecked(false);
    }
    asking_ = Asking::Nothing;
    firstNewNumber_.clear();
}

void BarLock::settingToggled(bool on) {
    if (!on) {
        line_.clear();
        return;
    }
    asking_ = Asking::NewNumber;
    openPad(QStringLiteral("ロックをはずす4けたの番号を決めてください"));
}
