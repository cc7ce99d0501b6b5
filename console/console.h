// The console: the calculator's whole contact with standard input, output and error.
//
// Texts are byte strings written and read unchanged (the fixed texts are code page 932); lines
// are compared only byte for byte. Standard input and output each go through one buffer that
// lasts the whole run. Standard output reaches the platform at every print_endline, at the start
// of every read_line, at exit, at the fatal stop, and when its buffer fills; printf alone does not
// flush. A failed read or write throws Sys_error with the platform's text, and the bytes not yet
// written stay in the buffer.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "common/int31.h"
#include "console/platform.h"

namespace dankeshi {

class Console {
 public:
  explicit Console(Platform& platform);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Flushes standard output, then returns the next line of standard input without its line
  // feed (and without a CR just before it, where the platform leaves one). A last line without
  // a line feed is returned once the platform confirms the end of input.
  // Throws End_of_file when not a single byte is left; every later call asks the platform again.
  std::string read_line();

  // Writes text and a line feed, then flushes.
  void print_endline(std::string_view text);

  // Writes format with each %d replaced by the decimal form of the next value; does not flush.
  void printf(std::string_view format, std::initializer_list<Int31> values);

  // Hands every pending byte of standard output to the platform.
  void flush();

  // Flushes standard output, ignoring a failure, and ends the process with status.
  [[noreturn]] void exit(int status);

  // Flushes standard output, ignoring a failure, writes
  // "Fatal error: exception <description>\n" to standard error in one write and ends the
  // process with status 2.
  [[noreturn]] void fatal_stop(std::string_view description);

 private:
  void append(std::string_view bytes);

  Platform& platform_;
  bool strip_cr_;
  std::unique_ptr<char[]> input_;
  std::size_t input_begin_ = 0;  // next byte not yet delivered
  std::size_t input_end_ = 0;    // end of the bytes received
  std::unique_ptr<char[]> output_;
  std::size_t output_size_ = 0;  // pending bytes of standard output
};

// Reads text as one integer: an optional "-", an optional base prefix 0x, 0o or 0b (either
// case), then digits of the base with "_" allowed after the first digit. A decimal magnitude
// may reach 2^30, a hexadecimal, octal or binary one 2^31 - 1; the result is the value reduced
// to 31 bits. Throws Failure("int_of_string") for anything else.
Int31 int_of_string(std::string_view text);

}  // namespace dankeshi
