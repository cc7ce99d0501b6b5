// The decimal form of an Int31, written straight into a buffer four digits at a time. Inline,
// since the numbers are most of the work of a report line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/int31.h"

namespace dankeshi {

// The longest decimal form of an Int31: "-1073741824".
inline constexpr std::size_t max_decimal_length = 11;

namespace decimal {

// The four digits of each number from 0 to 9999, "0000" to "9999", one entry after the other.
inline constexpr auto four_digits = [] {
  struct Table {
    char digits[10000 * 4];
  } table{};
  for (int n = 0; n < 10000; ++n) {
    for (int place = 3, rest = n; place >= 0; --place, rest /= 10) {
      table.digits[4 * n + place] = static_cast<char>('0' + rest % 10);
    }
  }
  return table;
}();

// A number from 0 to 9999 as the first group of a decimal form: its digits without leading
// zeros from the first byte on, the rest of the four bytes 0, and how many digits there are.
struct Leading_group {
  char digits[4];
  std::uint32_t length;
};

inline constexpr auto leading_groups = [] {
  struct Table {
    Leading_group group[10000];
  } table{};
  for (int n = 0; n < 10000; ++n) {
    Leading_group& leading = table.group[n];
    leading.length = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
    // The last digits of the four, without the zeros before them.
    for (std::uint32_t i = 0; i < leading.length; ++i) {
      leading.digits[i] = four_digits.digits[4 * n + 4 - leading.length + i];
    }
  }
  return table;
}();

// Writes the four digits of group, 0 to 9999.
inline char* write_group(char* out, std::uint32_t group) {
  std::memcpy(out, &four_digits.digits[4 * group], 4);
  return out + 4;
}

// Writes group, 0 to 9999, without leading zeros. It copies four bytes all the same, and leaves
// those after the digits for the next write to overwrite.
inline char* write_leading_group(char* out, std::uint32_t group) {
  const Leading_group& leading = leading_groups.group[group];
  std::memcpy(out, leading.digits, 4);
  return out + leading.length;
}

}  // namespace decimal

// Writes the decimal form of value from out on and returns its end: "-" before a negative
// value, no leading zeros. It may write past the end, but never more than max_decimal_length
// bytes in all.
inline char* write_decimal(char* out, Int31 value) {
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  if (value < 0) *out++ = '-';
  if (magnitude < 10000) return decimal::write_leading_group(out, magnitude);
  if (magnitude < 100000000) {
    out = decimal::write_leading_group(out, magnitude / 10000);
    return decimal::write_group(out, magnitude % 10000);
  }
  out = decimal::write_leading_group(out, magnitude / 100000000);
  out = decimal::write_group(out, magnitude / 10000 % 10000);
  return decimal::write_group(out, magnitude % 10000);
}

}  // namespace dankeshi
