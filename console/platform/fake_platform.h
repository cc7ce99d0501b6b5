// A platform that tests steer: standard input is a script of read results, standard output and
// error are captured, and writes can be told to be interrupted, cut short or fail. Ending the
// process throws Fake_exit instead of ending the test.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/platform/platform.h"

namespace dankeshi {

// Thrown by Fake_platform::end_process; derives from nothing the dialogue catches.
struct Fake_exit {
  int status;
};

// Runs body, which ends the process on a fake platform, and returns the status it ended with;
// -1, which no process ends with, where body returned instead.
template <typename Body>
int exit_status_of(Body body) {
  try {
    body();
  } catch (const Fake_exit& exit) {
    return exit.status;
  }
  return -1;
}

class Fake_platform final : public Platform {
 public:
  explicit Fake_platform(Line_ends input_line_ends = Line_ends::as_sent)
      : Platform(input_line_ends) {}

  // Standard input: each step answers one read request. Once the script is spent, every read
  // is the end of input.
  Fake_platform& input(std::string bytes);  // delivers bytes, as much as fits in one request
  Fake_platform& end_of_input();            // one read that yields no bytes
  Fake_platform& read_interrupted();
  Fake_platform& read_fails(int error);

  // Standard output: each step answers one write request; once spent, writes take everything.
  Fake_platform& write_takes(std::size_t at_most);
  Fake_platform& write_interrupted();
  Fake_platform& write_fails(int error);
  // Every write of standard error fails.
  Fake_platform& error_stream_fails(int error);

  Io_result read_input(char* buffer, std::size_t size) override;
  Io_result write(Out_stream stream, const char* data, std::size_t size) override;
  // The C library's text, as the error numbers given are the C library's.
  std::string error_text(int error) override;
  [[noreturn]] void end_process(int status) override;

  std::string output;        // every byte standard output took
  std::string error_output;  // every byte standard error took
  int read_requests = 0;
  int output_writes = 0;  // write requests to standard output, interrupted and failed included
  int error_writes = 0;

 private:
  struct Step {
    enum class Kind { bytes, end, interrupted, failure } kind;
    std::string bytes;
    std::size_t at_most = 0;
    int error = 0;
  };
  std::deque<Step> reads_;
  std::deque<Step> writes_;
  int error_stream_error_ = 0;
};

}  // namespace dankeshi
