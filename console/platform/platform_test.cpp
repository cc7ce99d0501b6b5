/*
 * Runs Platform::exit_process against a scripted platform and checks the status it ends with, the
 * text on standard error and the number of reads. The fake throws Fake_exit where a real platform
 * would end the process, and end_with turns that back into a status. Read requests serve as the
 * measure of waiting: 0 means the process ended without asking for Enter, and a larger number
 * shows how far the wait went through the script. One test asks the system's platform instead, and
 * only for its answers, since ending it would end the test program.
 */
#include "console/platform/platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console/platform/fake_platform.h"

namespace dankeshi {
namespace {

constexpr std::string_view prompt = "Press Enter";

// Ends the process on platform and returns the status it ended with.
int end_with(Fake_platform& platform, int status) {
  // exit_process calls end_process after its own try block, so its handler for broken streams
  // cannot swallow the Fake_exit.
  try {
    platform.exit_process(status);
  } catch (const Fake_exit& exit) {
    return exit.status;
  }
  ADD_FAILURE() << "the process did not end";
  return -1;
}

TEST(ExitProcess, WaitsForEnterOnlyInAWindowOfItsOwnAfterAFailure) {
  struct Case {
    const char* name;
    int status;
    bool input_console;
    std::size_t console_processes;
    bool waits;
  };
  // Waiting takes a status other than 0, console input and a process count of exactly 1; a count
  // of 0 is as little a reason to wait as 2 or 3.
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
    Fake_platform platform;
    platform.set_closing_prompt(prompt);
    platform.input_console = c.input_console;
    platform.console_process_count = c.console_processes;
    // The second step shows that the wait stops at the first line feed: reading on would make a
    // second request.
    platform.input("\n").input("after");
    EXPECT_EQ(end_with(platform, c.status), c.status) << c.name;
    EXPECT_EQ(platform.error_output, c.waits ? std::string(prompt) + "\n" : "") << c.name;
    EXPECT_EQ(platform.read_requests, c.waits ? 1 : 0) << c.name;
    EXPECT_EQ(platform.output, "") << c.name;
  }
}

#ifndef _WIN32
// A terminal's window is never the program's own on Linux: the program never waits to end.
TEST(ExitProcess, ThePosixPlatformHasNoWindowToKeepOpen) {
  Platform& platform = system_platform();
  // Posix_platform overrides neither query, so these are the defaults of Platform.
  EXPECT_FALSE(platform.input_is_console());
  EXPECT_EQ(platform.console_processes(), 0u);
}
#endif

TEST(ExitProcess, WithoutAPromptNeverWaits) {
  Fake_platform platform;
  // Every other condition for waiting holds here, so the empty prompt alone decides.
  platform.input_console = true;
  platform.console_process_count = 1;
  platform.input("\n");
  EXPECT_EQ(end_with(platform, 2), 2);
  EXPECT_EQ(platform.error_output, "");
  EXPECT_EQ(platform.read_requests, 0);
}

TEST(ExitProcess, TheWaitEndsAtALineFeedOrTheEndOfInput) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;  // "" is the end of input
    int read_requests;
  };
  // In the second case "abc" holds no line feed, so the loop reads again, and "de\n" ends it after
  // 2 requests. The last "x\n" of each script must stay unread.
  const Case cases[] = {
      {"Enter", {"\n", "x\n"}, 1},
      {"a line typed before Enter", {"abc", "de\n", "x\n"}, 2},
      {"Enter among the bytes of one read", {"ab\ncd", "x\n"}, 1},
      {"the end of input", {"ab", "", "x\n"}, 2},
  };
  for (const Case& c : cases) {
    Fake_platform platform;
    platform.set_closing_prompt(prompt);
    platform.input_console = true;
    platform.console_process_count = 1;
    for (const std::string& read : c.reads) {
      if (read.empty()) {
        platform.end_of_input();
      } else {
        platform.input(read);
      }
    }
    EXPECT_EQ(end_with(platform, 2), 2) << c.name;
    EXPECT_EQ(platform.read_requests, c.read_requests) << c.name;
  }
}

TEST(ExitProcess, BrokenStreamsEndTheProcessWithItsStatus) {
  {
    // The prompt cannot be written: nothing is waited for.
    Fake_platform platform;
    platform.set_closing_prompt(prompt);
    platform.input_console = true;
    platform.console_process_count = 1;
    // The first write of the prompt throws, which skips the read loop, so the queued line feed is
    // never asked for.
    platform.error_stream_fails(EIO);
    platform.input("\n");
    EXPECT_EQ(end_with(platform, 2), 2);
    EXPECT_EQ(platform.read_requests, 0);
  }
  {
    // Reading fails: the wait ends; an interrupted read is asked again.
    Fake_platform platform;
    platform.set_closing_prompt(prompt);
    platform.input_console = true;
    platform.console_process_count = 1;
    // read_block repeats the interrupted request itself, and the second request fails and throws;
    // that makes 2, with the line feed left over.
    platform.read_interrupted().read_fails(EIO).input("\n");
    EXPECT_EQ(end_with(platform, 2), 2);
    EXPECT_EQ(platform.error_output, std::string(prompt) + "\n");
    EXPECT_EQ(platform.read_requests, 2);
  }
  {
    // Memory runs out while Enter is waited for: the wait ends.
    Fake_platform platform;
    platform.set_closing_prompt(prompt);
    platform.input_console = true;
    platform.console_process_count = 1;
    // The std::bad_alloc passes through read_block and is caught in exit_process like a stream
    // error, so the status still comes out as 2.
    platform.read_runs_out_of_memory().input("\n");
    EXPECT_EQ(end_with(platform, 2), 2);
    EXPECT_EQ(platform.error_output, std::string(prompt) + "\n");
    EXPECT_EQ(platform.read_requests, 1);
  }
}

}  // namespace
}  // namespace dankeshi
