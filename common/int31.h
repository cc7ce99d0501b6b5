// Int31: the signed 31-bit integers that every number of the calculator is.
//
// They are held in 32 bits and kept within [int31_min, int31_max]. Arithmetic that could leave
// the range is done in 64 bits and brought back with checked_int31, which refuses to wrap.
#pragma once

#include <cstdint>

#include "common/signals.h"

namespace dankeshi {

using Int31 = std::int32_t;

inline constexpr Int31 int31_min = -1073741824;  // -2^30
inline constexpr Int31 int31_max = 1073741823;   // 2^30 - 1

// Throws Failure(who).
[[noreturn]] inline void refuse(const char* who) {
  throw Failure(who);
}

// Returns value as an Int31; throws Failure(who) when it lies outside the 31-bit range.
inline Int31 checked_int31(std::int64_t value, const char* who) {
  if (value < int31_min || value > int31_max) refuse(who);
  return static_cast<Int31>(value);
}

}  // namespace dankeshi
