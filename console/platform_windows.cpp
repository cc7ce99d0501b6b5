// The Windows platform. Standard input is the C runtime's _read on descriptor 0 in the text mode
// the runtime opens it in, which turns CR LF into a line feed. Standard output and error go
// straight to their handles with WriteFile, each line feed as CR LF, as text mode writes it:
// the runtime's _write cannot say how many of our bytes a short write took once it has added
// CRs, and a console shows the bytes as they are, in the console's code page (932).
#include <errno.h>
#include <io.h>
#include <string.h>
#include <windows.h>

#include <climits>
#include <cstdlib>

#include "console/crlf_writer.h"
#include "console/platform.h"

namespace dankeshi {
namespace {

// The runtime counts in int; no request asks for more than this.
constexpr std::size_t max_request = INT_MAX;

// The C runtime's error number for a system error of a write, as the runtime maps them.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_ACCESS_DENIED:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    default:
      return EIO;
  }
}

struct Handle_stream {
  HANDLE handle;
  DWORD error = 0;
};

bool write_handle(void* stream, const char* data, std::size_t size, std::size_t& written) {
  Handle_stream& out = *static_cast<Handle_stream*>(stream);
  DWORD count = 0;
  const DWORD asked = size < MAXDWORD ? static_cast<DWORD>(size) : MAXDWORD;
  if (!WriteFile(out.handle, data, asked, &count, nullptr)) {
    out.error = GetLastError();
    return false;
  }
  // A write that takes nothing ends the attempt like a failure.
  if (count == 0) out.error = ERROR_WRITE_FAULT;
  written = count;
  return true;
}

class Windows_platform final : public Platform {
 public:
  Io_result read_input(char* buffer, std::size_t size) override {
    const std::size_t asked = size < max_request ? size : max_request;
    const int count = ::_read(0, buffer, static_cast<unsigned>(asked));
    if (count >= 0) return {Io_result::Kind::done, static_cast<std::size_t>(count), 0};
    if (errno == EINTR) return {Io_result::Kind::interrupted, 0, EINTR};
    return {Io_result::Kind::failed, 0, errno};
  }

  Io_result write(Out_stream stream, const char* data, std::size_t size) override {
    const int fd = stream == Out_stream::output ? 1 : 2;
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return {Io_result::Kind::failed, 0, EBADF};
    Handle_stream out{handle};
    std::size_t taken = 0;
    if (writers_[fd].write(data, size, write_handle, &out, taken)) {
      return {Io_result::Kind::done, taken, 0};
    }
    return {Io_result::Kind::failed, 0, errno_of(out.error)};
  }

  std::string error_text(int error) override { return ::strerror(error); }
  bool keeps_cr_before_lf() const override { return false; }
  [[noreturn]] void exit_process(int status) override { std::exit(status); }

 private:
  Crlf_writer writers_[3];  // by descriptor; 1 and 2 are used
};

}  // namespace

Platform& system_platform() {
  static Windows_platform platform;
  return platform;
}

}  // namespace dankeshi
