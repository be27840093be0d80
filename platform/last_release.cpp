// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/last_release.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

LastRelease::LastRelease(QWidget *window, std::function<void()> onLastRelease)
    : QObject(window)
    , window_(window)
    , onLastRelease_(std::move(onLastRelease)) {
    window_->installEventFilter(this);
    watchNativeWindow();
}

void LastRelease::watchNativeWindow() {
    QWindow *native = window_->windowHandle();
    if (native == watched_)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = native;
    if (watched_)
        watched_->installEventFilter(this);
}

bool LastRelease::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            watchNativeWindow();
    } else if (watched == watched_ && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
        // The release goes to its control first, so that the control's own
        // handler still sees the drag it ends (a tap, a hand let go); what is
        // left after it is ended here.
        static_cast<QObject *>(watched_)->event(event);
        onLastRelease_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
