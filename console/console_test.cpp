#include "console/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/platform/fake_platform.h"

namespace dankeshi {
namespace {

TEST(ReadLine, SplitsLinesAndDropsTheLineFeed) {
  Fake_platform platform;
  platform.input("\n12\r\nab\rc\n6");
  Console console(platform);
  EXPECT_EQ(console.read_line(), "");
  EXPECT_EQ(console.read_line(), "12");     // a CR before the line feed is dropped
  EXPECT_EQ(console.read_line(), "ab\rc");  // any other CR stays
  EXPECT_EQ(console.read_line(), "6");      // the last line needs no line feed
  EXPECT_THROW(console.read_line(), End_of_file);
}

TEST(ReadLine, KeepsCrWhereThePlatformHasTextMode) {
  // The platform has already turned CR LF into a line feed.
  Fake_platform platform(Line_ends::text_mode);
  platform.input("a\r\n");
  Console console(platform);
  EXPECT_EQ(console.read_line(), "a\r");
}

TEST(ReadLine, CrBeforeLineFeedAcrossTwoReads) {
  Fake_platform platform;
  platform.input("12\r").input("\n34\r");
  Console console(platform);
  EXPECT_EQ(console.read_line(), "12");
  EXPECT_EQ(console.read_line(), "34\r");  // not before a line feed
}

TEST(ReadLine, LinesOfOneReadNeedNoFurtherRequest) {
  Fake_platform platform;
  platform.input("first\nsecond\n");
  Console console(platform);
  EXPECT_EQ(console.read_line(), "first");
  EXPECT_EQ(platform.read_requests, 1);
  EXPECT_EQ(console.read_line(), "second");
  EXPECT_EQ(platform.read_requests, 1);
}

TEST(ReadLine, EndOfInputIsAskedAgainEveryTime) {
  Fake_platform platform;
  platform.input("a\n").end_of_input().input("b\n");
  Console console(platform);
  EXPECT_EQ(console.read_line(), "a");
  EXPECT_THROW(console.read_line(), End_of_file);
  EXPECT_EQ(console.read_line(), "b");  // a console may deliver more after an end
  EXPECT_THROW(console.read_line(), End_of_file);
  EXPECT_THROW(console.read_line(), End_of_file);
  EXPECT_EQ(platform.read_requests, 5);
}

TEST(ReadLine, LastLineWaitsForASecondEndOfInput) {
  Fake_platform platform;
  platform.input("12").end_of_input().input("34").end_of_input().end_of_input();
  Console console(platform);
  // The first end inside a line is confirmed by one more request, which continues the line.
  EXPECT_EQ(console.read_line(), "1234");
  EXPECT_EQ(platform.read_requests, 5);
  EXPECT_THROW(console.read_line(), End_of_file);
}

TEST(ReadLine, GathersAVeryLongLineWhole) {
  const std::string long_line(1'000'000, '7');
  Fake_platform platform;
  platform.input(long_line + "\nnext\n");
  Console console(platform);
  EXPECT_EQ(console.read_line(), long_line);
  EXPECT_EQ(console.read_line(), "next");
}

TEST(ReadLine, RepeatsInterruptedReadsAndReportsFailures) {
  Fake_platform platform;
  platform.read_interrupted().read_interrupted().input("5\n").read_fails(EIO).input("6\n");
  Console console(platform);
  EXPECT_EQ(console.read_line(), "5");
  try {
    console.read_line();
    ADD_FAILURE() << "the failed read went unnoticed";
  } catch (const Sys_error& error) {
    EXPECT_EQ(error.text(), std::strerror(EIO));
    EXPECT_EQ(std::string(error.what()), "Sys_error(\"" + std::string(std::strerror(EIO)) + "\")");
  }
  EXPECT_EQ(console.read_line(), "6");
}

TEST(ReadLine, FlushesStandardOutputFirst) {
  Fake_platform platform;
  platform.input("x\n");
  Console console(platform);
  console.printf("prompt %d\n", 1);
  EXPECT_EQ(platform.output, "");
  EXPECT_EQ(console.read_line(), "x");
  EXPECT_EQ(platform.output, "prompt 1\n");
}

TEST(Printf, ReplacesEachFieldAndDoesNotFlush) {
  Fake_platform platform;
  Console console(platform);
  console.printf("a%db%dc%%d%\n", -5, 0);
  console.printf("%d|%d\n", int31_min, int31_max);
  console.printf("\x92\x65\x82\xcc\x90\x94 -> %d\n", -5);  // 弾の数 -> %d
  EXPECT_EQ(platform.output_writes, 0);
  console.flush();
  EXPECT_EQ(platform.output,
            "a-5b0c%%d%\n-1073741824|1073741823\n\x92\x65\x82\xcc\x90\x94 -> -5\n");
}

TEST(Printf, WritesEveryNumberOfDigits) {
  // Both sides of every power of ten, where the count of digits changes, and their negatives.
  std::vector<Int31> values = {0, int31_min, int31_max};
  for (std::int64_t power = 1; power <= 1'000'000'000; power *= 10) {
    for (const std::int64_t value : {power - 1, power, power + 1}) {
      values.push_back(static_cast<Int31>(value));
      values.push_back(static_cast<Int31>(-value));
    }
  }
  Fake_platform platform;
  Console console(platform);
  std::string expected;
  for (const Int31 value : values) {
    console.printf("<%d>", value);
    expected.append("<").append(std::to_string(value)).append(">");
  }
  console.flush();
  EXPECT_EQ(platform.output, expected);
}

TEST(PrintEndline, AddsALineFeedAndFlushes) {
  Fake_platform platform;
  Console console(platform);
  console.print_endline("");
  EXPECT_EQ(platform.output, "\n");
  console.print_endline("\x82\xa0");
  EXPECT_EQ(platform.output, "\n\x82\xa0\n");
  EXPECT_EQ(platform.output_writes, 2);
}

TEST(Flush, ContinuesPartialAndInterruptedWrites) {
  Fake_platform platform;
  platform.write_takes(1).write_interrupted().write_takes(3).write_takes(2);
  Console console(platform);
  console.print_endline("abcdefghij");
  EXPECT_EQ(platform.output, "abcdefghij\n");
  EXPECT_EQ(platform.output_writes, 5);
}

TEST(Flush, KeepsWhatAFailedWriteDidNotTake) {
  Fake_platform platform;
  platform.write_takes(2).write_fails(ENOSPC);
  Console console(platform);
  try {
    console.print_endline("abcd");
    ADD_FAILURE() << "the failed write went unnoticed";
  } catch (const Sys_error& error) {
    EXPECT_EQ(error.text(), std::strerror(ENOSPC));
  }
  EXPECT_EQ(platform.output, "ab");
  console.flush();
  EXPECT_EQ(platform.output, "abcd\n");
}

TEST(Flush, ABigPrintfReachesThePlatformBeforeAnyFlushPoint) {
  Fake_platform platform;
  Console console(platform);
  for (int i = 0; i < 100'000; ++i) console.printf("%d\n", i);
  EXPECT_GT(platform.output.size(), 0u);  // the buffer filled and was written
  // A line that the rest of the buffer cannot hold waits for the next write, whole.
  EXPECT_EQ(platform.output.back(), '\n');
  console.flush();
  std::string expected;
  for (int i = 0; i < 100'000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(platform.output, expected);
}

TEST(Flush, AFormatLongerThanTheBufferGoesPieceByPiece) {
  Fake_platform platform;
  Console console(platform);
  const std::string head(3 * Console::output_capacity + 5, 'x');  // fills the buffer three times
  const std::string tail(70'000, 'y');
  console.printf(head + "%d" + tail + "%d\n", -7, 1073741823);
  console.flush();
  EXPECT_EQ(platform.output, head + "-7" + tail + "1073741823\n");
  EXPECT_GE(platform.output_writes, 3);
}

// A printf line that the rest of the buffer cannot hold goes after a flush of what is there;
// one with room to spare stays in the buffer. Every number of the line counts.
TEST(Flush, APrintfLineThatDoesNotFitGoesAfterAFlush) {
  struct Row {
    std::size_t room;  // left in the buffer
    bool two_numbers;
  };
  const Row rows[] = {{13, false}, {22, false}, {20, true}, {32, true}};
  for (const Row& row : rows) {
    Fake_platform platform;
    Console console(platform);
    const std::string filler(Console::output_capacity - row.room, 'a');
    console.printf(filler);
    std::string line;
    if (row.two_numbers) {
      console.printf("%d %d\n", -1073741824, -1073741824);
      line = "-1073741824 -1073741824\n";
    } else {
      console.printf("n=%d\n", -1073741824);
      line = "n=-1073741824\n";
    }
    const bool fits = row.room >= line.size();
    EXPECT_EQ(platform.output, fits ? "" : filler) << "room " << row.room;
    console.flush();
    EXPECT_EQ(platform.output, filler + line) << "room " << row.room;
  }
}

// A write that takes nothing is a failure, not a reason to offer the same bytes again.
TEST(Flush, AWriteThatTakesNoByteIsSysError) {
  Fake_platform platform;
  platform.write_takes(2).write_takes(0);
  Console console(platform);
  try {
    console.print_endline("abcd");
    ADD_FAILURE() << "the empty write went unnoticed";
  } catch (const Sys_error& error) {
    EXPECT_EQ(error.text(), "write accepted no bytes");
  }
  EXPECT_EQ(platform.output, "ab");
  EXPECT_EQ(platform.output_writes, 2);
}

TEST(Exit, FlushesThenEndsWithTheStatus) {
  Fake_platform platform;
  Console console(platform);
  console.printf("line %d\n", 7);
  EXPECT_EQ(exit_status_of([&] { console.exit(0); }), 0);
  EXPECT_EQ(platform.output, "line 7\n");
  EXPECT_EQ(platform.error_output, "");
}

TEST(Exit, EndsEvenWhenTheFlushFails) {
  Fake_platform platform;
  platform.write_fails(EPIPE);
  Console console(platform);
  console.printf("lost %d\n", 1);
  EXPECT_EQ(exit_status_of([&] { console.exit(0); }), 0);
  EXPECT_EQ(platform.error_output, "");
}

TEST(FatalStop, OutputFirstThenOneMessageAndStatus2) {
  Fake_platform platform;
  Console console(platform);
  console.printf("line %d\n", 7);
  EXPECT_EQ(exit_status_of([&] { console.fatal_stop("End_of_file"); }), 2);
  EXPECT_EQ(platform.output, "line 7\n");
  EXPECT_EQ(platform.error_output, "Fatal error: exception End_of_file\n");
  EXPECT_EQ(platform.error_writes, 1);
}

// The description is cut at its limit, and the message still ends with its line feed.
TEST(FatalStop, ALongDescriptionIsCutToItsLimit) {
  Fake_platform platform;
  Console console(platform);
  const std::string description(Console::max_description, 'd');
  EXPECT_EQ(exit_status_of([&] { console.fatal_stop(description + "cut"); }), 2);
  EXPECT_EQ(platform.error_output, "Fatal error: exception " + description + "\n");
  EXPECT_EQ(platform.error_writes, 1);
}

TEST(FatalStop, EndsWithStatus2WhenBothStreamsFail) {
  Fake_platform platform;
  platform.write_fails(ENOSPC).error_stream_fails(EBADF);
  Console console(platform);
  console.printf("lost %d\n", 1);
  EXPECT_EQ(exit_status_of([&] { console.fatal_stop("Sys_error(\"x\")"); }), 2);
}

// A request's result keeps what it says in one word: every count, and every error number.
TEST(IoResult, KeepsWhatARequestDid) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{1} << 40}) {
    const Io_result done = Io_result::done(count);
    EXPECT_TRUE(done.is_done());
    EXPECT_FALSE(done.is_interrupted());
    EXPECT_EQ(done.count(), count);
  }
  for (const int error : {0, 1, EINTR, ENOSPC, INT32_MAX, -1, INT32_MIN}) {
    const Io_result failed = Io_result::failed(error);
    EXPECT_FALSE(failed.is_done()) << error;
    EXPECT_FALSE(failed.is_interrupted()) << error;
    EXPECT_EQ(failed.error(), error);
  }
  const Io_result interrupted = Io_result::interrupted();
  EXPECT_FALSE(interrupted.is_done());
  EXPECT_TRUE(interrupted.is_interrupted());
}

}  // namespace
}  // namespace dankeshi
