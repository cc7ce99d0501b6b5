#include "console/platform/windows_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform/fake_windows.h"

namespace dankeshi {
namespace {

constexpr std::string_view prompt = "Press Enter";
// What standard error holds after the prompt, in text mode.
const std::string prompt_line = std::string(prompt) + "\r\n";

// Ends the process on platform and returns the status it ended with.
int end_with(Platform& platform, int status) {
  try {
    platform.end_process(status);
  } catch (const Fake_exit& exit) {
    return exit.status;
  }
  ADD_FAILURE() << "the process did not end";
  return -1;
}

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
    EXPECT_EQ(end_with(platform, c.status), c.status) << c.name;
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
    EXPECT_EQ(end_with(platform, 2), 2) << c.name;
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
    EXPECT_EQ(end_with(platform, 2), 2);
    EXPECT_EQ(windows.input_reads, 0);
  }
  {
    // Reading fails: the wait ends; a read that Ctrl-C aborted is asked again.
    Fake_windows windows;
    windows.read_fails(Windows_calls::operation_aborted).read_fails(broken_pipe).typed(u"\r\n");
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(end_with(platform, 2), 2);
    EXPECT_EQ(windows.stream(2).bytes, prompt_line);
    EXPECT_EQ(windows.input_reads, 2);
  }
  {
    // Memory runs out while Enter is waited for: the wait ends.
    Fake_windows windows;
    windows.read_runs_out_of_memory().typed(u"\r\n");
    Windows_platform platform(windows, prompt);
    EXPECT_EQ(end_with(platform, 2), 2);
    EXPECT_EQ(windows.stream(2).bytes, prompt_line);
    EXPECT_EQ(windows.input_reads, 1);
  }
}

}  // namespace
}  // namespace dankeshi
