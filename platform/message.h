// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// A modal message with a single OK button; with nobody at the screen, a line
// on standard error.
void showMessage(QWidget *parent, const QString &text);
