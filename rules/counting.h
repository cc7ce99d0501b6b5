// The inverses of the bonus series the slow way, subtracting the terms one by one: the
// definition that th6_bonus_to_dot and th78_bonus_to_dot_aux must agree with. For tests and
// benchmarks only.
#pragma once

#include <cstdint>

#include "rules/rules.h"

namespace dankeshi::counting {

// Subtracts first + step * n for n = 0, 1, ... from bonus until it reaches 0 (the count) or
// falls below it (Failure(who)).
inline Int31 invert_by_counting(Int31 bonus, std::int64_t step, const char* who) {
  std::int64_t rest = bonus;
  std::int64_t n = 0;
  while (rest > 0) {
    rest -= series_first_term + step * n;
    ++n;
  }
  if (rest < 0) throw Failure(who);
  return static_cast<Int31>(n);
}

inline Int31 th6_bonus_to_dot(Int31 bonus) {
  return invert_by_counting(bonus, th6_term_step, "th6_bonus_to_dot");
}

inline Int31 th78_bonus_to_dot_aux(Int31 bonus) {
  return invert_by_counting(bonus, th78_term_step, "th78_bonus_to_dot_aux");
}

}  // namespace dankeshi::counting
