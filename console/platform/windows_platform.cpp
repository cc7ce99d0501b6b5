#include "console/platform/windows_platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "console/platform/cp932.h"

namespace dankeshi {
namespace {

// A file, a pipe or a device: the bytes as they are.
class File_sink final : public Raw_sink {
 public:
  File_sink(Windows_calls& calls, int fd) : calls_(calls), fd_(fd) {}
  Raw_result write(const char* data, std::size_t size) override {
    return calls_.write_file(fd_, data, size);
  }

 private:
  Windows_calls& calls_;
  int fd_;
};

// The bytes of the first characters of data (whole characters) that make up units UTF-16 units.
// Called only after a console took part of a write, which is rare: one conversion per character.
std::size_t bytes_of_units(Windows_calls& calls, const char* data, std::size_t size,
                           std::size_t units) {
  std::u16string its_units;
  std::size_t bytes = 0;
  std::size_t counted = 0;
  while (bytes < size) {
    const std::size_t length = cp932_char_length(data + bytes, size - bytes);
    const Raw_result widened = calls.widen(data + bytes, length, its_units);
    if (widened.is_failure() || widened.count() == 0 || counted + widened.count() > units) break;
    counted += widened.count();
    bytes += length;
  }
  return bytes;
}

// A console, written whole characters at a time in UTF-16; it moves the bytes whose characters
// are out.
class Console_sink final : public Raw_sink {
 public:
  Console_sink(Windows_calls& calls, int fd, std::u16string& units)
      : calls_(calls), fd_(fd), units_(units) {}
  Raw_result write(const char* data, std::size_t size) override {
    if (size > Windows_platform::console_chunk) {
      size = cp932_whole_length(data, Windows_platform::console_chunk);
    }
    const Raw_result widened = calls_.widen(data, size, units_);
    if (widened.is_failure()) return widened;
    const std::size_t asked = units_.size();
    const Raw_result written = calls_.write_console(fd_, units_.data(), asked);
    if (written.is_failure()) return written;
    const std::size_t count = written.count();
    return Raw_result::moved(count >= asked ? size : bytes_of_units(calls_, data, size, count));
  }

 private:
  Windows_calls& calls_;
  int fd_;
  std::u16string& units_;
};

}  // namespace

Io_result Windows_platform::read_input(char* buffer, std::size_t size) {
  if (!is_console(0)) return calls_.read_file(buffer, size);
  const Raw_result result = reader_.read(calls_, buffer, size);
  if (!result.is_failure()) return Io_result::done(result.count());
  // Ctrl-C aborts a console read; the process is being ended meanwhile.
  if (result.error() == Windows_calls::operation_aborted) return Io_result::interrupted();
  return Io_result::failed(calls_.errno_of(result.error()));
}

Io_result Windows_platform::write(Out_stream stream, const char* data, std::size_t size) {
  const int fd = stream == Out_stream::output ? 1 : 2;
  Raw_result result = Raw_result::moved(0);
  if (is_console(fd)) {
    Console_sink console(calls_, fd, units_);
    Whole_char_sink whole(whole_writers_[fd], console);
    result = writers_[fd].write(data, size, whole);
  } else {
    File_sink file(calls_, fd);
    result = writers_[fd].write(data, size, file);
  }
  if (result.is_failure()) return Io_result::failed(calls_.errno_of(result.error()));
  // A stream that takes nothing has failed: a write fault, EIO to the runtime.
  if (result.count() == 0) return Io_result::failed(EIO);
  return Io_result::done(result.count());
}

std::string Windows_platform::error_text(int error) {
  return std::strerror(error);
}

void Windows_platform::end_process(int status) {
  // A normal end asks nothing more of Windows about the console.
  if (status != 0 && waits_before_closing(status, is_console(0), calls_.console_processes())) {
    wait_for_enter();
  }
  calls_.exit(status);
  std::abort();  // exit does not return
}

void Windows_platform::wait_for_enter() {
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

bool Windows_platform::is_console(int fd) {
  if (console_[fd] == Kind::unknown) {
    console_[fd] = calls_.is_console(fd) ? Kind::console : Kind::other;
  }
  return console_[fd] == Kind::console;
}

}  // namespace dankeshi
