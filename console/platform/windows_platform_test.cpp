#include "console/platform/windows_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/signals.h"
#include "console/platform/cp932.h"
#include "console/platform/cp932_codec.h"
#include "console/platform/fake_windows.h"

namespace dankeshi {
namespace {

constexpr std::string_view prompt = "Press Enter";
// What standard error holds after the prompt, in text mode.
const std::string prompt_line = std::string(prompt) + "\r\n";

// The decision, and the platform that takes it where its process ends: it asks about its own
// standard input, even where standard output is a console.
TEST(WindowsConsoleWindow, WaitsOnlyWhenAWindowOfItsOwnClosesAfterAFailure) {
  struct Case {
    const char* name;
    int status;
    bool input_console;
    std::size_t console_processes;
    bool waits;
  };
  const Case cases[] = {
      {"own window, fatal stop", 2, true, 1, true},
      {"own window, any other failure", 1, true, 1, true},
      {"own window, normal end", 0, true, 1, false},
      {"shared with cmd", 2, true, 2, false},
      {"shared with cmd and a pipe's other end", 2, true, 3, false},
      {"input from a pipe or a file", 2, false, 1, false},
      {"no console at all", 2, false, 0, false},
      {"console input, but the count of its processes failed", 2, true, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waits_before_closing(c.status, c.input_console, c.console_processes), c.waits)
        << c.name;
    Fake_windows windows;
    windows.input_console = c.input_console;
    windows.console_process_count = c.console_processes;
    windows.stream(1).console = true;
    windows.typed(u"\r\n").typed(u"after\r\n");
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(exit_status_of([&] { platform.end_process(c.status); }), c.status) << c.name;
    EXPECT_EQ(windows.stream(2).bytes, c.waits ? prompt_line : "") << c.name;
    EXPECT_EQ(windows.input_reads, c.waits ? 1 : 0) << c.name;
    EXPECT_EQ(windows.stream(1).writes, 0) << c.name;
  }
}

TEST(WindowsConsoleWindow, TheWaitEndsAtEnterOrTheEndOfInput) {
  struct Case {
    const char* name;
    std::vector<std::u16string> reads;  // u"" is the end of the console's input
    int reads_asked;
  };
  const Case cases[] = {
      {"Enter", {u"\r\n", u"x\r\n"}, 1},
      {"a line typed before Enter", {u"abc", u"de\r\n", u"x\r\n"}, 2},
      {"Enter among the units of one read", {u"ab\r\ncd", u"x\r\n"}, 1},
      {"the end of input", {u"ab", u"", u"x\r\n"}, 2},
  };
  for (const Case& c : cases) {
    Fake_windows windows;
    for (const std::u16string& read : c.reads) {
      if (read.empty()) {
        windows.console_input_ends();
      } else {
        windows.typed(read);
      }
    }
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(exit_status_of([&] { platform.end_process(2); }), 2) << c.name;
    EXPECT_EQ(windows.input_reads, c.reads_asked) << c.name;
  }
}

TEST(WindowsConsoleWindow, BrokenStreamsEndTheProcessWithItsStatus) {
  constexpr unsigned long broken_pipe = 109;
  {
    // The prompt cannot be written: nothing is waited for.
    Fake_windows windows;
    windows.stream(2).fails_with = broken_pipe;
    windows.typed(u"\r\n");
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(exit_status_of([&] { platform.end_process(2); }), 2);
    EXPECT_EQ(windows.input_reads, 0);
  }
  {
    // Reading fails: the wait ends; a read that Ctrl-C aborted is asked again.
    Fake_windows windows;
    windows.read_fails(Windows_calls::operation_aborted).read_fails(broken_pipe).typed(u"\r\n");
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(exit_status_of([&] { platform.end_process(2); }), 2);
    EXPECT_EQ(windows.stream(2).bytes, prompt_line);
    EXPECT_EQ(windows.input_reads, 2);
  }
  {
    // Memory runs out while Enter is waited for: the wait ends.
    Fake_windows windows;
    windows.read_runs_out_of_memory().typed(u"\r\n");
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(exit_status_of([&] { platform.end_process(2); }), 2);
    EXPECT_EQ(windows.stream(2).bytes, prompt_line);
    EXPECT_EQ(windows.input_reads, 1);
  }
}

// The UTF-16 units of text through the codec of the fake.
std::u16string units_of(std::string_view text) {
  std::u16string units;
  EXPECT_FALSE(Fake_windows::decode_cp932(text, units).is_failure());
  return units;
}

// Offers size bytes of data to standard output once and returns the count it took.
std::size_t write_once(Platform& platform, const char* data, std::size_t size) {
  const Io_result result = platform.write(Out_stream::output, data, size);
  EXPECT_TRUE(result.is_done());
  return result.is_done() ? result.count() : 0;
}

TEST(WindowsConsoleOutput, AWriteLongerThanAChunkIsCutBetweenCharacters) {
  // One byte, then double-byte characters: the last byte of the first chunk is a lead byte.
  const std::size_t chunk = Windows_platform::console_chunk;
  std::string text = "a";
  while (text.size() < chunk + 100) text += testing::cp932("表");
  ASSERT_TRUE(is_cp932_lead(static_cast<unsigned char>(text[chunk - 1])));
  Fake_windows windows;
  windows.stream(1).console = true;
  Windows_platform platform(windows, prompt);
  EXPECT_EQ(write_once(platform, text.data(), text.size()), text.size());
  EXPECT_EQ(windows.stream(1).units, units_of(text));
  EXPECT_EQ(windows.stream(1).writes, 2);
}

// A console that takes some units of a write and then none: the write counts the bytes whose
// characters are out, each line feed's CR LF included; the rest goes out with the next write,
// nothing twice. Each character here is one unit, so that every count taken ends exactly at a
// character, which is out.
TEST(WindowsConsoleOutput, APartTakenCountsTheBytesOfTheCharactersOut) {
  const std::string text = testing::cp932("弾の数 -> 520\n");
  struct Case {
    std::size_t units_taken;
    std::size_t bytes_out;
  };
  const Case cases[] = {
      {1, 2},    // 弾
      {2, 4},    // 弾の
      {3, 6},    // 弾の数
      {4, 7},    // and a blank
      {10, 13},  // the line without its line feed
      {11, 13},  // the CR of its line feed too, which is not sent again
  };
  for (const Case& c : cases) {
    Fake_windows windows;
    Fake_windows::Stream& console = windows.stream(1);
    console.console = true;
    console.limits = {c.units_taken, 0};
    Windows_platform platform(windows, prompt);
    const std::size_t out = write_once(platform, text.data(), text.size());
    EXPECT_EQ(out, c.bytes_out) << c.units_taken << " units taken";
    EXPECT_EQ(write_once(platform, text.data() + out, text.size() - out), text.size() - out);
    EXPECT_EQ(console.units, units_of(text.substr(0, text.size() - 1)) + u"\r\n")
        << c.units_taken << " units taken";
  }
}

TEST(WindowsConsoleOutput, ALeadByteAtTheEndWaitsForItsTrailByte) {
  const std::string text = testing::cp932("あい");
  Fake_windows windows;
  windows.stream(1).console = true;
  Windows_platform platform(windows, prompt);
  EXPECT_EQ(write_once(platform, text.data(), 3), 3u);
  EXPECT_EQ(windows.stream(1).units, u"あ");
  EXPECT_EQ(write_once(platform, text.data() + 3, 1), 1u);
  EXPECT_EQ(windows.stream(1).units, u"あい");
}

TEST(WindowsConsoleInput, AReadThatCtrlCAbortedIsReadAgain) {
  Fake_windows windows;
  windows.read_fails(Windows_calls::operation_aborted).typed(u"8\r\n");
  Windows_platform platform(windows, prompt);
  char buffer[16];
  ASSERT_EQ(read_block(platform, buffer, sizeof buffer), 2u);
  EXPECT_EQ(std::string(buffer, 2), "8\n");
  EXPECT_EQ(windows.input_reads, 2);
  // Any other failure is one.
  windows.read_fails(109).typed(u"8\r\n");
  EXPECT_THROW(read_block(platform, buffer, sizeof buffer), Sys_error);
}

}  // namespace
}  // namespace dankeshi
