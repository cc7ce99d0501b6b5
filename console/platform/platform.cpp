#include "console/platform/platform.h"

#include <cstdlib>
#include <cstring>

#include "common/signals.h"

namespace dankeshi {

std::string Platform::error_text(int error) {
  return std::strerror(error);
}

void throw_sys_error(Platform& platform, int error) {
  throw Sys_error(platform.error_text(error));
}

void Platform::exit_process(int status) {
  if (status != 0 && !closing_prompt_.empty() && input_is_console() && console_processes() == 1) {
    try {
      for (const std::string_view text : {closing_prompt_, std::string_view("\n")}) {
        std::size_t written = 0;
        write_all(*this, Out_stream::error, text, written);
      }
      // Enter ends the wait, and so does the end of input.
      char line[256];
      for (;;) {
        const std::size_t received = read_block(*this, line, sizeof line);
        if (received == 0 || std::memchr(line, '\n', received) != nullptr) break;
      }
    } catch (const std::exception&) {
      // A broken stream (Sys_error, or no memory left to say so): the window closes with the
      // process all the same.
    }
  }
  end_process(status);
  std::abort();  // end_process does not return
}

void throw_write_took_nothing() {
  throw Sys_error("write accepted no bytes");
}

}  // namespace dankeshi
