// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// What a message tells, which gives its icon: news for the teacher, a trouble
// the clock works on past, or one it cannot start with.
enum class MessageKind { Information, Warning, Error };

// A modal message with a single OK button, titled with the program's Japanese
// name; with nobody at the screen, a line on standard error.
void showMessage(QWidget *parent, const QString &text, MessageKind kind);
