// The browser's platform: the standard streams of a session held in memory (platform_web.h).
#include "console/platform/platform_web.h"

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace dankeshi {
namespace {

// Appends size bytes of data to text; false where memory has run out.
bool append(std::string& text, const char* data, std::size_t size) {
  try {
    text.append(data, size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool Web_platform::echo(std::string_view line) {
  try {
    echoes_.push_back({screen_.size(), screen_.size() + line.size()});
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (append(screen_, line.data(), line.size())) return true;
  echoes_.pop_back();
  return false;
}

Web_platform::Web_platform() : Platform(Line_ends::as_sent) {}

void Web_platform::begin(std::string_view input, Web_input kind) {
  input_ = input;
  kind_ = kind;
  line_left_ = 0;
  lines_read_ = 0;
  echoes_.clear();
  screen_.clear();
  error_.clear();
}

Io_result Web_platform::read_input(char* buffer, std::size_t size) {
  std::size_t count = std::min(size, input_.size());
  if (kind_ == Web_input::terminal) {
    if (input_.empty()) throw Input_awaited();
    if (line_left_ == 0) {
      // A terminal has echoed a line whole, as it was typed, before the program reads any of it.
      const std::size_t line_feed = input_.find('\n');
      const std::size_t line = line_feed == std::string_view::npos ? input_.size() : line_feed + 1;
      ++lines_read_;
      if (!echo(input_.substr(0, line))) return Io_result::failed(ENOMEM);
      line_left_ = line;
    }
    // It hands over one line at a time, in as many reads as the line needs.
    count = std::min(count, line_left_);
    line_left_ -= count;
  }
  std::memcpy(buffer, input_.data(), count);
  input_.remove_prefix(count);
  return Io_result::done(count);
}

Io_result Web_platform::write(Out_stream stream, const char* data, std::size_t size) {
  if (!append(stream == Out_stream::output ? screen_ : error_, data, size)) {
    return Io_result::failed(ENOMEM);
  }
  return Io_result::done(size);
}

// The text of the one error this platform reports, as the C library (emscripten's musl) words
// it: its strerror would bring the texts of every error number into the page, some kilobytes.
// Any other number, which no request here fails with, gets the C library's text for a number it
// does not know.
std::string Web_platform::error_text(int error) {
  return error == ENOMEM ? "Out of memory" : "No error information";
}

void Web_platform::end_process(int status) {
  throw Process_ended{status};
}

Web_platform& web_platform() {
  static Web_platform platform;
  return platform;
}

// A page has no window to keep open: no prompt is needed.
Platform& system_platform(std::string_view /*closing_prompt*/) {
  return web_platform();
}

}  // namespace dankeshi
