#include "console/platform/whole_char_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/platform/cp932.h"
#include "console/platform/cp932_codec.h"
#include "console/platform/crlf_writer.h"

namespace dankeshi {
namespace {

// A console that takes whole characters only: at most the next of its limits in bytes per write,
// rounded down to a character's end; 0 is a failure with fault_error. Records every split
// character it is offered.
constexpr unsigned long fault_error = 29;

struct Console_stream final : Raw_sink {
  explicit Console_stream(std::vector<std::size_t> limits_ = {}) : limits(std::move(limits_)) {}

  std::vector<std::size_t> limits;
  std::size_t next = 0;
  std::string shown;
  int split_offers = 0;

  Raw_result write(const char* data, std::size_t size) override {
    if (cp932_whole_length(data, size) != size) ++split_offers;
    const std::size_t limit = next < limits.size() ? limits[next++] : size;
    if (limit == 0) return Raw_result::failed(fault_error);
    std::size_t out = 0;
    while (out < size) {
      const std::size_t length = cp932_char_length(data + out, size - out);
      if (out + length > limit) break;
      out += length;
    }
    shown.append(data, out);
    return Raw_result::moved(out);
  }
};

// Expects result to be no failure and returns what it moved.
std::size_t moved(const Raw_result& result) {
  EXPECT_FALSE(result.is_failure());
  return result.is_failure() ? 0 : result.count();
}

const std::string text = testing::cp932("弾の数 -> 520\nぁ亜表ソ\n");

TEST(WholeCharWriter, WritesCutAnywhereNeverOfferASplitCharacter) {
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    Whole_char_writer writer;
    Console_stream console;
    EXPECT_EQ(moved(writer.write(text.data(), cut, console)), cut);
    EXPECT_EQ(moved(writer.write(text.data() + cut, text.size() - cut, console)),
              text.size() - cut);
    EXPECT_EQ(console.shown, text) << "cut at " << cut;
    EXPECT_EQ(console.split_offers, 0) << "cut at " << cut;
    EXPECT_FALSE(writer.holds_lead());
  }
}

TEST(WholeCharWriter, ALoneLeadByteIsTakenAndHeld) {
  Whole_char_writer writer;
  Console_stream console;
  EXPECT_EQ(moved(writer.write("\x82", 1, console)), 1u);
  EXPECT_TRUE(writer.holds_lead());
  EXPECT_EQ(console.shown, "");
  EXPECT_EQ(moved(writer.write("\xa0!", 2, console)), 2u);
  EXPECT_EQ(console.shown, "\x82\xa0!");
}

// A held lead byte that no trail byte follows is a character of its own: a stream that takes
// only that character has taken a part all the same, and the data goes on after it.
TEST(WholeCharWriter, AHeldLeadByteOutAloneIsNoStop) {
  Whole_char_writer writer;
  Console_stream console({1});
  EXPECT_EQ(moved(writer.write("\x82", 1, console)), 1u);
  EXPECT_EQ(moved(writer.write("\r\n", 2, console)), 2u);
  EXPECT_FALSE(writer.holds_lead());
  EXPECT_EQ(console.shown, "\x82\r\n");
}

TEST(WholeCharWriter, AHeldLeadByteSurvivesAFailure) {
  Whole_char_writer writer;
  Console_stream console({100, 0, 1});
  EXPECT_EQ(moved(writer.write("a\x82", 2, console)), 2u);
  const Raw_result failed = writer.write("\xa0", 1, console);
  EXPECT_TRUE(failed.is_failure());
  EXPECT_EQ(failed.error(), fault_error);
  EXPECT_TRUE(writer.holds_lead());
  // A console that takes one byte cannot take あ: nothing of the data is out yet.
  EXPECT_EQ(moved(writer.write("\xa0", 1, console)), 0u);
  EXPECT_TRUE(writer.holds_lead());
  EXPECT_EQ(moved(writer.write("\xa0", 1, console)), 1u);
  EXPECT_EQ(console.shown, "a\x82\xa0");
}

// The Windows console's stack: line feeds as CR LF, then whole characters. However the console's
// writes are cut, every byte is taken once and shown once.
TEST(WholeCharWriter, UnderTheCrlfWriterLosesAndRepeatsNothing) {
  std::string expected;
  for (char byte : text) {
    if (byte == '\n') expected += '\r';
    expected += byte;
  }
  for (std::size_t first = 0; first <= expected.size(); ++first) {
    for (std::size_t second = 0; second <= 4; ++second) {
      Crlf_writer crlf;
      Whole_char_writer whole;
      Console_stream console({first, second, 1, 0, 3, 2});
      Whole_char_sink stack(whole, console);
      // The caller's data comes in two flushes cut inside a character, as a full buffer cuts it.
      const std::size_t flushes[] = {5, text.size()};
      std::size_t done = 0;
      for (int attempts = 0; done < text.size() && attempts < 1000; ++attempts) {
        const std::size_t end = done < flushes[0] ? flushes[0] : flushes[1];
        const Raw_result result = crlf.write(text.data() + done, end - done, stack);
        if (!result.is_failure()) done += result.count();
      }
      EXPECT_EQ(done, text.size());
      EXPECT_EQ(console.shown, expected) << first << " then " << second;
      EXPECT_EQ(console.split_offers, 0) << first << " then " << second;
    }
  }
}

}  // namespace
}  // namespace dankeshi
