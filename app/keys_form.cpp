// The window's key handler: a hidden credit shown when a word is typed.
#include "app/form1.h"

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
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (QChar c : text)
        FormKeyPress(c);
    event->accept();
}

void TForm1::FormKeyPress(QChar Key) {
    // The first letter occurs only at the start of the word, so restarting
    // the trail on it lets the word through whatever was typed before.
    if (Key == kTrigger.front())
        keybuf.clear();
    keybuf.append(Key);
    if (keybuf == kTrigger)
        showMessage(this, QStringLiteral("このソフトの作者はペルゾです"));
    if (keybuf.size() > kTrailLimit)
        keybuf.clear();
}
