// The Windows platform, over the calls it makes of Windows and of its C runtime (Windows_calls):
// platform_windows.cpp makes them for real, a test makes its own, so that every way through
// here runs on any system.
//
// Standard input from a file, a pipe or a device is the C runtime's _read on descriptor 0 in the
// text mode the runtime opens it in, which turns CR LF into a line feed. A console is read in
// UTF-16 and handed on by the console reader as code page 932 bytes, whatever the console's own
// code page: the console's narrow reads lose characters in some code pages. Standard output and
// error go straight to their handles, each line feed as CR LF, as text mode writes it: the
// runtime's _write cannot say how many of our bytes a short write took once it has added CRs.
//
// A file, a pipe or a device receives the code page 932 bytes unchanged. A console is written in
// UTF-16, the bytes converted from code page 932, so that it shows the Japanese whatever its own
// code page is; a double-byte character cut by the end of one write waits there for its trail
// byte.
//
// A console window of the process's own, opened for it when it was started from the desktop,
// closes when the process ends: after a failure the window is kept until the player has read
// the message and pressed Enter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/platform/console_reader.h"
#include "console/platform/crlf_writer.h"
#include "console/platform/platform.h"
#include "console/platform/raw_stream.h"
#include "console/platform/whole_char_writer.h"

namespace dankeshi {

// The calls of the Windows platform. Those of Console_reader::Source read the console of
// standard input (ReadConsoleW) and encode what it read in code page 932 (WideCharToMultiByte).
// A failure is a Windows error.
class Windows_calls : public Console_reader::Source {
 public:
  // The error of a console read that Ctrl-C ended (ERROR_OPERATION_ABORTED).
  static constexpr unsigned long operation_aborted = 995;

  // Tells whether descriptor fd (0, 1 or 2) is a console: not where it has no handle.
  virtual bool is_console(int fd) = 0;
  // Reads standard input from a file, a pipe or a device: the runtime's _read on descriptor 0.
  virtual Io_result read_file(char* buffer, std::size_t size) = 0;
  // Writes size > 0 bytes to the file, pipe or device of descriptor fd (WriteFile): moves the
  // bytes taken, or fails.
  virtual Raw_result write_file(int fd, const char* data, std::size_t size) = 0;
  // Writes size > 0 UTF-16 units to the console of descriptor fd (WriteConsoleW): moves the
  // units taken, or fails.
  virtual Raw_result write_console(int fd, const char16_t* units, std::size_t size) = 0;
  // Converts size > 0 bytes of whole code page 932 characters, at most a console write's, into
  // units (MultiByteToWideChar): moves how many units, or fails.
  virtual Raw_result widen(const char* data, std::size_t size, std::u16string& units) = 0;
  // Counts the processes attached to the console of this process, itself included: 0 where
  // there is no console.
  virtual std::size_t console_processes() = 0;
  // Returns the C runtime's error number for a Windows error.
  virtual int errno_of(unsigned long error) = 0;
  // Ends the process with status.
  [[noreturn]] virtual void exit(int status) = 0;

 protected:
  ~Windows_calls() = default;
};

// Tells whether a process that ends with status waits for Enter before its console window
// closes: after a failure (a status other than 0), where standard input is a console and the
// process is alone in it (console_processes 1), so that the window is its own and closes with it.
constexpr bool waits_before_closing(int status, bool input_is_console,
                                    std::size_t console_processes) {
  return status != 0 && input_is_console && console_processes == 1;
}

class Windows_platform final : public Platform {
 public:
  // The most bytes converted for one console write: old consoles refuse very long writes.
  static constexpr std::size_t console_chunk = 16 * 1024;

  // Makes its calls through calls, which must outlive it. closing_prompt is the line (without
  // its line feed) that asks for Enter before a window of the process's own closes; the text
  // must outlive the platform.
  Windows_platform(Windows_calls& calls, std::string_view closing_prompt)
      // The runtime's text mode turns CR LF into a line feed.
      : Platform(Line_ends::text_mode), calls_(calls), closing_prompt_(closing_prompt) {}

  Io_result read_input(char* buffer, std::size_t size) override;
  Io_result write(Out_stream stream, const char* data, std::size_t size) override;
  // The runtime's text, as the error numbers are the runtime's.
  std::string error_text(int error) override;
  // Ends the process with status. Where it waits before closing (waits_before_closing), the
  // closing prompt and a line feed go to standard error first, and a line of standard input (or
  // its end) is waited for; a failure there changes nothing.
  [[noreturn]] void end_process(int status) override;

 private:
  // Asks once for each descriptor whether it is a console.
  bool is_console(int fd);
  // Writes the closing prompt and waits for Enter, ignoring any failure.
  void wait_for_enter();

  enum class Kind { unknown, console, other };
  Windows_calls& calls_;
  std::string_view closing_prompt_;
  Console_reader reader_;
  // By descriptor; the writers for 1 and 2.
  Crlf_writer writers_[3];
  Whole_char_writer whole_writers_[3];
  Kind console_[3] = {Kind::unknown, Kind::unknown, Kind::unknown};
  std::u16string units_;  // the converted text of one console write
};

}  // namespace dankeshi
