#include "rules/rules.h"

#include <cmath>
#include <cstdint>

namespace dankeshi {
namespace {

using Wide = std::int64_t;

// Bonus of n bullets on a series whose term of bullet k is first + step * k, without a cap.
// n * (n - 1) is even, so halving it first is exact, and it keeps the product within 64 bits
// for every Int31 count on the th6 series.
constexpr Wide uncapped_bonus(Wide n, Wide step) {
  return series_first_term * n + step * (n * (n - 1) / 2);
}

// th6_compute_zanvel takes any Int31; a constant expression may not overflow, so these fail to
// compile if the bonus of the extreme counts leaves 64 bits.
static_assert(uncapped_bonus(int31_max, th6_term_step) > int31_max);
static_assert(uncapped_bonus(int31_min, th6_term_step) > int31_max);

constexpr Wide th78_knee_bonus = uncapped_bonus(series_knee, th78_term_step);
static_assert(th78_knee_bonus == 1497000);

// With half = step / 2 and linear = first - half, n bullets give half * n^2 + linear * n: a
// bonus is on the series exactly when this is the square of 2 * half * n + linear.
constexpr Wide square_of(Wide bonus, Wide step) {
  const Wide half = step / 2;
  const Wide linear = series_first_term - half;
  return linear * linear + 4 * half * bonus;
}

// The squares stay below 2^53 for every Int31 bonus on both series; a perfect square below 2^53
// and its root are exact doubles.
static_assert(square_of(int31_max, th6_term_step) < Wide{1} << 53);
static_assert(square_of(int31_max, th78_term_step) < Wide{1} << 53);

// Inverts uncapped_bonus in constant time: the count n with uncapped_bonus(n, step) == bonus.
// A double's square root is correctly rounded, so the root of a bonus on the series comes out
// exact; the forward series confirms that one candidate and refuses it for any other bonus,
// whatever its root. The result and the failure are those of subtracting the terms one by one.
Int31 invert_uncapped(Int31 bonus, Wide step, const char* who) {
  if (bonus < 0) refuse(who);
  const Wide root = static_cast<Wide>(std::sqrt(static_cast<double>(square_of(bonus, step))));
  const Wide n = (root - (series_first_term - step / 2)) / step;  // root = step * n + linear
  if (uncapped_bonus(n, step) != bonus) refuse(who);
  return static_cast<Int31>(n);
}

}  // namespace

Int31 th6_compute_zanvel(Int31 n) {
  return checked_int31(uncapped_bonus(n, th6_term_step), "th6_compute_zanvel");
}

Int31 th6_bonus_to_dot(Int31 bonus) {
  return invert_uncapped(bonus, th6_term_step, "th6_bonus_to_dot");
}

Int31 th6_compute_star(Int31 graze) {
  return checked_int31(500 + Wide{10} * (graze / 3), "th6_compute_star");
}

Int31 th78_compute_zanvel(Int31 n) {
  const Wide bonus = n <= series_knee
                         ? uncapped_bonus(n, th78_term_step)
                         : th78_knee_bonus + Wide{th78_term_cap} * (Wide{n} - series_knee);
  return checked_int31(bonus, "th78_compute_zanvel");
}

Int31 th78_bonus_to_dot_aux(Int31 bonus) {
  return invert_uncapped(bonus, th78_term_step, "th78_bonus_to_dot_aux");
}

Int31 th78_bonus_to_dot(Int31 bonus) {
  // The knee bonus, th78_compute_zanvel(series_knee), as a constant.
  constexpr Int31 knee_bonus = th78_knee_bonus;
  if (bonus <= knee_bonus) return th78_bonus_to_dot_aux(bonus);
  // Above the knee every bullet adds the term cap: the excess must be a whole number of them.
  const auto excess = static_cast<std::uint32_t>(bonus - knee_bonus);
  const std::uint32_t extra = excess / std::uint32_t{th78_term_cap};
  if (extra * std::uint32_t{th78_term_cap} != excess) refuse("th78_bonus_to_dot");
  return series_knee + static_cast<Int31>(extra);
}

Int31 th78_compute_star(Int31 graze) {
  return 300 + 10 * (graze / 40);
}

Int31 th7_compute_cherry(Int31 dots) {
  return checked_int31(Wide{20} * dots, "th7_compute_cherry");
}

Int31 th7_compute_special_cherry(Int31 dots) {
  return checked_int31(Wide{100} * dots, "th7_compute_special_cherry");
}

const Rule_set& rule_set(Title title) {
  // In the order of Title. Only game 7 reads the cherry slot; its special rate is chosen by the
  // opponent question, not by the game.
  static constexpr Rule_set rule_sets[] = {
      {th6_bonus_to_dot, th6_compute_star, th7_compute_cherry},    // Th6
      {th78_bonus_to_dot, th78_compute_star, th7_compute_cherry},  // Th7
      {th78_bonus_to_dot, th78_compute_star, th7_compute_cherry},  // Th8
  };
  return rule_sets[static_cast<int>(title)];
}

}  // namespace dankeshi
