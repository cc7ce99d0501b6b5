#include "rules/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "rules/counting.h"

namespace dankeshi {
namespace {

// The outcome of a rule: its value, or the text of its Failure.
struct Outcome {
  std::optional<Int31> value;
  std::string failure;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  if (outcome.value) return out << *outcome.value;
  return out << "Failure(" << outcome.failure << ")";
}

Outcome outcome_of(Rule rule, Int31 argument) {
  try {
    return {rule(argument), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.text()};
  }
}

Outcome value(Int31 v) {
  return {v, {}};
}
Outcome fails(const char* text) {
  return {std::nullopt, text};
}

constexpr Int31 th78_knee_bonus = 1497000;
constexpr Int31 th6_largest_count = 14456;
constexpr Int31 th78_largest_count = 134330;

TEST(ForwardSeries, SumsTheTermsOfEachFamily) {
  struct Row {
    Int31 n, th6, th78;
  };
  const Row rows[] = {
      {0, 0, 0},
      {1, 2000, 2000},
      {2, 4010, 4020},
      {3, 6030, 6060},
      {10, 20450, 20900},
      {100, 249500, 299000},
      {299, 1043510, 1489020},
      {300, 1048500, 1497000},
      {301, 1053500, 1505000},
      {302, 1058510, 1513000},
      {492, 2191860, 3033000},
      {493, 2198780, 3041000},
      {512, 2332160, 3193000},
      {513, 2339280, 3201000},
      {1000, 6995000, 7097000},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(th6_compute_zanvel(row.n), row.th6) << "n = " << row.n;
    EXPECT_EQ(th78_compute_zanvel(row.n), row.th78) << "n = " << row.n;
  }
}

TEST(ForwardSeries, AgreesWithAddingTermByTerm) {
  std::int64_t th6 = 0, th78 = 0;
  for (Int31 n = 0; n <= 2000; ++n) {
    ASSERT_EQ(th6_compute_zanvel(n), th6) << "n = " << n;
    ASSERT_EQ(th78_compute_zanvel(n), th78) << "n = " << n;
    th6 += series_first_term + th6_term_step * n;
    const std::int64_t th78_term = series_first_term + th78_term_step * std::int64_t{n};
    th78 += th78_term < th78_term_cap ? th78_term : th78_term_cap;
  }
  // The cap reaches the terms from bullet series_knee on.
  EXPECT_EQ(th78_compute_zanvel(series_knee + 1) - th78_compute_zanvel(series_knee), th78_term_cap);
  EXPECT_EQ(th78_compute_zanvel(series_knee + 2) - th78_compute_zanvel(series_knee + 1),
            th78_term_cap);
}

TEST(ForwardSeries, RefusesBonusesBeyondTheInt31Range) {
  EXPECT_EQ(outcome_of(th6_compute_zanvel, th6_largest_count), value(1073719400));
  EXPECT_EQ(outcome_of(th6_compute_zanvel, th6_largest_count + 1), fails("th6_compute_zanvel"));
  EXPECT_EQ(outcome_of(th78_compute_zanvel, th78_largest_count), value(1073737000));
  EXPECT_EQ(outcome_of(th78_compute_zanvel, th78_largest_count + 1), fails("th78_compute_zanvel"));
  EXPECT_EQ(outcome_of(th6_compute_zanvel, int31_max), fails("th6_compute_zanvel"));
}

TEST(BonusToDot, ExactCountsAndFailureTexts) {
  struct Row {
    Rule rule;
    const char* name;
    Int31 bonus;
    Outcome expected;
  };
  const Row rows[] = {
      {th6_bonus_to_dot, "th6", 0, value(0)},
      {th6_bonus_to_dot, "th6", 2000, value(1)},
      {th6_bonus_to_dot, "th6", 1999, fails("th6_bonus_to_dot")},
      {th6_bonus_to_dot, "th6", 4010, value(2)},
      {th6_bonus_to_dot, "th6", 4020, fails("th6_bonus_to_dot")},
      {th6_bonus_to_dot, "th6", 4000, fails("th6_bonus_to_dot")},
      {th6_bonus_to_dot, "th6", -1, fails("th6_bonus_to_dot")},
      {th6_bonus_to_dot, "th6", int31_min, fails("th6_bonus_to_dot")},
      {th6_bonus_to_dot, "th6", 2191860, value(492)},
      {th6_bonus_to_dot, "th6", 2198780, value(493)},
      {th6_bonus_to_dot, "th6", 2332160, value(512)},
      {th6_bonus_to_dot, "th6", 2339280, value(513)},
      {th6_bonus_to_dot, "th6", 1073719400, value(th6_largest_count)},
      {th6_bonus_to_dot, "th6", int31_max, fails("th6_bonus_to_dot")},

      {th78_bonus_to_dot, "th78", 0, value(0)},
      {th78_bonus_to_dot, "th78", 2000, value(1)},
      {th78_bonus_to_dot, "th78", 1999, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot, "th78", 4020, value(2)},
      {th78_bonus_to_dot, "th78", 4010, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot, "th78", 4000, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot, "th78", -1, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot, "th78", int31_min, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot, "th78", 1489020, value(299)},
      {th78_bonus_to_dot, "th78", th78_knee_bonus - 1, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot, "th78", th78_knee_bonus, value(series_knee)},
      {th78_bonus_to_dot, "th78", th78_knee_bonus + 1, fails("th78_bonus_to_dot")},
      {th78_bonus_to_dot, "th78", th78_knee_bonus + th78_term_cap - 1, fails("th78_bonus_to_dot")},
      {th78_bonus_to_dot, "th78", th78_knee_bonus + th78_term_cap, value(301)},
      {th78_bonus_to_dot, "th78", th78_knee_bonus + 2 * th78_term_cap, value(302)},
      {th78_bonus_to_dot, "th78", 1513020, fails("th78_bonus_to_dot")},
      {th78_bonus_to_dot, "th78", 1073737000, value(th78_largest_count)},
      {th78_bonus_to_dot, "th78", int31_max, fails("th78_bonus_to_dot")},

      // Only the uncapped series reaches 1513020, at 302 bullets.
      {th78_bonus_to_dot_aux, "th78 aux", 1513020, value(302)},
      {th78_bonus_to_dot_aux, "th78 aux", 1513000, fails("th78_bonus_to_dot_aux")},
      {th78_bonus_to_dot_aux, "th78 aux", 0, value(0)},
      {th78_bonus_to_dot_aux, "th78 aux", -1, fails("th78_bonus_to_dot_aux")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(outcome_of(row.rule, row.bonus), row.expected) << row.name << " " << row.bonus;
  }
}

// The constant-time inverses must answer exactly as subtracting term by term does: at every
// bonus the series reaches and at both of its neighbours.
TEST(BonusToDot, Th6AgreesWithCountingAtEveryCountAndItsNeighbours) {
  for (Int31 n = 0; n <= th6_largest_count; ++n) {
    const Int31 bonus = th6_compute_zanvel(n);
    ASSERT_EQ(th6_bonus_to_dot(bonus), n);
    for (const Int31 near : {bonus - 1, bonus + 1}) {
      ASSERT_EQ(outcome_of(th6_bonus_to_dot, near), outcome_of(counting::th6_bonus_to_dot, near))
          << "bonus " << near;
    }
  }
}

TEST(BonusToDot, Th78AuxAgreesWithCountingAtEveryCountAndItsNeighbours) {
  // The uncapped series: the capped one up to the knee, and beyond it only this inverse.
  const Int31 largest_count = 10263;  // 10 * n^2 + 1990 * n is 1073715060 there
  for (Int31 n = 0; n <= largest_count; ++n) {
    const Int31 bonus = static_cast<Int31>(2000 * n + 10 * n * (n - 1));
    ASSERT_EQ(th78_bonus_to_dot_aux(bonus), n);
    for (const Int31 near : {bonus - 1, bonus + 1}) {
      ASSERT_EQ(outcome_of(th78_bonus_to_dot_aux, near),
                outcome_of(counting::th78_bonus_to_dot_aux, near))
          << "bonus " << near;
    }
  }
  EXPECT_EQ(outcome_of(th78_bonus_to_dot_aux, int31_max), fails("th78_bonus_to_dot_aux"));
}

TEST(BonusToDot, Th78UndoesItsSeriesAtEveryCount) {
  for (Int31 n = 0; n <= th78_largest_count; ++n) {
    const Int31 bonus = th78_compute_zanvel(n);
    ASSERT_EQ(th78_bonus_to_dot(bonus), n);
    ASSERT_EQ(outcome_of(th78_bonus_to_dot, bonus + 1).value, std::nullopt) << "bonus " << bonus;
    if (n > 0) {
      ASSERT_EQ(outcome_of(th78_bonus_to_dot, bonus - 1).value, std::nullopt) << "bonus " << bonus;
    }
  }
  // Up to the knee bonus, th78_bonus_to_dot is th78_bonus_to_dot_aux, failures included.
  for (Int31 bonus = -2; bonus <= th78_knee_bonus; bonus += 10) {
    ASSERT_EQ(outcome_of(th78_bonus_to_dot, bonus), outcome_of(th78_bonus_to_dot_aux, bonus));
  }
}

// No count lies between the bonuses of n and n + 1 bullets: every bonus there is refused, with
// the failure of the inverse that takes it. Trying them all would take minutes, so each gap is
// probed at its middle and at an offset drawn from a fixed sequence; over the many gaps that
// catches an inverse that accepts some bonuses inside them, a wrong modulus for one.
TEST(BonusToDot, RefusesTheBonusesBetweenTwoCounts) {
  struct Series {
    const char* name;
    Rule forward;
    Rule inverse;
    Int31 largest_count;
    const char* (*failure_at)(Int31 bonus);
  };
  const Series all[] = {
      {"th6", th6_compute_zanvel, th6_bonus_to_dot, th6_largest_count,
       [](Int31) { return "th6_bonus_to_dot"; }},
      {"th78", th78_compute_zanvel, th78_bonus_to_dot, th78_largest_count,
       [](Int31 bonus) {
         return bonus <= th78_knee_bonus ? "th78_bonus_to_dot_aux" : "th78_bonus_to_dot";
       }},
  };
  std::minstd_rand draw(20261222);
  for (const Series& series : all) {
    for (Int31 n = 0; n < series.largest_count; ++n) {
      const Int31 low = series.forward(n);
      const Int31 gap = series.forward(n + 1) - low;
      const Int31 drawn = 1 + static_cast<Int31>(draw() % static_cast<unsigned>(gap - 1));
      for (const Int31 offset : {gap / 2, drawn}) {
        const Int31 bonus = low + offset;
        ASSERT_EQ(outcome_of(series.inverse, bonus), fails(series.failure_at(bonus)))
            << series.name << " bonus " << bonus << " between the counts " << n << " and " << n + 1;
      }
    }
  }
}

TEST(ComputeStar, TruncatesTowardZero) {
  struct Row {
    Rule rule;
    Int31 graze;
    Int31 points;
  };
  const Row rows[] = {
      {th6_compute_star, 0, 500},
      {th6_compute_star, 1, 500},
      {th6_compute_star, 2, 500},
      {th6_compute_star, 3, 510},
      {th6_compute_star, -1, 500},
      {th6_compute_star, -3, 490},
      {th6_compute_star, 300, 1500},
      {th6_compute_star, 1000, 3830},
      {th78_compute_star, 0, 300},
      {th78_compute_star, 39, 300},
      {th78_compute_star, 40, 310},
      {th78_compute_star, -39, 300},
      {th78_compute_star, -40, 290},
      {th78_compute_star, 1234, 600},
      {th78_compute_star, int31_max, 300 + 10 * (int31_max / 40)},
      {th78_compute_star, int31_min, 300 + 10 * (int31_min / 40)},
  };
  for (const Row& row : rows) EXPECT_EQ(row.rule(row.graze), row.points) << row.graze;
}

TEST(ComputeStar, Th6RefusesItemValuesBeyondTheInt31Range) {
  EXPECT_EQ(outcome_of(th6_compute_star, 322122398), value(1073741820));
  EXPECT_EQ(outcome_of(th6_compute_star, 322122399), fails("th6_compute_star"));
  EXPECT_EQ(outcome_of(th6_compute_star, -322122698), value(-1073741820));
  EXPECT_EQ(outcome_of(th6_compute_star, -322122699), fails("th6_compute_star"));
}

TEST(Cherry, RatesPerBulletAndTheirLimits) {
  EXPECT_EQ(th7_compute_cherry(0), 0);
  EXPECT_EQ(th7_compute_special_cherry(0), 0);
  EXPECT_EQ(th7_compute_cherry(1), 20);
  EXPECT_EQ(th7_compute_special_cherry(1), 100);
  EXPECT_EQ(th7_compute_cherry(series_knee), 6000);
  EXPECT_EQ(th7_compute_special_cherry(series_knee), 30000);
  EXPECT_EQ(outcome_of(th7_compute_cherry, 53687091), value(1073741820));
  EXPECT_EQ(outcome_of(th7_compute_cherry, 53687092), fails("th7_compute_cherry"));
  EXPECT_EQ(outcome_of(th7_compute_special_cherry, 10737418), value(1073741800));
  EXPECT_EQ(outcome_of(th7_compute_special_cherry, 10737419), fails("th7_compute_special_cherry"));
}

TEST(RuleSet, EachGameGetsItsRules) {
  EXPECT_EQ(rule_set(Title::Th6).bonus_to_dot, &th6_bonus_to_dot);
  EXPECT_EQ(rule_set(Title::Th6).compute_star, &th6_compute_star);
  for (const Title title : {Title::Th7, Title::Th8}) {
    EXPECT_EQ(rule_set(title).bonus_to_dot, &th78_bonus_to_dot);
    EXPECT_EQ(rule_set(title).compute_star, &th78_compute_star);
    EXPECT_EQ(rule_set(title).compute_cherry, &th7_compute_cherry);
  }
}

}  // namespace
}  // namespace dankeshi
