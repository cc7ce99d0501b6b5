// The raw streams under the writers and the reader that give a Windows stream its text mode,
// whole characters and code page 932 (Crlf_writer, Whole_char_writer, Console_reader): what one
// request to such a stream did, and a stream that takes bytes.
#pragma once

#include <cstddef>

namespace dankeshi {

// What one request to a raw stream did: it moved count() bytes or units, none at all being
// possible, or it failed with error(), the stream's own error number (a Windows error).
class Raw_result {
 public:
  static constexpr Raw_result moved(std::size_t count) { return Raw_result(count, false, 0); }
  static constexpr Raw_result failed(unsigned long error) { return Raw_result(0, true, error); }

  constexpr bool is_failure() const { return failed_; }
  // What was moved, when it did not fail.
  constexpr std::size_t count() const { return count_; }
  // The error number, when it failed.
  constexpr unsigned long error() const { return error_; }

 private:
  constexpr Raw_result(std::size_t count, bool failed, unsigned long error)
      : count_(count), failed_(failed), error_(error) {}
  std::size_t count_;
  bool failed_;
  unsigned long error_;
};

// A raw stream that takes bytes.
class Raw_sink {
 public:
  // Offers size > 0 bytes: the stream takes some of them from the start, maybe none, or fails.
  virtual Raw_result write(const char* data, std::size_t size) = 0;

 protected:
  ~Raw_sink() = default;
};

}  // namespace dankeshi
