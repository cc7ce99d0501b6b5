#include <cstdint>

#include "console/console.h"

namespace dankeshi {
namespace {

constexpr unsigned char not_a_digit = 0xff;
constexpr unsigned char underscore = 0xfe;

// Value of each byte as a digit of base 16 and below; "_" and every other byte are marked.
constexpr auto digit_values = [] {
  struct Table {
    unsigned char value[256];
  } table{};
  for (unsigned char& value : table.value) value = not_a_digit;
  for (int c = '0'; c <= '9'; ++c) table.value[c] = static_cast<unsigned char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) table.value[c] = static_cast<unsigned char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) table.value[c] = static_cast<unsigned char>(c - 'A' + 10);
  table.value[static_cast<unsigned char>('_')] = underscore;
  return table;
}();

unsigned digit_value(char c) {
  return digit_values.value[static_cast<unsigned char>(c)];
}

[[noreturn]] void malformed() {
  throw Failure("int_of_string");
}

}  // namespace

Int31 int_of_string(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;

  int base = 10;
  if (i + 1 < text.size() && text[i] == '0') {
    switch (text[i + 1]) {
      case 'x':
      case 'X':
        base = 16;
        break;
      case 'o':
      case 'O':
        base = 8;
        break;
      case 'b':
      case 'B':
        base = 2;
        break;
      default:
        break;
    }
    if (base != 10) i += 2;
  }

  // Decimal magnitudes may reach 2^30; the others stay below 2^31.
  const std::uint64_t bound = base == 10 ? (std::uint64_t{1} << 30) : (std::uint64_t{1} << 31) - 1;
  const unsigned radix = static_cast<unsigned>(base);
  if (i == text.size() || digit_value(text[i]) >= radix) malformed();
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const unsigned digit = digit_value(text[i]);
    if (digit < radix) {
      magnitude = magnitude * radix + digit;
      if (magnitude > bound) malformed();
    } else if (digit != underscore) {
      malformed();
    }
  }

  // Reduce sign * magnitude to 31 bits, ((v + 2^30) mod 2^31) - 2^30: the magnitude is below
  // 2^31, so one step of 2^31 at most brings the value into the range.
  const std::int64_t modulus = std::int64_t{1} << 31;
  std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value > int31_max) value -= modulus;
  if (value < int31_min) value += modulus;
  return static_cast<Int31>(value);
}

}  // namespace dankeshi
