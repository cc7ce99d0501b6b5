// The settings of one run: which game, the graze count if one was given, and the three rule
// slots that every report calls. Written only by the start-up questions, read ever after.
#pragma once

#include <optional>

#include "common/int31.h"
#include "rules/rules.h"

namespace dankeshi {

struct Settings {
  Title title = Title::Th8;
  std::optional<Int31> graze;
  Rule bonus_to_dot = th78_bonus_to_dot;
  Rule compute_star = th78_compute_star;
  Rule compute_cherry = th7_compute_cherry;
};

}  // namespace dankeshi
