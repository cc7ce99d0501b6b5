// The item limit of 紅魔郷: at most item_limit items are on screen at once. When the cancelled
// bullets and the items that appeared with them exceed it, fewer bonus items come out than
// bullets were cancelled, so the report asks how many other items there were.
#pragma once

#include "common/int31.h"
#include "console/console.h"
#include "dialogue/settings.h"
#include "dialogue/signals.h"

namespace dankeshi {

inline constexpr Int31 item_limit = 512;
// Above this many bullets the limit may be exceeded, depending on the other items.
inline constexpr Int31 risk_threshold = item_limit - 20;

// Asks, for game 6 with more than risk_threshold bullets, how many other items appeared with
// them. Throws Th6_character_over with the count of bonus items to price when the limit is or
// would be exceeded, and returns when the full count dots is to be priced. Throws
// Failure("th6_item_questions") when the reduced count lies outside the Int31 range; lets
// End_of_file and Sys_error of the answer out.
void th6_item_questions(Console& console, const Settings& settings, Int31 dots);

}  // namespace dankeshi
