// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// How the readout is read aloud, in hiragana, for a child who reads kana but
// not yet kanji, and for the speaking clock, whose voices read kana only.
// Words are parted by one ASCII space.

// The hour of the clock, 1..12: "いちじ" .. "じゅうにじ" (よじ, しちじ, くじ);
// and 0, the hour that 午前 and 午後 begin with: "れいじ".
QString hourReading(std::int32_t ji);

// Minutes 1..59 as the clock says them: "いっぷん", "にふん", "さんぷん", ...
// "じゅっぷん", "にじゅうごふん", "よんじゅうはっぷん". Minute 0 has no word of
// its own on a clock; as a count it is "ぜろふん".
QString minutesReading(std::int32_t minutes);

// A count of whole hours, 1 and up: "いちじかん", "よじかん", "じゅうさんじかん",
// "ひゃくじかん", with the counter's よ, しち and く after the last digit.
QString hoursReading(std::int64_t hours);

// How half past is said: by its minutes (さんじ さんじゅっぷん, 3時30分), or
// as はん (さんじはん, 3時半), which a first grader learns before the minutes.
enum class HalfPast : bool { Minutes, Han };

// The time of day: "じゅうじ はっぷん"; on the hour the hour alone, "よじ";
// half past with はん, "さんじはん".
QString timeReading(std::int32_t ji, std::int32_t fun, HalfPast halfPast = HalfPast::Minutes);

// Elapsed minutes, shown without a sign: "いちじかん じゅっぷん", "にじかん",
// "ごふん", "ぜろふん". Hours are not folded into days.
QString elapsedReading(std::int32_t elapsedMinutes);
