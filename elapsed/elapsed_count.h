// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Minutes that one recorded hand step adds to the elapsed counter: an hour
// step counts 60 and a minute step 1, however far the pointer went.
std::int32_t elapsedMinutesDelta(std::int32_t directionCode);
