// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/color_dialog.h"

#include "platform/focus.h"
#include "platform/unattended.h"

#include <QColorDialog>

// Asks for a colour in a modal dialog and stores it only on acceptance; cancelling or running
// unattended returns false and leaves Color unchanged.
bool ColorDialog::Execute(QWidget *parent) {
    if (unattended())
        return false;
    const FocusKeeper keeper;
    QColorDialog dialog(toQColor(Color), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Color = fromQColor(dialog.currentColor());
    return true;
}
