// The built program under failing, interrupted and cut-short standard streams. Some faults the
// file system gives by itself (a directory as input, a closed output); the others come from the
// fault shim (fault_shim.cpp) loaded with LD_PRELOAD, which also reports what it did, so that
// each test knows its disturbance really happened.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/platform/cp932_codec.h"
#include "tests/program_run.h"

namespace dankeshi {
namespace {

using testing::cp932;

std::string program() {
  const char* chosen = std::getenv("DANKESHI_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : DANKESHI_PROGRAM;
}

// The shim's path, or "" where this build has none.
std::string shim() {
  return DANKESHI_FAULT_SHIM;
}

struct Faults {
  std::vector<std::string> env;  // NAME=VALUE settings of the shim; the shim is loaded if any
  bool input_is_a_directory = false;
  bool output_closed = false;
  long address_space_kib = 0;  // when set, the program runs under this address-space limit
};

Faults shimmed(std::vector<std::string> env) {
  Faults faults;
  faults.env = std::move(env);
  return faults;
}

using Result = testing::Ran;

Result run(const std::string& input, const Faults& faults = {}) {
  testing::Launch launch;
  launch.command = {program()};
  if (faults.address_space_kib > 0) {
    // The shell sets the limit (setrlimit, as ulimit -v) and becomes the program; the limit of
    // CPU time ends a program that would loop for ever.
    const std::string limits =
        "ulimit -t 10 && ulimit -v " + std::to_string(faults.address_space_kib);
    launch.command = {"/bin/sh", "-c", limits + " && exec \"$0\"", program()};
  }
  launch.input = input;
  if (faults.input_is_a_directory) launch.input_kind = testing::Input::directory;
  if (faults.output_closed) launch.output = testing::Output::closed;
  if (!faults.env.empty()) {
    launch.environment = faults.env;
    launch.environment.push_back("LD_PRELOAD=" + shim());
    launch.report_variable = "DANKESHI_FAULT_REPORT";
  }
  return testing::run_program(launch);
}

// The count that the shim's report gives for name ("reads", "interrupted", ...), or -1.
long reported(const Result& result, const std::string& name) {
  const std::size_t at = result.report.find(name + "=");
  if (at == std::string::npos) return -1;
  return std::strtol(result.report.c_str() + at + name.size() + 1, nullptr, 10);
}

std::string fatal(const std::string& description) {
  return "Fatal error: exception " + description + "\n";
}

std::string sys_error(int error) {
  return fatal("Sys_error(\"" + std::string(std::strerror(error)) + "\")");
}

const std::string menu =
    "どの作品？（[]の中の数字を入力）\n"
    "紅魔郷[6] 妖々夢[7] 永夜抄[8]\n";

#define REQUIRE_SHIM() \
  if (shim().empty()) GTEST_SKIP() << "this build has no fault shim (Linux only)"

TEST(Faults, ClosedStandardOutputIsTheFatalStop) {
  Faults faults;
  faults.output_closed = true;
  const Result result = run("8\n\n2000\n\n", faults);
  EXPECT_EQ(result.error, sys_error(EBADF));
  EXPECT_EQ(result.status, 2);
}

TEST(Faults, ADirectoryAsStandardInputIsTheFatalStop) {
  Faults faults;
  faults.input_is_a_directory = true;
  const Result result = run("", faults);
  EXPECT_EQ(result.output, cp932(menu));
  EXPECT_EQ(result.error, sys_error(EISDIR));
  EXPECT_EQ(result.status, 2);
}

TEST(Faults, AFailedReadInTheLoopStopsAtOnce) {
  REQUIRE_SHIM();
  // One byte a read: "8\n\n" is reads 1-3, "2000\n" reads 4-8; read 9 fails, and so would
  // every later one.
  const Result result =
      run("8\n\n2000\n4020\n\n",
          shimmed({"DANKESHI_FAULT_READ_CAP=1", "DANKESHI_FAULT_READ_FAIL_FROM=9"}));
  EXPECT_EQ(result.output,
            cp932(menu + "永夜抄ね。\n"
                         "Graze数は？（ボーナスアイテムの点数計算に必要）\n"
                         "ボーナスアイテムの算出はせんよ。\n"
                         "弾消しボーナスを入力してください（Enterだけ打つと終了）。\n"
                         "弾の数 -> 1\n"));
  EXPECT_EQ(result.error, sys_error(EIO));
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(reported(result, "failed"), 1);  // not a single read after the failure
}

TEST(Faults, AFailedReadDuringStartUpStopsAtOnce) {
  REQUIRE_SHIM();
  const Result result = run("7\ny\n40\n", shimmed({"DANKESHI_FAULT_READ_FAIL_FROM=1"}));
  EXPECT_EQ(result.output, cp932(menu));
  EXPECT_EQ(result.error, sys_error(EIO));
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(reported(result, "failed"), 1);
}

// Sessions that together pass every kind of read and write: questions, reports, an item-limit
// question, malformed lines, a last line without a line feed, a long line, the fatal stop.
const char* const sessions[] = {
    "7\ny\n40\n2000\n1\nabc\n1497000\n0x7D0\n\n",
    "6\n300\n2000\n2389400\n30\n2247500\n12\n2339280\n\n",
    "8\n40\n2000\n4020",
    "8\n\n2000\r\n-5\r\n",
    "6",
};

TEST(Faults, InterruptedAndCutShortCallsChangeNothing) {
  REQUIRE_SHIM();
  struct Disturbance {
    const char* name;
    std::vector<std::string> env;
    const char* counted;  // the count in the shim's report that shows it happened
  };
  const Disturbance disturbances[] = {
      {"every other call interrupted", {"DANKESHI_FAULT_INTERRUPT=1"}, "interrupted"},
      {"one byte a read", {"DANKESHI_FAULT_READ_CAP=1"}, "shortened"},
      {"three bytes a read", {"DANKESHI_FAULT_READ_CAP=3"}, "shortened"},
      {"one byte a write", {"DANKESHI_FAULT_WRITE_CAP=1"}, "shortened"},
      {"seven bytes a write", {"DANKESHI_FAULT_WRITE_CAP=7"}, "shortened"},
      {"all at once",
       {"DANKESHI_FAULT_INTERRUPT=1", "DANKESHI_FAULT_READ_CAP=1", "DANKESHI_FAULT_WRITE_CAP=1"},
       "interrupted"},
  };
  std::vector<std::string> inputs(std::begin(sessions), std::end(sessions));
  inputs.push_back("8\n\n0" + std::string(100'000, '0') + "\n4020\n\n");
  for (const std::string& input : inputs) {
    const Result undisturbed = run(input);
    ASSERT_NE(undisturbed.output, "");
    for (const Disturbance& disturbance : disturbances) {
      const Result disturbed = run(input, shimmed(disturbance.env));
      const std::string where = std::string(disturbance.name) + " on " + input.substr(0, 40);
      EXPECT_EQ(disturbed.output, undisturbed.output) << where;
      EXPECT_EQ(disturbed.error, undisturbed.error) << where;
      EXPECT_EQ(disturbed.status, undisturbed.status) << where;
      EXPECT_GT(reported(disturbed, disturbance.counted), 0) << where << ": " << disturbed.report;
    }
  }
}

// A line longer than the input buffer can grow to under a 64 MiB address-space limit: running out
// of memory is the fatal stop wherever the line is read, after everything printed before it,
// and nothing is printed twice.
TEST(Faults, RunningOutOfMemoryIsTheFatalStopWhereverALineIsRead) {
  if (DANKESHI_SANITIZED) GTEST_SKIP() << "the sanitizers need more address space than the limit";
  const std::string too_long(32 << 20, '1');
  const std::string th6_start = menu +
                                "紅魔郷ね。\n"
                                "Graze数は？（ボーナスアイテムの点数計算に必要）\n"
                                "ボーナスアイテム一個当たり1500点。\n"
                                "弾消しボーナスを入力してください（Enterだけ打つと終了）。\n";
  const struct {
    const char* where;
    std::string input;
    std::string output;
  } cases[] = {
      {"a start-up question", too_long + "\n\n", menu},
      {"the bonus prompt", "8\n\n2000\n" + too_long + "\n2000\n\n",
       menu + "永夜抄ね。\n"
              "Graze数は？（ボーナスアイテムの点数計算に必要）\n"
              "ボーナスアイテムの算出はせんよ。\n"
              "弾消しボーナスを入力してください（Enterだけ打つと終了）。\n"
              "弾の数 -> 1\n"},
      {"a game-6 item-limit question", "6\n300\n2339280\n" + too_long + "\n2000\n\n",
       th6_start + "弾の数 -> 513\n"
                   "キャラオーバー発生。同時に出現したアイテムはいくつ？\n"},
  };
  for (const auto& c : cases) {
    Faults faults;
    faults.address_space_kib = 64 << 10;
    const Result result = run(c.input, faults);
    EXPECT_EQ(result.output, cp932(c.output)) << c.where;
    EXPECT_EQ(result.error, fatal("Out_of_memory")) << c.where;
    EXPECT_EQ(result.status, 2) << c.where;
  }
}

}  // namespace
}  // namespace dankeshi
