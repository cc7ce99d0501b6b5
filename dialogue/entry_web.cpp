// dankeshi in the browser: the page's one way into the dialogue (web/run.js calls it).
//
// The dialogue reads in nested, blocking code, and the page cannot hand it a line later. The
// program is fast and gives the same screen for the same answers, so each time the player enters
// an answer the page runs the whole dialogue again over all of them.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/platform/platform_web.h"
#include "dialogue/dialogue.h"

namespace {

// What dankeshi_session returns when the dialogue waits for the next answer.
constexpr int awaiting_answer = -1;
// Ends a run that the console could not end: memory ran out for its own buffers, before the
// dialogue began, or for the Sys_error of a flush at the fatal stop. The message goes to standard
// error as the fatal stop writes it, in the room kept there for it; returns the status.
int stop_without_console(dankeshi::Web_platform& platform, std::string_view description) {
  for (const std::string_view part :
       {dankeshi::Console::fatal_prefix, description, std::string_view("\n")}) {
    platform.write(dankeshi::Out_stream::error, part.data(), part.size());
  }
  return dankeshi::Console::fatal_status;
}

// The question the last session waits at and the answers it offers; empty when it ended.
dankeshi::Question waiting;

// The platform keeps room for the message of the fatal stop as the program starts, while its
// memory is free, not at the first run: the room is there however much memory the input of that
// run leaves.
[[maybe_unused]] const bool error_room_kept = [] {
  dankeshi::web_platform().keep_error_room(dankeshi::Console::max_fatal_message);
  return true;
}();

}  // namespace

// What dankeshi_session returns while the dialogue waits, by which the page tells a waiting
// session from an ended one.
extern "C" EMSCRIPTEN_KEEPALIVE int dankeshi_awaiting_answer() {
  return awaiting_answer;
}

// Runs the dialogue over the size bytes of input, as a terminal session (terminal != 0: one
// line per read, each echoed; the dialogue waits at the end) or as a file on standard input.
// Returns the status the dialogue ended the process with, or -1 when it waits for an answer;
// lets no exception out. The screen and standard error stay readable until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE int dankeshi_session(const char* input, std::size_t size,
                                                     int terminal) {
  dankeshi::Web_platform& platform = dankeshi::web_platform();
  platform.begin(std::string_view(input, size),
                 terminal != 0 ? dankeshi::Web_input::terminal : dankeshi::Web_input::file);
  waiting = {};
  try {
    dankeshi::Console console(platform);
    try {
      dankeshi::run(console);
    } catch (const dankeshi::Input_awaited&) {
      waiting = console.question();
      return awaiting_answer;
    }
  } catch (const dankeshi::Process_ended& ended) {
    return ended.status;
  } catch (const std::bad_alloc&) {
    return stop_without_console(platform, "Out_of_memory");
  } catch (...) {
    // Nothing else gets here; were it to, the page still gets a run that ended, not an
    // exception of C++.
    return stop_without_console(platform, "unknown exception");
  }
}

// The bytes the last session wrote: stream 1 the screen (standard output), 2 standard error.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dankeshi_written(int stream) {
  const dankeshi::Web_platform& platform = dankeshi::web_platform();
  return (stream == 2 ? platform.error() : platform.screen()).data();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t dankeshi_written_size(int stream) {
  const dankeshi::Web_platform& platform = dankeshi::web_platform();
  return (stream == 2 ? platform.error() : platform.screen()).size();
}

// The question the last session waits at, which the page shows at its input (UTF-8, like the
// screen); no bytes when the session ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dankeshi_question() {
  return waiting.text.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t dankeshi_question_size() {
  return waiting.text.size();
}

// The answers that the question the last session waits at offers, which the page offers on its
// buttons: dankeshi_offered_count() of them, each a line (part 0) and what it means (part 1), in
// UTF-8 like the screen.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t dankeshi_offered_count() {
  return waiting.offered.size();
}

namespace {

std::string_view offered_part(std::size_t answer, int part) {
  const dankeshi::Offered_answer& offered = waiting.offered[answer];
  return part == 0 ? offered.line : offered.meaning;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* dankeshi_offered(std::size_t answer, int part) {
  return offered_part(answer, part).data();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t dankeshi_offered_size(std::size_t answer, int part) {
  return offered_part(answer, part).size();
}

// The lines the last session began to read: all of them while it waits; where it ended, those up
// to the one that ended it. The page keeps only the answers that were read.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t dankeshi_lines_read() {
  return dankeshi::web_platform().lines_read();
}

// Where the lines read were echoed on the screen, so that the page can show what the player typed
// apart from what the program wrote: dankeshi_echo_count() pairs of offsets into the screen, each
// the first byte of an echo and the byte after it.
// The page reads them as pairs of 32-bit numbers.
static_assert(sizeof(dankeshi::Web_platform::Echo) == 2 * sizeof(std::uint32_t));
extern "C" EMSCRIPTEN_KEEPALIVE const void* dankeshi_echoes() {
  return dankeshi::web_platform().echoes().data();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t dankeshi_echo_count() {
  return dankeshi::web_platform().echoes().size();
}
