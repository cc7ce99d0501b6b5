// The page's modules under node's own test runner: the session in the link, the lines of a
// paste, and the link to the program (DANKESHI_WEB_PROGRAM names program.js,
// DANKESHI_WEB_PROGRAM_32MIB the same with at most 32 MiB of memory). The scripts are the site's,
// beside program.js, as the page loads them; web/'s own where no program is named.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";

const require = createRequire(import.meta.url);
const scripts = process.env.DANKESHI_WEB_PROGRAM ? dirname(process.env.DANKESHI_WEB_PROGRAM) : "..";
const fragment = require(join(scripts, "fragment.js"));
const { fragment_of, answers_of, read_fragment, limits } = fragment;
const { lines_of } = require(join(scripts, "paste.js"));
const run = require(join(scripts, "run.js"));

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
  assert.deepEqual(answers_of("#%E5%BC/"), [], "not UTF-8 percent-encoding: that answer and all after it unread");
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
    assert.equal(stopped.stopped, true, `${stop.mib} MiB`);
    assert_screen(stopped.text, stopped_8(stop), `${stop.mib} MiB`);
    // The echoes are those of the lines on the screen: where the line's echo found no memory,
    // none is told for it, and the message of the fatal stop is no typed text.
    const typed = stopped.typed.map(([first, end]) => stopped.text.slice(first, end));
    assert.deepEqual(typed, ["8\n", "\n", ...(stop.echo ? [line_of(stop.mib) + "\n"] : [])], `${stop.mib} MiB`);
    // A short session still plays on the same instance.
    assert.equal(run.screen_of(program, ["8", "", "2000"]).text, played_8, `after ${stop.mib} MiB`);
  }
});

test("memory used up before the console has its buffers is the fatal stop, nothing thrown", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const program = await require(program_32mib)();
  // Takes every piece that the heap can give, down to pieces of 16 bytes, and gives the last one
  // back for the input: no memory is left for the console, nor for the message on standard
  // error but in the room that the platform keeps for it.
  const take_all = (largest) => {
    let smallest = null;
    for (let size = largest; size >= 1; size /= 2) {
      for (let at; (at = program._malloc(size)) !== 0; ) smallest = { size, at };
    }
    return smallest;
  };
  let piece = take_all(32 * 1024 * 1024);
  while (piece.size > 16) {
    program._free(piece.at);
    piece = take_all(piece.size / 2);
  }
  program._free(piece.at);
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
  // (The screen, whether the session ended, and whether it stopped.)
  const outcome = ({ text, ended, stopped }) => ({ text, ended, stopped });
  assert.deepEqual(outcome(page.screen_of(["8", "", "2000"])), { text: played_8, ended: false, stopped: false });
  const ended = outcome(page.screen_of(["8", "", "2000", ""]));
  assert.deepEqual(ended, { text: played_8 + "\n", ended: true, stopped: false });
  // An answer of 3 MiB leaves the instance waiting, and with too little room for the input of
  // 20 MiB after it: that input goes to a fresh instance, whose screen cannot hold its echo.
  assert.equal(page.screen_of(["8", "", line_of(3)]).ended, false);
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
    assert.equal(screen.ended, false, `run ${count}`);
    assert_screen(screen.text, start_8 + line + "\n入力がおかしい。\n", `run ${count}`);
  }
});

test("an input that the program has no room for is refused, never written over its memory", async (t) => {
  if (!program_32mib) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  const program = await require(program_32mib)();
  // After an answer of 3 MiB the heap is larger than 20 MiB but has no 20 MiB in one piece.
  assert.equal(run.screen_of(program, ["8", "", line_of(3)]).ended, false);
  assert.ok(program.HEAPU8.length > 20 * 1024 * 1024);
  assert.throws(() => run.screen_of(program, ["8", "", line_of(20)]), /^RangeError: no memory left/);
  assert.equal(run.screen_of(program, ["8", "", "2000"]).text, played_8);
});

test("a damaged or overlong link keeps every answer before the one that cannot be read", () => {
  const good = "#8/40/2000/";
  const damaged = [
    "%E3%81%AF%E3", // cut inside a character
    "%",
    "12%",
    "%FF",
    "%ZZ",
    "%C0%AF", // an overlong form
    "%ED%A0%80", // a surrogate
  ];
  for (const bad of damaged) {
    for (const after of ["", "/", "/3000/"]) {
      const read = read_fragment(good + bad + after);
      assert.deepEqual(read, { answers: ["8", "40", "2000"], unread: "damaged" }, bad + after);
    }
  }
  assert.deepEqual(read_fragment("#7/%E3%81%AF/"), { answers: ["7", "は"], unread: "" });
  assert.deepEqual(read_fragment("7/y/40"), { answers: ["7", "y", "40"], unread: "" }, "without #");
  assert.deepEqual(answers_of(good + "%FF/3000/"), ["8", "40", "2000"]);

  const most = Array.from({ length: limits.answers }, (_, index) => String(index));
  assert.deepEqual(read_fragment(fragment_of(most)), { answers: most, unread: "" }, "all it holds");
  const one_more = read_fragment(fragment_of([...most, "1"]));
  assert.deepEqual(one_more, { answers: most, unread: "too long" });
  // The empty line that ends the session is read beyond them.
  const ending = [...most, "", ""];
  assert.deepEqual(read_fragment(fragment_of(ending)), { answers: ending, unread: "" }, "the end");
  // The characters of the answers, decoded: "弾" is 9 characters of a link but one of an answer.
  const full = ["8", "", "弾".repeat(limits.characters - 1)];
  assert.deepEqual(read_fragment(fragment_of(full)), { answers: full, unread: "" });
  const longer = [
    [[...full, "1"], full],
    [["8", "", "1".repeat(limits.characters)], ["8", ""]],
    // So long that it is refused before it is decoded.
    [["8", "%".repeat(10 * limits.characters)], ["8"]],
  ];
  for (const [answers, read] of longer) {
    assert.deepEqual(read_fragment(fragment_of(answers)), { answers: read, unread: "too long" });
  }
});

test("a session takes lines as far as the limits leave room, and an empty line always", () => {
  const { room_for } = fragment;
  const many = Array(limits.answers - 2).fill("2000");
  assert.equal(room_for(many, ["1", "2", "3"]), 2, "answers");
  assert.equal(room_for([], ["1".repeat(limits.characters)]), 1, "characters");
  assert.equal(room_for(["8"], ["1".repeat(limits.characters)]), 0);
  assert.equal(room_for(["8", "12"], ["1".repeat(limits.characters - 4), "1", "2"]), 2);
  // The empty line that ends a session fits however full it is; nothing else after it does.
  const full = Array(limits.answers).fill("1".repeat(limits.characters / limits.answers));
  assert.equal(room_for(full, [""]), 1);
  assert.equal(room_for(full, ["", "", "2000", ""]), 2);
  assert.equal(room_for(many, ["1", "2", "", "3"]), 3);
});

test("text is readable up to its first lone surrogate", () => {
  const { readable } = fragment;
  const cases = [
    [[], 0],
    [["2000", "😀", "\ud83d\ude00x"], 3],
    [["2000", "\ud83d", "3000"], 1],
    [["\ude00"], 0],
    [["2000", "x\ud800"], 1],
    [["\ude00\ud83d"], 0], // the halves in the wrong order
  ];
  for (const [texts, count] of cases) assert.equal(readable(texts), count, JSON.stringify(texts));
});

test("a session too long for a link: the answers that fit in the link, the whole in the tab", () => {
  const { link_of, keep_session, kept_session, forget_session, longest_link } = fragment;
  assert.deepEqual(link_of(["8", "40", "2000"]), { fragment: "8/40/2000/", whole: true });
  // The longest link: its fragment exactly longest_link characters long.
  const longest = ["8", "", "1".repeat(longest_link - 4)];
  assert.equal(fragment_of(longest).length, longest_link);
  assert.deepEqual(link_of(longest), { fragment: fragment_of(longest), whole: true }, "the longest");
  // One character more, and the link holds the answers that fit, marked as shortened with the
  // number of answers of the whole.
  const longer = ["8", "", "1".repeat(longest_link - 3)];
  assert.deepEqual(link_of(longer), { fragment: "8//&3", whole: false }, "one more");
  const long = "弾".repeat(Math.ceil(longest_link / 9));
  assert.deepEqual(link_of(["8", "", long, "2000"]), { fragment: "8//&4", whole: false });
  const many = Array.from({ length: 999 }, (_, index) => String(index * 1000).padEnd(40, "1"));
  const shortened = link_of(many).fragment;
  assert.ok(shortened.length <= longest_link, "the mark included");
  assert.match(shortened, /\/&999$/);
  assert.deepEqual(read_fragment(shortened), {
    answers: many.slice(0, shortened.split("/").length - 1),
    unread: "shortened",
    whole: 999,
  });
  // Only the mark at the very end is one; anywhere else it is an answer as typed in a link.
  assert.deepEqual(read_fragment("8/&3/"), { answers: ["8", "&3"], unread: "" });
  assert.deepEqual(read_fragment("8/&/"), { answers: ["8", "&"], unread: "" });
  assert.deepEqual(read_fragment("8/&x"), { answers: ["8", "&x"], unread: "" });

  // A storage as the browser's sessionStorage, and ones that refuse.
  const items = new Map();
  const storage = {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => items.set(key, String(value)),
    removeItem: (key) => items.delete(key),
  };
  const answers = ["8", "", long, "2000"];
  assert.equal(keep_session(storage, "/dankeshi/", "8//", answers), true);
  assert.deepEqual(kept_session(storage, "/dankeshi/", "8//"), { answers, unread: "" });
  assert.equal(kept_session(storage, "/dankeshi/", "8/40/"), null, "another link");
  assert.equal(kept_session(storage, "/other/", "8//"), null, "another page");
  forget_session(storage);
  assert.equal(kept_session(storage, "/dankeshi/", "8//"), null, "forgotten");

  const full = {
    ...storage,
    setItem: () => {
      throw new DOMException("full", "QuotaExceededError");
    },
  };
  assert.equal(keep_session(full, "/", "8//", answers), false);
  for (const missing of [null, undefined]) {
    assert.equal(keep_session(missing, "/", "8//", answers), false);
    assert.equal(kept_session(missing, "/", "8//"), null);
    forget_session(missing);
  }
  // What the storage holds is read with care: it may come from another version of the page.
  const odd = ["{", "null", '{"path":"/","link":"8//","answers":"8"}', '{"path":"/","link":"8//","answers":[8]}'];
  for (const held of odd) {
    items.set("dankeshi-session", held);
    assert.equal(kept_session(storage, "/", "8//"), null, held);
  }
  // A session beyond the limits is read up to them, one with a lone surrogate up to that, and
  // each says so.
  const kept = (answers) => {
    items.set("dankeshi-session", JSON.stringify({ path: "/", link: "8//&3", answers }));
    return kept_session(storage, "/", "8//&3");
  };
  const too_many = Array(limits.answers + 5).fill("1");
  assert.deepEqual(kept(too_many), { answers: too_many.slice(0, limits.answers), unread: "too long" });
  assert.deepEqual(kept(["8", "", "2000", "\ud800", "3000"]), { answers: ["8", "", "2000"], unread: "damaged" });
  const unreadable_beyond = [...too_many, "\ud800"];
  assert.deepEqual(kept(unreadable_beyond), { answers: too_many.slice(0, limits.answers), unread: "too long" });
});

test("the program names the question it waits at, the answers it read and where it echoed them", async (t) => {
  if (!process.env.DANKESHI_WEB_PROGRAM) return t.skip("DANKESHI_WEB_PROGRAM is not set");
  const program = await require(process.env.DANKESHI_WEB_PROGRAM)();
  const game = "どの作品？（[]の中の数字を入力）";
  const bonus = "弾消しボーナスを入力してください（Enterだけ打つと終了）。";
  const over = "キャラオーバー発生。同時に出現したアイテムはいくつ？";
  const risk = "キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？";
  // The answers each question offers, as line=meaning.
  const games = ["6=紅魔郷", "7=妖々夢", "8=永夜抄"];
  const quit = ["=終了"];
  const waiting = [
    [[], game, games],
    [["7"], "相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)", ["y=はい", "n=いいえ"]],
    [["7", "y"], "Graze数は？（ボーナスアイテムの点数計算に必要）", []],
    [["8", ""], bonus, quit],
    [["6", "300", "2389400"], over, []],
    [["6", "300", "2389400", ""], bonus, quit],
    [["6", "300", "2247500"], risk, []],
    [["6", "300", "2247500", "12", "2000"], bonus, quit],
  ];
  for (const [answers, question, offered] of waiting) {
    const screen = run.screen_of(program, answers);
    assert.equal(screen.ended, false);
    assert.equal(screen.question, question, JSON.stringify(answers));
    const listed = screen.offered.map(({ line, meaning }) => `${line}=${meaning}`);
    assert.deepEqual(listed, offered, JSON.stringify(answers));
    assert.equal(screen.read, answers.length);
  }
  // Where the session ended, the answers after the one that ended it were not read; an answer
  // of a link can hold line feeds, each a line of its own.
  const ended = [
    [["8", "40", "", "2000", "3000"], 3],
    [["8", "40", "2000", "", ""], 4],
    [["8", "", "1\n\n2000", "4020"], 3],
    [["8", "1\n", "2000"], 2],
  ];
  for (const [answers, read] of ended) {
    const screen = run.screen_of(program, answers);
    assert.equal(screen.ended, true, JSON.stringify(answers));
    assert.equal(screen.question, "", "no question once it ended");
    assert.deepEqual(screen.offered, [], "and no answers offered");
    assert.equal(screen.read, read, JSON.stringify(answers));
  }
  // Each answer read is echoed where the program read it, characters beyond the BMP and a
  // right-to-left override included.
  const answers = ["7", "😀y", "4\u202e0", "2000", "ｙ", ""];
  const screen = run.screen_of(program, answers);
  const typed = screen.typed.map(([first, end]) => screen.text.slice(first, end));
  assert.deepEqual(typed, answers.map((answer) => answer + "\n"));
  // Without the echoes, the screen is what the program wrote: the same as for other answers
  // that the dialogue takes the same way.
  const unechoed = (screen) =>
    screen.typed.reduceRight((text, [first, end]) => text.slice(0, first) + text.slice(end), screen.text);
  assert.equal(unechoed(screen), unechoed(run.screen_of(program, ["7", "n", "x", "2000", "z", ""])));
});

test("the line that ran memory out was read: undo takes back that one", async (t) => {
  if (!process.env.DANKESHI_WEB_PROGRAM_32MIB) return t.skip("DANKESHI_WEB_PROGRAM_32MIB is not set");
  // Whether the line's echo or the console's buffer for it finds no memory, its read was begun.
  for (const size of [12, 15]) {
    const program = await require(process.env.DANKESHI_WEB_PROGRAM_32MIB)();
    const stopped = run.screen_of(program, ["8", "", "1".repeat(size * 1024 * 1024), "2000"]);
    assert.equal(stopped.status, 2, `${size} MiB`);
    assert.equal(stopped.read, 3, `${size} MiB`);
  }
});
