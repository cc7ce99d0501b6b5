// The POSIX platform: read(2) and write(2) on file descriptors 0, 1 and 2.
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/platform/platform.h"

namespace dankeshi {
namespace {

Io_result result_of(ssize_t count) {
  if (count >= 0) return Io_result::done(static_cast<std::size_t>(count));
  if (errno == EINTR) return Io_result::interrupted();
  return Io_result::failed(errno);
}

class Posix_platform final : public Platform {
 public:
  // A write to a pipe that nobody reads any more must fail with EPIPE like any other failed
  // write, not kill the process.
  Posix_platform() : Platform(Line_ends::as_sent) { ::signal(SIGPIPE, SIG_IGN); }

  Io_result read_input(char* buffer, std::size_t size) override {
    return result_of(::read(STDIN_FILENO, buffer, size));
  }
  Io_result write(Out_stream stream, const char* data, std::size_t size) override {
    const int fd = stream == Out_stream::output ? STDOUT_FILENO : STDERR_FILENO;
    return result_of(::write(fd, data, size));
  }
  std::string error_text(int error) override { return std::strerror(error); }
  [[noreturn]] void end_process(int status) override { std::exit(status); }
};

}  // namespace

// A terminal's window is never the program's own: no prompt keeps it open.
Platform& system_platform(std::string_view /*closing_prompt*/) {
  static Posix_platform platform;
  return platform;
}

}  // namespace dankeshi
