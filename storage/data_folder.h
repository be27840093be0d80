// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder that holds the settings file and the results log. Until one is
// set, it is the current directory at the moment a path is asked for.
void setDataFolder(const QString &folder);

// `fileName` in that folder.
QString dataFilePath(const QString &fileName);
