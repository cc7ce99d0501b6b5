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
    // location.hash has the "#", a fragment handed over by itself has not.
    assert.deepEqual(answers_of("#" + fragment_of(answers)), answers, JSON.stringify(answers));
    assert.deepEqual(answers_of(fragment_of(answers)), answers, JSON.stringify(answers));
  }
});

test("a fragment reads as the link shows it", () => {
  assert.equal(fragment_of(["7", "y", "40"]), "7/y/40/");
  assert.equal(fragment_of(["8", ""]), "8//");
  assert.deepEqual(answers_of("#7/y/40"), ["7", "y", "40"], "the last / may be missing");
  assert.deepEqual(answers_of("7/y/40"), ["7", "y", "40"], "and so may the #");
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

// On the build with at most 32 MiB of memory, an answer of some megabytes after "8" and the
// blank graze answer runs the program out of memory at one of three places, each with its own
// message: the screen has no room left for 「入力がおかしい。」 after the line's echo (the
// platform's write fails with ENOMEM, whose text is the C library's); the console's buffer cannot
// grow to the line (Out_of_memory); the screen has no room for the echo itself (the read fails
// with ENOMEM). Either way the message has a line of its own, and the bonus after the line is
// never read. Each size lies well inside its range: from 4 MiB, from 5.5 MiB and from 13.5 MiB
// up to 26 MiB, where the input itself no longer fits.
const program_32mib = process.env.DANKESHI_WEB_PROGRAM_32MIB;
const out_of_memory = [
  { mib: 4.5, echo: true, stop: 'Sys_error("Out of memory")' },
  { mib: 9, echo: true, stop: "Out_of_memory" },
  { mib: 20, echo: false, stop: 'Sys_error("Out of memory")' },
];
const line_of = (mib) => "1".repeat(mib * 1024 * 1024);
const start_8 = "どの作品？（[]の中の数字を入力）\n紅魔郷[6] 妖々夢[7] 永夜抄[8]\n8\n永夜抄ね。\n" +
  "Graze数は？（ボーナスアイテムの点数計算に必要）\n\nボーナスアイテムの算出はせんよ。\n" +
  "弾消しボーナスを入力してください（Enterだけ打つと終了）。\n";
const stopped_8 = ({ mib, echo, stop }) =>
  start_8 + (echo ? line_of(mib) + "\n" : "") + `Fatal error: exception ${stop}\n`;
const played_8 = start_8 + "2000\n弾の数 -> 1\n";

// Compares screens of megabytes: a failure shows where they part, not the megabytes.
function assert_screen(actual, expected, what) {
  if (actual === expected) return;
  let at = 0;
  while (at < actual.length && actual[at] === expected[at]) ++at;
  const near = (text) => JSON.stringify(text.slice(Math.max(0, at - 20), at + 60));
  assert.fail(`${what}: from ${at} of ${expected.length}, ${near(actual)} for ${near(expected)}`);
}

test("memory running out is the fatal stop, its message at the end of the screen", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const create = require(program_32mib);
  assert.equal(run.screen_of(await create(), ["8", ""]).text, start_8);
  for (const stop of out_of_memory) {
    const program = await create();
    const stopped = run.screen_of(program, ["8", "", line_of(stop.mib), "2000"]);
    assert.equal(stopped.ended, true, `${stop.mib} MiB`);
    assert.equal(stopped.status, 2, `${stop.mib} MiB`);
    assert_screen(stopped.text, stopped_8(stop), `${stop.mib} MiB`);
    // A short session still plays on the same instance.
    assert.equal(run.screen_of(program, ["8", "", "2000"]).text, played_8, `after ${stop.mib} MiB`);
  }
});

test("memory used up before the console has its buffers is the fatal stop, nothing thrown", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const program = await require(program_32mib)();
  // Takes every piece of 4 KiB or more that the heap can give, far less than the console needs.
  for (let size = 32 * 1024 * 1024; size >= 4096; size /= 2) while (program._malloc(size) !== 0);
  const stopped = run.run_bytes(program, new TextEncoder().encode("8\n"), true);
  assert.equal(stopped.status, 2);
  assert.equal(new TextDecoder().decode(stopped.output), "");
  assert.equal(new TextDecoder().decode(stopped.error), "Fatal error: exception Out_of_memory\n");
});

test("after memory has run out, the page's next run starts from a fresh program", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const page = await run.load(require(program_32mib));
  // Each of these on an instance left behind by the one before would end otherwise: the input
  // of 20 MiB finds no room, and the answer of 4.5 MiB runs the console out of memory first.
  for (const stop of [out_of_memory[1], out_of_memory[2], out_of_memory[0]]) {
    const stopped = page.screen_of(["8", "", line_of(stop.mib), "2000"]);
    assert.equal(stopped.status, 2, `${stop.mib} MiB`);
    assert_screen(stopped.text, stopped_8(stop), `${stop.mib} MiB`);
  }
  assert.deepEqual(page.screen_of(["8", "", "2000"]), { text: played_8, ended: false, status: -1 });
  const ended = page.screen_of(["8", "", "2000", ""]);
  assert.deepEqual(ended, { text: played_8 + "\n", ended: true, status: 0 });
  // An answer of 3 MiB leaves the instance waiting, and with too little room for the input of
  // 20 MiB after it: that input goes to a fresh instance, whose screen cannot hold its echo.
  assert.equal(page.screen_of(["8", "", line_of(3)]).status, -1);
  const after = page.screen_of(["8", "", line_of(20), "2000"]);
  assert_screen(after.text, stopped_8(out_of_memory[2]), "20 MiB after 3 MiB");
});

test("a run that threw leaves its instance behind: the next run has a fresh one", async (t) => {
  if (!process.env.DANKESHI_WEB_PROGRAM) return t.skip("DANKESHI_WEB_PROGRAM is not set");
  const create = require(process.env.DANKESHI_WEB_PROGRAM);
  // The first run of the first instance stops in the middle with its memory torn, as a trap
  // inside the program could leave it.
  let instances = 0;
  const page = await run.load((instance) => {
    create(instance);
    if (++instances > 1) return;
    instance._dankeshi_session = () => {
      instance.HEAPU8.fill(0xff);
      throw new WebAssembly.RuntimeError("unreachable");
    };
  });
  assert.throws(() => page.screen_of(["8", "", "2000"]), WebAssembly.RuntimeError);
  assert.equal(page.screen_of(["8", "", "2000"]).text, played_8);
  assert.equal(instances, 2);
});

test("the input of a run is freed after it: ten runs of 3 MiB all work", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const program = await require(program_32mib)();
  const line = line_of(3);
  for (let count = 1; count <= 10; ++count) {
    const screen = run.screen_of(program, ["8", "", line]);
    assert.equal(screen.status, -1, `run ${count}`);
    assert_screen(screen.text, start_8 + line + "\n入力がおかしい。\n", `run ${count}`);
  }
});

test("an input that the program has no room for is refused, never written over its memory", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const program = await require(program_32mib)();
  // After an answer of 3 MiB the heap is larger than 20 MiB but has no 20 MiB in one piece.
  assert.equal(run.screen_of(program, ["8", "", line_of(3)]).status, -1);
  assert.ok(program.HEAPU8.length > 20 * 1024 * 1024);
  assert.throws(() => run.screen_of(program, ["8", "", line_of(20)]), /^RangeError: no memory left/);
  assert.equal(run.screen_of(program, ["8", "", "2000"]).text, played_8);
});
