#include <bit>
#include <cstdint>
#include <cstring>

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

// The short way, for a plain decimal of 1 to 10 digits with no sign, prefix or "_": what every
// bonus line is. From five digits on it takes eight bytes at once, as a word that holds them in
// text order from its lowest byte up (as a little-endian load gives them, byte by byte elsewhere),
// and checks and adds up its digits with a few operations on the whole word.
constexpr std::uint64_t ascii_zeros = 0x3030303030303030;

// The bytes at to at + size in the low bytes of a word.
template <std::size_t size>
std::uint64_t load(const char* at) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, at, size);
  } else {
    for (std::size_t i = 0; i < size; ++i)
      word |= std::uint64_t{static_cast<unsigned char>(at[i])} << 8 * i;
  }
  return word;
}

// The bytes at to at + length (4 to 7 of them) as the last bytes of a word led by "0"s. The
// loads of their first and last four bytes overlap in the middle, where they hold the same bytes.
std::uint64_t load_after_zeros(const char* at, std::size_t length) {
  const std::size_t lead = 64 - 8 * length;  // the bits of the leading "0"s
  return load<4>(at + length - 4) << 32 | load<4>(at) << lead | ascii_zeros >> 8 * length;
}

// The value of the eight decimal digits of word, the first in the lowest byte, or not_a_digit
// when a byte is no digit. A byte below "0" or from 0xba up sets its top bit in word - ascii_zeros,
// one from ":" to 0xb9 in word + 0x46...; the lowest stray byte always shows, as no carry or
// borrow reaches it from the digits below.
std::uint64_t value_of_8_digits(std::uint64_t word) {
  std::uint64_t digits = word - ascii_zeros;
  if (((word + 0x4646464646464646) | digits) & 0x8080808080808080) return not_a_digit;
  // Each step joins neighbours, the earlier one times a power of ten: digits into pairs in
  // every other byte, pairs into fours in every other 16 bits, fours into all eight.
  digits = (digits * (10 << 8 | 1)) >> 8 & 0x00ff00ff00ff00ff;
  digits = (digits * (100 << 16 | 1)) >> 16 & 0x0000ffff0000ffff;
  return (digits * (std::uint64_t{10000} << 32 | 1)) >> 32;
}

}  // namespace

// A stray byte reads as not_a_digit, and so does a word that holds one, which keeps the
// magnitude past every bound (and far below 2^64).
std::uint64_t integer_reading::plain_decimal(std::string_view text) {
  const char* const at = text.data();
  const std::size_t length = text.size();
  const auto& value_of = digit_values<10>.value;
  if (length >= 8 && length <= 10) [[likely]] {
    std::uint64_t magnitude = value_of_8_digits(load<8>(at));
    if (length > 8) magnitude = magnitude * 10 + value_of[static_cast<unsigned char>(at[8])];
    if (length > 9) magnitude = magnitude * 10 + value_of[static_cast<unsigned char>(at[9])];
    return magnitude;
  }
  if (length >= 5 && length <= 7) return value_of_8_digits(load_after_zeros(at, length));
  if (length == 0 || length > 4) return not_a_digit;
  std::uint64_t magnitude = 0;
  for (std::size_t i = 0; i < length; ++i)
    magnitude = magnitude * 10 + value_of[static_cast<unsigned char>(at[i])];
  return magnitude;
}

namespace {

// Reads the digits of base from at to end, "_" allowed after the first digit, as a magnitude
// of at most bound. Throws Failure("int_of_string") for a missing first digit, any other byte
// and a larger magnitude.
template <unsigned base>
std::uint64_t magnitude_of(const char* at, const char* end, std::uint64_t bound) {
  const auto value_of = [](char c) {
    return digit_values<base>.value[static_cast<unsigned char>(c)];
  };
  if (at == end || value_of(*at) == not_a_digit) refuse("int_of_string");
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
      refuse("int_of_string");
    }
    magnitude = next;
  }
  return magnitude;
}

// Reduces sign * magnitude to 31 bits, ((v + 2^30) mod 2^31) - 2^30: the magnitude is below
// 2^31, so one step of 2^31 at most brings the value into the range.
Int31 reduced(bool negative, std::uint64_t magnitude) {
  const std::int64_t modulus = std::int64_t{1} << 31;
  std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value > int31_max) value -= modulus;
  if (value < int31_min) value += modulus;
  return static_cast<Int31>(value);
}

}  // namespace

Int31 integer_reading::any_integer(std::string_view text) {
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
  return reduced(negative, magnitude);
}

}  // namespace dankeshi
