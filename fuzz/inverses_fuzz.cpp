// Fuzzes the inverses of the bonus series: for any Int31 bonus, th6_bonus_to_dot,
// th78_bonus_to_dot_aux and th78_bonus_to_dot either give a count whose forward bonus is that
// bonus, or fail with the right name; and each agrees with its counting form in
// rules/counting.h. Exact bonuses are rare among random numbers, so half of the inputs name a
// count and an offset instead, landing on or next to a bonus of the series.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "rules/counting.h"
#include "rules/rules.h"

namespace {

using dankeshi::Failure;
using dankeshi::Int31;
using dankeshi::Rule;

struct Outcome {
  std::optional<Int31> value;
  std::string failure;
  bool operator==(const Outcome&) const = default;
};

Outcome outcome_of(Rule rule, Int31 bonus) {
  try {
    return {rule(bonus), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.text()};
  }
}

// Checks an inverse against its forward series and its counting form.
void check(Rule inverse, Rule forward, Rule counting, Int31 bonus, const char* failure_text) {
  const Outcome outcome = outcome_of(inverse, bonus);
  if (outcome.value) {
    if (*outcome.value < 0 || forward(*outcome.value) != bonus) std::abort();
  } else if (outcome.failure != failure_text) {
    std::abort();
  }
  if (outcome_of(counting, bonus) != outcome) std::abort();
}

Int31 uncapped_th78_bonus(Int31 n) {
  return static_cast<Int31>(std::int64_t{2000} * n + std::int64_t{10} * n * (n - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  std::uint32_t raw = 0;
  std::memcpy(&raw, data + 1, 4);
  const std::int64_t low = raw & 0x7fffffffu;
  Int31 bonus = static_cast<Int31>(low >= 0x40000000 ? low - 0x80000000 : low);
  if (data[0] & 1) {
    // A count within the range of the th78 series and an offset of -128..127.
    const Int31 n = static_cast<Int31>((raw >> 8) % 134331);
    const int offset = static_cast<std::int8_t>(raw & 0xff);
    Int31 on_series = 0;
    switch ((data[0] >> 1) % 3) {
      case 0:
        on_series = dankeshi::th6_compute_zanvel(n % 14457);
        break;
      case 1:
        on_series = uncapped_th78_bonus(n % 10264);
        break;
      default:
        on_series = dankeshi::th78_compute_zanvel(n);
        break;
    }
    bonus = static_cast<Int31>(std::int64_t{on_series} + offset);
  }

  check(dankeshi::th6_bonus_to_dot, dankeshi::th6_compute_zanvel,
        dankeshi::counting::th6_bonus_to_dot, bonus, "th6_bonus_to_dot");
  check(dankeshi::th78_bonus_to_dot_aux, uncapped_th78_bonus,
        dankeshi::counting::th78_bonus_to_dot_aux, bonus, "th78_bonus_to_dot_aux");
  check(dankeshi::th78_bonus_to_dot, dankeshi::th78_compute_zanvel,
        dankeshi::counting::th78_bonus_to_dot, bonus,
        bonus <= 1497000 ? "th78_bonus_to_dot_aux" : "th78_bonus_to_dot");
  return 0;
}
