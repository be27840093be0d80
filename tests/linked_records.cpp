// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests link the records module's code itself, so that a test
// reaches the 記録 tab's sheet (RecordsView) as it was made: the window uses
// that code in place of loading libqelvo_records.so. tst_program_modules
// takes the loaded way.
#include "app/records_module.h"

extern "C" RecordsSheet *qelvo_records_sheet(QWidget *tab, QWidget *window);

namespace {

const bool linked = [] {
    linkRecordsSheet(&qelvo_records_sheet);
    return true;
}();

} // namespace
