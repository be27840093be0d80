// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/page_scroll.h"

#include <QEvent>

#include <algorithm>

namespace {
// The button moves the page's child widgets by an offset and remembers it, so the next press
// undoes exactly that much. A filter on the page watches for resizes: the slide is undone, the
// controls are laid out, and the button shows only if they end past the page.
constexpr int kGap = 8;
} // namespace

PageScroll::PageScroll(QWidget *page, std::function<int()> layOut)
    : QToolButton(page)
    , page_(page)
    , layOut_(std::move(layOut)) {
    setText(QStringLiteral("▶"));
    setAutoRaise(false);
    hide();
    connect(this, &QToolButton::clicked, this, &PageScroll::toggle);
    page->installEventFilter(this);
}

bool PageScroll::eventFilter(QObject *watched, QEvent *event) {
    if (watched == page_ && event->type() == QEvent::Resize) {
        // Must precede the layout, or scrolled_ would stay set over controls already back at rest.
        scrollBack();
        right_ = layOut_();
        const int w = std::max(24, page_->height() * 2 / 3);
        setGeometry(page_->width() - w, 0, w, page_->height());
        setVisible(right_ > page_->width());
        raise();
    }
    return QToolButton::eventFilter(watched, event);
}

int PageScroll::shift() const {
    // The last control ends a gap before the button.
    return std::max(0, right_ - (page_->width() - width() - kGap));
}

void PageScroll::slide(int dx) {
    for (QObject *o : page_->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w != this)
            w->move(w->x() + dx, w->y());
    }
}

void PageScroll::toggle() {
    if (scrolled_) {
        slide(slid_);
    } else {
        slid_ = shift();
        slide(-slid_);
    }
    scrolled_ = !scrolled_;
    setText(scrolled_ ? QStringLiteral("◀") : QStringLiteral("▶"));
}

void PageScroll::scrollBack() {
    if (scrolled_)
        toggle();
}
