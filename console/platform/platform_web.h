// The browser's platform: standard input is the text of a session, handed over whole before the
// dialogue runs, and standard output and standard error are kept in memory for the page. Only
// the fatal stop writes to standard error, as the last thing a run does, so the page shows it
// after the screen. Where memory runs out for the screen, a write fails with ENOMEM, and so does
// the read of a line whose echo the screen cannot hold; the fatal stop follows, and standard
// error has room kept for its message.
//
// The page runs the whole dialogue again over every answer each time the player enters one, so
// a run of the dialogue ends in one of two ways that a process would not know: the answers are
// used up (Input_awaited), or the dialogue ended the process (Process_ended). Both are thrown
// and derive from nothing the dialogue catches, so they pass every handler on their way out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform/platform.h"

namespace dankeshi {

// How the text of a session reaches standard input.
enum class Web_input {
  // As a terminal delivers a player's lines: no read goes past the end of a line, and each line
  // is echoed whole into the screen (standard output) where its first byte is read, as it was
  // typed; once the lines are used up a read waits for the next answer (Input_awaited).
  terminal,
  // As a pipe delivers a file: as much as a read asks for, then the end of input.
  file,
};

// The read after the last answer of a terminal session: the dialogue waits for the next one.
struct Input_awaited {};

// The dialogue ended the process with status.
struct Process_ended {
  int status;
};

class Web_platform final : public Platform {
 public:
  Web_platform();

  // Keeps room for size bytes of standard error, which later runs write into however little
  // memory they leave: room for the message of the fatal stop.
  void keep_error_room(std::size_t size) { error_.reserve(size); }

  // Starts a run over input, which must outlive it, and forgets what the last run wrote.
  void begin(std::string_view input, Web_input kind);

  // What the run wrote: the screen (standard output, with the echoes of a terminal session),
  // and standard error.
  const std::string& screen() const { return screen_; }
  const std::string& error() const { return error_; }

  // Where a line of a terminal session was echoed: from screen()[begin] to before screen()[end].
  struct Echo {
    std::size_t begin;
    std::size_t end;
  };
  // Of a terminal session: the lines the dialogue began to read (the one whose echo found no
  // memory included), and the echo of each in the screen.
  std::size_t lines_read() const { return lines_read_; }
  const std::vector<Echo>& echoes() const { return echoes_; }

  Io_result read_input(char* buffer, std::size_t size) override;
  Io_result write(Out_stream stream, const char* data, std::size_t size) override;
  // The text of ENOMEM, the one error a request here fails with.
  std::string error_text(int error) override;
  // Throws Process_ended.
  [[noreturn]] void end_process(int status) override;

 private:
  // Echoes line into the screen and keeps where it lies; false where memory has run out.
  bool echo(std::string_view line);

  std::string_view input_;
  Web_input kind_ = Web_input::terminal;
  std::size_t line_left_ = 0;  // of the line a terminal session is reading, the bytes not yet read
  std::size_t lines_read_ = 0;
  std::vector<Echo> echoes_;
  std::string screen_;
  std::string error_;
};

// Returns the platform of the page, the same one as system_platform().
Web_platform& web_platform();

}  // namespace dankeshi
