#include "dialogue/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "console/platform/cp932_codec.h"

namespace dankeshi {
namespace {

TEST(Texts, EachIsTheCp932EncodingOfItsReadableForm) {
  for (const texts::Text* text : texts::all) {
    EXPECT_EQ(std::string(text->cp932), testing::cp932(text->readable)) << text->readable;
  }
}

TEST(Texts, FormatsHoldNoPercentButTheirFields) {
  // The %d walker treats only "%" specially; code page 932 never uses that byte in a
  // double-byte character, so every "%" of a text must be the start of a field.
  for (const texts::Text* text : texts::all) {
    const std::string_view bytes = text->cp932;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '%') {
        EXPECT_EQ(bytes.substr(i, 2), "%d") << text->readable;
      }
    }
  }
}

}  // namespace
}  // namespace dankeshi
