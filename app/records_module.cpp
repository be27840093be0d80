// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records_module.h"

#include "storage/program_module.h"

#include <QDebug>

namespace {

RecordsSheetEntry linkedEntry = nullptr;

} // namespace

RecordsSheetEntry recordsSheetEntry() {
    // The first call settles the answer for the process, a null one too: after a failed load,
    // choosing the tab again shows the message without another try at loading.
    static const RecordsSheetEntry entry = []() -> RecordsSheetEntry {
        if (linkedEntry)
            return linkedEntry;
        const ProgramModuleEntry module =
            loadProgramModule(QString::fromLatin1(kRecordsModuleFile), kRecordsSheetEntry);
        if (!module.entry)
            qWarning().noquote() << QStringLiteral("no records module: %1").arg(module.why);
        // A failed load comes through the cast still null, which recordsTabChosen tests for.
        return reinterpret_cast<RecordsSheetEntry>(module.entry);
    }();
    return entry;
}

QString recordsModuleMissing() {
    return QStringLiteral(u"記録を 表示できません。記録の グラフを 表示する 部品（%1）が "
                          u"見つかりません。")
        .arg(QString::fromLatin1(kRecordsModuleFile));
}

// Takes effect only before the first recordsSheetEntry() call, which keeps its result.
void linkRecordsSheet(RecordsSheetEntry entry) {
    linkedEntry = entry;
}
