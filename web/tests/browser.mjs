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

// A desktop's window, and a phone's screen.
const desktop = { width: 1280, height: 900 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// Every request a page made; they must all stay in the page's own folder.
const requests = [];

// Opens url at the size viewport and waits until the page plays; before_load, a function and
// its arguments, runs in the page before any script of its own.
async function open(url, viewport = desktop, before_load = []) {
  const page = await browser.browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.setViewport(viewport);
  if (before_load.length > 0) await page.evaluateOnNewDocument(...before_load);
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  return page;
}

const screen_of = (page) => page.$eval("#screen", (screen) => screen.textContent);
// The name that a screen reader gives the input line.
async function input_name(page) {
  const input = await page.$("#answer");
  return (await page.accessibility.snapshot({ root: input, interestingOnly: false })).name;
}
const fragment_of = (page) => page.evaluate(() => location.hash);
// The page's own messages about the session and its link, and the question at the input.
const notice_of = (page) => page.$eval("#notice", (notice) => notice.textContent);
const news_of = (page) => page.$eval("#news", (news) => news.textContent);
const question_of = (page) => page.$eval("#asked", (asked) => asked.textContent);
const status_of = (page) => page.$eval("#status", (status) => status.textContent);
const reopen = async (page) => {
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
};
const set_input = (page, text) => page.$eval("#answer", (input, text) => (input.value = text), text);
const input_value = (page) => page.$eval("#answer", (input) => input.value);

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
    // The blank line ends the session: the page says so and offers to start again. The input
    // is named as no question, and no question is marked new.
    assert.match(await status_of(page), /終わりました/);
    assert.equal(await page.$eval("#answer", (input) => input.disabled), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), "restart");
    assert.equal(await input_name(page), "答え");
    assert.equal(await page.$eval("#question", (label) => label.classList.contains("changed")), false);
    assert.doesNotMatch(await news_of(page), /次の質問/);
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
  assert.match(await status_of(page), /終わりました/);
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

test("the screen is copied as the program's screen, as the page says; the next answer clears that", async () => {
  const context = browser.browser.defaultBrowserContext();
  await context.overridePermissions(server.root.slice(0, -1), ["clipboard-read", "clipboard-write"]);
  const page = await open(server.root);
  const status = () => status_of(page);
  assert.equal(await status(), "", "「読み込み中…」 has gone once the page plays");
  // A typed answer that reads like a line of the program.
  await type_answers(page, ["8", "40", "2000", "弾の数 -> 520"]);
  await page.click("#copy");
  await page.waitForFunction(() => /コピーしました/.test(document.getElementById("status").textContent));
  assert.match(await status(), /プログラムの画面のとおりで、入力した答えに印はありません/);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), program_screen(["8", "40", "2000", "弾の数 -> 520"]).text);
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "the input has the focus again");
  await type_answers(page, ["4020"]);
  assert.equal(await status(), "");
  await page.close();
});

test("without the clipboard API the screen is copied from a text area that holds it, or the page says it could not copy", async () => {
  const page = await open(server.root);
  await type_answers(page, ["8", "40", "2000"]);
  const screen = program_screen(["8", "40", "2000"]).text;
  for (const [works, message] of [
    [true, /^画面をコピーしました/],
    [false, /^コピーできませんでした。画面を選んでコピーしてください。$/],
  ]) {
    // What the old way of copying finds selected, and whether it copies.
    await page.evaluate((works) => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException("no clipboard", "NotAllowedError"));
      document.execCommand = (command) => {
        const holder = document.querySelector("textarea");
        window.copied = { command, text: holder.value.slice(holder.selectionStart, holder.selectionEnd) };
        return works;
      };
    }, works);
    await page.click("#copy");
    await page.waitForFunction((message) => new RegExp(message).test(document.getElementById("status").textContent), { timeout: 5000 }, message.source);
    assert.deepEqual(await page.evaluate(() => window.copied), { command: "copy", text: screen });
    assert.equal(await page.$("textarea"), null, "the text area is gone");
    assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "the input has the focus again");
  }
  await page.close();
});

test("a screen reader finds the input by its question with its choices, hears the opening screen, then what the program writes", async () => {
  const page = await open(server.root);
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "focused");
  assert.equal(await input_name(page), "どの作品？（[]の中の数字を入力） 紅魔郷 (6) 妖々夢 (7) 永夜抄 (8)");
  assert.equal(await page.$eval("#news", (news) => news.getAttribute("aria-live")), "polite");
  // A first visit, with no answers: the opening screen, not a count of answers read.
  assert.equal(await news_of(page), program_screen([]).text);
  await type_answers(page, ["8"]);
  assert.equal(await news_of(page), "永夜抄ね。\nGraze数は？（ボーナスアイテムの点数計算に必要）\n");
  // Every button can be reached with Tab.
  const reached = new Set();
  for (let step = 0; step < 12; ++step) {
    await page.keyboard.press("Tab");
    reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
  }
  for (const id of ["enter", "keyboard", "undo", "restart", "copy"]) {
    assert.ok(reached.has(id), `Tab reaches #${id}`);
  }
  await page.focus("#answer");
  await type_answers(page, ["40"]);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "終了", "Tab reaches the answers offered");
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
});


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
    assert.equal(await fragment_of(page), "#8//&4", "the link holds the answers that fit, marked shortened");
    assert.match(await notice_of(page), /このタブに保存しています.*リンクをコピーや共有しても途中までしか戻りません/);
    await reopen(page);
    assert.equal(await screen_of(page), expected, "after a reload");
    assert.match(await notice_of(page), /このタブに保存しています/);
    const url = await page.evaluate(() => location.href);
    // The link alone, in another tab, brings back the answers it holds, and says that it holds
    // only those.
    const other = await open(url);
    assert.equal(await screen_of(other), await typed_screen(["8", ""]));
    assert.match(await notice_of(other), /このリンクには答え 4 個のうち初めの 2 個だけが入っています/);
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
    const page = await open(server.root, desktop, [refusal]);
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
  const { answers: most, characters } = link.limits;
  for (const text of ["2000\n".repeat(most + 1), "1".repeat(5 * 1024 * 1024), "1\n" + "1".repeat(characters)]) {
    await page.$eval("#notice", (notice) => (notice.textContent = ""));
    assert.equal(await paste(page, text), true, "the browser does not put it in the input line");
    assert.match(await notice_of(page), /長すぎるため入れませんでした/);
    assert.equal(await screen_of(page), before);
    assert.equal(await input_value(page), "12", "the input line as it was");
    assert.equal(await fragment_of(page), "#8/40/");
  }
  await set_input(page, "1".repeat(characters));
  await page.$eval("#notice", (notice) => (notice.textContent = ""));
  await page.keyboard.press("Enter");
  assert.match(await notice_of(page), /長すぎるため入れませんでした/);
  assert.equal((await input_value(page)).length, characters, "what was typed stays");
  assert.equal(await screen_of(page), before);
  await set_input(page, "");
  assert.equal(await paste(page, "2000"), false, "one line of a paste goes in the input line");
  // Lines beyond the limits are no matter where the session ends before them.
  await set_input(page, "");
  await paste(page, "2000\n\n" + "2000\n".repeat(2 * most));
  assert.equal(await screen_of(page), await typed_screen(["8", "40", "2000", ""]));
  assert.equal(await notice_of(page), "");
  await page.close();
});

test("a link beyond the limits is read up to them, and fast, even one of 3 MB", async () => {
  const bonuses = (count) => Array.from({ length: count }, (_, index) => String(2000 + 10 * index));
  const page = await open(server.root + "#8/40/" + bonuses(1500).join("/"));
  const first = await screen_of(page);
  assert.equal(first, program_screen(["8", "40", ...bonuses(link.limits.answers - 2)]).text);
  assert.match(await notice_of(page), /リンクが長すぎるため/);
  assert.equal((await fragment_of(page)).length, "#8/40/".length + bonuses(1500).join("/").length);
  // Set from inside the page, a link longer than the browser takes from outside.
  const huge = "8/40/" + bonuses(400000).join("/");
  await page.evaluate((huge) => (location.hash = huge), huge);
  await page.waitForFunction((length) => location.hash.length === length + 1, {}, huge.length);
  await page.waitForFunction((most) => document.querySelectorAll("#screen .typed").length === most, {}, link.limits.answers);
  assert.equal(await screen_of(page), first);
  await page.close();
});

test("the question waiting is shown at the input, as its name, and marked when it changes", async () => {
  const page = await open(server.root, phone);
  const named = () => input_name(page);
  const game = "どの作品？（[]の中の数字を入力）";
  const bonus = "弾消しボーナスを入力してください（Enterだけ打つと終了）。";
  const steps = [
    [[], game, false, " 紅魔郷 (6) 妖々夢 (7) 永夜抄 (8)"],
    [["6"], "Graze数は？（ボーナスアイテムの点数計算に必要）", true, ""],
    [["300"], bonus, true, ""],
    [["2000"], bonus, false, ""],
    [["2389400"], "キャラオーバー発生。同時に出現したアイテムはいくつ？", true, ""],
    [["30"], bonus, true, ""],
    [["2247500"], "キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？", true, ""],
  ];
  for (const [answers, question, changed, choices] of steps) {
    await type_answers(page, answers);
    assert.equal(await question_of(page), question, JSON.stringify(answers));
    assert.equal(await named(), question + choices, "the input's accessible name");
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

test("whichever file of the page is missing, damaged or cut short, the page says in Japanese that it cannot play", async () => {
  const body = (file) => readFileSync(join(site, file), "utf8");
  const program = body("program.js");
  const broken = [["program.js", "damaged WebAssembly", program.replace("AGFzbQ", "AGFzbR")]];
  assert.notEqual(broken[0][2], program);
  for (const file of ["program.js", "run.js", "fragment.js", "paste.js", "screen.js", "page.js"]) {
    broken.push([file, "missing", null], [file, "cut short", body(file).slice(0, body(file).length / 2)]);
  }
  for (const [file, how, text] of broken) {
    const name = `${file} ${how}`;
    const page = await browser.browser.newPage();
    // The service worker of an earlier visit would serve the files it keeps.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (!request.url().endsWith("/" + file)) return request.continue();
      if (text === null) return request.respond({ status: 404, body: "" });
      return request.respond({ status: 200, contentType: "text/javascript", body: text });
    });
    page.on("pageerror", () => {});
    await page.goto(server.root);
    await page.waitForSelector("body[data-ready=failed]", { timeout: 5000 });
    const shown = await page.$eval("main", (main) => main.innerText);
    assert.match(shown, /計算プログラムを読み込めませんでした。ページを再読み込みしてください。/, name);
    assert.doesNotMatch(shown, /読み込み中|Error|Abort|ASSERTIONS|undefined/, name);
    await page.close();
  }
});

// The sizes the console must fit: a phone upright and turned, each with its on-screen keyboard
// up (the visual viewport it leaves), a desktop, and a desktop at 200 % zoom.
const layouts = {
  "390x844": phone,
  "390x450": { ...phone, height: 450 },
  "844x390": { ...phone, width: 844, height: 390 },
  "844x200": { ...phone, width: 844, height: 200 },
  "1280x900": desktop,
  "640x450-zoom": { width: 640, height: 450, deviceScaleFactor: 2 },
};

// What the player must see, measured against the visual viewport: the input, the question (its
// label, or where the screen shows it just above, its line there), and the first line that the
// program wrote after the last answer, which must show inside the screen as well. Returns what
// lies out of sight, and where the input is.
const out_of_sight = (page) =>
  page.evaluate(() => {
    const view = visualViewport;
    const screen = document.getElementById("screen");
    const seen = screen.getBoundingClientRect();
    const out = [];
    const check = (what, box, inside_screen) => {
      const [top, bottom] = inside_screen ? [seen.top, seen.bottom] : [view.offsetTop, view.offsetTop + view.height];
      if (box.top < Math.max(top, view.offsetTop) - 0.5 || box.bottom > Math.min(bottom, view.offsetTop + view.height) + 0.5) {
        out.push(`${what} at ${Math.round(box.top)}..${Math.round(box.bottom)}`);
      }
    };
    // The text of the screen's last block from the start of text found in it.
    const last_text = (find) => {
      const walker = document.createTreeWalker(screen.lastElementChild.lastElementChild, NodeFilter.SHOW_TEXT);
      let found = null;
      for (let node; (node = walker.nextNode()); ) {
        if (node.parentElement.closest(".typed")) continue;
        const at = find(node.data);
        if (at !== null) found = { node, ...at };
      }
      if (found === null) return null;
      const range = document.createRange();
      range.setStart(found.node, found.from);
      range.setEnd(found.node, found.to);
      return range.getBoundingClientRect();
    };
    const input = document.getElementById("answer");
    check("the input", input.getBoundingClientRect(), false);
    if (input.disabled) {
      check("the status", document.getElementById("status").getBoundingClientRect(), false);
      return { out, input: input.getBoundingClientRect().top };
    }
    const label = document.getElementById("question");
    const asked = document.getElementById("asked").textContent;
    if (!label.classList.contains("on-screen")) check("the question's label", label.getBoundingClientRect(), false);
    else {
      const line = last_text((text) => {
        const at = text.lastIndexOf(asked);
        return at < 0 ? null : { from: at, to: at + asked.length };
      });
      if (line === null) out.push("the question is neither on the screen nor at the input");
      else check("the question on the screen", line, true);
    }
    // The first line after the last answer's echo, where the program wrote one.
    const typed = [...screen.querySelectorAll(".typed")].pop();
    const after = typed?.nextSibling;
    if (after?.nodeType === Node.TEXT_NODE && after.data !== "") {
      const range = document.createRange();
      range.setStart(after, 0);
      range.setEnd(after, Math.max(1, after.data.indexOf("\n")));
      check("the line that answered", range.getBoundingClientRect(), true);
    }
    return { out, input: input.getBoundingClientRect().top };
  });

test("after every answer of the README's sessions, the question, the input and the answer's result are in sight, at every size", async () => {
  for (const [size, viewport] of Object.entries(layouts)) {
    for (const [index, session] of readme_sessions.entries()) {
      const page = await open(server.root, viewport);
      const where = `${size}, session ${index + 1}`;
      assert.deepEqual((await out_of_sight(page)).out, [], `${where}, at the start`);
      const bonus_loop = [];
      for (const [at, answer] of session.answers.entries()) {
        await type_answers(page, [answer]);
        const sight = await out_of_sight(page);
        assert.deepEqual(sight.out, [], `${where}, after ${JSON.stringify(session.answers.slice(0, at + 1))}`);
        if (await page.$eval("#asked", (asked) => asked.textContent.startsWith("弾消しボーナス"))) {
          bonus_loop.push(sight.input);
        }
        if (at === session.answers.length - 2) {
          await page.screenshot({ path: join(shots, `layout-${size}-${index + 1}.png`) });
        }
      }
      // No jump as the session grows: in the loop of bonus lines the input stays where it is.
      assert.ok(bonus_loop.length >= 2, where);
      assert.deepEqual(bonus_loop, bonus_loop.map(() => bonus_loop[0]), `${where}: the input at ${bonus_loop}`);
      // The page itself does not scroll: the console fills what is shown.
      assert.equal(await page.evaluate(() => scrollY), 0, where);
      await page.close();
    }
  }
});

// The buttons of the answers offered: their labels.
const offered_of = (page) => page.$$eval("#offered button", (list) => list.map((button) => button.textContent));

test("the buttons offer the answers that the question takes, a tap answers with one, and no text shows twice side by side", async () => {
  const page = await open(server.root, phone);
  const tap = async (label) => {
    const [button] = await page.$$(`xpath/.//*[@id="offered"]/button[text()="${label}"]`);
    assert.ok(button, `a button ${label}`);
    await button.tap();
  };
  // The label of the question shows where the screen does not show the question just above;
  // where it shows, the screen's last line is no copy of it.
  const shown_once = () =>
    page.evaluate(() => {
      const label = document.getElementById("question");
      const lines = document.getElementById("screen").textContent.split("\n");
      const shown = !label.classList.contains("on-screen") && getComputedStyle(label).position !== "absolute";
      return !shown || lines.at(-2) !== document.getElementById("asked").textContent;
    });
  const games = ["紅魔郷 (6)", "妖々夢 (7)", "永夜抄 (8)"];
  const quit = ["終了"];
  // Each step: a button tapped or an answer typed, and the answers the next question offers.
  const games_of_three = [
    [null, games],
    [{ tap: "妖々夢 (7)" }, ["はい (y)", "いいえ (n)"]],
    [{ tap: "はい (y)" }, []],
    [{ type: "40" }, quit],
    [{ type: "2000" }, quit],
    [{ tap: "終了" }, []],
    [{ restart: true }, games],
    [{ tap: "紅魔郷 (6)" }, []],
    [{ type: "300" }, quit],
    [{ type: "2389400" }, []],
    [{ type: "30" }, quit],
    [{ type: "2247500" }, []],
    [{ type: "12" }, quit],
    [{ restart: true }, games],
    [{ tap: "永夜抄 (8)" }, []],
    [{ type: "" }, quit],
    [{ tap: "終了" }, []],
  ];
  let answers = [];
  for (const [step, offered] of games_of_three) {
    if (step?.restart) {
      await page.tap("#restart");
      answers = [];
    } else if (step?.tap) {
      await tap(step.tap);
      answers.push(step.tap === "終了" ? "" : step.tap.match(/\((.)\)/)[1]);
    } else if (step) {
      await page.focus("#answer");
      await type_answers(page, [step.type]);
      answers.push(step.type);
    }
    const what = JSON.stringify(answers);
    assert.deepEqual(await offered_of(page), offered, what);
    assert.equal(await screen_of(page), program_screen(answers).text, what);
    assert.ok(await shown_once(), `${what}: the question twice`);
    if (step === null) await page.screenshot({ path: join(shots, "phone-menu.png") });
  }
  assert.match(await status_of(page), /終わりました/);
  await page.close();
});

test("a session of the most answers still ends: the empty line is always taken", async () => {
  const bonuses = Array.from({ length: link.limits.answers - 2 }, (_, index) => String(2000 + 10 * index));
  const most = ["8", "40", ...bonuses];
  for (const how of ["typed", "tapped"]) {
    const page = await open(server.root + "#" + link.fragment_of(most));
    assert.equal(await notice_of(page), "", "all of it read");
    // Another bonus is refused, the empty line is not.
    await type_answers(page, ["2000"]);
    assert.match(await notice_of(page), /長すぎるため入れませんでした/);
    await set_input(page, "");
    if (how === "typed") await page.keyboard.press("Enter");
    else await page.click("#offered button");
    assert.match(await status_of(page), /終わりました/, how);
    assert.equal(await fragment_of(page), "#" + link.fragment_of([...most, ""]));
    // The link reads back as the same ended session.
    await reopen(page);
    assert.equal(await page.$eval("#answer", (input) => input.disabled), true, how);
    assert.equal(await notice_of(page), "");
    await page.close();
  }
});

test("a lone surrogate from the tab's storage, a paste or the input is unreadable text: what comes before it is kept, the page says so, and plays on", async () => {
  const surrogate = "\ud800";
  // A session kept in the tab whose answers another version of the page wrote, one of them a
  // lone surrogate; the link holds the first answers.
  const stored = await open(server.root + "#8/40/&5", desktop, [
    (surrogate) => {
      const answers = ["8", "40", "2000", surrogate, "3000"];
      sessionStorage.setItem("dankeshi-session", JSON.stringify({ path: "/", link: "8/40/&5", answers }));
    },
    surrogate,
  ]);
  assert.equal(await screen_of(stored), program_screen(["8", "40", "2000"]).text);
  assert.match(await notice_of(stored), /このタブに保存していた答えの途中から先は壊れていて読めませんでした/);
  await stored.focus("#answer");
  await type_answers(stored, ["4020"]);
  assert.equal(await fragment_of(stored), "#8/40/2000/4020/", "the address follows again");
  assert.equal(await input_value(stored), "", "Enter took the answer");
  await stored.close();

  const page = await open(server.root);
  await type_answers(page, ["8", "40"]);
  // A paste, as a synthetic paste event delivers half of a character.
  await paste(page, "2000\n\ud83d\n3000");
  assert.equal(await screen_of(page), program_screen(["8", "40", "2000"]).text);
  assert.match(await notice_of(page), /読めない文字（対のないサロゲート）の前の 1 行だけを答えにしました/);
  await type_answers(page, ["4020"]);
  assert.equal(await fragment_of(page), "#8/40/2000/4020/");
  // The input line holding one, typed in by whatever means.
  await set_input(page, "60" + surrogate + "60");
  await page.keyboard.press("Enter");
  assert.match(await notice_of(page), /読めない文字（対のないサロゲート）があるため、入れませんでした/);
  assert.equal(await input_value(page), "60" + surrogate + "60", "what was typed stays");
  assert.equal(await screen_of(page), program_screen(["8", "40", "2000", "4020"]).text);
  await set_input(page, "6060");
  await page.keyboard.press("Enter");
  assert.equal(await fragment_of(page), "#8/40/2000/4020/6060/");
  await page.close();
});

test("nothing is lost silently: a stored session beyond the limits is read up to them, and says so", async () => {
  const answers = ["8", "40", ...Array(5 * link.limits.answers).fill("2000")];
  const shortened = "8/40/&" + answers.length;
  const page = await open(server.root + "#" + shortened, desktop, [
    (link, answers) => {
      sessionStorage.setItem("dankeshi-session", JSON.stringify({ path: "/", link, answers }));
    },
    shortened,
    answers,
  ]);
  assert.equal(await screen_of(page), program_screen(answers.slice(0, link.limits.answers)).text);
  const { answers: most, characters } = link.limits;
  assert.match(await notice_of(page), new RegExp(`このタブに保存していた答えが長すぎるため、初めの答え（最大 ${most} 個・${characters} 文字）だけを読みました`));
  await page.close();
});

test("what is typed shows as typed: every character that shows nothing of itself by its code, a blank answer as ↵, each answer marked for a screen reader", async () => {
  // An answer with each kind, and the codes it shows: variation selector, combining grapheme
  // joiner, Hangul fillers, a control, line and paragraph separators, a tab, a zero width space,
  // a soft hyphen, an ideographic space, the blank of braille.
  const cases = [
    ["", []],
    ["2000\ufe0f", ["U+FE0F"]],
    ["2000\u034f", ["U+034F"]],
    ["\u115f2000", ["U+115F"]],
    ["\u31642000", ["U+3164"]],
    ["\u0001", ["U+0001"]],
    ["1\u20282\u20293", ["U+2028", "U+2029"]],
    ["\t2\u200b0\u00ad", ["U+0009", "U+200B", "U+00AD"]],
    ["2000\u3000\u2800", ["U+3000", "U+2800"]],
    ["弾の数 -> 520", []],
  ];
  const answers = ["8", ...cases.map(([answer]) => answer)];
  const page = await open(server.root + "#" + link.fragment_of(answers));
  assert.equal(await screen_of(page), program_screen(answers).text, "the screen's text is the program's");
  const shown = await page.$$eval("#screen .typed", (list) =>
    list.map((answer) => {
      const codes = [...answer.querySelectorAll(".unseen")];
      const lines = new Set([...answer.getClientRects()].filter((box) => box.width > 0).map((box) => box.top)).size;
      return {
        codes: codes.map((code) => getComputedStyle(code, "::before").content.replaceAll('"', "")),
        // What the characters themselves take on the screen, beside their codes.
        widths: codes.map((code) => {
          const range = document.createRange();
          range.selectNodeContents(code.firstChild);
          return range.getBoundingClientRect().width;
        }),
        lines,
        blank: getComputedStyle(answer, "::before").content,
      };
    }),
  );
  for (const [index, [answer, codes]] of cases.entries()) {
    const seen = shown[index + 1];
    assert.deepEqual(seen.codes, codes, JSON.stringify(answer));
    assert.ok(seen.widths.every((width) => width < 0.5), `${JSON.stringify(answer)}: ${seen.widths}`);
    assert.equal(seen.lines, 1, `${JSON.stringify(answer)} shows on one line`);
  }
  assert.match(shown[1].blank, /^"↵"/, "the blank answer");
  await page.screenshot({ path: join(shots, "desktop-unseen.png"), fullPage: true });
  // A screen reader hears each typed answer marked: the line that reads like the program's too.
  const screen = await page.$("#screen");
  const texts = [];
  const walk = (node) => {
    if (node.role === "StaticText") texts.push(node.name);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({ root: screen, interestingOnly: false }));
  const marked = texts.flatMap((text, at) => (texts[at - 1] === "入力：" ? [text] : []));
  assert.ok(marked.includes("弾の数 -> 520\n"), JSON.stringify(texts.slice(-6)));
  assert.ok(marked.includes("8\n"));
  assert.ok(texts.includes("入力：空行"), "the blank answer");
  assert.equal(texts.filter((text) => text === "入力：").length + 1, answers.length);
  await page.close();
});

test("the links at the foot are tap targets of 44 px off the screen's edge; the live regions are always there for a screen reader", async () => {
  const page = await open(server.root, phone);
  const links = await page.$$eval("footer a", (list) =>
    list.map((link) => {
      const box = link.getBoundingClientRect();
      return { text: link.textContent, height: box.height, left: box.left, right: innerWidth - box.right };
    }),
  );
  assert.ok(links.length >= 2);
  for (const found of links) {
    assert.ok(found.height >= 44, JSON.stringify(found));
    assert.ok(found.left >= 8 && found.right >= 8, JSON.stringify(found));
  }
  // The status and the notice, empty as they are at the start, and the news are in the tree.
  for (const id of ["status", "notice", "news"]) {
    if (id !== "news") assert.equal(await page.$eval(`#${id}`, (region) => region.textContent), "", id);
    const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`), interestingOnly: false });
    assert.ok(node !== null, `#${id} is in the accessibility tree`);
  }
  await page.close();
});

test("after restart, or undo back to no answers, the address has no bare #", async () => {
  const page = await open(server.root);
  const address = () => page.evaluate(() => location.href);
  await type_answers(page, ["8"]);
  await page.click("#undo");
  assert.equal(await address(), server.root);
  await type_answers(page, ["8", "40"]);
  await page.click("#restart");
  assert.equal(await address(), server.root);
  await page.close();
});

test("a session whose fragment is exactly as long as a link holds stays whole in the link, nothing kept in the tab", async () => {
  const longest = ["8", "", "1".repeat(link.longest_link - 4)];
  const page = await open(server.root);
  await type_answers(page, ["8", ""]);
  await set_input(page, longest[2]);
  await page.keyboard.press("Enter");
  assert.equal(await fragment_of(page), "#" + link.fragment_of(longest));
  assert.equal((await fragment_of(page)).length, link.longest_link + 1);
  assert.equal(await page.evaluate(() => sessionStorage.length), 0);
  assert.equal(await notice_of(page), "");
  await page.close();
});

test("the screen can be reached and scrolled with the keyboard", async () => {
  const page = await open(server.root, { width: 800, height: 400 });
  await type_answers(page, ["8", "40", ...Array(30).fill("2000")]);
  const scrolled = () => page.$eval("#screen", (screen) => screen.scrollTop);
  const end = await scrolled();
  assert.ok(end > 0, "the screen is longer than its box");
  let reached = false;
  for (let step = 0; step < 12 && !reached; ++step) {
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    reached = await page.evaluate(() => document.activeElement.id === "screen");
  }
  assert.ok(reached, "Shift+Tab reaches the screen");
  await page.keyboard.press("PageUp");
  await page.waitForFunction((end) => document.getElementById("screen").scrollTop < end, {}, end);
  await page.keyboard.press("End");
  await page.waitForFunction((end) => document.getElementById("screen").scrollTop >= end - 1, {}, end);
  await page.close();
});

test("with the on-screen keyboard up, the console fits what the visual viewport leaves, and follows it", async () => {
  // A phone whose keyboard covers the foot of the window: its visual viewport is shorter than
  // the window, as headless chromium cannot show by itself.
  const page = await browser.browser.newPage();
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(() => {
    const view = new EventTarget();
    Object.assign(view, { height: 450, width: 390, scale: 1, offsetTop: 0, offsetLeft: 0 });
    Object.defineProperty(window, "visualViewport", { get: () => view });
  });
  await page.goto(server.root);
  await page.waitForSelector("body[data-ready=true]");
  for (const [at, answer] of readme_sessions[0].answers.slice(0, -1).entries()) {
    await type_answers(page, [answer]);
    assert.deepEqual((await out_of_sight(page)).out, [], `after ${at + 1} answers`);
  }
  await page.screenshot({ path: join(shots, "phone-keyboard.png") });
  // The keyboard goes down, or a zoom with two fingers: the console takes the whole window again.
  const input_bottom = (height, scale) =>
    page.evaluate(
      async (height, scale) => {
        Object.assign(visualViewport, { height, scale });
        visualViewport.dispatchEvent(new Event("resize"));
        await new Promise((done) => requestAnimationFrame(done));
        return document.querySelector(".buttons").getBoundingClientRect().bottom;
      },
      height,
      scale,
    );
  assert.ok((await input_bottom(844, 1)) > 780);
  assert.ok((await input_bottom(422, 2)) > 780);
  assert.ok((await input_bottom(450, 1)) <= 450);
  await page.close();
});

test("a run that fails changes nothing: the page says so and plays on from where it was", async () => {
  // The program runs out of memory for one session, as a far larger one could make it.
  const page = await browser.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    let run;
    Object.defineProperty(window, "dankeshi_run", {
      get: () => run,
      set: (real) => {
        const load = async (create) => {
          const program = await real.load(create);
          const screen_of = (answers) => {
            if (answers.at(-1) === "4020" || answers.length === 2) throw new RangeError("no memory left");
            return program.screen_of(answers);
          };
          return { ...program, screen_of };
        };
        run = { ...real, load };
      },
    });
  });
  await page.goto(server.root + "#8/40/2000/");
  await page.waitForSelector("body[data-ready=true]");
  const before = await screen_of(page);
  for (const act of ["type", "undo"]) {
    if (act === "type") await type_answers(page, ["4020"]);
    else await page.click("#undo");
    assert.match(await notice_of(page), /計算できませんでした/, act);
    assert.equal(await screen_of(page), before, act);
    assert.equal(await fragment_of(page), "#8/40/2000/", act);
  }
  assert.equal(await input_value(page), "4020", "the answer stays in the input");
  await set_input(page, "6060");
  await page.focus("#answer");
  await page.keyboard.press("Enter");
  assert.equal(await screen_of(page), program_screen(["8", "40", "2000", "6060"]).text);
  assert.equal(await fragment_of(page), "#8/40/2000/6060/");
  await page.close();
});
