// The Windows platform: the C runtime's _read and _write on file descriptors 0, 1 and 2, in the
// text mode the runtime opens them in. Text mode reads CR LF as one line feed and writes each
// line feed as CR LF, so the console never sees a CR of its own.
#include <errno.h>
#include <io.h>
#include <string.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "console/platform.h"

namespace dankeshi {
namespace {

// The runtime counts in int; no request offers more than this.
constexpr std::size_t max_request = INT_MAX;

Io_result result_of(int count) {
  if (count >= 0) return {Io_result::Kind::done, static_cast<std::size_t>(count), 0};
  if (errno == EINTR) return {Io_result::Kind::interrupted, 0, EINTR};
  return {Io_result::Kind::failed, 0, errno};
}

// How many bytes from data make one write request. After a short write in text mode, msvcrt's
// _write returns the bytes that reached the file less the line feeds it turned into CR LF, sent
// or not, so the count of a request holding line feeds does not tell how much of it went out.
// A request is therefore a run of bytes without a line feed, whose count is exact, or a single
// line feed (taken whole, or reported as 0 bytes if only its CR went out).
std::size_t request_size(const char* data, std::size_t size) {
  const void* line_feed = std::memchr(data, '\n', size);
  if (line_feed == data) return 1;
  const std::size_t run =
      line_feed == nullptr ? size
                           : static_cast<std::size_t>(static_cast<const char*>(line_feed) - data);
  return run < max_request ? run : max_request;
}

class Windows_platform final : public Platform {
 public:
  Io_result read_input(char* buffer, std::size_t size) override {
    const std::size_t asked = size < max_request ? size : max_request;
    return result_of(::_read(0, buffer, static_cast<unsigned>(asked)));
  }
  Io_result write(Out_stream stream, const char* data, std::size_t size) override {
    const int fd = stream == Out_stream::output ? 1 : 2;
    return result_of(::_write(fd, data, static_cast<unsigned>(request_size(data, size))));
  }
  std::string error_text(int error) override { return ::strerror(error); }
  bool keeps_cr_before_lf() const override { return false; }
  [[noreturn]] void exit_process(int status) override { std::exit(status); }
};

}  // namespace

Platform& system_platform() {
  static Windows_platform platform;
  return platform;
}

}  // namespace dankeshi
