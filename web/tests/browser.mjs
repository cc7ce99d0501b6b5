// The page in a real browser: headless Debian chromium through puppeteer-core, typing keys and
// reading the screen as a player would, from a local static server and from file://.
//
//   node browser.mjs SITE_FOLDER [SHOTS_FOLDER]
// Screenshots (desktop and phone) and their screens as text go to SHOTS_FOLDER. Exits with 77
// (skipped) where puppeteer-core (npm ci in web/) or chromium is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import { launch, puppeteer_and_chromium_or_skip, serve } from "./chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, "../../build-web/site"));
const shots = resolve(process.argv[3] ?? join(site, "../shots"));

const { puppeteer, chromium } = await puppeteer_and_chromium_or_skip();

// The screen that the site's program gives for answers, run here in node, and the fragment that
// holds them.
const require = createRequire(import.meta.url);
const run = require(join(site, "run.js"));
const link = require(join(site, "fragment.js"));
const program = await require(join(site, "program.js"))();
const program_screen = (answers) => run.screen_of(program, answers);

// The two sessions of the README, their answers and the screens it shows.
const readme = readFileSync(join(here, "../../README.md"), "utf8");
const readme_screens = [...readme.matchAll(/```text\n([\s\S]*?)```/g)].map((match) => match[1]);
const readme_sessions = [
  { answers: ["7", "y", "40", "2000", "1", ""], screen: readme_screens[0] },
  { answers: ["6", "300", "2389400", "30", ""], screen: readme_screens[1] },
];

let browser;
let server;
before(async () => {
  browser = await launch(puppeteer, chromium);
  server = await serve(site);
  mkdirSync(shots, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test("the page loads nothing from outside its folder", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40", "2000"]);
  await page.close();
  const folder = pathToFileURL(site).href + "/";
  // The WebAssembly comes from a data: address inside program.js.
  const inside = (url) => url.startsWith(server.root) || url.startsWith(folder) || url.startsWith("data:");
  assert.deepEqual(requests.filter((url) => !inside(url)).map((url) => url.slice(0, 200)), []);
  assert.ok(requests.some((url) => url.endsWith("/program.js")), "the requests were seen");
});

// A phone's screen.
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// Every request a page made; they must all stay in the page's own folder.
const requests = [];

async function open(url, viewport = { width: 1280, height: 900 }) {
  const page = await browser.browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  return page;
}

const screen_of = (page) => page.$eval("#screen", (screen) => screen.textContent);
const fragment_of = (page) => page.evaluate(() => location.hash);

// Types each answer key by key into the focused input line, then Enter.
async function type_answers(page, answers) {
  for (const answer of answers) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
}

// Pastes text into the input line, as the clipboard would hand it over. Returns whether the page
// took the paste on itself (where it does not, the browser puts the text in the input line).
async function paste(page, text) {
  return page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    const paste = new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
    return !document.getElementById("answer").dispatchEvent(paste);
  }, text);
}

// The screen after answers typed on a fresh page.
async function typed_screen(answers) {
  const page = await open(server.root);
  await type_answers(page, answers);
  const screen = await screen_of(page);
  await page.close();
  return screen;
}

test("the README's sessions typed key by key give the README's screens", async () => {
  assert.equal(readme_screens.length >= 2, true, "the README shows two sessions");
  for (const [index, session] of readme_sessions.entries()) {
    const page = await open(server.root);
    await type_answers(page, session.answers);
    assert.equal(await screen_of(page), session.screen);
    // The blank line ends the session: the page says so and offers to start again.
    assert.match(await page.$eval("#status", (status) => status.textContent), /終わりました/);
    assert.equal(await page.$eval("#answer", (input) => input.disabled), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), "restart");
    await page.screenshot({ path: join(shots, `desktop-${index + 1}.png`), fullPage: true });
    writeFileSync(join(shots, `desktop-${index + 1}.txt`), await screen_of(page));
    await page.close();
  }
});

test("take back the last answer, and start again", async () => {
  const page = await open(server.root);
  const fresh = await screen_of(page);
  await type_answers(page, ["8", "40", "2000"]);
  await page.click("#undo");
  assert.equal(await screen_of(page), await typed_screen(["8", "40"]));
  assert.equal(await fragment_of(page), "#8/40/");
  // The input line has the focus again, and the next answer goes on from there.
  await type_answers(page, ["4020"]);
  assert.equal(await screen_of(page), await typed_screen(["8", "40", "4020"]));
  await page.click("#restart");
  assert.equal(await screen_of(page), fresh);
  assert.equal(await fragment_of(page), "");
  // After the end, taking back the blank line plays on.
  await type_answers(page, ["8", "", ""]);
  await page.click("#undo");
  assert.equal(await page.$eval("#answer", (input) => input.disabled), false);
  await page.close();
});

test("the session lives in the link: a reload or a shared link restores it", async () => {
  const answers = ["7", "y", "40", "2000"];
  const expected = await typed_screen(answers);
  const page = await open(server.root + "#7/y/40/2000/");
  assert.equal(await screen_of(page), expected);
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await screen_of(page), expected);
  await type_answers(page, ["1"]);
  assert.equal(await fragment_of(page), "#7/y/40/2000/1/");
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await screen_of(page), await typed_screen([...answers, "1"]));
  await page.close();
});

test("pasting five bonus lines enters five answers, five reports", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40"]);
  const bonuses = ["2000", "4020", "6060", "8120", "10200"];
  await paste(page, bonuses.join("\r\n") + "\r\n");
  const screen = await screen_of(page);
  assert.equal(screen, await typed_screen(["8", "40", ...bonuses]));
  assert.equal(screen.match(/弾の数 -> /g)?.length, 5);
  await page.close();
});

test("a pasted blank line ends the session there: the lines after it are left out", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40"]);
  await paste(page, "2000\n4020\n\n6060\n8120\n10200\n12300\n");
  assert.equal(await screen_of(page), await typed_screen(["8", "40", "2000", "4020", ""]));
  assert.equal(await fragment_of(page), "#8/40/2000/4020//");
  assert.match(await page.$eval("#status", (status) => status.textContent), /終わりました/);
  await page.close();
});

// Starts the session again and types answers, on a page that has one already.
async function start_again(page, answers) {
  if (!(await page.$eval("#restart", (button) => button.disabled))) await page.click("#restart");
  await type_answers(page, answers);
}

// Tells that the page holds answers: the link, the screen, and the input line taking more
// answers only while the session waits.
async function assert_holds(page, answers, what) {
  const screen = program_screen(answers);
  assert.equal(await fragment_of(page), "#" + link.fragment_of(answers), what);
  assert.equal(await screen_of(page), screen.text, what);
  assert.equal(await page.$eval("#answer", (input) => input.disabled), screen.ended, what);
}

test("a paste enters its lines up to the one that ends the session, wherever that is", async () => {
  const page = await open(server.root);
  const bonuses = ["2000", "4020", "6060", "8120", "10200", "12300"];
  // The text pasted, and the answers it enters.
  const cases = [
    ["\n2000\n", [""]],
    ["2000\n\n", ["2000", ""]],
    ["2000\n4020", ["2000", "4020"]],
    [bonuses.join("\n"), bonuses],
    // The blank line at each place of six, the line break after the last one adding none.
    ...bonuses
      .map((_, at) => bonuses.with(at, ""))
      .map((lines, at) => [lines.join("\n") + "\n", lines.slice(0, at + 1)]),
  ];
  for (const [text, entered] of cases) {
    await start_again(page, ["8", "40"]);
    await paste(page, text);
    await assert_holds(page, ["8", "40", ...entered], JSON.stringify(text));
  }
  await page.close();
});

test("the text before and after the cursor joins the first and the last line pasted", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40"]);
  // "2x0" with the x selected: the paste takes its place.
  await page.$eval("#answer", (input) => {
    input.value = "2x0";
    input.setSelectionRange(1, 2);
  });
  await paste(page, "0\n4020\n606");
  await assert_holds(page, ["8", "40", "20", "4020", "6060"]);
  assert.equal(await page.$eval("#answer", (input) => input.value), "");
  await page.close();
});

test("a changed link (edited, back, forward) shows its session", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40", "2000"]);
  // Changes the link, as "back", "forward" or a fragment typed in; returns once the page has
  // seen the change (its own handler comes first).
  const change_link = (how) =>
    page.evaluate(
      (how) =>
        new Promise((resolve) => {
          addEventListener("hashchange", resolve, { once: true });
          if (how === "back") history.back();
          else if (how === "forward") history.forward();
          else location.hash = how;
        }),
      how,
    );
  // An edited link is a new entry of the history; its last / is left out.
  await change_link("#7/y/40");
  await assert_holds(page, ["7", "y", "40"], "edited");
  await change_link("back");
  await assert_holds(page, ["8", "40", "2000"], "back");
  await change_link("forward");
  await assert_holds(page, ["7", "y", "40"], "forward");
  // The session goes on from the link's answers.
  await type_answers(page, ["2000"]);
  await assert_holds(page, ["7", "y", "40", "2000"], "typed on");
  await page.close();
});

test("the screen can be copied as text", async () => {
  const context = browser.browser.defaultBrowserContext();
  await context.overridePermissions(server.root.slice(0, -1), ["clipboard-read", "clipboard-write"]);
  const page = await open(server.root);
  await type_answers(page, ["8", "40", "2000"]);
  await page.click("#copy");
  await page.waitForFunction(() => /コピーしました/.test(document.getElementById("status").textContent));
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await screen_of(page));
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "the input has the focus again");
  await page.close();
});

test("a screen reader finds the input by its label and hears the new lines", async () => {
  const page = await open(server.root);
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "focused");
  assert.equal(await page.$eval("#answer", (input) => input.labels[0].textContent), "どの作品？（[]の中の数字を入力）");
  assert.equal(await page.$eval("#news", (news) => news.getAttribute("aria-live")), "polite");
  await type_answers(page, ["8"]);
  assert.equal(
    await page.$eval("#news", (news) => news.textContent),
    "8\n永夜抄ね。\nGraze数は？（ボーナスアイテムの点数計算に必要）\n",
  );
  // Every button can be reached with Tab.
  const reached = new Set();
  for (let step = 0; step < 12; ++step) {
    await page.keyboard.press("Tab");
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  for (const id of ["enter", "yes", "keyboard", "undo", "restart", "copy"]) {
    assert.ok(reached.has(id), `Tab reaches #${id}`);
  }
  await page.close();
});

test("the page follows the system's light or dark setting", async () => {
  const page = await open(server.root);
  const background = () => page.$eval("#screen", (screen) => getComputedStyle(screen).backgroundColor);
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
  const light = await background();
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  assert.notEqual(await background(), light);
  await type_answers(page, ["7", "y", "40", "2000"]);
  await page.screenshot({ path: join(shots, "desktop-dark.png") });
  await page.close();
});

test("opened from the disk (file://), the page plays the README's sessions", async () => {
  for (const session of readme_sessions) {
    const page = await open(pathToFileURL(join(site, "index.html")).href);
    await type_answers(page, session.answers);
    assert.equal(await screen_of(page), session.screen);
    await page.close();
  }
});

test("at a phone's size (390 x 844) nothing is cut off, long lines wrap", async () => {
  const page = await open(server.root, phone);
  await type_answers(page, readme_sessions[1].answers.slice(0, -1));
  await page.screenshot({ path: join(shots, "phone.png") });
  writeFileSync(join(shots, "phone.txt"), await screen_of(page));
  await type_answers(page, ["9".repeat(120)]);
  const overflow = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const out = [...document.querySelectorAll("main *")]
      .filter((element) => element.getClientRects().length > 0)
      .filter((element) => !element.closest(".visually-hidden"))
      .filter((element) => element.getBoundingClientRect().right > width + 0.5)
      .map((element) => element.id || element.tagName);
    const screen = document.getElementById("screen");
    if (screen.scrollWidth > screen.clientWidth) out.push("the screen scrolls sideways");
    if (document.documentElement.scrollWidth > width) out.push("the page scrolls sideways");
    return out;
  });
  assert.deepEqual(overflow, []);
  // The number pad for the answers, and the y without a keyboard of letters.
  // The keyboard that the input line asks for, and whether the button shows it pressed.
  const keyboard = () =>
    page.evaluate(() => [
      document.getElementById("answer").inputMode,
      document.getElementById("keyboard").getAttribute("aria-pressed"),
    ]);
  assert.deepEqual(await keyboard(), ["numeric", "false"]);
  await page.click("#keyboard");
  assert.deepEqual(await keyboard(), ["text", "true"]);
  await page.screenshot({ path: join(shots, "phone-long-line.png") });
  // The same button goes back to the number pad.
  await page.click("#keyboard");
  assert.deepEqual(await keyboard(), ["numeric", "false"]);
  await page.close();

  const game7 = await open(server.root, phone);
  await type_answers(game7, ["7"]);
  await game7.tap("#yes");
  assert.equal(await screen_of(game7), await typed_screen(["7", "y"]));
  await game7.close();
});

// The page's own messages about the session and its link, and the question at the input.
const notice_of = (page) => page.$eval("#notice", (notice) => notice.textContent);
const news_of = (page) => page.$eval("#news", (news) => news.textContent);
const question_of = (page) => page.$eval("#question", (question) => question.textContent);
const reopen = async (page) => {
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
};
const set_input = (page, text) => page.$eval("#answer", (input, text) => (input.value = text), text);
const input_value = (page) => page.$eval("#answer", (input) => input.value);

test("a damaged link keeps the answers before the damage, says so, and leaves the address", async () => {
  const expected = await typed_screen(["8", "40", "2000"]);
  for (const link of ["#8/40/2000/%E3%81%AF%E3", "#8/40/2000/%ZZ/3000/", "#8/40/2000/%ED%A0%80/"]) {
    const page = await open(server.root + link);
    assert.equal(await screen_of(page), expected, link);
    assert.match(await notice_of(page), /リンクの途中から先は壊れていて読めませんでした/);
    assert.equal(await fragment_of(page), link, "the address as it was");
    await reopen(page);
    assert.equal(await screen_of(page), expected, "a reload reads the same");
    // Once the player goes on, the address is the session.
    await type_answers(page, ["4020"]);
    assert.equal(await fragment_of(page), "#8/40/2000/4020/");
    assert.equal(await notice_of(page), "");
    await page.close();
  }
});

test("a link whose session ended midway is cut to the answers that were read", async () => {
  const page = await open(server.root + "#8/40//2000/3000/");
  assert.equal(await screen_of(page), await typed_screen(["8", "40", ""]));
  assert.equal(await fragment_of(page), "#8/40//");
  await page.click("#undo");
  assert.equal(await screen_of(page), await typed_screen(["8", "40"]), "one undo takes back the blank line");
  assert.equal(await fragment_of(page), "#8/40/");
  await page.close();
});

test("a session too long for its link is kept in the tab: a reload brings it back", async () => {
  const long = "1".repeat(40000);
  const expected = program_screen(["8", "", long, "2000"]).text;
  for (const root of [server.root, pathToFileURL(join(site, "index.html")).href]) {
    const page = await open(root);
    await type_answers(page, ["8", ""]);
    await set_input(page, long);
    await page.keyboard.press("Enter");
    await type_answers(page, ["2000"]);
    assert.equal(await screen_of(page), expected, root);
    assert.equal(await fragment_of(page), "#8//", "the link holds the answers that fit");
    assert.match(await notice_of(page), /このタブに保存しています.*リンクをコピーや共有しても途中までしか戻りません/);
    await reopen(page);
    assert.equal(await screen_of(page), expected, "after a reload");
    assert.match(await notice_of(page), /このタブに保存しています/);
    const url = await page.evaluate(() => location.href);
    // The link alone, in another tab, brings back the answers it holds.
    const other = await open(url);
    assert.equal(await screen_of(other), await typed_screen(["8", ""]));
    await other.close();
    // Once the session fits in the link again, the link holds it.
    await page.click("#undo");
    await page.click("#undo");
    assert.equal(await fragment_of(page), "#8//");
    assert.equal(await notice_of(page), "");
    await reopen(page);
    assert.equal(await screen_of(page), await typed_screen(["8", ""]));
    await page.close();
  }
});

test("where the tab cannot keep a session too long for its link, the link holds it all", async () => {
  const refusals = {
    "no storage": () =>
      Object.defineProperty(window, "sessionStorage", {
        get() {
          throw new DOMException("The storage is turned off.", "SecurityError");
        },
      }),
    "a full storage": () => {
      Storage.prototype.setItem = () => {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    },
  };
  const long = "1".repeat(40000);
  const expected = program_screen(["8", "", long]).text;
  for (const [name, refusal] of Object.entries(refusals)) {
    const page = await browser.browser.newPage();
    await page.evaluateOnNewDocument(refusal);
    await page.goto(server.root);
    await page.waitForSelector("body[data-ready=true]");
    await type_answers(page, ["8", ""]);
    await set_input(page, long);
    await page.keyboard.press("Enter");
    assert.match(await notice_of(page), /このタブにも保存できないため、とても長いリンクにしています/, name);
    assert.equal(await fragment_of(page), "#8//" + long + "/", name);
    await reopen(page);
    assert.equal(await screen_of(page), expected, `${name}: after a reload`);
    await page.close();
  }
});

test("beyond the limits a paste or an answer is refused with a message, nothing changed", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40"]);
  const before = await screen_of(page);
  await set_input(page, "12");
  await page.$eval("#answer", (input) => input.setSelectionRange(2, 2));
  for (const text of ["2000\n".repeat(1001), "1".repeat(5 * 1024 * 1024), "1\n" + "1".repeat(100000)]) {
    await page.$eval("#notice", (notice) => (notice.textContent = ""));
    assert.equal(await paste(page, text), true, "the browser does not put it in the input line");
    assert.match(await notice_of(page), /長すぎるため入れませんでした/);
    assert.equal(await screen_of(page), before);
    assert.equal(await input_value(page), "12", "the input line as it was");
    assert.equal(await fragment_of(page), "#8/40/");
  }
  await set_input(page, "1".repeat(100000));
  await page.$eval("#notice", (notice) => (notice.textContent = ""));
  await page.keyboard.press("Enter");
  assert.match(await notice_of(page), /長すぎるため入れませんでした/);
  assert.equal((await input_value(page)).length, 100000, "what was typed stays");
  assert.equal(await screen_of(page), before);
  await set_input(page, "");
  assert.equal(await paste(page, "2000"), false, "one line of a paste goes in the input line");
  // Lines beyond the limits are no matter where the session ends before them.
  await set_input(page, "");
  await paste(page, "2000\n\n" + "2000\n".repeat(2000));
  assert.equal(await screen_of(page), await typed_screen(["8", "40", "2000", ""]));
  assert.equal(await notice_of(page), "");
  await page.close();
});

test("a link beyond the limits is read up to them, and fast, even one of 3 MB", async () => {
  const bonuses = (count) => Array.from({ length: count }, (_, index) => String(2000 + 10 * index));
  const page = await open(server.root + "#8/40/" + bonuses(1500).join("/"));
  const first = await screen_of(page);
  assert.equal(first, program_screen(["8", "40", ...bonuses(998)]).text);
  assert.match(await notice_of(page), /リンクが長すぎるため/);
  assert.equal((await fragment_of(page)).length, "#8/40/".length + bonuses(1500).join("/").length);
  // Set from inside the page, a link longer than the browser takes from outside.
  const huge = "8/40/" + bonuses(400000).join("/");
  await page.evaluate((huge) => (location.hash = huge), huge);
  await page.waitForFunction((length) => location.hash.length === length + 1, {}, huge.length);
  await page.waitForFunction(() => document.querySelectorAll("#screen .typed").length === 1000);
  assert.equal(await screen_of(page), first);
  await page.close();
});

test("the question waiting is shown at the input, as its name, and marked when it changes", async () => {
  const page = await open(server.root, phone);
  const named = async () => {
    const input = await page.$("#answer");
    const node = await page.accessibility.snapshot({ root: input, interestingOnly: false });
    return node.name;
  };
  const game = "どの作品？（[]の中の数字を入力）";
  const bonus = "弾消しボーナスを入力してください（Enterだけ打つと終了）。";
  const steps = [
    [[], game, false],
    [["6"], "Graze数は？（ボーナスアイテムの点数計算に必要）", true],
    [["300"], bonus, true],
    [["2000"], bonus, false],
    [["2389400"], "キャラオーバー発生。同時に出現したアイテムはいくつ？", true],
    [["30"], bonus, true],
    [["2247500"], "キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？", true],
  ];
  for (const [answers, question, changed] of steps) {
    await type_answers(page, answers);
    assert.equal(await question_of(page), question, JSON.stringify(answers));
    assert.equal(await named(), question, "the input's accessible name");
    assert.equal(await page.$eval("#question", (label) => label.classList.contains("changed")), changed);
  }
  await page.screenshot({ path: join(shots, "phone-question.png") });
  await page.close();
});

test("what the player typed looks apart from what the program wrote, and cannot pass for it", async () => {
  const page = await open(server.root);
  const answers = readme_sessions[0].answers;
  await type_answers(page, answers);
  const typed = await page.$$eval("#screen .typed", (list) => list.map((typed) => typed.textContent));
  assert.deepEqual(typed, answers.map((answer) => answer + "\n"));
  const looks = await page.evaluate(() => {
    const style = (element) => {
      const computed = getComputedStyle(element);
      return [computed.color, computed.fontWeight, computed.backgroundColor].join(" ");
    };
    return {
      typed: style(document.querySelector("#screen .typed")),
      written: style(document.querySelector("#screen .turn")),
    };
  });
  assert.notEqual(looks.typed, looks.written);
  await page.close();

  // A right-to-left override in a link would show 0002 as 2000, followed by 入力がおかしい。
  const spoof = await open(server.root + "#8/40/%E2%80%AE0002/");
  assert.equal(await screen_of(spoof), program_screen(["8", "40", "\u202e0002"]).text);
  const shown = await spoof.evaluate(() => {
    const answer = [...document.querySelectorAll("#screen .typed")].pop();
    const code = answer.querySelector(".unseen");
    const digits = code.nextSibling;
    const left = (offset) => {
      const range = document.createRange();
      range.setStart(digits, offset);
      range.setEnd(digits, offset + 1);
      return range.getBoundingClientRect().left;
    };
    return {
      code: getComputedStyle(code, "::before").content,
      digits: digits.textContent,
      order: [0, 1, 2, 3].map(left),
    };
  });
  assert.equal(shown.code, '"U+202E"', "the override shows by its code");
  assert.equal(shown.digits, "0002\n");
  assert.deepEqual([...shown.order].sort((a, b) => a - b), shown.order, "0002 shows as 0002, left to right");
  await spoof.screenshot({ path: join(shots, "desktop-override.png") });
  await spoof.close();
});

test("a screen reader hears the question after undo and restart, a summary after a paste", async () => {
  const page = await open(server.root);
  const bonus = "弾消しボーナスを入力してください（Enterだけ打つと終了）。";
  await type_answers(page, ["8", "40", "2000"]);
  await page.click("#undo");
  assert.equal(await news_of(page), "一つ戻しました。次の質問：" + bonus);
  await page.click("#restart");
  assert.equal(await news_of(page), "最初からにしました。次の質問：どの作品？（[]の中の数字を入力）");
  await type_answers(page, ["8", "40"]);
  await paste(page, "2000\n".repeat(900));
  assert.equal(await news_of(page), "900 行を貼り付けました。次の質問：" + bonus);
  await page.click("#restart");
  await type_answers(page, ["8", "40"]);
  await paste(page, "2000\n4020\n\n" + "2000\n".repeat(9997));
  assert.equal(
    await news_of(page),
    "10000 行を貼り付けました（答えになったのは、終わりまでの 3 行です）。終わりました。「最初から」でもう一度始められます。",
  );
  await page.close();
});

// The contrast of two colours "rgb(r, g, b)", as the web's accessibility guidelines reckon it.
function contrast(first, second) {
  const luminance = (color) => {
    const [r, g, b] = color.match(/\d+(\.\d+)?/g).slice(0, 3).map((value) => {
      const c = Number(value) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

test("control edges stand out 3:1, light and dark; tap targets are 44 by 44 px; Escape clears", async () => {
  const page = await open(server.root, phone);
  await type_answers(page, ["8", "40"]);
  for (const scheme of ["light", "dark"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    const controls = await page.evaluate(() => {
      const page_background = getComputedStyle(document.body).backgroundColor;
      return [...document.querySelectorAll("#answer-form input, #answer-form button")].map((control) => {
        const style = getComputedStyle(control);
        const { borderTopColor: edge, backgroundColor: inside } = style;
        return { id: control.id, edge, inside, page_background };
      });
    });
    assert.equal(controls.length, 7);
    for (const control of controls) {
      for (const against of [control.page_background, control.inside]) {
        const seen = `${scheme}: #${control.id} ${control.edge} against ${against}`;
        assert.ok(contrast(control.edge, against) >= 3, seen);
      }
    }
  }
  const small = await page.evaluate(() =>
    [...document.querySelectorAll("#answer-form input, #answer-form button")]
      .map((control) => [control.id, control.getBoundingClientRect()])
      .filter(([, box]) => box.width < 44 || box.height < 44)
      .map(([id, box]) => `${id} ${box.width}x${box.height}`),
  );
  assert.deepEqual(small, []);
  const before = await screen_of(page);
  await page.keyboard.type("2000");
  await page.keyboard.press("Escape");
  assert.equal(await input_value(page), "");
  await page.keyboard.press("Enter");
  assert.equal(await screen_of(page), before + "\n", "Enter after Escape enters a blank line");
  await page.close();
});

test("when the program cannot load, the page says so in Japanese", async () => {
  const program = readFileSync(join(site, "program.js"), "utf8");
  const broken = {
    "missing": null,
    "damaged WebAssembly": program.replace("AGFzbQ", "AGFzbR"),
    "not JavaScript": program.slice(0, program.length / 2),
  };
  assert.notEqual(broken["damaged WebAssembly"], program);
  for (const [name, body] of Object.entries(broken)) {
    const page = await browser.browser.newPage();
    // The service worker of an earlier visit would serve the program it keeps.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (!request.url().endsWith("/program.js")) return request.continue();
      if (body === null) return request.respond({ status: 404, body: "" });
      return request.respond({ status: 200, contentType: "text/javascript", body });
    });
    page.on("pageerror", () => {});
    await page.goto(server.root);
    await page.waitForSelector("body[data-ready=failed]");
    const shown = await page.$eval("main", (main) => main.innerText);
    assert.match(shown, /計算プログラムを読み込めませんでした。ページを再読み込みしてください。/, name);
    assert.doesNotMatch(shown, /Error|Abort|ASSERTIONS|undefined/, name);
    await page.close();
  }
});
