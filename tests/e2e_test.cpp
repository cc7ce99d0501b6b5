// Runs the built program with scripted standard input and compares all of its standard output,
// its standard error and its exit status. Every case runs twice: with LF and with CR LF line
// ends in its input, which must make no difference.
//
// The program is the one this build made, or the one that DANKESHI_PROGRAM names. Where
// DANKESHI_EMULATOR names a program, that one is started with the program as its first argument
// (Wine, for a Windows build). DANKESHI_LINE_END=crlf expects every line feed of standard output
// and standard error as CR LF, as a Windows build writes it. DANKESHI_SYSTEM=windows tells that
// the program is a Windows build, for which a terminal as standard input is a console (under
// Wine). DANKESHI_TEXT_ENCODING names the encoding of the program's texts, cp932 or utf8
// (dankeshi-utf8), when it is not the one this test was built for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/platform/cp932_codec.h"
#include "tests/program_run.h"

namespace dankeshi {
namespace {

using Result = testing::Ran;

std::string from_environment(const char* name, const std::string& otherwise) {
  const char* chosen = std::getenv(name);
  return chosen != nullptr && *chosen != '\0' ? chosen : otherwise;
}

// Whether the program under test writes each line feed as CR LF.
bool writes_crlf() {
  const std::string line_end = from_environment("DANKESHI_LINE_END", "lf");
  if (line_end != "lf" && line_end != "crlf") {
    throw std::invalid_argument("DANKESHI_LINE_END is neither lf nor crlf: " + line_end);
  }
  return line_end == "crlf";
}

// Each line feed of text not already after a CR, as CR LF.
std::string with_crlf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// Whether the program under test is a Windows build.
bool runs_on_windows() {
  const std::string system = from_environment("DANKESHI_SYSTEM", "linux");
  if (system != "linux" && system != "windows") {
    throw std::invalid_argument("DANKESHI_SYSTEM is neither linux nor windows: " + system);
  }
  return system == "windows";
}

// Whether the program under test writes its texts in UTF-8 rather than code page 932.
bool writes_utf8() {
  const std::string encoding = from_environment("DANKESHI_TEXT_ENCODING", DANKESHI_TEXT_ENCODING);
  if (encoding != "cp932" && encoding != "utf8") {
    throw std::invalid_argument("DANKESHI_TEXT_ENCODING is neither cp932 nor utf8: " + encoding);
  }
  return encoding == "utf8";
}

// What the program writes for a UTF-8 text: the bytes of its encoding, with the line ends of
// the program under test.
std::string shown(const std::string& utf8) {
  const std::string bytes = writes_utf8() ? utf8 : testing::cp932(utf8);
  return writes_crlf() ? with_crlf(bytes) : bytes;
}

using testing::Input;
using testing::Output;

// Runs the program with input on standard input, byte for byte, and returns what it wrote and
// its status.
Result run_program(const std::string& input, Output output = Output::file,
                   Input input_kind = Input::file) {
  testing::Launch launch;
  if (const std::string emulator = from_environment("DANKESHI_EMULATOR", ""); !emulator.empty()) {
    launch.command.push_back(emulator);
  }
  launch.command.push_back(from_environment("DANKESHI_PROGRAM", DANKESHI_PROGRAM));
  launch.input = input;
  launch.input_kind = input_kind;
  // A terminal types UTF-8, whatever the locale of the test.
  if (input_kind == Input::terminal) launch.environment.push_back("LC_ALL=C.UTF-8");
  launch.output = output;
  return testing::run_program(launch);
}

enum class Input_line_end { lf, crlf };

void PrintTo(Input_line_end line_end, std::ostream* out) {
  *out << (line_end == Input_line_end::lf ? "LF" : "CR LF");
}

class EndToEnd : public ::testing::TestWithParam<Input_line_end> {
 protected:
  // Runs the program with input written with the line ends of this run.
  Result run(const std::string& input, Output output = Output::file) {
    return run_program(GetParam() == Input_line_end::crlf ? with_crlf(input) : input, output);
  }
};

INSTANTIATE_TEST_SUITE_P(InputLineEnds, EndToEnd,
                         ::testing::Values(Input_line_end::lf, Input_line_end::crlf),
                         [](const ::testing::TestParamInfo<Input_line_end>& info) {
                           return info.param == Input_line_end::lf ? "Lf" : "CrLf";
                         });

const char* const start_th7 = R"(どの作品？（[]の中の数字を入力）
紅魔郷[6] 妖々夢[7] 永夜抄[8]
妖々夢ね。
相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)
桜点+を求める式を変更。
Graze数は？（ボーナスアイテムの点数計算に必要）
ボーナスアイテム一個当たり310点。
弾消しボーナスを入力してください（Enterだけ打つと終了）。
)";

// Game 8 without a graze count, up to the first bonus.
const char* const start_th8_no_graze = R"(どの作品？（[]の中の数字を入力）
紅魔郷[6] 妖々夢[7] 永夜抄[8]
永夜抄ね。
Graze数は？（ボーナスアイテムの点数計算に必要）
ボーナスアイテムの算出はせんよ。
弾消しボーナスを入力してください（Enterだけ打つと終了）。
)";

TEST_P(EndToEnd, Game7Session) {
  const Result result = run("7\ny\n40\n2000\n1\nabc\n\n");
  EXPECT_EQ(result.output, shown(std::string(start_th7) + R"(弾の数 -> 1
ボーナスアイテムの点 -> 310
桜点+ -> 100
入力かこのプログラムがおかしい。
あるいはへにょりレーザーが混じってるとか。
入力がおかしい。
)"));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 0);
}

TEST(EndToEndInput, CrLfLinesReadAsPlainLines) {
  const Result plain = run_program("7\ny\n40\n2000\n1\nabc\n\n");
  const Result crlf = run_program("7\r\ny\r\n40\r\n2000\r\n1\r\nabc\r\n\r\n");
  EXPECT_EQ(crlf.output, plain.output);
  EXPECT_EQ(crlf.status, 0);
}

// The console asks for 64 KiB at a time: here the CR of a CR LF is the last byte of the first
// block and its LF the first byte of the next. A CR left in the line would make it malformed.
TEST(EndToEndInput, CrLfAcrossTheEndOfAReadBlock) {
  const std::string start = "8\r\n\r\n";
  const std::string bonus = std::string(64 * 1024 - start.size() - 1 - 4, '0') + "2000";
  const Result result = run_program(start + bonus + "\r\n\r\n");
  EXPECT_EQ(result.output, shown(std::string(start_th8_no_graze) + R"(弾の数 -> 1
)"));
  EXPECT_EQ(result.status, 0);
}

// Text mode turns only the CR LF pair into a line feed: the CR before it stays in the line,
// which is then no number, as a code page 932 console program has always read it.
TEST(EndToEndInput, ACrBeforeACrLfStaysInTheLine) {
  const Result result = run_program("8\r\n\r\n2000\r\r\n\r\n");
  EXPECT_EQ(result.output, shown(std::string(start_th8_no_graze) + R"(入力がおかしい。
)"));
  EXPECT_EQ(result.status, 0);
}

TEST_P(EndToEnd, Game8Session) {
  const Result result = run("8\n40\n2000\n1\nabc\n\n");
  EXPECT_EQ(result.output, shown(R"(どの作品？（[]の中の数字を入力）
紅魔郷[6] 妖々夢[7] 永夜抄[8]
永夜抄ね。
Graze数は？（ボーナスアイテムの点数計算に必要）
ボーナスアイテム一個当たり310点。
弾消しボーナスを入力してください（Enterだけ打つと終了）。
弾の数 -> 1
ボーナスアイテムの点 -> 310
入力かこのプログラムがおかしい。
入力がおかしい。
)"));
  EXPECT_EQ(result.status, 0);
}

// Every outcome of the item limit of game 6, in one session with the graze count 300.
TEST_P(EndToEnd, Game6ItemLimit) {
  const Result result =
      run("6\n300\n"
          "2000\n"
          "2191860\n"       // 492 bullets
          "2198780\n0\n"    // 493
          "2332160\n1\n"    // 512
          "2339280\n0\n"    // 513
          "2389400\n30\n"   // 520, over the limit
          "2389400\nabc\n"  // malformed answer to the first question
          "2247500\n20\n"   // 500, 20 other items: over
          "2247500\n12\n"   // 500, 12 other items: not over
          "2247500\n\n"     // malformed answer to the second question
          "\n");
  EXPECT_EQ(result.output, shown(R"(どの作品？（[]の中の数字を入力）
紅魔郷[6] 妖々夢[7] 永夜抄[8]
紅魔郷ね。
Graze数は？（ボーナスアイテムの点数計算に必要）
ボーナスアイテム一個当たり1500点。
弾消しボーナスを入力してください（Enterだけ打つと終了）。
弾の数 -> 1
ボーナスアイテムの点 -> 1500
弾の数 -> 492
ボーナスアイテムの点 -> 738000
弾の数 -> 493
キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 739500
弾の数 -> 512
キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 766500（数を511として計算）
弾の数 -> 513
キャラオーバー発生。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 768000（数を512として計算）
弾の数 -> 520
キャラオーバー発生。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 723000（数を482として計算）
弾の数 -> 520
キャラオーバー発生。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 768000（数を512として計算）
弾の数 -> 500
キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 738000（数を492として計算）
弾の数 -> 500
キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 750000
弾の数 -> 500
キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？
ボーナスアイテムの点 -> 750000
)"));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 0);
}

TEST_P(EndToEnd, EndOfInputAtAnItemLimitQuestion) {
  const Result result = run("6\n300\n2389400\n");
  EXPECT_EQ(result.output, shown(R"(どの作品？（[]の中の数字を入力）
紅魔郷[6] 妖々夢[7] 永夜抄[8]
紅魔郷ね。
Graze数は？（ボーナスアイテムの点数計算に必要）
ボーナスアイテム一個当たり1500点。
弾消しボーナスを入力してください（Enterだけ打つと終了）。
弾の数 -> 520
キャラオーバー発生。同時に出現したアイテムはいくつ？
)"));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 0);
}

TEST_P(EndToEnd, EndOfInputDuringStartUp) {
  const Result after_menu = run("6");
  EXPECT_EQ(after_menu.output, shown(R"(どの作品？（[]の中の数字を入力）
紅魔郷[6] 妖々夢[7] 永夜抄[8]
紅魔郷ね。
Graze数は？（ボーナスアイテムの点数計算に必要）
)"));
  EXPECT_EQ(after_menu.error, shown("Fatal error: exception End_of_file\n"));
  EXPECT_EQ(after_menu.status, 2);

  const Result nothing = run("");
  EXPECT_EQ(nothing.error, shown("Fatal error: exception End_of_file\n"));
  EXPECT_EQ(nothing.status, 2);
}

TEST_P(EndToEnd, EndOfInputInTheLoopEndsLikeAnEmptyLine) {
  const Result result = run("8\n\n2000\n4020");
  EXPECT_EQ(result.output, shown(std::string(start_th8_no_graze) + R"(弾の数 -> 1
弾の数 -> 2
)"));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 0);
}

TEST_P(EndToEnd, ALongLineIsReadWhole) {
  const Result result =
      run("8\n\n" + std::string(5'000'000, '1') + "\n0" + std::string(200'000, '0') + "\n\n");
  EXPECT_EQ(result.output, shown(std::string(start_th8_no_graze) + R"(入力がおかしい。
弾の数 -> 0
)"));
  EXPECT_EQ(result.status, 0);
}

TEST_P(EndToEnd, AFullStandardOutputIsTheFatalStop) {
  const Result result = run("8\n\n\n", Output::dev_full);
  EXPECT_EQ(result.error, shown("Fatal error: exception Sys_error(\"No space left on device\")\n"));
  EXPECT_EQ(result.status, 2);
}

// Under Wine the pipe's write fails with "no process on the other end", which is the same
// Broken pipe as on Linux.
TEST_P(EndToEnd, AClosedPipeIsTheFatalStopNotADeathBySignal) {
  const Result result = run("8\n\n\n", Output::broken_pipe);
  EXPECT_EQ(result.error, shown("Fatal error: exception Sys_error(\"Broken pipe\")\n"));
  EXPECT_EQ(result.status, 2);
}

// Typed at a console, which under Wine is standard input as a terminal (typing UTF-8). What
// code page 932 cannot hold arrives as "?", which no answer takes; Ctrl-Z is the end of input
// only where it starts a line.
TEST(EndToEndConsole, TypedAnswers) {
  if (!runs_on_windows()) GTEST_SKIP() << "a console is Windows' own";
  const std::string th8_start = start_th8_no_graze;
  const std::string menu = th8_start.substr(0, th8_start.find("永夜抄ね"));
  struct Row {
    const char* name;
    std::string typed;  // Enter is a CR
    std::string output;
    std::string error;
    int status;
  };
  const Row rows[] = {
      {"a pair at a line's start, then Ctrl-Z in it", "8\r\r😀\x1a\r2000\r\r",
       th8_start + "入力がおかしい。\n弾の数 -> 1\n", "", 0},
      {"no best fit", "8\r\r²000\r\r", th8_start + "入力がおかしい。\n", "", 0},
      {"a full-width digit at the menu", "８\r\r\r",
       menu + "んじゃ永夜抄で。\n" + th8_start.substr(th8_start.find("Graze")), "", 0},
      // The fatal stop in a console window of the program's own (started from the desktop),
      // which then waits for Enter before it closes.
      {"Ctrl-Z Enter at the menu", "\x1a\r\r", menu,
       "Fatal error: exception End_of_file\nEnterキーを押すと終了します。\n", 2},
  };
  for (const Row& row : rows) {
    const Result result = run_program(row.typed, Output::file, Input::terminal);
    EXPECT_EQ(result.output, shown(row.output)) << row.name;
    EXPECT_EQ(result.error, shown(row.error)) << row.name;
    EXPECT_EQ(result.status, row.status) << row.name;
  }
}

}  // namespace
}  // namespace dankeshi
