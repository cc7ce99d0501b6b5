#include <cstdint>

#include "console/console.h"

namespace dankeshi {
namespace {

// The largest magnitudes: a decimal one may reach 2^30, the others stay below 2^31.
constexpr std::uint64_t decimal_bound = std::uint64_t{1} << 30;
constexpr std::uint64_t other_bound = (std::uint64_t{1} << 31) - 1;

// A byte that is no digit of the base reads as this, which takes any magnitude past every
// bound, so that one comparison refuses both a stray byte and too large a number.
constexpr std::uint64_t not_a_digit = std::uint64_t{1} << 40;

// The value of each byte as a digit of base: 0 to 9, then a to f and A to F for 10 to 15.
template <unsigned base>
constexpr auto digit_values = [] {
  struct Table {
    std::uint64_t value[256];
  } table{};
  for (std::uint64_t& value : table.value) value = not_a_digit;
  for (unsigned digit = 0; digit < base; ++digit) {
    const char* const digits = "0123456789abcdef";
    table.value[static_cast<unsigned char>(digits[digit])] = digit;
    if (digit >= 10) table.value[static_cast<unsigned char>(digits[digit] - 'a' + 'A')] = digit;
  }
  return table;
}();

[[noreturn]] void malformed() {
  throw Failure("int_of_string");
}

// Reads the digits of base from at to end, "_" allowed after the first digit, as a magnitude
// of at most bound. Throws Failure("int_of_string") for a missing first digit, any other byte
// and a larger magnitude.
template <unsigned base>
std::uint64_t magnitude_of(const char* at, const char* end, std::uint64_t bound) {
  const auto value_of = [](char c) {
    return digit_values<base>.value[static_cast<unsigned char>(c)];
  };
  if (at == end || value_of(*at) == not_a_digit) malformed();
  std::uint64_t magnitude = 0;
  // Four digits a step while they last; an underscore, any other byte or the bound ends the
  // steps and the loop below takes over. No step leaves 64 bits: the largest bound times 16^4
  // is below 2^47, and not_a_digit times 16^3 is 2^52.
  for (; end - at >= 4; at += 4) {
    std::uint64_t next = magnitude;
    for (int i = 0; i < 4; ++i) next = next * base + value_of(at[i]);
    if (next > bound) break;
    magnitude = next;
  }
  for (; at != end; ++at) {
    const std::uint64_t next = magnitude * base + value_of(*at);
    if (next > bound) {
      if (*at == '_') continue;
      malformed();
    }
    magnitude = next;
  }
  return magnitude;
}

}  // namespace

Int31 int_of_string(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;

  std::uint64_t magnitude;
  const char prefix = end - at >= 2 && at[0] == '0' ? at[1] : '\0';
  switch (prefix) {
    case 'x':
    case 'X':
      magnitude = magnitude_of<16>(at + 2, end, other_bound);
      break;
    case 'o':
    case 'O':
      magnitude = magnitude_of<8>(at + 2, end, other_bound);
      break;
    case 'b':
    case 'B':
      magnitude = magnitude_of<2>(at + 2, end, other_bound);
      break;
    default:
      magnitude = magnitude_of<10>(at, end, decimal_bound);
      break;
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
