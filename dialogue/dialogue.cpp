#include "dialogue/dialogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/signals.h"
#include "dialogue/texts.h"
#include "dialogue/th6_questions.h"

namespace dankeshi {
namespace {

// The formats of the report, split into their pieces at compile time.
constexpr Format dot_count_format{texts::dot_count_format.bytes()};
constexpr Format item_points_format{texts::item_points_format.bytes()};
constexpr Format adjusted_item_points_format{texts::adjusted_item_points_format.bytes()};
constexpr Format cherry_format{texts::cherry_format.bytes()};

// The answers that the start-up questions and the bonus prompt tell apart, offered by a front
// end that shows the question (the page). The empty bonus line is the end of the session.
constexpr Offered_answer game_answers[] = {{"6", texts::th6_title.bytes()},
                                           {"7", texts::th7_title.bytes()},
                                           {"8", texts::th8_title.bytes()}};
constexpr Offered_answer opponent_answers[] = {{"y", texts::yes.bytes()}, {"n", texts::no.bytes()}};
constexpr Offered_answer bonus_answers[] = {{"", texts::quit.bytes()}};

void use_rules(Settings& settings, Title title) {
  const Rule_set& rules = rule_set(title);
  settings.title = title;
  settings.bonus_to_dot = rules.bonus_to_dot;
  settings.compute_star = rules.compute_star;
  settings.compute_cherry = rules.compute_cherry;
}

// Points of count bonus items worth star_value each.
Int31 item_points(Int31 star_value, Int31 count) {
  return checked_int31(std::int64_t{star_value} * count, "compute_and_print");
}

// The answer to a report that failed for any reason but a malformed number.
void say_input_or_program_wrong(Console& console, const Settings& settings) {
  console.print_endline(texts::input_or_program_wrong.bytes());
  if (settings.title == Title::Th7) console.print_endline(texts::wavy_laser_remark.bytes());
}

}  // namespace

Settings start_up(Console& console) {
  Settings settings;
  console.print_endline(texts::which_game.bytes());
  console.print_endline(texts::game_menu.bytes());
  const std::string_view game = console.read_answer({texts::which_game.bytes(), game_answers});
  if (game == "6") {
    console.print_endline(texts::chose_th6.bytes());
    use_rules(settings, Title::Th6);
  } else if (game == "7") {
    console.print_endline(texts::chose_th7.bytes());
    use_rules(settings, Title::Th7);
    console.print_endline(texts::opponent_question.bytes());
    if (console.read_answer({texts::opponent_question.bytes(), opponent_answers}) == "y") {
      settings.compute_cherry = th7_compute_special_cherry;
      console.print_endline(texts::cherry_rule_changed.bytes());
    }
  } else {
    console.print_endline(game == "8" ? texts::chose_th8.bytes() : texts::fell_back_to_th8.bytes());
    use_rules(settings, Title::Th8);
  }

  console.print_endline(texts::graze_question.bytes());
  const std::string_view graze = console.read_answer({texts::graze_question.bytes()});
  try {
    const Int31 g = int_of_string(graze);
    const Int31 star_value = settings.compute_star(g);  // may lie beyond the Int31 range
    settings.graze = g;
    console.printf(texts::star_value_format.bytes(), star_value);
  } catch (const Failure&) {
    // A malformed count, or one whose item value no Int31 holds: no items are priced.
    console.print_endline(texts::no_star_value.bytes());
  }
  console.print_endline(texts::bonus_prompt.bytes());
  // Every line of the evaluation loop answers it, but for the questions of game 6 in between.
  console.name_question({texts::bonus_prompt.bytes(), bonus_answers});
  return settings;
}

std::optional<Int31> item_value(const Settings& settings) {
  if (!settings.graze) return std::nullopt;
  return settings.compute_star(*settings.graze);
}

void compute_and_print(Console& console, const Settings& settings,
                       const std::optional<Int31>& star_value, Int31 bonus) {
  const Int31 dots = settings.bonus_to_dot(bonus);
  console.printf(dot_count_format, dots);
  if (star_value) {
    try {
      if (settings.title == Title::Th6) th6_item_questions(console, settings, dots);
      console.printf(item_points_format, item_points(*star_value, dots));
    } catch (const Th6_character_over& over) {
      console.printf(adjusted_item_points_format, item_points(*star_value, over.count()),
                     over.count());
    }
  }
  if (settings.title == Title::Th7) {
    console.printf(cherry_format, settings.compute_cherry(dots));
  }
}

void main(Console& console, const Settings& settings) {
  const std::optional<Int31> star_value = item_value(settings);
  for (;;) {
    // The handlers only decide; the process ends after the handler is left, so that the caught
    // signal is freed first.
    bool done = false;
    try {
      const std::string_view line = console.read_line();
      if (line.empty()) throw Quit();
      compute_and_print(console, settings, star_value, int_of_string(line));
    } catch (const Quit&) {
      done = true;
    } catch (const End_of_file&) {
      // A file of bonus lines may end without the empty line.
      done = true;
    } catch (const Sys_error&) {
      // A broken standard stream does not heal by reading again.
      throw;
    } catch (const std::bad_alloc&) {
      // Nor does a full memory: the next read would try the same allocation again.
      throw;
    } catch (const Failure& failure) {
      if (failure.text() == "int_of_string") {
        console.print_endline(texts::malformed_input.bytes());
      } else {
        say_input_or_program_wrong(console, settings);
      }
    } catch (const std::exception&) {
      say_input_or_program_wrong(console, settings);
    }
    if (done) console.exit(0);
  }
}

namespace {

// What ended the run, copied out of the handler that caught it: the handler frees the caught
// signal on leaving, and the process ends outside it. The room is fixed and not on the heap, as
// memory may be what ran out.
class Stop_description {
 public:
  void keep(std::string_view text) {
    size_ = std::min(text.size(), sizeof bytes_);
    std::memcpy(bytes_, text.data(), size_);
  }
  std::string_view text() const { return {bytes_, size_}; }

 private:
  char bytes_[Console::max_description];
  std::size_t size_ = 0;
};

Stop_description stop_description;

}  // namespace

void run(Console& console) {
  try {
    const Settings settings = start_up(console);
    main(console, settings);
  } catch (const Signal& signal) {
    stop_description.keep(signal.what());
  } catch (const std::bad_alloc&) {
    stop_description.keep("Out_of_memory");
  } catch (const std::exception& error) {
    stop_description.keep(error.what());
  }
  console.fatal_stop(stop_description.text());
}

}  // namespace dankeshi
