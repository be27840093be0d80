// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Qt's X11 platform ends the process by itself when the connection to the
// display breaks: it warns "The X11 connection broke ..." and calls exit(1)
// at once, so no window gets to close. While a DisplayLossGuard lives, `last`
// runs at that warning, on the program's main thread, before the exit; and,
// should exit() come without the warning, at the exit. Once in all. One at a
// time.
class DisplayLossGuard {
public:
    explicit DisplayLossGuard(std::function<void()> last);
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard &) = delete;
    DisplayLossGuard &operator=(const DisplayLossGuard &) = delete;
};
