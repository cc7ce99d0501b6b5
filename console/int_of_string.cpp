#include <cstdint>

#include "console/console.h"

namespace dankeshi {
namespace {

// Value of byte c as a digit of base, or -1 when it is none.
int digit_value(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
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
  if (i == text.size() || digit_value(text[i], base) < 0) malformed();
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '_') continue;
    const int digit = digit_value(text[i], base);
    if (digit < 0) malformed();
    magnitude = magnitude * base + digit;
    if (magnitude > bound) malformed();
  }

  // Reduce sign * magnitude to 31 bits: ((v + 2^30) mod 2^31) - 2^30.
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  const std::int64_t modulus = std::int64_t{1} << 31;
  const std::int64_t shifted = ((value + (modulus >> 1)) % modulus + modulus) % modulus;
  return static_cast<Int31>(shifted - (modulus >> 1));
}

}  // namespace dankeshi
