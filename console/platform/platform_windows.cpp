// The Windows platform. Standard input from a file, a pipe or a device is the C runtime's _read
// on descriptor 0 in the text mode the runtime opens it in, which turns CR LF into a line feed.
// A console is read in UTF-16 with ReadConsoleW and handed on by the console reader as code page
// 932 bytes, whatever the console's own code page: the console's narrow reads lose characters
// in some code pages. Standard output and error go straight to their handles, each line feed as
// CR LF, as text mode writes it: the runtime's _write cannot say how many of our bytes a short
// write took once it has added CRs.
//
// A file, a pipe or a device receives the code page 932 bytes unchanged, through WriteFile. A
// console is written in UTF-16 with WriteConsoleW, the bytes converted from code page 932, so
// that it shows the Japanese whatever its own code page is; a double-byte character cut by the
// end of one write waits there for its trail byte.
#include <errno.h>
#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "console/platform/console_reader.h"
#include "console/platform/cp932.h"
#include "console/platform/crlf_writer.h"
#include "console/platform/platform.h"
#include "console/platform/platform_windows.h"
#include "console/platform/whole_char_writer.h"

namespace dankeshi {
namespace {

// The runtime counts in int; no request asks for more than this.
constexpr std::size_t max_request = INT_MAX;

constexpr UINT cp932 = 932;
// The most bytes converted for one console write: old consoles refuse very long writes.
constexpr std::size_t console_chunk = 16 * 1024;

// What a request for size bytes or units asks of Windows, which counts in DWORD.
DWORD asked_of(std::size_t size) {
  return size < MAXDWORD ? static_cast<DWORD>(size) : MAXDWORD;
}

// A file, a pipe or a device: the bytes as they are.
class Handle_sink final : public Raw_sink {
 public:
  explicit Handle_sink(HANDLE handle) : handle_(handle) {}
  Raw_result write(const char* data, std::size_t size) override {
    DWORD count = 0;
    if (!WriteFile(handle_, data, asked_of(size), &count, nullptr)) {
      return Raw_result::failed(GetLastError());
    }
    return Raw_result::moved(count);
  }

 private:
  HANDLE handle_;
};

// Converts size bytes of whole code page 932 characters into wide: moves the units, or fails.
Raw_result widen(const char* data, std::size_t size, std::wstring& wide) {
  const int length = static_cast<int>(size);  // at most console_chunk
  const int units = MultiByteToWideChar(cp932, 0, data, length, nullptr, 0);
  if (units <= 0) return Raw_result::failed(GetLastError());
  wide.resize(static_cast<std::size_t>(units));
  if (MultiByteToWideChar(cp932, 0, data, length, wide.data(), units) != units) {
    return Raw_result::failed(GetLastError());
  }
  return Raw_result::moved(wide.size());
}

// The bytes of the first characters of data (whole characters) that make up units UTF-16 units.
// Called only after a console took part of a write, which is rare: one conversion per character.
std::size_t bytes_of_units(const char* data, std::size_t size, DWORD units) {
  std::size_t bytes = 0;
  DWORD counted = 0;
  while (bytes < size) {
    const std::size_t length = cp932_char_length(data + bytes, size - bytes);
    const int its_units =
        MultiByteToWideChar(cp932, 0, data + bytes, static_cast<int>(length), nullptr, 0);
    if (its_units <= 0 || counted + static_cast<DWORD>(its_units) > units) break;
    counted += static_cast<DWORD>(its_units);
    bytes += length;
  }
  return bytes;
}

// A console, written whole characters at a time in UTF-16; it moves the bytes whose characters
// are out.
class Wide_console_sink final : public Raw_sink {
 public:
  Wide_console_sink(HANDLE handle, std::wstring& wide) : handle_(handle), wide_(wide) {}
  Raw_result write(const char* data, std::size_t size) override {
    if (size > console_chunk) size = cp932_whole_length(data, console_chunk);
    if (const Raw_result widened = widen(data, size, wide_); widened.is_failure()) return widened;
    const DWORD asked = static_cast<DWORD>(wide_.size());
    DWORD count = 0;
    if (!WriteConsoleW(handle_, wide_.data(), asked, &count, nullptr)) {
      return Raw_result::failed(GetLastError());
    }
    return Raw_result::moved(count >= asked ? size : bytes_of_units(data, size, count));
  }

 private:
  HANDLE handle_;
  std::wstring& wide_;  // the converted text of one write
};

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units are wchar_t here");

// Standard input as a console: its UTF-16 units, encoded in code page 932.
class Console_input final : public Console_reader::Source {
 public:
  explicit Console_input(HANDLE handle) : handle_(handle) {}
  Raw_result read_units(char16_t* units, std::size_t size) override {
    DWORD read = 0;
    if (!ReadConsoleW(handle_, units, asked_of(size), &read, nullptr)) {
      return Raw_result::failed(GetLastError());
    }
    return Raw_result::moved(read);
  }
  Raw_result encode(std::u16string_view text, std::string& bytes) override {
    return windows::encode_cp932(text, bytes);
  }

 private:
  HANDLE handle_;
};

class Windows_platform final : public Platform {
 public:
  Io_result read_input(char* buffer, std::size_t size) override {
    if (input_is_console()) {
      Console_input console(reinterpret_cast<HANDLE>(::_get_osfhandle(0)));
      const Raw_result result = reader_.read(console, buffer, size);
      if (!result.is_failure()) return Io_result::done(result.count());
      // Ctrl-C aborts a console read; the process is being ended meanwhile.
      if (result.error() == ERROR_OPERATION_ABORTED) return Io_result::interrupted();
      return Io_result::failed(windows::errno_of(result.error()));
    }
    const std::size_t asked = size < max_request ? size : max_request;
    const int count = ::_read(0, buffer, static_cast<unsigned>(asked));
    if (count >= 0) return Io_result::done(static_cast<std::size_t>(count));
    if (errno == EINTR) return Io_result::interrupted();
    return Io_result::failed(errno);
  }

  Io_result write(Out_stream stream, const char* data, std::size_t size) override {
    const int fd = stream == Out_stream::output ? 1 : 2;
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return Io_result::failed(EBADF);
    Raw_result result = Raw_result::moved(0);
    if (is_console(fd, handle)) {
      Wide_console_sink console(handle, wide_);
      Whole_char_sink whole(whole_writers_[fd], console);
      result = writers_[fd].write(data, size, whole);
    } else {
      Handle_sink file(handle);
      result = writers_[fd].write(data, size, file);
    }
    if (result.is_failure()) return Io_result::failed(windows::errno_of(result.error()));
    // A stream that takes nothing has failed: a write fault.
    if (result.count() == 0) return Io_result::failed(windows::errno_of(ERROR_WRITE_FAULT));
    return Io_result::done(result.count());
  }

  // The runtime's text mode has turned CR LF into a line feed.
  bool keeps_cr_before_lf() const override { return false; }

  bool input_is_console() override {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(0));
    return handle != INVALID_HANDLE_VALUE && is_console(0, handle);
  }

  std::size_t console_processes() override {
    // The count comes back even when the list has no room for all of them.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2);
  }

 protected:
  [[noreturn]] void end_process(int status) override { std::exit(status); }

 private:
  // Asks once for each stream whether it is a console.
  bool is_console(int fd, HANDLE handle) {
    if (console_[fd] == Kind::unknown) {
      DWORD mode = 0;
      console_[fd] = GetConsoleMode(handle, &mode) ? Kind::console : Kind::other;
    }
    return console_[fd] == Kind::console;
  }

  enum class Kind { unknown, console, other };
  Console_reader reader_;
  // By descriptor; the writers for 1 and 2.
  Crlf_writer writers_[3];
  Whole_char_writer whole_writers_[3];
  Kind console_[3] = {Kind::unknown, Kind::unknown, Kind::unknown};
  std::wstring wide_;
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

}  // namespace windows

Platform& system_platform() {
  static Windows_platform platform;
  return platform;
}

}  // namespace dankeshi
