// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

#include <functional>

// A button at the right end of a page whose controls reach past it: a press
// slides them all left until the last ones show beside it, and the next press
// slides them back. Whenever the page is resized they are laid out again, at
// rest, by `layOut`, which returns where the last control ends.
class PageScroll : public QToolButton {
    Q_OBJECT
public:
    PageScroll(QWidget *page, std::function<int()> layOut);

    bool isScrolled() const { return scrolled_; }
    // Back to where the controls rest.
    void scrollBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();
    void slide(int dx);
    int shift() const;

    QWidget *page_;
    std::function<int()> layOut_;
    int right_ = 0;
    bool scrolled_ = false;
    // How far the controls were slid, to slide them back by as much.
    int slid_ = 0;
};
