// Windows' calls as a test steers them, for a Windows_platform on any system.
//
// Standard input is a console unless told otherwise: each read of it answers with the next step
// of a script, typed units (as many as the read asks for, the rest at the next read), the end of
// the console's input, a failure or memory running out; once the script is spent every read is
// the end. Standard input that is no console is a file that has ended.
//
// Standard output and standard error are files unless told otherwise, which take every byte. A
// console takes at most the next of its limits in units at each write, all of them once its
// limits are spent.
//
// The conversions between code page 932 and UTF-16 are a real codec's: Windows' own tables on
// Windows (the platform's), the C library's iconv elsewhere. Ending the process throws Fake_exit.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "console/platform/fake_platform.h"
#include "console/platform/windows_platform.h"

namespace dankeshi {

class Fake_windows final : public Windows_calls {
 public:
  // Standard input as a console, one step for each read.
  Fake_windows& typed(std::u16string units) { return then({Step::Kind::units, std::move(units)}); }
  Fake_windows& console_input_ends() { return then({Step::Kind::end, {}}); }
  // Ctrl-C: Windows_calls::operation_aborted.
  Fake_windows& read_fails(unsigned long error) { return then({Step::Kind::failure, {}, error}); }
  // Throws std::bad_alloc.
  Fake_windows& read_runs_out_of_memory() { return then({Step::Kind::out_of_memory, {}}); }

  // Standard output (1) or error (2) as the test sees it.
  struct Stream {
    bool console = false;
    std::deque<std::size_t> limits;  // of a console, in units, one for each write
    unsigned long fails_with = 0;    // every write fails with this error, unless 0
    std::string bytes;               // what a file took
    std::u16string units;            // what a console took
    int writes = 0;                  // the write requests, failed ones included
  };
  Stream& stream(int fd) { return streams_[fd]; }

  bool input_console = true;
  std::size_t console_process_count = 1;  // the process alone in its console: a window of its own
  int input_reads = 0;                    // the read requests of standard input
  int input_ends = 0;                     // those that the end of the console's input answered
  int encodings = 0;                      // the encodings of what the console read

  // The codec: the code page 932 encoding of text, which holds no surrogate, each unit that the
  // codec cannot encode as Console_reader::unmappable_byte, appended to bytes; and the UTF-16
  // form of text in whole characters. Each moves how many bytes or units it made.
  static Raw_result encode_cp932(std::u16string_view text, std::string& bytes);
  static Raw_result decode_cp932(std::string_view text, std::u16string& units);

  Raw_result read_units(char16_t* units, std::size_t size) override;
  // Throws std::logic_error where text holds a surrogate, which the reader never offers.
  Raw_result encode(std::u16string_view text, std::string& bytes) override;
  bool is_console(int fd) override { return fd == 0 ? input_console : streams_[fd].console; }
  Io_result read_file(char*, std::size_t) override { return Io_result::done(0); }
  Raw_result write_file(int fd, const char* data, std::size_t size) override;
  Raw_result write_console(int fd, const char16_t* units, std::size_t size) override;
  Raw_result widen(const char* data, std::size_t size, std::u16string& units) override {
    return decode_cp932(std::string_view(data, size), units);
  }
  std::size_t console_processes() override { return console_process_count; }
  // The runtime's own numbers on Windows; elsewhere EIO, the runtime's number for most errors.
  int errno_of(unsigned long error) override;
  [[noreturn]] void exit(int status) override { throw Fake_exit{status}; }

 private:
  struct Step {
    enum class Kind { units, end, failure, out_of_memory } kind;
    std::u16string units;
    unsigned long error = 0;
  };
  Fake_windows& then(Step step) {
    reads_.push_back(std::move(step));
    return *this;
  }

  std::deque<Step> reads_;
  Stream streams_[3];
};

}  // namespace dankeshi
