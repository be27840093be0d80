// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts (the colour dialog, the buttons of message boxes) in
// Japanese, from qtbase's catalogue among Qt's translations. Returns whether
// the catalogue was found; without it those texts stay in English.
bool installJapaneseQtTexts(QCoreApplication &app);
