// The Windows platform's calls of Windows and of its C runtime (windows_platform.h tells what the
// platform does with them).
#include <errno.h>
#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/platform/console_reader.h"
#include "console/platform/platform.h"
#include "console/platform/platform_windows.h"
#include "console/platform/windows_platform.h"

namespace dankeshi {
namespace {

static_assert(Windows_calls::operation_aborted == ERROR_OPERATION_ABORTED);
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units are wchar_t here");

// The runtime counts in int; no request asks for more than this.
constexpr std::size_t max_request = INT_MAX;

constexpr UINT cp932 = 932;

// What a request for size bytes or units asks of Windows, which counts in DWORD.
DWORD asked_of(std::size_t size) {
  return size < MAXDWORD ? static_cast<DWORD>(size) : MAXDWORD;
}

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

class System_calls final : public Windows_calls {
 public:
  Raw_result read_units(char16_t* units, std::size_t size) override {
    DWORD read = 0;
    if (!ReadConsoleW(handle_of(0), units, asked_of(size), &read, nullptr)) {
      return Raw_result::failed(GetLastError());
    }
    return Raw_result::moved(read);
  }

  Raw_result encode(std::u16string_view text, std::string& bytes) override {
    return windows::encode_cp932(text, bytes);
  }

  bool is_console(int fd) override {
    const HANDLE handle = handle_of(fd);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
  }

  Io_result read_file(char* buffer, std::size_t size) override {
    const std::size_t asked = size < max_request ? size : max_request;
    const int count = ::_read(0, buffer, static_cast<unsigned>(asked));
    if (count >= 0) return Io_result::done(static_cast<std::size_t>(count));
    if (errno == EINTR) return Io_result::interrupted();
    return Io_result::failed(errno);
  }

  Raw_result write_file(int fd, const char* data, std::size_t size) override {
    const HANDLE handle = handle_of(fd);
    if (handle == INVALID_HANDLE_VALUE) return Raw_result::failed(ERROR_INVALID_HANDLE);
    DWORD count = 0;
    if (!WriteFile(handle, data, asked_of(size), &count, nullptr)) {
      return Raw_result::failed(GetLastError());
    }
    return Raw_result::moved(count);
  }

  Raw_result write_console(int fd, const char16_t* units, std::size_t size) override {
    DWORD count = 0;
    if (!WriteConsoleW(handle_of(fd), units, asked_of(size), &count, nullptr)) {
      return Raw_result::failed(GetLastError());
    }
    return Raw_result::moved(count);
  }

  Raw_result widen(const char* data, std::size_t size, std::u16string& units) override {
    return windows::decode_cp932(std::string_view(data, size), units);
  }

  std::size_t console_processes() override {
    // The count comes back even when the list has no room for all of them.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2);
  }

  int errno_of(unsigned long error) override { return windows::errno_of(error); }

  [[noreturn]] void exit(int status) override { std::exit(status); }
};

}  // namespace

namespace windows {

int errno_of(unsigned long error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    // The other end of the pipe is gone: ended, being closed, or no process there any more (a
    // pipe's reader that has gone, under Wine).
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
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

Raw_result encode_cp932(std::u16string_view text, std::string& bytes) {
  if (text.empty()) return Raw_result::moved(0);
  // Each unit is one character of the Basic Multilingual Plane: at most 2 bytes.
  const int length = static_cast<int>(text.size());  // at most one block of the reader
  const std::size_t old_size = bytes.size();
  bytes.resize(old_size + 2 * text.size());
  // No best fit: a character that code page 932 does not hold never becomes a digit or a
  // letter that looks like it.
  const char fallback[] = {Console_reader::unmappable_byte, '\0'};
  const int count = WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS,
                                        reinterpret_cast<const wchar_t*>(text.data()), length,
                                        bytes.data() + old_size, 2 * length, fallback, nullptr);
  if (count <= 0) {
    bytes.resize(old_size);
    return Raw_result::failed(GetLastError());
  }
  bytes.resize(old_size + static_cast<std::size_t>(count));
  return Raw_result::moved(static_cast<std::size_t>(count));
}

Raw_result decode_cp932(std::string_view text, std::u16string& units) {
  const int length = static_cast<int>(text.size());  // at most a console write's
  const int count = MultiByteToWideChar(cp932, 0, text.data(), length, nullptr, 0);
  if (count <= 0) return Raw_result::failed(GetLastError());
  units.resize(static_cast<std::size_t>(count));
  if (MultiByteToWideChar(cp932, 0, text.data(), length, reinterpret_cast<wchar_t*>(units.data()),
                          count) != count) {
    return Raw_result::failed(GetLastError());
  }
  return Raw_result::moved(units.size());
}

}  // namespace windows

Platform& system_platform(std::string_view closing_prompt) {
  static System_calls calls;
  static Windows_platform platform(calls, closing_prompt);
  return platform;
}

}  // namespace dankeshi
