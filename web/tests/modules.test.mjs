// The page's modules under node's own test runner: the session in the link, the lines of a
// paste, and the link to the program (DANKESHI_WEB_PROGRAM names program.js,
// DANKESHI_WEB_PROGRAM_32MIB the same with at most 32 MiB of memory).
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { fragment_of, answers_of, lines_of } = require("../fragment.js");
const run = require("../run.js");

test("a fragment gives back the answers it was made of", () => {
  const sessions = [
    [],
    [""],
    ["", ""],
    ["7", "y", "40"],
    ["8", "", "2000", ""],
    ["a/b", "100%", "#", " 1 ", "弾", "ｙ", "\r", "1\n2"],
  ];
  for (const answers of sessions) {
    assert.deepEqual(answers_of("#" + fragment_of(answers)), answers, JSON.stringify(answers));
  }
});

test("a fragment reads as the link shows it", () => {
  assert.equal(fragment_of(["7", "y", "40"]), "7/y/40/");
  assert.equal(fragment_of(["8", ""]), "8//");
  assert.deepEqual(answers_of("#7/y/40"), ["7", "y", "40"], "the last / may be missing");
  assert.deepEqual(answers_of(""), []);
  assert.deepEqual(answers_of("#"), []);
  assert.deepEqual(answers_of("#%E5%BC%BE/"), ["弾"]);
  assert.deepEqual(answers_of("#%E5%BC/"), [], "not UTF-8 percent-encoding: no session");
});

test("a paste splits into lines, the break after the last adding none", () => {
  const cases = [
    ["2000", ["2000"]],
    ["2000\n", ["2000"]],
    ["2000\n4020", ["2000", "4020"]],
    ["2000\r\n4020\r\n", ["2000", "4020"]],
    ["2000\n\n", ["2000", ""]],
    ["\n", [""]],
    ["a\rb\n", ["a", "b"]],
  ];
  for (const [text, lines] of cases) assert.deepEqual(lines_of(text), lines, JSON.stringify(text));
});

test("the program echoes each answer where it is read and waits after the last", async (t) => {
  if (!process.env.DANKESHI_WEB_PROGRAM) return t.skip("DANKESHI_WEB_PROGRAM is not set");
  const program = await require(process.env.DANKESHI_WEB_PROGRAM)();
  const waiting = run.screen_of(program, ["8"]);
  assert.equal(waiting.ended, false);
  assert.equal(waiting.status, run.awaiting_answer);
  assert.equal(
    waiting.text,
    "どの作品？（[]の中の数字を入力）\n紅魔郷[6] 妖々夢[7] 永夜抄[8]\n8\n永夜抄ね。\n" +
      "Graze数は？（ボーナスアイテムの点数計算に必要）\n",
  );
  const ended = run.screen_of(program, ["8", "", ""]);
  assert.equal(ended.ended, true);
  assert.equal(ended.status, 0);
  assert.ok(ended.text.startsWith(waiting.text + "\n"), "the blank graze answer is echoed");
  assert.ok(ended.text.endsWith("（Enterだけ打つと終了）。\n\n"), "and so is the blank line");
  // Answers after the end are never read, so they change nothing.
  assert.equal(run.screen_of(program, ["8", "", "", "2000"]).text, ended.text);
  // A file on standard input ends during start-up with the fatal stop, on standard error.
  const file = run.run_bytes(program, new TextEncoder().encode("8\n"), false);
  assert.equal(file.status, 2);
  assert.equal(new TextDecoder().decode(file.error), "Fatal error: exception End_of_file\n");
});

test("memory running out is the fatal stop, its message at the end of the screen", async (t) => {
  if (!process.env.DANKESHI_WEB_PROGRAM_32MIB) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const program = await require(process.env.DANKESHI_WEB_PROGRAM_32MIB)();
  const start = run.screen_of(program, ["8", ""]);
  const line = "1".repeat(12 * 1024 * 1024);
  const stopped = run.screen_of(program, ["8", "", line, "2000"]);
  assert.equal(stopped.ended, true);
  assert.equal(stopped.status, 2);
  assert.ok(stopped.text.startsWith(start.text), "the start-up as without the line");
  // The allocation that fails is the console's buffer for the line (Out_of_memory), after the
  // line's echo, or the screen's room for the echo itself (the platform's write fails with
  // ENOMEM, whose text is the C library's). Either way the message has a line of its own.
  const last = stopped.text.slice(stopped.text.lastIndexOf("\n", stopped.text.length - 2) + 1);
  assert.match(last, /^Fatal error: exception (Out_of_memory|Sys_error\("Out of memory"\))\n$/);
  // The next run starts afresh, with all its memory.
  assert.equal(run.screen_of(program, ["8", "", "2000"]).text, start.text + "2000\n弾の数 -> 1\n");
});
