// The inline parts of the console (console.h): the way of every report line, inlined where it is
// used, and the short way of int_of_string. Included by console.h only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "common/int31.h"
#include "console/decimal.h"

namespace dankeshi {

// The two ways of int_of_string (int_of_string.cpp).
namespace integer_reading {

// The magnitude of text as a plain decimal, 1 to 10 digits and nothing else; some magnitude
// past 2^30 for any other text.
std::uint64_t plain_decimal(std::string_view text);

// Reads any text the way int_of_string does.
Int31 any_integer(std::string_view text);

}  // namespace integer_reading

inline Int31 int_of_string(std::string_view text) {
  // Every bonus line is a plain decimal below 2^30 and takes the short way, which the link-time
  // optimisation inlines into the evaluation loop from here (from int_of_string.cpp it would not:
  // 5 instructions a line more under callgrind). Any other text, 2^30 included, goes the long way.
  const std::uint64_t magnitude = integer_reading::plain_decimal(text);
  if (magnitude < std::uint64_t{1} << 30) return static_cast<Int31>(magnitude);
  return integer_reading::any_integer(text);
}

inline std::string_view Console::read_line() {
  flush();
  // Most lines have come in whole with an earlier block.
  const char* const pending = input_.get() + input_begin_;
  if (const void* found = std::memchr(pending, '\n', input_end_ - input_begin_)) [[likely]] {
    return take_line(static_cast<const char*>(found) - input_.get());
  }
  return receive_line();
}

inline void Console::write_pending() {
  // Mostly the platform takes all of it at once.
  const std::size_t pending = output_size_ - output_begin_;
  const std::size_t taken =
      write_some(platform_, Out_stream::output, output_.get() + output_begin_, pending);
  if (taken < pending) [[unlikely]] {
    write_rest(taken);
    return;
  }
  output_begin_ = output_size_ = 0;
}

inline std::string_view Console::take_line(std::size_t end) {
  std::string_view line(input_.get() + input_begin_, end - input_begin_);
  input_begin_ = end + 1;
  if (!line.empty() && line.back() == '\r' && strip_cr_) line.remove_suffix(1);
  return line;
}

template <std::same_as<Int31>... Values>
inline void Console::printf(const Format& format, Values... values) {
  const Int31 numbers[] = {values..., 0};  // the 0 only keeps the array from being empty
  const std::size_t fields = std::min(format.fields_, sizeof...(Values));
  const std::string_view text = format.text_;
  const std::size_t longest = text.size() + fields * max_decimal_length;
  // A format longer than the buffer goes piece by piece, the buffer filling and being flushed on
  // the way. Any other line is written whole, after a flush if the rest of the buffer is short.
  if (longest > output_capacity) [[unlikely]] {
    return printf_piecewise(format, std::span(numbers, sizeof...(Values)));
  }
  if (output_size_ > output_capacity - longest) [[unlikely]] {
    flush();
  }
  // The whole line fits: it is written in place.
  char* out = output_.get() + output_size_;
  std::size_t from = 0;  // the first byte of the format not yet written
  for (std::size_t field = 0; field < fields; ++field) {
    const std::size_t literal = format.field_at_[field] - from;
    std::memcpy(out, text.data() + from, literal);
    out = write_decimal(out + literal, numbers[field]);
    from = format.field_at_[field] + 2;
  }
  std::memcpy(out, text.data() + from, text.size() - from);
  output_size_ = out + (text.size() - from) - output_.get();
}

}  // namespace dankeshi
