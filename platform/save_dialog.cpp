// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/save_dialog.h"

#include "platform/focus.h"
#include "platform/unattended.h"

#include <QFileDialog>
#include <QFileInfo>

// Runs Qt's own save dialog, opened on the suggested folder and name, and returns the first path
// selected; when nobody is at the screen it returns nothing before any dialog is built.
std::optional<QString> askSavePath(QWidget *parent, const QString &title, const QString &suggested,
                                   const QString &filter, const QString &suffix) {
    if (unattended())
        return std::nullopt;
    const FocusKeeper keeper;
    QFileDialog dialog(parent, title, QFileInfo(suggested).absolutePath(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QFileInfo(suggested).fileName());
    // closeOpenModals can reject this dialog from outside, which ends here as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
