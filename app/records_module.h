// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// The 記録 tab's sheet as the window sees it. Its chart is drawn with Qt
// Charts, which only the module libqelvo_records.so links: the window loads
// it the first time the tab is chosen (storage/program_module.h), so that a
// clock whose tab is never opened neither loads nor links the chart's
// libraries. The sheet itself is RecordsView (app/records_view.h).
class RecordsSheet : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the records file again and shows the choice made, kept where the
    // file still has it.
    virtual void reload() = 0;
    // The sheet over `area` of the window, or hidden.
    virtual void show(QRect area) = 0;
    virtual void hide() = 0;
    // The file is being read: the sheet shows what has come in so far.
    virtual bool isReading() const = 0;
    // 「とじる」 on the tab, which the tab's own buttons line up with.
    virtual QPushButton *closer() const = 0;

signals:
    void closeAsked();
};

extern "C" {
// The module's entry: the choosers on `tab`, the sheet on `window`.
using RecordsSheetEntry = RecordsSheet *(*)(QWidget *tab, QWidget *window);
}

inline constexpr char kRecordsModuleFile[] = "libqelvo_records.so";
inline constexpr char kRecordsSheetEntry[] = "qelvo_records_sheet";

// The module's entry, loaded once for the process; null when it cannot be.
RecordsSheetEntry recordsSheetEntry();

// The message for the teacher when the tab cannot be shown.
QString recordsModuleMissing();

// A program that links the module's code itself (the tests do) names its
// entry here, before the tab is first chosen, in place of loading the module.
void linkRecordsSheet(RecordsSheetEntry entry);
