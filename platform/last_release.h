// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;
class QWindow;

// Reports when the last mouse button goes up anywhere over a window, also when
// Qt drops that release. Qt hands every release to the control that holds its
// pointer grab; once that control is hidden (or a popup took the press) while
// a button stays down, Qt delivers presses but no release to any control until
// every button is up, so a drag cannot rely on its control's release alone.
class LastRelease : public QObject {
public:
    LastRelease(QWidget *window, std::function<void()> onLastRelease);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window system's window exists only once the widget is shown.
    void watchNativeWindow();

    QWidget *window_;
    QWindow *watched_ = nullptr;
    std::function<void()> onLastRelease_;
};
