// The platform under the console: raw block reads and writes of the three standard streams,
// the platform's error texts, and the end of the process.
//
// An implementation only passes each request to the operating system and reports what
// happened; read_block and write_some below hold the policy that is the same everywhere:
// an interrupted call is repeated, any other failure becomes Sys_error with the platform's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dankeshi {

enum class Out_stream { output, error };

// What one platform request did: it is done, having moved count() bytes (a read that moves none
// is the end of input), or was interrupted, or failed with the platform's error() number. It is
// one word, which a call returns in a register under both x86-64 conventions (the Windows x64 one
// returns a class of two words through memory); the native release builds inline the platform's
// write into the console's flush, behind a check that the platform is the system's.
class Io_result {
 public:
  static constexpr Io_result done(std::size_t count) {
    return Io_result(static_cast<std::int64_t>(count));
  }
  static constexpr Io_result interrupted() { return Io_result(interrupted_word); }
  static constexpr Io_result failed(int error) {
    return Io_result(-1 - std::int64_t{static_cast<std::uint32_t>(error)});
  }

  constexpr bool is_done() const { return word_ >= 0; }
  constexpr bool is_interrupted() const { return word_ == interrupted_word; }
  // The bytes moved, when done.
  constexpr std::size_t count() const { return static_cast<std::size_t>(word_); }
  // The error number, when failed.
  constexpr int error() const { return static_cast<int>(static_cast<std::uint32_t>(-1 - word_)); }

 private:
  // A count is never negative; a failure takes a word from -1 down to -2^32, whatever int its
  // error number is, and an interruption the lowest word of all.
  static constexpr std::int64_t interrupted_word = INT64_MIN;

  constexpr explicit Io_result(std::int64_t word) : word_(word) {}
  std::int64_t word_;
};

// How standard input delivers a line end sent as CR LF.
enum class Line_ends {
  // As it was sent: the console drops a CR just before a line feed.
  as_sent,
  // As a line feed alone: the streams' text mode has turned CR LF into one.
  text_mode,
};

// What every platform has: the three standard streams, the texts of its errors and the end of
// the process. Anything else a platform has, a console window say, is its own.
class Platform {
 public:
  virtual ~Platform() = default;

  // Asks standard input for at most size bytes.
  virtual Io_result read_input(char* buffer, std::size_t size) = 0;
  // Offers size > 0 bytes to standard output or standard error; the platform may take fewer,
  // never more.
  virtual Io_result write(Out_stream stream, const char* data, std::size_t size) = 0;
  // Returns the text for the error number of a failed request.
  virtual std::string error_text(int error) = 0;
  // Ends the process with status.
  [[noreturn]] virtual void end_process(int status) = 0;

  // Tells how standard input delivers a line end sent as CR LF.
  Line_ends input_line_ends() const { return input_line_ends_; }

 protected:
  explicit Platform(Line_ends input_line_ends) : input_line_ends_(input_line_ends) {}

 private:
  Line_ends input_line_ends_;
};

// Returns the platform of the running process. closing_prompt is the line (without its line
// feed) that asks for Enter before a console window of the process's own closes after a failure,
// where a platform has such windows (Windows); the text must outlive the process.
Platform& system_platform(std::string_view closing_prompt);

// Throws Sys_error with the platform's text for the error number of a failed request.
[[noreturn]] void throw_sys_error(Platform& platform, int error);
// Throws Sys_error for a write that took no byte, which would be offered the same bytes forever.
[[noreturn]] void throw_write_took_nothing();

// Reads one block from standard input, repeating interrupted calls; 0 means the end of input.
// Throws Sys_error on any other failure.
inline std::size_t read_block(Platform& platform, char* buffer, std::size_t size) {
  for (;;) {
    const Io_result result = platform.read_input(buffer, size);
    if (result.is_done()) return result.count();
    if (!result.is_interrupted()) throw_sys_error(platform, result.error());
  }
}

// Writes part of data, repeating interrupted calls; returns how many bytes were taken (> 0, and
// at most size). Throws Sys_error on any other failure.
inline std::size_t write_some(Platform& platform, Out_stream stream, const char* data,
                              std::size_t size) {
  for (;;) {
    const Io_result result = platform.write(stream, data, size);
    if (result.is_done()) {
      if (result.count() == 0) throw_write_took_nothing();
      return result.count();
    }
    if (!result.is_interrupted()) throw_sys_error(platform, result.error());
  }
}

// Hands data to a stream from written on until all of it is taken; written counts what was, even
// on a throw.
inline void write_all(Platform& platform, Out_stream stream, std::string_view data,
                      std::size_t& written) {
  while (written < data.size()) {
    written += write_some(platform, stream, data.data() + written, data.size() - written);
  }
}

}  // namespace dankeshi
