#include "console/platform/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform/cp932_codec.h"

namespace dankeshi {
namespace {

struct Case {
  std::string bytes;
  std::size_t whole;
};

TEST(Cp932, WholeLengthLeavesOutOnlyALeadByteAtTheEnd) {
  const std::vector<Case> cases = {
      {"", 0},
      {"a", 1},
      {"\x82", 0},              // a lead byte alone
      {"a\x82", 1},             // waits for its trail byte
      {"\x82\xa0", 2},          // あ
      {"\x82\x82", 2},          // a lead byte as trail byte
      {"\x82\x82\x82", 2},      // so the third one is a lead byte again
      {"\x82\n", 2},            // no trail byte follows: two characters
      {"\x81\x7f", 2},          // 0x7F is no trail byte
      {"\x82\x9f\x82", 2},      // ぁ, whose trail byte is a lead byte, then a lead byte
      {"\xfc\xfc\xfc\xfc", 4},  // the last lead byte, as trail byte too
      {"\xa0\xb1\xdf\xfd", 4},  // single bytes in the upper half
      {"\x80\x40", 2},          // 0x80 starts nothing
      {"\xe0", 0},
      {"\xef", 0},
      {"\xf0", 0},  // the user-defined area and the extensions lead too
      {"a\xfc", 1},
      {"\xf0\x40\xfc", 2},  // ... and take their trail bytes
      {"\xfd", 1},          // past the last lead byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp932_whole_length(c.bytes.data(), c.bytes.size()), c.whole)
        << ::testing::PrintToString(c.bytes);
  }
}

// Cut anywhere, text encoded by the system's codec keeps exactly its whole characters. The
// characters are chosen for trail bytes that look like lead bytes (ぁ 0x82 0x9F, 亜 0x88 0x9F)
// or like ASCII (表 0x95 0x5C, ー 0x81 0x5B), and for the lead bytes from 0xE0 up: 漢 0x8A 0xBF
// before them, 熙 0xE0 0x40 and the user-defined area U+E000 0xF0 0x40, and the extensions
// ⅰ 0xFA 0x40 and 黑 0xFC 0x4B.
TEST(Cp932, AnyCutOfRealTextKeepsItsWholeCharacters) {
  const char* const characters[] = {"ぁ", "ぁ", "亜", "表", "ソ", "能", "ボ", "ー",     "ナ",
                                    "ス", "ｱ",  "a",  "弾", "点", "\n", "％", "桜",     "。",
                                    "漢", "熙", "ⅰ",  "黑", "a",  "ⅰ",  "a",  "\uE000", "黑"};
  std::string text;
  std::vector<std::size_t> ends = {0};
  for (const char* character : characters) {
    text += testing::cp932(character);
    ends.push_back(text.size());
  }
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    std::size_t expected = 0;
    for (std::size_t end : ends) {
      if (end <= cut) expected = end;
    }
    EXPECT_EQ(cp932_whole_length(text.data(), cut), expected) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace dankeshi
