#include "console/platform/console_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform/cp932_codec.h"
#include "console/platform/fake_windows.h"

namespace dankeshi {
namespace {

// Types blocks into a console that hands them over as it is asked (Fake_windows):
// each block at most as many units as a read asks for, the rest at the next read; then the end
// of input for good. Its encoder is the Windows platform's own on Windows, elsewhere the C
// library's iconv, and refuses a surrogate, which the reader never offers.
void type_blocks(Fake_windows& console, const std::vector<std::u16string>& blocks) {
  for (const std::u16string& block : blocks) console.typed(block);
}

// Reads everything the console gives, size bytes at a time at most, until the end of input
// that comes once the console has nothing left; each end of input is written as "|".
std::string read_all(Fake_windows& console, std::size_t size) {
  Console_reader reader;
  std::string bytes;
  std::vector<char> buffer(size);
  for (int reads = 0; reads < 1000 * 1000; ++reads) {
    const Raw_result result = reader.read(console, buffer.data(), size);
    if (result.is_failure()) {
      ADD_FAILURE() << "the read failed";
      break;
    }
    const std::size_t count = result.count();
    EXPECT_LE(count, size);
    if (count == 0) {
      bytes += '|';
      if (console.input_ends > 0) return bytes;
    }
    bytes.append(buffer.data(), count);
  }
  ADD_FAILURE() << "no end of input";
  return bytes;
}

using testing::cp932;

TEST(ConsoleReader, GivesWhatWasTypedAsACodePage932ConsoleDoes) {
  struct Case {
    const char* name;
    std::vector<std::u16string> blocks;
    std::string bytes;  // "|" is the end of input
  };
  const Case cases[] = {
      {"full-width seven", {u"７\r\n"}, cp932("７\n|")},
      {"full-width y", {u"ｙ\r\n"}, cp932("ｙ\n|")},
      {"forty", {u"４０\r\n", u"40\r\n"}, cp932("４０\n40\n|")},
      {"two thousand", {u"２０００\r\n"}, cp932("２０００\n|")},
      {"yes", {u"はい\r\n"}, cp932("はい\n|")},
      {"an empty line", {u"\r\n"}, "\n|"},
      {"a CR alone stays", {u"4\r0\r\n"}, "4\r0\n|"},
      {"a CR LF cut between blocks", {u"40\r", u"\n8\r", u"\r\n"}, "40\n8\r\n|"},
      {"a CR at the very end", {u"40\r"}, "40\r|"},
      // Ctrl-Z starts a line: the end of input, and the rest of its line is gone.
      {"Ctrl-Z Enter", {u"\x1a\r\n"}, "||"},
      {"Ctrl-Z after a line", {u"7\r\n", u"\x1a\r\n", u"y\r\n"}, "7\n|y\n|"},
      {"Ctrl-Z and more in its line", {u"\x1azyx\r\n", u"8\r\n"}, "|8\n|"},
      {"Ctrl-Z in the block of a line", {u"6\r\n\x1a\r\n\r\n"}, "6\n|\n|"},
      {"Ctrl-Z after a CR LF cut between blocks", {u"7\r", u"\n\x1a\r", u"\n9\r\n"}, "7\n|9\n|"},
      {"Ctrl-Z's line over two blocks", {u"\x1azy", u"x\r\n", u"5\r\n"}, "|5\n|"},
      {"Ctrl-Z inside a line", {u"12\x1ax\r\n"}, "12\x1ax\n|"},
      {"Ctrl-Z after a CR alone", {u"1\r\x1a\r\n"}, "1\r\x1a\n|"},
      // A line that starts with a CR alone or with a pair is no longer at its start.
      {"Ctrl-Z after a CR alone that starts a line", {u"\r\x1a\r\n2000\r\n"}, "\r\x1a\n2000\n|"},
      {"Ctrl-Z after a pair that starts a line", {u"\U0001F600\x1a\r\n2000\r\n"}, "?\x1a\n2000\n|"},
      {"Ctrl-Z after a cut pair", {u"\xd83d", u"\xde00\x1a\r\n2000\r\n"}, "?\x1a\n2000\n|"},
      // What code page 932 cannot hold: one byte for each character.
      {"a letter not in code page 932", {u"caf\u00e9\r\n"}, "caf?\n|"},
      {"no best fit", {u"\u00b2000\r\n"}, "?000\n|"},
      {"a pair beyond the plane", {u"1\U0001F600x\r\n"}, "1?x\n|"},
      {"a pair cut between blocks", {u"1\xd83d", u"\xde00x\r\n"}, "1?x\n|"},
      {"a high surrogate alone", {u"\xd83dx\r\n"}, "?x\n|"},
      {"a low surrogate alone", {u"\xde00x\r\n"}, "?x\n|"},
      {"a high surrogate at the very end", {u"a\xd83d"}, "a?|"},
      {"a high surrogate before Enter", {u"a\xd83d\r\n"}, "a?\n|"},
      {"a character alone in its line", {u"\U0001F600\r\n"}, "?\n|"},
      // The edges of the surrogate ranges, and a unit just outside them.
      {"the first pair, U+10000", {u"\U000100002\r\n"}, "?2\n|"},
      {"the last pair, U+10FFFF", {u"\U0010FFFF2\r\n"}, "?2\n|"},
      {"a pair whose low surrogate is the first, U+1F400", {u"\U0001F4002\r\n"}, "?2\n|"},
      {"the last high surrogate alone", {u"\xdbffx\r\n"}, "?x\n|"},
      {"the first low surrogate alone", {u"\xdc00x\r\n"}, "?x\n|"},
      {"the last low surrogate alone", {u"\xdfffx\r\n"}, "?x\n|"},
      {"a low surrogate after the unit below them", {u"\ud7ff\xdc00\r\n"}, "??\n|"},
      // U+E000, the first of the characters that a user defines in code page 932.
      {"a high surrogate before the unit above them", {u"\xd83d\ue000\r\n"}, "?\xf0\x40\n|"},
  };
  for (const Case& c : cases) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{64 * 1024}}) {
      Fake_windows console;
      type_blocks(console, c.blocks);
      EXPECT_EQ(read_all(console, size), c.bytes) << c.name << ", " << size << " bytes a read";
    }
  }
}

TEST(ConsoleReader, ALongLineTakesOneEncodingForEachBlockRead) {
  // A line pasted whole arrives in reads of a block each.
  const std::size_t length = 5 * Console_reader::block_units / 2;
  std::u16string line(length, u'１');
  line += u"\r\n";
  std::string expected;
  const std::string one = cp932("１");
  for (std::size_t i = 0; i < length; ++i) expected += one;
  Fake_windows console;
  console.typed(line);
  EXPECT_EQ(read_all(console, 64 * 1024), expected + "\n|");
  // Three blocks and the end; the last unit of a block is never held here.
  EXPECT_EQ(console.input_reads, 4);
  EXPECT_EQ(console.encodings, 3);
}

// A paste longer than two blocks, whose first block ends in a unit that waits for the
// next: that unit is kept in front of the full block read after it.
TEST(ConsoleReader, AUnitHeldAtTheEndOfABlockGoesBeforeTheFullBlockAfterIt) {
  struct Case {
    const char* name;
    std::u16string held;  // from the last unit of the first block on
    std::string bytes;
  };
  const Case cases[] = {
      {"a pair", u"\U0001F600", "?"},
      {"a CR alone", u"\r", "\r"},
      {"a CR LF", u"\r\n", "\n"},
  };
  const std::size_t block = Console_reader::block_units;
  for (const Case& c : cases) {
    std::u16string line;
    line.append(block - 1, u'1').append(c.held).append(block + 2, u'2').append(u"\r\n");
    const std::string expected =
        std::string(block - 1, '1') + c.bytes + std::string(block + 2, '2') + "\n|";
    Fake_windows console;
    console.typed(line);
    EXPECT_EQ(read_all(console, 64 * 1024), expected) << c.name;
    EXPECT_EQ(console.input_reads, 4) << c.name;
  }
}

TEST(ConsoleReader, AFailedReadIsAFailure) {
  constexpr unsigned long read_error = 6;
  Fake_windows console;
  console.read_fails(read_error).typed(u"1\r\n");
  Console_reader reader;
  char buffer[16];
  const Raw_result failed = reader.read(console, buffer, sizeof buffer);
  EXPECT_TRUE(failed.is_failure());
  EXPECT_EQ(failed.error(), read_error);
  // Once the console reads again, so does the reader.
  const Raw_result result = reader.read(console, buffer, sizeof buffer);
  ASSERT_FALSE(result.is_failure());
  EXPECT_EQ(std::string(buffer, result.count()), "1\n");
}

}  // namespace
}  // namespace dankeshi
