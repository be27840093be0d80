// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// The parts of the clock that a child's lesson never needs (the voice, the
// records' chart, the spreadsheet file) live in modules of their own, which
// the program loads the first time one is used, so that start-up neither
// loads nor links the libraries they bring. A module is made in the same
// tree as the program and calls back into it: the program exports its own
// functions for its modules, and each module has one entry, found by name.

// Where module `fileName` is looked for, in this order: beside the program in
// its build tree, then in its library folder once installed.
QStringList programModulePaths(const QString &fileName);

// The module's entry.
struct ProgramModuleEntry {
    QFunctionPointer entry = nullptr;
    // Without an entry: the module's paths and what each lacked, for the log.
    QString why;
};

// Loads `fileName` from the first of its paths that holds it and resolves
// `entryName` there. The module stays loaded until the program ends, since
// what it made may outlive any one use.
ProgramModuleEntry loadProgramModule(const QString &fileName, const char *entryName);
