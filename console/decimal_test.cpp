#include "console/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dankeshi {
namespace {

// Writes value between guard bytes and compares it with std::to_chars; returns whether both
// agree and nothing past the end was touched.
bool writes_as_to_chars(std::int64_t value) {
  char written[max_decimal_length + 4];
  std::memset(written, '#', sizeof written);
  const char* end = write_decimal(written, static_cast<Int31>(value));
  char expected[max_decimal_length + 4];
  const auto [expected_end, error] = std::to_chars(expected, expected + sizeof expected, value);
  return error == std::errc{} &&
         std::string_view(written, end) == std::string_view(expected, expected_end) &&
         std::string_view(end, written + sizeof written).find_first_not_of('#') ==
             std::string_view::npos;
}

// The fixed-point digits go wrong, if at all, for particular magnitudes of each count of digits:
// every one of the short ones, a wide band on each side of every power of ten, and a stride
// through the whole range, both signs each time.
TEST(WriteDecimal, WritesWhatToCharsWritesAndNothingPastItsEnd) {
  int wrong = 0;
  const auto check = [&](std::int64_t magnitude) {
    for (const std::int64_t value : {magnitude, -magnitude}) {
      if (value < int31_min || value > int31_max) continue;
      if (!writes_as_to_chars(value) && ++wrong <= 10) ADD_FAILURE() << "value " << value;
    }
  };
  for (std::int64_t magnitude = 0; magnitude < 200'000; ++magnitude) check(magnitude);
  for (std::int64_t power = 1'000'000; power <= 1'000'000'000; power *= 10) {
    for (std::int64_t magnitude = power - 100'000; magnitude < power + 100'000; ++magnitude) {
      check(magnitude);
    }
  }
  for (std::int64_t magnitude = 0; magnitude <= -std::int64_t{int31_min}; magnitude += 1'009) {
    check(magnitude);
  }
  for (std::int64_t magnitude = -std::int64_t{int31_min} - 100'000;
       magnitude <= -std::int64_t{int31_min}; ++magnitude) {
    check(magnitude);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace dankeshi
