// Scoring rules of the three games: the bullet-cancel bonus series and their inverses, the value
// of one bonus item and the cherry points of game 7, and the rule set that each game uses.
//
// A dot is one cancelled bullet, a star one bonus item, cherry the cherry points of game 7.
// The prefix th6 marks the rules of 紅魔郷, th78 those shared by 妖々夢 and 永夜抄, th7 those of
// 妖々夢 alone. Every rule is a pure function of one Int31. A rule whose true result lies outside
// the Int31 range throws Failure with its own name instead of wrapping; the inverses throw
// Failure when no whole number of bullets gives the bonus.
#pragma once

#include "common/int31.h"

namespace dankeshi {

// Number of th78 terms below the term cap: every bullet from the 301st on adds th78_term_cap.
inline constexpr Int31 series_knee = 300;
inline constexpr Int31 th78_term_cap = 8000;
// First term of both series, and the growth of each term per bullet.
inline constexpr Int31 series_first_term = 2000;
inline constexpr Int31 th6_term_step = 10;
inline constexpr Int31 th78_term_step = 20;

// Returns the bonus of n >= 0 bullets on the th6 series 2000, 2010, 2020, ...
// Throws Failure("th6_compute_zanvel") when that bonus exceeds the Int31 range.
Int31 th6_compute_zanvel(Int31 n);
// Returns the bullet count whose th6 bonus is exactly bonus.
// Throws Failure("th6_bonus_to_dot") when no count has that bonus, every negative bonus included.
Int31 th6_bonus_to_dot(Int31 bonus);
// Returns the points of one bonus item of game 6: 500 + 10 * (graze / 3).
// Throws Failure("th6_compute_star") when that lies outside the Int31 range.
Int31 th6_compute_star(Int31 graze);

// Returns the bonus of n >= 0 bullets on the th78 series 2000, 2020, ..., 7980, 8000, 8000, ...
// Throws Failure("th78_compute_zanvel") when that bonus exceeds the Int31 range.
Int31 th78_compute_zanvel(Int31 n);
// Returns the count whose bonus on the uncapped th78 series 2000, 2020, 2040, ... is bonus.
// Throws Failure("th78_bonus_to_dot_aux") when no count has that bonus.
Int31 th78_bonus_to_dot_aux(Int31 bonus);
// Returns the bullet count whose th78 bonus is exactly bonus. When none has it, throws
// Failure("th78_bonus_to_dot_aux") up to the bonus of series_knee bullets and
// Failure("th78_bonus_to_dot") above it.
Int31 th78_bonus_to_dot(Int31 bonus);
// Returns the points of one bonus item of games 7 and 8: 300 + 10 * (graze / 40).
Int31 th78_compute_star(Int31 graze);

// Returns the cherry-points increase of game 7 for a bullet count: 20 per bullet.
// Throws Failure("th7_compute_cherry") when that lies outside the Int31 range.
Int31 th7_compute_cherry(Int31 dots);
// Returns the cherry-points increase against 幽々子, Ex藍 or 紫: 100 per bullet.
// Throws Failure("th7_compute_special_cherry") when that lies outside the Int31 range.
Int31 th7_compute_special_cherry(Int31 dots);

// Which game a run is for.
enum class Title { Th6, Th7, Th8 };

using Rule = Int31 (*)(Int31);

// The rules a game works with, one per slot of the run's settings.
struct Rule_set {
  Rule bonus_to_dot;
  Rule compute_star;
  Rule compute_cherry;
};

// Returns the rule set of a game.
const Rule_set& rule_set(Title title);

}  // namespace dankeshi
