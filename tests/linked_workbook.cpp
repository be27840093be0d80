// SPDX-License-Identifier: GPL-3.0-or-later
// The tests link the workbook module's code itself: writeWorkbook uses it in
// place of loading libqelvo_workbook.so, so that a test reaches the writer's
// code without a module beside it. tst_program_modules takes the loaded way.
#include "quiz/workbook_module.h"

extern "C" const WorkbookWriter *qelvo_workbook_writer();

namespace {

const bool linked = [] {
    linkWorkbookWriter(&qelvo_workbook_writer);
    return true;
}();

} // namespace
