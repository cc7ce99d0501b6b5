// The dialogue: the start-up questions, the evaluation loop and the report of one bonus.
//
// Everything reads and writes through one Console. Failures travel as signals: a report lets
// them out to the loop, which answers each with a message and goes on; the loop ends the
// process itself, and run() turns whatever escapes it into the fatal stop.
#pragma once

#include <optional>

#include "common/int31.h"
#include "console/console.h"
#include "dialogue/settings.h"

namespace dankeshi {

// Asks which game, for game 7 the opponent, and the graze count; announces the value of one
// bonus item and prompts for the first bonus, which it names as the question that the reads of
// the evaluation loop answer. Returns the settings of the run. Lets End_of_file and Sys_error out.
Settings start_up(Console& console);

// Reads bonus lines and reports each until an empty line, which ends the process with status 0,
// as does the end of input. Answers a malformed line and a failed report with a message and
// reads on. Never returns; a failed standard stream escapes as Sys_error, and memory running out
// as std::bad_alloc.
[[noreturn]] void main(Console& console, const Settings& settings);

// The value of one bonus item, when the settings hold a graze count. It is the same for the
// whole run: the evaluation loop works it out once and hands it to every report.
std::optional<Int31> item_value(const Settings& settings);

// Prints the report of one bonus: the bullet count, the item points when star_value (the
// item_value of the settings) is known, and for game 7 the cherry points. Lets out the Failure
// of a bonus that no bullet count gives (before printing anything) and every signal met while a
// question is answered.
void compute_and_print(Console& console, const Settings& settings,
                       const std::optional<Int31>& star_value, Int31 bonus);

// Runs the whole program: start-up, then the evaluation loop; a signal that escapes both ends
// the process through the fatal stop. Never returns.
[[noreturn]] void run(Console& console);

}  // namespace dankeshi
