// The page against the console program: seeded random sessions (every game, the opponent and
// graze questions, the game-6 questions, malformed answers, huge numbers, long lines) through
// the page's entry point, and through dankeshi-utf8 with standard input as a terminal
// (DANKESHI_TERMINAL_SHIM, tests/terminal_shim.cpp). Their screens must be the same bytes; where
// the program stops at the end of its input during start-up, the page waits and says nothing.
//
//   node differential.mjs [SESSIONS [SEED]]
// with DANKESHI_WEB_PROGRAM, DANKESHI_NATIVE_UTF8 and DANKESHI_TERMINAL_SHIM naming the files.
import { createRequire } from "node:module";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";

const require = createRequire(import.meta.url);

function setting(name) {
  const value = process.env[name];
  if (!value || !existsSync(value)) {
    console.error(`${name} must name an existing file (now: ${value ?? "unset"})`);
    process.exit(1);
  }
  return value;
}
const program_js = setting("DANKESHI_WEB_PROGRAM");
// run.js as the site has it, beside program.js.
const run = require(join(dirname(program_js), "run.js"));
const program = await require(program_js)();
const native = setting("DANKESHI_NATIVE_UTF8");
const shim = setting("DANKESHI_TERMINAL_SHIM");
const sessions = Number(process.argv[2] ?? 400);
let seed = Number(process.argv[3] ?? 20260615) >>> 0;

// mulberry32: small, seeded, the same sessions on every machine.
function random() {
  seed = (seed + 0x6d2b79f5) >>> 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];

// The bonus for n bullets in each family, to make answers that name a real bullet count.
const th6_bonus = (n) => 2000 * n + 5 * n * (n - 1);
const th78_bonus = (n) => (n <= 300 ? 2000 * n + 10 * n * (n - 1) : 1497000 + 8000 * (n - 300));

const malformed = ["abc", " 12", "12 ", "1e3", "+5", "0x", "_1", "1__0", "１２", "--1", "0b2", "0o8",
  "12\r", "\t", "y", "ｙ", "-", "0X_1", "1_"];
const huge = ["1073741823", "1073741824", "-1073741824", "1073741825", "2147483647", "2147483648",
  "0x7fffffff", "0x80000000", "-0x7fffffff", "0b" + "1".repeat(31), "0o17777777777",
  "99999999999999999999", "0".repeat(70000) + "42", "9".repeat(100000)];

function number_answer() {
  const roll = random();
  if (roll < 0.1) return pick(malformed);
  if (roll < 0.2) return pick(huge);
  if (roll < 0.3) return String(below(2000) - 1000);
  if (roll < 0.35) return "0x" + below(1 << 20).toString(16) + (random() < 0.5 ? "" : "_f");
  return String(below(100000));
}

function bonus_answer(game) {
  const roll = random();
  if (roll < 0.55) {
    // Game 6 near its item limit half the time, so that its questions come up.
    const n = game === "6" && random() < 0.5 ? 480 + below(50) : below(700);
    const bonus = game === "6" ? th6_bonus(n) : th78_bonus(n);
    const written = random() < 0.1 ? "0x" + bonus.toString(16) : String(bonus);
    return random() < 0.9 ? written : String(bonus + 1 + below(9));
  }
  return number_answer();
}

function session() {
  const answers = [];
  const game = pick(["6", "7", "8", "6", "7", "8", "9", "", "abc", "07", "6 "]);
  answers.push(game);
  if (game === "7") answers.push(pick(["y", "n", "Y", "ｙ", "yes", "", " y"]));
  answers.push(random() < 0.8 ? String(below(5000)) : number_answer());
  const bonuses = below(30);
  const played = game === "6" ? "6" : "8";
  for (let i = 0; i < bonuses; ++i) {
    answers.push(bonus_answer(played));
    // Answers to the game-6 questions, when they come, or stray lines otherwise.
    if (random() < 0.3) answers.push(pick(["0", "1", "12", "20", "30", "abc", "", "-3", "600"]));
  }
  // Most sessions end with the blank line; the rest stop anywhere, the start-up included.
  if (random() < 0.6) answers.push("");
  else answers.length = below(answers.length + 1);
  return answers;
}

const eof_stop = Buffer.from("Fatal error: exception End_of_file\n");
// What the sessions met, to show that they reach every part of the dialogue.
const met = { waiting: 0, ended: 0, "item limit": 0, malformed: 0, "no bullet count": 0 };
const marks = { "item limit": "キャラオーバー", malformed: "入力がおかしい。", "no bullet count": "入力かこのプログラムがおかしい。" };
let failures = 0;
for (let index = 0; index < sessions; ++index) {
  const answers = session();
  const input = run.input_of(answers);
  const page = run.run_bytes(program, new TextEncoder().encode(input), true);
  // Standard error joins standard output, as both reach the terminal.
  const console_run = spawnSync("/bin/sh", ["-c", 'exec "$0" 2>&1', native], {
    input,
    env: { ...process.env, LD_PRELOAD: shim },
    maxBuffer: 1 << 28,
  });
  let expected = console_run.stdout;
  let status = console_run.status;
  // Where the page waits, its status is "waiting".
  const page_status = page.waiting ? "waiting" : page.status;
  if (page.waiting) {
    // The console program ends where the page waits: at the end of the input in the loop with
    // status 0, during start-up with the fatal stop of End_of_file.
    if (status === 2 && expected.subarray(expected.length - eof_stop.length).equals(eof_stop)) {
      expected = expected.subarray(0, expected.length - eof_stop.length);
      status = 0;
    }
    if (status !== 0) status = `${status} where the page waits`;
    else status = "waiting";
  }
  // The page's screen: standard output, with standard error after it (only the fatal stop writes
  // there, last).
  const page_screen = Buffer.concat([page.output, page.error]);
  const screen = page_screen.toString();
  ++met[page.waiting ? "waiting" : "ended"];
  for (const [name, mark] of Object.entries(marks)) if (screen.includes(mark)) ++met[name];
  const same = page_screen.equals(expected) && status === page_status;
  if (!same) {
    ++failures;
    if (failures <= 5) {
      console.error(`session ${index} differs: ${JSON.stringify(answers).slice(0, 300)}`);
      console.error(`  page (status ${page_status}):\n${screen.slice(-600)}`);
      console.error(`  console (status ${status}):\n${expected.toString().slice(-600)}`);
    }
  }
}
console.log(`${sessions} sessions, ${failures} differing; sessions that met each case:`, met);
process.exitCode = failures === 0 ? 0 : 1;
