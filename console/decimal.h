// The decimal form of an Int31, written straight into a buffer from its first digit on. Inline,
// since the numbers are much of the work of a report line, and with a table of 200 bytes only:
// the program is also the page that a phone loads.
//
// A number of n digits is turned by one multiplication into a fixed-point number with 32 bits
// after the point, whose whole part is its first one or two digits; each multiplication of the
// fraction by 100 then moves the next two digits into the whole part. The number is divided by
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/int31.h"

namespace dankeshi {

// The longest decimal form of an Int31: "-1073741824".
inline constexpr std::size_t max_decimal_length = 11;

namespace decimal {

// The two digits of each number from 0 to 99, "00" to "99", one pair after the other.
inline constexpr auto two_digits = [] {
  struct Table {
    char digits[100 * 2];
  } table{};
  for (int n = 0; n < 100; ++n) {
    table.digits[2 * n] = static_cast<char>('0' + n / 10);
    table.digits[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return table;
}();

inline void write_pair(char* out, std::uint64_t pair) {
  std::memcpy(out, &two_digits.digits[2 * pair], 2);
}

constexpr std::uint64_t power_of_ten(int exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// The magnitudes, up to 2^30, with `after` + 1 or `after` + 2 digits, times 2^32 / 10^after in
// fixed point: (magnitude * factor) >> shift. It must never fall below the exact product, or the
// digits would come out one too low, nor reach it plus 2^32 / 10^after, or one too high.
// factor is 2^(32 + shift) / 10^after rounded up, plus d = 2^shift / 10^after rounded up: as no
// such magnitude is below 10^after, the d lifts the product by at least 2^shift, which is more
// than the shift drops. The largest shift that keeps the product within 64 bits is taken, and
// its error is checked against the bound.
template <int after>
struct Fixed_point {
  static constexpr std::uint64_t largest = power_of_ten(after + 2) - 1 < (std::uint64_t{1} << 30)
                                               ? power_of_ten(after + 2) - 1
                                               : std::uint64_t{1} << 30;
  static constexpr auto scale = [] {
    struct Scale {
      int shift = -1;
      std::uint64_t factor = 0;
    } chosen;
    const std::uint64_t divisor = power_of_ten(after);
    for (int shift = 31; shift >= 0 && chosen.shift < 0; --shift) {
      const std::uint64_t whole = std::uint64_t{1} << (32 + shift);
      const std::uint64_t lift = ((std::uint64_t{1} << shift) + divisor - 1) / divisor;
      const std::uint64_t factor = (whole + divisor - 1) / divisor + lift;
      if (factor > UINT64_MAX / largest) continue;
      // The rounding of factor adds less than largest * (1 + lift) / 2^shift to the product.
      if (largest * (1 + lift) * divisor >= whole) continue;
      chosen = {shift, factor};
    }
    return chosen;
  }();
  static_assert(scale.shift >= 0, "no shift keeps the digits exact");
};

// Writes the `digits` digits of magnitude, which has that many, and returns their end.
template <int digits>
inline char* write_digits(char* out, std::uint32_t magnitude) {
  if constexpr (digits == 1) {
    *out = static_cast<char>('0' + magnitude);
  } else if constexpr (digits == 2) {
    write_pair(out, magnitude);
  } else {
    constexpr int after = (digits - 1) / 2 * 2;  // the digits after the first one or two
    constexpr auto scale = Fixed_point<after>::scale;
    std::uint64_t fixed = magnitude * scale.factor >> scale.shift;
    if constexpr (digits % 2 == 1) {
      *out = static_cast<char>('0' + (fixed >> 32));
    } else {
      write_pair(out, fixed >> 32);
    }
    for (char* at = out + digits - after; at < out + digits; at += 2) {
      fixed = (fixed & 0xffff'ffff) * 100;
      write_pair(at, fixed >> 32);
    }
  }
  return out + digits;
}

}  // namespace decimal

// Writes the decimal form of value from out on and returns its end: "-" before a negative
// value, no leading zeros. Writes at most max_decimal_length bytes, and none past its end.
inline char* write_decimal(char* out, Int31 value) {
  using decimal::write_digits;
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  if (value < 0) *out++ = '-';
  // The counts and points of a report have four to eight digits.
  if (magnitude < 10'000) {
    if (magnitude < 100) {
      return magnitude < 10 ? write_digits<1>(out, magnitude) : write_digits<2>(out, magnitude);
    }
    return magnitude < 1'000 ? write_digits<3>(out, magnitude) : write_digits<4>(out, magnitude);
  }
  if (magnitude < 1'000'000) {
    return magnitude < 100'000 ? write_digits<5>(out, magnitude) : write_digits<6>(out, magnitude);
  }
  if (magnitude < 100'000'000) {
    return magnitude < 10'000'000 ? write_digits<7>(out, magnitude)
                                  : write_digits<8>(out, magnitude);
  }
  return magnitude < 1'000'000'000 ? write_digits<9>(out, magnitude)
                                   : write_digits<10>(out, magnitude);
}

}  // namespace dankeshi
