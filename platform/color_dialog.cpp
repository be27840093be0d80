#include "platform/color_dialog.h"

#include "platform/focus.h"

#include <QColorDialog>

bool ColorDialog::Execute(QWidget *parent) {
    const FocusKeeper keeper;
    QColorDialog dialog(toQColor(Color), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Color = fromQColor(dialog.currentColor());
    return true;
}
