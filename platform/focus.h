// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Gives the keyboard back to the control that had it before a modal dialog,
// even where the window system does not reactivate the window by itself.
class FocusKeeper {
public:
    FocusKeeper()
        : focus_(QApplication::focusWidget()) {}
    ~FocusKeeper() {
        if (!focus_)
            return;
        focus_->window()->activateWindow();
        focus_->setFocus(Qt::OtherFocusReason);
    }
    FocusKeeper(const FocusKeeper &) = delete;
    FocusKeeper &operator=(const FocusKeeper &) = delete;

private:
    QPointer<QWidget> focus_;
};
