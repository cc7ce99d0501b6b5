#include "dialogue/th6_questions.h"

#include <cstdint>
#include <optional>

#include "dialogue/texts.h"

namespace dankeshi {
namespace {

// Asks a question and reads the answer as a number; a malformed answer gives nothing.
std::optional<Int31> ask_count(Console& console, const texts::Text& question) {
  console.print_endline(question.bytes());
  const std::string_view answer = console.read_answer({question.bytes()});
  try {
    return int_of_string(answer);
  } catch (const Failure& failure) {
    if (failure.text() != "int_of_string") throw;
    return std::nullopt;
  }
}

[[noreturn]] void price_reduced_count(Int31 other_items) {
  throw Th6_character_over(
      checked_int31(std::int64_t{item_limit} - other_items, "th6_item_questions"));
}

}  // namespace

void th6_item_questions(Console& console, const Settings& settings, Int31 dots) {
  if (settings.title == Title::Th6 && dots > item_limit) {
    const std::optional<Int31> other_items = ask_count(console, texts::character_over_question);
    price_reduced_count(other_items.value_or(0));
  }
  if (settings.title == Title::Th6 && dots > risk_threshold) {
    const std::optional<Int31> other_items =
        ask_count(console, texts::character_over_risk_question);
    if (other_items && std::int64_t{dots} + *other_items > item_limit) {
      price_reduced_count(*other_items);
    }
  }
}

}  // namespace dankeshi
