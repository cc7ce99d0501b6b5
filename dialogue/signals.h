// The dialogue's own signals: outcomes decided inside the evaluation loop or a report and carried
// out to the one handler that acts on them.
#pragma once

#include <string>

#include "common/int31.h"
#include "common/signals.h"

namespace dankeshi {

// The user ended the evaluation loop with an empty bonus line.
class Quit : public Signal {
 public:
  Quit() : Signal("Quit") {}
};

// A game-6 item-limit question settled on a reduced count of bonus items to price.
class Th6_character_over : public Signal {
 public:
  explicit Th6_character_over(Int31 count)
      : Signal("Th6_character_over(" + std::to_string(count) + ")"), count_(count) {}
  Int31 count() const { return count_; }

 private:
  Int31 count_;
};

}  // namespace dankeshi
