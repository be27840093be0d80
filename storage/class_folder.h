// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A class's folder on a school's file server, shared by every classroom
// computer: each computer keeps its own files (settings, lock, logs) in a
// subfolder named after it, so that no two clocks ever write one file, and
// the teacher's records are read from every computer's subfolder together.

// The subfolder's name for the computer called `hostName`: its letters,
// digits, '-', '_' and '.' kept, in lower case (a host name's case means
// nothing), anything else made '_'; never empty, never "." or "..", and never
// starting with a dot (no hidden folder).
QString computerFolderName(const QString &hostName);

// The class folder the clock works in, or empty for none. Set once by the
// program's entry, from its command line.
void setClassFolder(const QString &folder);
QString classFolder();

// Where to read the records file `fileName` from: every computer's file in the
// class folder (each subfolder that holds one, in name order, a link to a
// folder left out), or the one file of the folder of the clock's files.
QStringList recordsFilePaths(const QString &fileName);
