/*
 * Checks int_of_string from both sides: fixed tables of texts it must accept, with their values,
 * and of texts it must refuse with Failure, then two sweeps whose texts are generated. The sweeps
 * take their expected values from std::stoi and from the number that std::to_string printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace dankeshi {
namespace {

TEST(IntOfString, AcceptedTexts) {
  struct Row {
    const char* text;
    Int31 value;
  };
  // A magnitude past int31_max wraps by 2^31: 0x7fffffff is 2147483647, less 2147483648 gives -1,
  // and its negation wraps the other way to 1. In decimal only 2^30 itself may wrap.
  const Row rows[] = {
      {"0", 0},
      {"-0", 0},
      {"42", 42},
      {"-42", -42},
      {"007", 7},
      {"08", 8},
      {"1_000", 1000},
      {"1__0", 10},
      {"1_", 1},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-0x10", -16},
      {"0o17", 15},
      {"0O17", 15},
      {"0b101", 5},
      {"0B101", 5},
      {"0xAbCdEf", 0xabcdef},
      {"1073741823", 1073741823},
      {"1073741824", -1073741824},
      {"-1073741824", -1073741824},
      {"0x3fffffff", 1073741823},
      {"0x40000000", -1073741824},
      {"0x7fffffff", -1},
      {"-0x7fffffff", 1},
      {"0o17777777777", -1},
      {"0b1111111111111111111111111111111", -1},
      {"000000000000000000000000001073741824", -1073741824},
      {"2000", 2000},
  };
  for (const Row& row : rows) {
    // Caught for each row, so that one refused text is reported by name and the rows after it
    // still run.
    try {
      EXPECT_EQ(int_of_string(row.text), row.value) << row.text;
    } catch (const Failure&) {
      ADD_FAILURE() << row.text << " was refused";
    }
  }
}

TEST(IntOfString, RefusedTexts) {
  // The limits seen from above: 1073741825 is 2^30 + 1, while 0x80000000 and 0o20000000000 are
  // both 2^31. The NUL row gives its length, as a plain literal would end before that byte.
  const std::string refused[] = {
      "",
      "-",
      "+5",
      " 5",
      "5 ",
      "_1",
      "-_1",
      "--5",
      "0x",
      "0xg",
      "0x_1f",
      "0_x1",
      "0o8",
      "0b102",
      "12a",
      "1e3",
      "1073741825",
      "-1073741825",
      "0x80000000",
      "4294967296",
      "-0x80000000",
      "0o20000000000",
      "99999999999999999999",
      "1\t",
      "12\r",
      std::string("1\0", 2),
      "\x82\x4f",  // full-width 0 in code page 932
      // The examples of refused numbers that the players' documents give.
      "2,000",
      "2000.0",
      "+2000",
      "\x82\x51\x82\x4f\x82\x4f\x82\x4f",                  // full-width 2000 in code page 932
      "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90",  // and in UTF-8
      "x1",
      "0x-1",
      "0b",
      "0o",
  };
  for (const std::string& text : refused) {
    try {
      const Int31 value = int_of_string(text);
      ADD_FAILURE() << "'" << text << "' gave " << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.text(), "int_of_string") << text;
    }
  }
}

// Plain decimals of 1 to 11 digits, which are read in steps of different sizes, with one byte
// replaced in turn: a byte just outside the digits, or one that upsets a step over a whole word,
// is refused anywhere; an underscore is skipped after the first digit.
TEST(IntOfString, EveryByteOfAPlainDecimal) {
  // The leading zeros keep even 11 digits within an int for std::stoi; a length of 5 takes
  // "23456", one of 8 "00123456".
  const std::string all_digits = "00000123456";
  // "/" and ":" adjoin the digits; 0xb9 is the last byte that the word check catches by its sum,
  // 0xba the first that it catches by its difference.
  const std::string strays[] = {"/",    ":",    " ",    "+",    "a",
                                "\x80", "\xb9", "\xba", "\xff", std::string("\0", 1)};
  for (std::size_t length = 1; length <= all_digits.size(); ++length) {
    const std::string digits = all_digits.substr(all_digits.size() - length);
    EXPECT_EQ(int_of_string(digits), std::stoi(digits)) << digits;
    for (std::size_t at = 0; at < length; ++at) {
      for (const std::string& stray : strays) {
        const std::string text = digits.substr(0, at) + stray + digits.substr(at + 1);
        EXPECT_THROW(int_of_string(text), Failure) << length << " digits, stray at " << at;
      }
      // The underscore replaces a digit: "3456" with at = 1 becomes "3_56", which must read as
      // 356.
      const std::string underscored = digits.substr(0, at) + "_" + digits.substr(at + 1);
      if (at == 0) {
        EXPECT_THROW(int_of_string(underscored), Failure) << underscored;
      } else {
        const std::string rest = digits.substr(0, at) + digits.substr(at + 1);
        EXPECT_EQ(int_of_string(underscored), std::stoi(rest)) << underscored;
      }
    }
  }
}

TEST(IntOfString, EveryDecimalFormReadsBack) {
  for (std::int64_t v = int31_min; v <= int31_max; v += 9973) {
    ASSERT_EQ(int_of_string(std::to_string(v)), v);
  }
  // The stride starts on int31_min but its last value is 7530 below int31_max, so the upper end
  // needs its own check.
  EXPECT_EQ(int_of_string(std::to_string(int31_max)), int31_max);
  EXPECT_EQ(int_of_string(std::to_string(int31_min)), int31_min);
}

}  // namespace
}  // namespace dankeshi
