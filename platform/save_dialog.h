// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QWidget;

// A modal dialog that asks where to save a file: Qt's own, which speaks the
// clock's Japanese whatever the desktop's language. It opens on `suggested`,
// its folder and its name; `filter` names the files it lists ("PDF (*.pdf)")
// and `suffix` is added to a name typed without one. The path chosen, or
// nothing when it was cancelled or nobody is at the screen.
std::optional<QString> askSavePath(QWidget *parent, const QString &title, const QString &suggested,
                                   const QString &filter, const QString &suffix);
