// SPDX-License-Identifier: GPL-3.0-or-later
// The child's name for the records, and the 記録 tab that shows them.
#include "app/form1.h"

#include "app/settings_bar.h"

#include "app/records_module.h"
#include "app/workbook_maker.h"
#include "platform/message.h"
#include "platform/page_scroll.h"
#include "platform/panel.h"
#include "storage/settings_file.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

#include <algorithm>

void TForm1::wireRecords() {
    connect(NameEdit, &QLineEdit::textChanged, this, &TForm1::nameEdited);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::recordsTabChosen);
}

void TForm1::nameEdited() {
    // The name is one line of the settings file and one field of a row; a
    // pasted line break would make it two.
    const QString text = NameEdit->text();
    const QString line = oneLineText(text);
    if (line == text)
        return;
    const int cursor = NameEdit->cursorPosition() - static_cast<int>(text.size() - line.size());
    NameEdit->setText(line);
    NameEdit->setCursorPosition(std::max(0, cursor));
}

void TForm1::recordsTabChosen(int index) {
    if (PageControl1->widget(index) != TabSheet4) {
        if (recordsView)
            recordsView->hide();
        return;
    }
    if (!recordsView) {
        const RecordsSheetEntry makeSheet = recordsSheetEntry();
        if (!makeSheet) {
            // Without its module the tab has nothing to show: the teacher is
            // told why and finds the bar as it was.
            showMessage(this, recordsModuleMissing(), MessageKind::Warning);
            PageControl1->setCurrentWidget(TabSheet1);
            return;
        }
        recordsView = makeSheet(TabSheet4, this);
        recordsView->setParent(this);
        connect(recordsView, &RecordsSheet::closeAsked, this,
                [this] { PageControl1->setCurrentWidget(TabSheet1); });
        // A page too narrow for the choosers and 「とじる」 slides them into
        // view as the other tabs do; laid out once now, as the page is.
        auto *workbookButton = new QPushButton(WorkbookMaker::caption(), TabSheet4);
        workbookButton->setObjectName(QStringLiteral("workbookButton"));
        workbookButton->setFont(recordsView->closer()->font());
        const QRect close = recordsView->closer()->geometry();
        workbookButton->setGeometry(close.right() + 20, close.y(),
                                    workbookButton->sizeHint().width() + 16, close.height());
        workbookButton->show();
        new WorkbookMaker(workbookButton, this);
        settingsBar->addPageScroll(new PageScroll(
            TabSheet4, [workbookButton] { return workbookButton->geometry().right() + 1; }));
        QResizeEvent laidOut(TabSheet4->size(), TabSheet4->size());
        QCoreApplication::sendEvent(TabSheet4, &laidOut);
    }
    recordsView->reload();
    // Below the bar as it rests when shown.
    const int top = std::max(1, Panel1->y()) + Panel1->height();
    recordsView->show(QRect(0, top, width(), height() - top));
}

void TForm1::recordsChanged() {
    if (recordsView && PageControl1->currentWidget() == TabSheet4)
        recordsView->reload();
}
