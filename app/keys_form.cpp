// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key handler: a hidden credit shown when a word is typed.
#include "app/form1.h"

#include "app/settings_bar.h"
#include "platform/message.h"

#include <QKeyEvent>

namespace {
const QString kTrigger = QStringLiteral("velkora");
constexpr qsizetype kTrailLimit = 9;
} // namespace

void TForm1::keyPressEvent(QKeyEvent *event) {
    // Only characters typed on the window itself count; keys that a focused
    // control passes on belong to that control.
    if (focusWidget() != nullptr && focusWidget() != this) {
        QWidget::keyPressEvent(event);
        return;
    }
    QString text = event->text();
    // Delete types no character, though X11 delivers it as U+007F; every other
    // character counts, control characters such as Backspace and Enter too.
    text.remove(QChar(0x7f));
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (QChar c : text)
        FormKeyPress(c);
    event->accept();
}

bool TForm1::focusNextPrevChild(bool next) {
    // While the window holds the keyboard, Tab is a character of the trail and
    // does not take the keyboard to a control of the hidden bar.
    if (focusWidget() == nullptr || focusWidget() == this)
        return false;
    // On the bar, Tab goes round the bar's own controls.
    if (settingsBar->moveKeyboard(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void TForm1::FormKeyPress(QChar Key) {
    // The first letter occurs only at the start of the word, so restarting
    // the trail on it lets the word through whatever was typed before.
    if (Key == kTrigger.front())
        keybuf.clear();
    keybuf.append(Key);
    if (keybuf == kTrigger)
        showMessage(this, QStringLiteral("このソフトの作者はペルゾです"), MessageKind::Information);
    if (keybuf.size() > kTrailLimit)
        keybuf.clear();
}
