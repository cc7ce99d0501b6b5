// The console: the calculator's whole contact with standard input, output and error.
//
// Texts are byte strings written and read unchanged (the fixed texts are code page 932, or
// UTF-8 in dankeshi-utf8); lines are compared only byte for byte. Standard input and output each
// go through one buffer that lasts the whole run. Standard output reaches the platform at every
// print_endline, at the start of every read_line, at exit, at the fatal stop, and when its buffer
// fills: a printf line that the rest of the buffer cannot hold is written whole after it, so no
// write ends inside one. printf alone does not flush otherwise. A failed read or write throws
// Sys_error with the platform's text, and the bytes not yet written stay in the buffer.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "common/int31.h"
#include "console/platform/platform.h"

namespace dankeshi {

// A printf format split once into the literal bytes around its %d fields, so that printing it
// searches nothing. A constexpr Format is split at compile time, and a printf of it compiles to
// copies of known sizes. The format's bytes are not copied and must outlive it.
class Format {
 public:
  // The fields a format may hold; a %d after the last of them is written as it stands.
  static constexpr std::size_t max_fields = 2;

  constexpr explicit Format(std::string_view text) : text_(text) {
    for (std::size_t from = 0; fields_ < max_fields; ++fields_) {
      const std::size_t field = text.find("%d", from);
      if (field == std::string_view::npos) break;
      field_at_[fields_] = field;
      from = field + 2;
    }
  }

 private:
  friend class Console;
  std::string_view text_;
  std::size_t field_at_[max_fields] = {};  // where each %d starts in text_
  std::size_t fields_ = 0;
};

// An answer that the dialogue tells apart from every other at a question, and what it means in
// a word or two (in the encoding of the dialogue's texts), for a front end that offers it on a
// button beside the question (the page). Any other line is an answer all the same.
struct Offered_answer {
  std::string_view line;  // as typed, without its line feed
  std::string_view meaning;
};

// A question of the dialogue, as a front end shows it beside its input, and the answers it
// offers; empty where none is named.
struct Question {
  std::string_view text;
  std::span<const Offered_answer> offered = {};
};

class Console {
 public:
  explicit Console(Platform& platform);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Flushes standard output, then returns the next line of standard input without its line
  // feed (and without a CR just before it, where the platform leaves one). A last line without
  // a line feed is returned once the platform confirms the end of input. The line lies in the
  // input buffer and stays valid until the next read_line.
  // Throws End_of_file when not a single byte is left; every later call asks the platform again.
  inline std::string_view read_line();

  // read_line for the answer to question: while the read waits, question() names it; once the
  // answer is read, the question named before it again. Its texts must outlive the console.
  std::string_view read_answer(Question question);

  // The question that the next read_line answers, for a front end that shows it beside its
  // input (the page). Its texts must outlive the console.
  const Question& question() const { return question_; }
  void name_question(Question question) { question_ = question; }

  // Writes text and a line feed, then flushes.
  void print_endline(std::string_view text);

  // Writes format with each %d replaced by the decimal form of the next value; does not flush.
  template <std::same_as<Int31>... Values>
  void printf(const Format& format, Values... values);
  // The same for a format that is printed too seldom to be split beforehand.
  template <std::same_as<Int31>... Values>
  void printf(std::string_view format, Values... values) {
    printf(Format(format), values...);
  }

  // Hands every pending byte of standard output to the platform.
  void flush() {
    if (output_begin_ < output_size_) write_pending();
  }

  // The size of the output buffer: a printf line longer than this goes piece by piece.
  static constexpr std::size_t output_capacity = 64 * 1024;

  // The longest description the fatal stop writes; a longer one is cut to this many bytes.
  static constexpr std::size_t max_description = 1024;
  // What the fatal stop writes before the description, and the status it ends the process with.
  static constexpr std::string_view fatal_prefix = "Fatal error: exception ";
  static constexpr int fatal_status = 2;
  // The longest message the fatal stop writes, its line feed included.
  static constexpr std::size_t max_fatal_message = fatal_prefix.size() + max_description + 1;

  // Flushes standard output, ignoring a failure, and ends the process with status. The buffers
  // are given back first, so that nothing of the console is still held when the process ends.
  [[noreturn]] void exit(int status);

  // Flushes standard output, ignoring a failure, writes
  // "Fatal error: exception <description>\n" to standard error in one write and ends the
  // process with status 2, the buffers given back as by exit. Needs no memory of the heap, so
  // that it also reports memory running out.
  [[noreturn]] void fatal_stop(std::string_view description);

 private:
  void append(std::string_view bytes);
  void printf_piecewise(const Format& format, std::span<const Int31> values);
  inline void write_pending();
  // write_pending after a write that took only taken bytes.
  void write_rest(std::size_t taken);
  // The line that ends at the line feed at input_[end], which is consumed with it.
  inline std::string_view take_line(std::size_t end);
  // read_line once the pending input holds no line feed: receives until one comes or the input
  // ends.
  std::string_view receive_line();
  std::size_t receive();
  // Flushes standard output, ignoring a failure, gives both buffers back, writes last_words to
  // standard error, ignoring a failure, and ends the process with status.
  [[noreturn]] void end(int status, std::string_view last_words);

  Platform& platform_;
  bool strip_cr_;
  std::unique_ptr<char[]> input_;
  std::size_t input_capacity_;   // grows to hold the longest line
  std::size_t input_begin_ = 0;  // next byte not yet delivered
  std::size_t input_end_ = 0;    // end of the bytes received
  std::unique_ptr<char[]> output_;
  // The pending bytes of standard output lie from output_begin_ to output_size_; output_begin_
  // moves past what the platform has taken, so a failed write leaves the rest in place.
  std::size_t output_begin_ = 0;
  std::size_t output_size_ = 0;
  Question question_;
};

// Reads text as one integer: an optional "-", an optional base prefix 0x, 0o or 0b (either
// case), then digits of the base with "_" allowed after the first digit. A decimal magnitude
// may reach 2^30, a hexadecimal, octal or binary one 2^31 - 1; the result is the value reduced
// to 31 bits. Throws Failure("int_of_string") for anything else.
inline Int31 int_of_string(std::string_view text);

}  // namespace dankeshi

// The bodies of the inline functions above: the way of every report line.
#include "console/console_inline.h"
