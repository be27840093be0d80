// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pointer shapes that double as the floating boxes' memory of which zone the
// pointer is over. The values are the window framework's cursor identifiers, so a
// shape read back from a control compares equal to the one that was set.
enum TCursor : int { crDefault = 0, crSizeAll = -22, crHSplit = -14, crVSplit = -15 };
