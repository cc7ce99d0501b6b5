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
const run = require("../run.js");
const link = require("../fragment.js");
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

// Pastes text into the input line, as the clipboard would hand it over.
async function paste(page, text) {
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    const paste = new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
    document.getElementById("answer").dispatchEvent(paste);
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
  await page.close();
});

test("a screen reader finds the input by its label and hears the new lines", async () => {
  const page = await open(server.root);
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "focused");
  assert.equal(await page.$eval("#answer", (input) => input.labels[0].textContent), "答え");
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
  const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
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
