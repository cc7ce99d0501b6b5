#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/platform/cp932_codec.h"
#include "console/platform/fake_platform.h"
#include "console/platform/fake_windows.h"
#include "console/platform/platform_wrapper.h"
#include "console/platform/windows_platform.h"
#include "dialogue/texts.h"

namespace dankeshi {
namespace {

using testing::cp932;

// What one run leaves behind, copied out of the platform so that it can outlive it. The texts are
// raw bytes, so an expected text with Japanese in it must go through cp932() first.
struct Session {
  std::string output;  // code page 932
  std::string error;
  // Stays -1 when no Fake_exit arrives, a value that no test expects, so a run that ends in
  // another way cannot pass for a normal end.
  int status = -1;
  int read_requests = 0;
};

// Runs the whole program in-process on a prepared platform and returns the status it ended
// with.
int run_to_end(Platform& platform) {
  Console console(platform);
  return exit_status_of([&] { run(console); });
}

Session run_on(Fake_platform& platform) {
  Session session;
  session.status = run_to_end(platform);
  session.output = platform.output;
  session.error = platform.error_output;
  session.read_requests = platform.read_requests;
  return session;
}

// Hands over the whole input as one chunk, after which the program meets the end of input. Tests
// that care where a read ends, or that let a call fail, script a platform themselves.
Session run_with_input(const std::string& input) {
  Fake_platform platform;
  platform.input(input);
  return run_on(platform);
}

// The start-up screens, in UTF-8.
const std::string menu =
    "どの作品？（[]の中の数字を入力）\n"
    "紅魔郷[6] 妖々夢[7] 永夜抄[8]\n";
const std::string graze_question = "Graze数は？（ボーナスアイテムの点数計算に必要）\n";
const std::string prompt = "弾消しボーナスを入力してください（Enterだけ打つと終了）。\n";

// The full output of game 6 up to the first bonus read. The announcement is the line on the item
// value, line feed included, the one part that depends on the graze answer.
std::string th6_start(const std::string& announcement) {
  return menu + "紅魔郷ね。\n" + graze_question + announcement + prompt;
}

// Fits only the exact menu answer "8". The fallback to game 8 sets the same rules but prints a
// different line in place of the second one, so its test spells the screens out.
std::string th8_start(const std::string& announcement) {
  return menu + "永夜抄ね。\n" + graze_question + announcement + prompt;
}

TEST(Dialogue, Game7WorkedExample) {
  // After the three start-up answers, 2000 gives 1 bullet, hence 310 item points and 100 cherry
  // points at the changed rate. The bonus 1 is a well-formed number that no bullet count gives, so
  // it gets the general message with the remark of game 7, while abc fails in the parse and gets
  // the other message. The blank line quits.
  const Session session = run_with_input("7\ny\n40\n2000\n1\nabc\n\n");
  EXPECT_EQ(session.output, cp932(menu +
                                  "妖々夢ね。\n"
                                  "相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)\n"
                                  "桜点+を求める式を変更。\n" +
                                  graze_question + "ボーナスアイテム一個当たり310点。\n" + prompt +
                                  "弾の数 -> 1\n"
                                  "ボーナスアイテムの点 -> 310\n"
                                  "桜点+ -> 100\n"
                                  "入力かこのプログラムがおかしい。\n"
                                  "あるいはへにょりレーザーが混じってるとか。\n"
                                  "入力がおかしい。\n"));
  EXPECT_EQ(session.error, "");
  EXPECT_EQ(session.status, 0);
}

TEST(Dialogue, Game8WorkedExample) {
  // The same bonus lines as in game 7, without an opponent answer. The failed bonus 1 now gets no
  // remark on lasers and the report no cherry line.
  const Session session = run_with_input("8\n40\n2000\n1\nabc\n\n");
  EXPECT_EQ(session.output, cp932(th8_start("ボーナスアイテム一個当たり310点。\n") +
                                  "弾の数 -> 1\n"
                                  "ボーナスアイテムの点 -> 310\n"
                                  "入力かこのプログラムがおかしい。\n"
                                  "入力がおかしい。\n"));
  EXPECT_EQ(session.status, 0);
}

TEST(Dialogue, Game6WithGraze30) {
  // With 1 bullet the item points equal the value of one item, so 600 must show up both in the
  // announcement and in the report.
  const Session session = run_with_input("6\n30\n2000\n\n");
  EXPECT_EQ(session.output, cp932(th6_start("ボーナスアイテム一個当たり600点。\n") +
                                  "弾の数 -> 1\n"
                                  "ボーナスアイテムの点 -> 600\n"));
  EXPECT_EQ(session.status, 0);
}

TEST(Dialogue, AnyMenuAnswerButTheThreeDigitsMeansGame8) {
  for (const std::string answer :
       {" 6", "6 ", "06", "\x82\x55" /* full-width 6 */, "", "9", "y", "80", "8 ", "8x"}) {
    // The answer is followed by a blank graze count, one bonus and the quitting blank line. The
    // answers with a blank or an extra digit would choose another game, or the plain line of game
    // 8, if the program trimmed or parsed the answer instead of comparing the whole string.
    const Session session = run_with_input(answer + "\n\n2000\n\n");
    EXPECT_EQ(session.output,
              cp932(menu + "んじゃ永夜抄で。\n" + graze_question +
                    "ボーナスアイテムの算出はせんよ。\n" + prompt + "弾の数 -> 1\n"))
        << "menu answer '" << answer << "'";
    EXPECT_EQ(session.status, 0);
  }
}

TEST(Dialogue, OnlyALowerCaseYChangesTheCherryRate) {
  struct Row {
    std::string answer;  // as a code page 932 console delivers it
    const char* changed;
    const char* cherry;
  };
  const Row rows[] = {
      {"y", "桜点+を求める式を変更。\n", "桜点+ -> 30000\n"},
      {"Y", "", "桜点+ -> 6000\n"},
      {"yes", "", "桜点+ -> 6000\n"},
      {"", "", "桜点+ -> 6000\n"},
      {cp932("ｙ"), "", "桜点+ -> 6000\n"},
      {cp932("はい"), "", "桜点+ -> 6000\n"},
  };
  for (const Row& row : rows) {
    // The graze answer x is malformed, which drops the item line and leaves the cherry line as the
    // only difference. The bonus gives 300 bullets: 300 * 100 = 30000 at the changed rate, 300 *
    // 20 = 6000 at the usual one.
    const Session session = run_with_input("7\n" + row.answer + "\nx\n1497000\n\n");
    EXPECT_EQ(session.output,
              cp932(menu + "妖々夢ね。\n" + "相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)\n" +
                    row.changed + graze_question + "ボーナスアイテムの算出はせんよ。\n" + prompt +
                    "弾の数 -> 300\n" + row.cherry))
        << "opponent answer '" << row.answer << "'";
  }
}

// End_of_file has no handler in start_up(), so it reaches run() and ends with status 2. The same
// signal inside the loop is a normal end with status 0.
TEST(Dialogue, EndOfInputDuringStartUpIsTheFatalStop) {
  struct Row {
    const char* input;
    std::string shown;
  };
  // The 6 without a line feed still counts as an answer, so the end of input is met one question
  // later, at the graze count.
  const Row rows[] = {
      {"", menu},
      {"6", menu + "紅魔郷ね。\n" + graze_question},
      {"7\n", menu + "妖々夢ね。\n相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)\n"},
  };
  for (const Row& row : rows) {
    const Session session = run_with_input(row.input);
    EXPECT_EQ(session.output, cp932(row.shown)) << "input '" << row.input << "'";
    EXPECT_EQ(session.error, "Fatal error: exception End_of_file\n");
    EXPECT_EQ(session.status, 2);
  }
}

// On Windows: standard input typed at a console, and the program alone in its window, as when
// it was started from the desktop. Standard output and error are files, in text mode.
TEST(Dialogue, AWindowOfItsOwnStaysAfterTheFatalStopUntilEnter) {
  struct Row {
    const char* name;
    std::size_t console_processes;
    std::u16string typed;  // ends, then Enter is typed
    std::string shown;
    std::string error;
    int status;
  };
  const std::string fatal = "Fatal error: exception End_of_file\n";
  const Row rows[] = {
      {"own window, fatal stop", 1, u"", menu, fatal + "Enterキーを押すと終了します。\n", 2},
      {"own window, normal end", 1, u"8\r\n\r\n\r\n",
       th8_start("ボーナスアイテムの算出はせんよ。\n"), "", 0},
      {"cmd's window, fatal stop", 2, u"", menu, fatal, 2},
  };
  // Each line feed as a text-mode stream writes it.
  const auto text_mode = [](const std::string& text) {
    std::string written;
    for (const char c : text) written += c == '\n' ? "\r\n" : std::string(1, c);
    return written;
  };
  for (const Row& row : rows) {
    Fake_windows windows;
    windows.console_process_count = row.console_processes;
    if (!row.typed.empty()) windows.typed(row.typed);
    windows.console_input_ends().typed(u"\r\n");
    // As the program's entry makes it.
    Windows_platform platform(windows, texts::closing_prompt.bytes());
    EXPECT_EQ(run_to_end(platform), row.status) << row.name;
    EXPECT_EQ(windows.stream(1).bytes, text_mode(cp932(row.shown))) << row.name;
    EXPECT_EQ(windows.stream(2).bytes, text_mode(cp932(row.error))) << row.name;
  }
}

TEST(Dialogue, GrazeAnswerAndTheAnnouncement) {
  struct Row {
    const char* input;
    std::string expected;
  };
  // Each input stops after the graze answer, so the loop meets the end of input at its first read
  // and adds nothing to the start-up screens. A negative count is accepted: -40 lowers the item
  // value from 300 to 290. The value 1073741820 is 3 below the largest Int31, 1073741823; one
  // graze more fails in compute_star, before the count is stored, and no items are priced.
  const Row rows[] = {
      {"6\n0\n", th6_start("ボーナスアイテム一個当たり500点。\n")},
      {"8\n0\n", th8_start("ボーナスアイテム一個当たり300点。\n")},
      {"8\n-40\n", th8_start("ボーナスアイテム一個当たり290点。\n")},
      {"8\n\n", th8_start("ボーナスアイテムの算出はせんよ。\n")},
      {"8\n 40\n", th8_start("ボーナスアイテムの算出はせんよ。\n")},
      // An item value that no Int31 holds is no graze count either.
      {"6\n322122398\n", th6_start("ボーナスアイテム一個当たり1073741820点。\n")},
      {"6\n322122399\n", th6_start("ボーナスアイテムの算出はせんよ。\n")},
  };
  for (const Row& row : rows) {
    const Session session = run_with_input(row.input);
    EXPECT_EQ(session.output, cp932(row.expected)) << row.input;
    EXPECT_EQ(session.status, 0) << row.input;
  }
}

TEST(Dialogue, ReportsOfEveryKind) {
  struct Row {
    const char* name;
    const char* input;
    std::string start;
    std::string reports;
  };
  // Answering the opponent question with n keeps the usual cherry rate, and both rows that use
  // this start give a graze answer that is no number.
  const std::string th7_no_graze = menu +
                                   "妖々夢ね。\n相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)\n" +
                                   graze_question + "ボーナスアイテムの算出はせんよ。\n" + prompt;
  const std::string wrong = "入力かこのプログラムがおかしい。\n";
  const std::string remark = "あるいはへにょりレーザーが混じってるとか。\n";
  // The bonus rules differ by game: 4010 gives 2 bullets in game 6 but fails in game 8, where 4020
  // is the bonus for 2. A failure in bonus_to_dot comes before the first printf, so such a line
  // leaves only the message. A line of spaces is not empty, so it is parsed and refused rather
  // than taken as the wish to quit. In the last row 2 * 1073741820 leaves the Int31 range after
  // the bullet count is out.
  const Row rows[] = {
      {"bonus 0", "8\n40\n0\n\n", th8_start("ボーナスアイテム一個当たり310点。\n"),
       "弾の数 -> 0\nボーナスアイテムの点 -> 0\n"},
      {"game 7 bonus 0", "7\nn\n\n0\n\n", th7_no_graze, "弾の数 -> 0\n桜点+ -> 0\n"},
      {"spaces only", "8\n\n   \n\n", th8_start("ボーナスアイテムの算出はせんよ。\n"),
       "入力がおかしい。\n"},
      {"no graze, game 7", "7\nn\nx\n2000\n-1\n\n", th7_no_graze,
       "弾の数 -> 1\n桜点+ -> 20\n" + wrong + remark},
      {"failed bonus prints no report", "8\n40\n4010\n1073741823\n\n",
       th8_start("ボーナスアイテム一個当たり310点。\n"), wrong + wrong},
      {"largest bonuses", "6\n\n1073719400\n0x3fffffff\n\n",
       th6_start("ボーナスアイテムの算出はせんよ。\n"), "弾の数 -> 14456\n" + wrong},
      {"hexadecimal and underscores", "8\n\n0x7d0\n1_497_000\n\n",
       th8_start("ボーナスアイテムの算出はせんよ。\n"), "弾の数 -> 1\n弾の数 -> 300\n"},
      // The bullet-count line stays printed when the item points leave the Int31 range.
      {"item points too large", "6\n322122398\n2000\n4010\n\n",
       th6_start("ボーナスアイテム一個当たり1073741820点。\n"),
       "弾の数 -> 1\nボーナスアイテムの点 -> 1073741820\n弾の数 -> 2\n" + wrong},
  };
  for (const Row& row : rows) {
    const Session session = run_with_input(row.input);
    EXPECT_EQ(session.output, cp932(row.start + row.reports)) << row.name;
    EXPECT_EQ(session.error, "") << row.name;
    EXPECT_EQ(session.status, 0) << row.name;
  }
}

TEST(Dialogue, EndOfInputInTheLoopEndsWithStatus0) {
  // The second input lacks the last line feed: the bonus must still be reported, and the next read
  // then ends the loop.
  for (const char* input : {"8\n\n2000\n", "8\n\n2000"}) {
    const Session session = run_with_input(input);
    EXPECT_EQ(session.output,
              cp932(th8_start("ボーナスアイテムの算出はせんよ。\n") + "弾の数 -> 1\n"));
    EXPECT_EQ(session.error, "");
    EXPECT_EQ(session.status, 0);
  }
}

// A last line without a line feed ends where the input ended, whatever lies after it in the
// input buffer: here a "0" left there by the first read ("8\n\nx\n1000100" moves to the front
// of the buffer, and the second read writes the last "0" over the first of its old digits).
TEST(Dialogue, ALastLineEndsAtTheEndOfInputNotAtAStaleByte) {
  Fake_platform platform;
  platform.input("8\n\nx\n1000100").input("0");
  const Session session = run_on(platform);
  EXPECT_EQ(session.output,
            cp932(th8_start("ボーナスアイテムの算出はせんよ。\n") + "入力がおかしい。\n"
                                                                    "弾の数 -> 1363\n"));
  EXPECT_EQ(session.status, 0);
}

TEST(Dialogue, AFailedReadInTheLoopIsTheFatalStop) {
  Fake_platform platform;
  // One read fetches the first three lines, the next one fails. The chunk behind the failure is
  // bait: a loop that read on would report 2 bullets for 4020.
  platform.input("8\n\n2000\n").read_fails(EIO).input("4020\n\n");
  const Session session = run_on(platform);
  EXPECT_EQ(session.output,
            cp932(th8_start("ボーナスアイテムの算出はせんよ。\n") + "弾の数 -> 1\n"));
  // The text of the error comes from strerror, as its wording depends on the C library.
  EXPECT_EQ(session.error,
            "Fatal error: exception Sys_error(\"" + std::string(std::strerror(EIO)) + "\")\n");
  EXPECT_EQ(session.status, 2);
  EXPECT_EQ(session.read_requests, 2);  // no read after the failure
}

TEST(Dialogue, AFailedWriteIsTheFatalStop) {
  Fake_platform platform;
  // The failure hits the first line, the question for the game. Its Sys_error leaves start_up() at
  // once, so the menu's second line is not even printed.
  platform.input("8\n\n").write_fails(ENOSPC);
  const Session session = run_on(platform);
  // The fatal stop flushes once more and delivers the line that the failed write kept.
  EXPECT_EQ(session.output, cp932(menu.substr(0, menu.find('\n') + 1)));
  EXPECT_EQ(session.error,
            "Fatal error: exception Sys_error(\"" + std::string(std::strerror(ENOSPC)) + "\")\n");
  EXPECT_EQ(session.status, 2);
}

// The fake platform it is given, with a look at each read request (numbered from 1) before the
// fake answers it.
class Watched_platform final : public Platform_wrapper {
 public:
  Watched_platform(Fake_platform& fake, std::function<void(int read)> before_read)
      : Platform_wrapper(fake), before_read_(std::move(before_read)) {}
  Io_result read_input(char* buffer, std::size_t size) override {
    // The look comes before the request is passed on, so when it throws, the fake's script has not
    // moved and the next read gets the chunk that this one would have got. The count has already
    // gone up by then, so a test for one number throws once.
    before_read_(++reads_);
    return Platform_wrapper::read_input(buffer, size);
  }

 private:
  std::function<void(int read)> before_read_;
  int reads_ = 0;
};

// Any other exception is one more failed report in the loop, which reads on, and the fatal stop
// with its own text during start-up.
TEST(Dialogue, AnExceptionThatIsNoSignal) {
  const struct {
    int fail_at;
    std::string output;
    std::string error;
    int status;
  } cases[] = {
      {2,
       th8_start("ボーナスアイテムの算出はせんよ。\n") +
           "弾の数 -> 1\n入力かこのプログラムがおかしい。\n弾の数 -> 2\n",
       "", 0},
      {1, menu, "Fatal error: exception odd failure\n", 2},
  };
  for (const auto& c : cases) {
    Fake_platform fake;
    fake.input("8\n\n2000\n").input("4020\n\n");
    // Read number fail_at throws an exception that is no signal.
    Watched_platform platform(fake, [&](int read) {
      if (read == c.fail_at) throw std::length_error("odd failure");
    });
    EXPECT_EQ(run_to_end(platform), c.status) << "read " << c.fail_at;
    EXPECT_EQ(fake.output, cp932(c.output)) << "read " << c.fail_at;
    EXPECT_EQ(fake.error_output, c.error) << "read " << c.fail_at;
  }
}

// While a read waits, the console names the question it answers (for the page, which shows it
// at its input): each start-up question, the bonus prompt in the loop, a question of game 6;
// and the answers that the question tells apart, each with what it means.
TEST(Dialogue, EveryReadNamesTheQuestionItAnswersAndTheAnswersItOffers) {
  const auto readable = [&](std::string_view named) {
    for (const texts::Text* text : texts::all) {
      if (text->bytes() == named) return std::string(text->readable);
    }
    return "(not a text: " + std::string(named) + ")";
  };
  // The question, then each answer offered as line=meaning.
  const auto asked_at = [&](const Console& console) {
    std::string asked = readable(console.question().text);
    for (const Offered_answer& answer : console.question().offered) {
      asked += " " + std::string(answer.line) + "=" + readable(answer.meaning);
    }
    return asked;
  };
  const std::string game = "どの作品？（[]の中の数字を入力） 6=紅魔郷 7=妖々夢 8=永夜抄";
  const std::string opponent = "相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n) y=はい n=いいえ";
  const std::string graze = "Graze数は？（ボーナスアイテムの点数計算に必要）";
  const std::string bonus = "弾消しボーナスを入力してください（Enterだけ打つと終了）。 =終了";
  const std::string over = "キャラオーバー発生。同時に出現したアイテムはいくつ？";
  const std::string risk = "キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？";
  const struct {
    std::vector<std::string> lines;  // then the end of input, if no blank bonus line comes
    std::vector<std::string> asked;  // at each read
  } rows[] = {
      {{"7", "y", "40", "2000", "abc", ""}, {game, opponent, graze, bonus, bonus, bonus}},
      {{"6", "300", "2389400", "30", "2247500", "12", "2000", ""},
       {game, graze, bonus, over, bonus, risk, bonus, bonus}},
      // The read that meets the end of input waits at its question too.
      {{"6", "300", "2247500"}, {game, graze, bonus, risk}},
      {{"6", "300", "2389400"}, {game, graze, bonus, over}},
      {{"8"}, {game, graze}},
      {{}, {game}},
  };
  for (const auto& row : rows) {
    Fake_platform fake;
    for (const std::string& line : row.lines) fake.input(line + "\n");
    const Console* watched = nullptr;
    std::vector<std::string> asked;
    Watched_platform platform(fake, [&](int) { asked.push_back(asked_at(*watched)); });
    Console console(platform);
    watched = &console;
    try {
      run(console);
    } catch (const Fake_exit&) {
    }
    EXPECT_EQ(asked, row.asked) << ::testing::PrintToString(row.lines);
  }
}

TEST(Dialogue, InterruptedAndPartialCallsChangeNothing) {
  const std::string input = "7\ny\n40\n2000\n1\nabc\n1497000\n\n";
  const Session undisturbed = run_with_input(input);
  Fake_platform platform;
  // Each byte arrives alone and after an interrupted call, so line ends and digits are split at
  // each possible place.
  for (const char byte : input) platform.read_interrupted().input(std::string(1, byte));
  // Each round interrupts one write and then lets the next take at most 3 bytes, so a double-byte
  // character can be cut in half. The bytes must still come out whole and in order.
  for (int i = 0; i < 200; ++i) platform.write_interrupted().write_takes(3);
  const Session disturbed = run_on(platform);
  EXPECT_EQ(disturbed.output, undisturbed.output);
  EXPECT_EQ(disturbed.status, 0);
}

// The item limit of game 6, with the graze count 300: one item is worth 1500 points.
TEST(Th6ItemLimit, QuestionsAndTheCountPriced) {
  struct Row {
    const char* name;
    const char* lines;  // the bonus and the answer to the question, if one is asked
    std::string report;
  };
  const std::string over = "キャラオーバー発生。同時に出現したアイテムはいくつ？\n";
  const std::string risk = "キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？\n";
  // Up to 492 bullets there is no question, and from 513 on the count priced is 512 - n: 30 gives
  // 482, 482 * 1500 = 723000. It is not clamped, so 600 gives -88 and -5 gives 517. From 493 to
  // 512 it is lowered only if d + n exceeds 512: 500 + 12 = 512 keeps 500, while 500 + 13 = 513
  // prices 499. A malformed answer counts as 0. For the answer 1073741823 the reduced count
  // -1073741311 still fits, but its product with 1500 does not.
  const Row rows[] = {
      {"492 bullets: no question", "2191860\n", "弾の数 -> 492\nボーナスアイテムの点 -> 738000\n"},
      {"493 bullets: second question", "2198780\n21\n",
       "弾の数 -> 493\n" + risk + "ボーナスアイテムの点 -> 736500（数を491として計算）\n"},
      {"512 bullets: second question", "2332160\n0\n",
       "弾の数 -> 512\n" + risk + "ボーナスアイテムの点 -> 768000\n"},
      {"513 bullets: first question", "2339280\n0\n",
       "弾の数 -> 513\n" + over + "ボーナスアイテムの点 -> 768000（数を512として計算）\n"},
      {"worked example, 520 answered 30", "2389400\n30\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 723000（数を482として計算）\n"},
      {"first question, letters", "2389400\nabc\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 768000（数を512として計算）\n"},
      {"first question, blank answer", "2389400\n\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 768000（数を512として計算）\n"},
      {"first question, leading blank", "2389400\n 5\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 768000（数を512として計算）\n"},
      {"first question, plus sign", "2389400\n+5\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 768000（数を512として計算）\n"},
      {"first question, 600", "2389400\n600\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> -132000（数を-88として計算）\n"},
      {"first question, 512", "2389400\n512\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 0（数を0として計算）\n"},
      {"first question, -5", "2389400\n-5\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> 775500（数を517として計算）\n"},
      // The next line answers the question, even a bonus typed or pasted there.
      {"first question, a bonus as the answer", "2389400\n2000\n",
       "弾の数 -> 520\n" + over + "ボーナスアイテムの点 -> -2232000（数を-1488として計算）\n"},
      {"worked example, 500 answered 20", "2247500\n20\n",
       "弾の数 -> 500\n" + risk + "ボーナスアイテムの点 -> 738000（数を492として計算）\n"},
      {"worked example, 500 answered 12", "2247500\n12\n",
       "弾の数 -> 500\n" + risk + "ボーナスアイテムの点 -> 750000\n"},
      {"500 answered 13", "2247500\n13\n",
       "弾の数 -> 500\n" + risk + "ボーナスアイテムの点 -> 748500（数を499として計算）\n"},
      {"500 answered -1", "2247500\n-1\n",
       "弾の数 -> 500\n" + risk + "ボーナスアイテムの点 -> 750000\n"},
      {"second question, malformed", "2247500\nx\n",
       "弾の数 -> 500\n" + risk + "ボーナスアイテムの点 -> 750000\n"},
      // A blank answer is no blank bonus line: the program goes on.
      {"second question, blank then a bonus", "2247500\n\n2000\n",
       "弾の数 -> 500\n" + risk + "ボーナスアイテムの点 -> 750000\n" +
           "弾の数 -> 1\nボーナスアイテムの点 -> 1500\n"},
      // d + n is compared without wrapping: the limit is exceeded, and 512 - n fits.
      {"second question, largest answer", "2247500\n1073741823\n",
       "弾の数 -> 500\n" + risk + "入力かこのプログラムがおかしい。\n"},
      {"first question, smallest answer", "2389400\n-1073741824\n",
       "弾の数 -> 520\n" + over + "入力かこのプログラムがおかしい。\n"},
  };
  for (const Row& row : rows) {
    // The last line feed is the blank bonus line that ends the run. In a row without a question it
    // must not be taken as an answer.
    const Session session = run_with_input(std::string("6\n300\n") + row.lines + "\n");
    EXPECT_EQ(session.output, cp932(th6_start("ボーナスアイテム一個当たり1500点。\n") + row.report))
        << row.name;
    EXPECT_EQ(session.status, 0) << row.name;
  }
}

// With the graze count -150 an item is worth 0 points, so only the range check of the reduced
// count can refuse 512 - (-1073741824): a count it let through would be priced at 0.
TEST(Th6ItemLimit, AReducedCountBeyondTheInt31RangeIsRefused) {
  // The bonus gives 513 bullets, the first count past the limit. 512 + 1073741824 = 1073742336 is
  // above the largest Int31, and no item line may follow.
  const Session session = run_with_input("6\n-150\n2339280\n-1073741824\n\n");
  EXPECT_EQ(session.output, cp932(th6_start("ボーナスアイテム一個当たり0点。\n") +
                                  "弾の数 -> 513\n"
                                  "キャラオーバー発生。同時に出現したアイテムはいくつ？\n"
                                  "入力かこのプログラムがおかしい。\n"));
  EXPECT_EQ(session.status, 0);
}

TEST(Th6ItemLimit, NoQuestionWithoutAGrazeCountOrInOtherGames) {
  // 520 bullets would raise the first question, but without an item value the report skips the
  // questions together with the item line.
  const Session th6 = run_with_input("6\n\n2389400\n\n");
  EXPECT_EQ(th6.output, cp932(th6_start("ボーナスアイテムの算出はせんよ。\n") + "弾の数 -> 520\n"));
  // 513 bullets are over the limit of game 6, yet here they are priced in full: 513 * 310 =
  // 159030.
  const Session th8 = run_with_input("8\n40\n3201000\n\n");
  EXPECT_EQ(th8.output, cp932(th8_start("ボーナスアイテム一個当たり310点。\n") +
                              "弾の数 -> 513\nボーナスアイテムの点 -> 159030\n"));
  const Session th7 = run_with_input("7\nn\n40\n3201000\n\n");
  // Only the report lines are looked for, as other tests compare the start-up screens of game 7.
  // The cherry points are 513 * 20 = 10260.
  EXPECT_NE(
      th7.output.find(cp932("弾の数 -> 513\nボーナスアイテムの点 -> 159030\n桜点+ -> 10260\n")),
      std::string::npos);
}

// compute_and_print() catches only Th6_character_over, so the End_of_file of a question passes
// through it to the loop, which takes it as a normal end. The bullet count is already printed by
// then; the item line is not, unlike after a blank or malformed answer, which still gets a price.
TEST(Th6ItemLimit, EndOfInputAtAQuestionEndsWithStatus0AndNoItemLine) {
  struct Row {
    const char* bonus;
    std::string shown;
  };
  const Row rows[] = {
      {"2389400\n", "弾の数 -> 520\nキャラオーバー発生。同時に出現したアイテムはいくつ？\n"},
      {"2247500\n",
       "弾の数 -> 500\nキャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？\n"},
  };
  for (const Row& row : rows) {
    const Session session = run_with_input(std::string("6\n300\n") + row.bonus);
    EXPECT_EQ(session.output, cp932(th6_start("ボーナスアイテム一個当たり1500点。\n") + row.shown));
    EXPECT_EQ(session.error, "");
    EXPECT_EQ(session.status, 0);
  }
}

}  // namespace
}  // namespace dankeshi
