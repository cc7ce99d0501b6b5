// The inverses of the bonus series the slow way, subtracting the terms one by one: the
// definition that th6_bonus_to_dot, th78_bonus_to_dot_aux and th78_bonus_to_dot must agree with.
// For tests, fuzzing and benchmarks only.
#pragma once

#include <cstdint>

#include "rules/rules.h"

namespace dankeshi::counting {

// Subtracts the terms first + step * n, each at most cap, for n = 0, 1, ... from bonus until it
// reaches 0 (the count) or falls below it (Failure(who)).
inline Int31 invert_by_counting(Int31 bonus, std::int64_t step, const char* who,
                                std::int64_t cap = INT64_MAX) {
  std::int64_t rest = bonus;
  std::int64_t n = 0;
  while (rest > 0) {
    const std::int64_t term = series_first_term + step * n;
    rest -= term < cap ? term : cap;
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

// The capped th78 series. A bonus that no count gives fails with the name of the inverse that
// th78_bonus_to_dot hands it to.
inline Int31 th78_bonus_to_dot(Int31 bonus) {
  const char* who =
      bonus <= th78_compute_zanvel(series_knee) ? "th78_bonus_to_dot_aux" : "th78_bonus_to_dot";
  return invert_by_counting(bonus, th78_term_step, who, th78_term_cap);
}

}  // namespace dankeshi::counting
