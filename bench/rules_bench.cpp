// The inverses of the bonus series at small bonuses and at the largest each accepts, next to
// the counting forms of rules/counting.h that subtract the terms one by one.
#include <benchmark/benchmark.h>

#include "rules/counting.h"
#include "rules/rules.h"

namespace {

using dankeshi::Int31;
using dankeshi::Rule;

// The largest bonus each inverse accepts, and its count.
constexpr Int31 th6_largest = 1073719400;       // 14456 bullets
constexpr Int31 th78_largest = 1073737000;      // 134330 bullets
constexpr Int31 th78_aux_largest = 1073715060;  // 10263 bullets

void invert(benchmark::State& state, Rule rule, Int31 bonus, Int31 count) {
  if (rule(bonus) != count) {
    state.SkipWithError("wrong count");
    return;
  }
  for (auto _ : state) {
    Int31 argument = bonus;
    benchmark::DoNotOptimize(argument);  // no folding of the inline counting forms
    Int31 result = rule(argument);
    benchmark::DoNotOptimize(result);
  }
}

BENCHMARK_CAPTURE(invert, th6_bonus_to_dot / small, dankeshi::th6_bonus_to_dot, 2000, 1);
BENCHMARK_CAPTURE(invert, th6_bonus_to_dot / largest, dankeshi::th6_bonus_to_dot, th6_largest,
                  14456);
BENCHMARK_CAPTURE(invert, counting::th6_bonus_to_dot / largest,
                  dankeshi::counting::th6_bonus_to_dot, th6_largest, 14456);

BENCHMARK_CAPTURE(invert, th78_bonus_to_dot / small, dankeshi::th78_bonus_to_dot, 2000, 1);
BENCHMARK_CAPTURE(invert, th78_bonus_to_dot / largest, dankeshi::th78_bonus_to_dot, th78_largest,
                  134330);
BENCHMARK_CAPTURE(invert, counting::th78_bonus_to_dot / largest,
                  dankeshi::counting::th78_bonus_to_dot, th78_largest, 134330);

BENCHMARK_CAPTURE(invert, th78_bonus_to_dot_aux / small, dankeshi::th78_bonus_to_dot_aux, 2000, 1);
BENCHMARK_CAPTURE(invert, th78_bonus_to_dot_aux / largest, dankeshi::th78_bonus_to_dot_aux,
                  th78_aux_largest, 10263);
BENCHMARK_CAPTURE(invert, counting::th78_bonus_to_dot_aux / largest,
                  dankeshi::counting::th78_bonus_to_dot_aux, th78_aux_largest, 10263);

}  // namespace

BENCHMARK_MAIN();
