// The browser's platform: the standard streams of a session held in memory (platform_web.h).
#include "console/platform/platform_web.h"

#include <algorithm>
#include <cstring>

namespace dankeshi {

void Web_platform::begin(std::string_view input, Web_input kind) {
  input_ = input;
  kind_ = kind;
  screen_.clear();
  error_.clear();
}

Io_result Web_platform::read_input(char* buffer, std::size_t size) {
  std::size_t count = std::min(size, input_.size());
  if (kind_ == Web_input::terminal) {
    if (input_.empty()) throw Input_awaited();
    // A terminal hands over one line at a time, and echoes it as it goes.
    const std::size_t line_feed = input_.find('\n');
    if (line_feed != std::string_view::npos) count = std::min(count, line_feed + 1);
    screen_.append(input_.data(), count);
  }
  std::memcpy(buffer, input_.data(), count);
  input_.remove_prefix(count);
  return Io_result::done(count);
}

Io_result Web_platform::write(Out_stream stream, const char* data, std::size_t size) {
  const bool apart = kind_ == Web_input::file && stream == Out_stream::error;
  (apart ? error_ : screen_).append(data, size);
  return Io_result::done(size);
}

std::string Web_platform::error_text(int error) {
  // Nothing here fails with an error number; a number would come from a fault of this file.
  return "error " + std::to_string(error);
}

void Web_platform::exit_process(int status) {
  throw Process_ended{status};
}

Web_platform& web_platform() {
  static Web_platform platform;
  return platform;
}

Platform& system_platform() {
  return web_platform();
}

}  // namespace dankeshi
