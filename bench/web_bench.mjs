// The page's speed in headless chromium (a benchmark, not a test): the time from loading the page
// to its first screen, the time from Enter to the updated screen in sessions of 10, 100 and
// 1,000 answers (median and 95th percentile), and the size of the whole page gzipped. The page
// comes from a local static server; chromium and puppeteer-core as for the page's tests
// (npm ci in web/; DANKESHI_CHROMIUM names another chromium).
//
//   node bench/web_bench.mjs [SITE_FOLDER [RUNS]]
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { find_chromium, launch, puppeteer_core, serve } from "../web/tests/chromium.mjs";
import fragment from "../web/fragment.js";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, "../build-web/site"));
const runs = Number(process.argv[3] ?? 50);

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1)];
}
const figures = (values) =>
  `median ${percentile(values, 0.5).toFixed(2)} ms, p95 ${percentile(values, 0.95).toFixed(2)} ms`;

// Exact game-8 bonuses (no bullet count is missing), the answers of a long evening.
const th78_bonus = (n) => (n <= 300 ? 2000 * n + 10 * n * (n - 1) : 1497000 + 8000 * (n - 300));
const session = (answers) => {
  const list = ["8", "40"];
  for (let i = 0; list.length < answers; ++i) list.push(String(th78_bonus(1 + ((i * 37) % 600))));
  return list;
};

const puppeteer = await puppeteer_core();
if (puppeteer === null) throw new Error("no puppeteer-core: run npm ci in web/");
const chromium = find_chromium();
if (chromium === null) throw new Error("no chromium on PATH (or DANKESHI_CHROMIUM)");
const browser = await launch(puppeteer, chromium);
const server = await serve(site);
try {
  const page = await browser.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });

  // Loading to the first screen: a fresh load each time from the server, neither the browser's
  // cache nor the page's service worker serving it, as on a first visit.
  await page.setCacheEnabled(false);
  await (await page.createCDPSession()).send("Network.setBypassServiceWorker", { bypass: true });
  const first = [];
  for (let run = 0; run < Math.min(runs, 20); ++run) {
    await page.goto(server.root + "?" + run);
    await page.waitForSelector("body[data-ready=true]");
    const mark = () => performance.getEntriesByName("dankeshi-first-screen")[0].startTime;
    first.push(await page.evaluate(mark));
  }
  console.log(`first screen after loading: ${figures(first)} (${first.length} loads)`);

  // Enter to the updated screen: the answer submitted, the dialogue run over all the answers,
  // the screen updated and laid out. Each answer is taken back outside the timing, so that the
  // session keeps its length. Sessions of many answers, up to the most a session holds, and
  // sessions with one long line (kept in the tab's storage where it is too long for a link).
  // (The answer entered, 2000, makes up the characters.)
  const line = (characters) => ["8", "", "1".repeat(characters - 5)];
  const cases = [
    ...[...new Set([10, 100, 1000, fragment.limits.answers])].map((answers) => [
      `${answers} answers`,
      session(answers - 1),
    ]),
    ...[fragment.longest_link / 2, fragment.limits.characters].map((characters) => [
      `a line of ${characters} characters`,
      line(characters),
    ]),
  ];
  for (const [name, answers] of cases) {
    await page.goto(server.root + "?" + name + "#" + fragment.fragment_of(answers));
    await page.waitForSelector("body[data-ready=true]");
    const times = await page.evaluate(async (runs) => {
      const input = document.getElementById("answer");
      const form = document.getElementById("answer-form");
      const screen = document.getElementById("screen");
      const times = [];
      for (let run = 0; run < runs; ++run) {
        input.value = "2000";
        const start = performance.now();
        form.requestSubmit();
        screen.getBoundingClientRect();
        void screen.scrollHeight;
        times.push(performance.now() - start);
        if (input.value !== "") throw new Error("the answer was not entered");
        document.getElementById("undo").click();
        await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      }
      return times;
    }, runs);
    console.log(`update with ${name}: ${figures(times)} (${runs} runs)`);
  }

  // Beyond the limits: a paste of more lines than a session holds, and of a 5 MB line, is
  // refused; a 3 MB link set from inside the page is read up to the limits.
  // The moment the link changes, seen before the page's own handler (registered first).
  await page.evaluateOnNewDocument(() =>
    window.addEventListener("hashchange", () => (window.link_changed = performance.now())),
  );
  await page.goto(server.root + "?refused");
  await page.waitForSelector("body[data-ready=true]");
  const refused = await page.evaluate((texts) => {
    const input = document.getElementById("answer");
    return texts.map((text) => {
      const data = new DataTransfer();
      data.setData("text/plain", text);
      const start = performance.now();
      const paste = { clipboardData: data, bubbles: true, cancelable: true };
      input.dispatchEvent(new ClipboardEvent("paste", paste));
      return performance.now() - start;
    });
  }, ["2000\n".repeat(fragment.limits.answers + 1), "1".repeat(5 * 1024 * 1024)]);
  console.log(
    `refused: ${fragment.limits.answers + 1} lines pasted ${refused[0].toFixed(1)} ms, ` +
      `a 5 MB line pasted ${refused[1].toFixed(1)} ms`,
  );
  const huge_link = await page.evaluate(async (fragment) => {
    const start = performance.now();
    location.hash = fragment;
    await new Promise((done) => window.addEventListener("hashchange", done, { once: true }));
    const end = performance.now();
    return { whole: end - start, page: end - window.link_changed };
  }, fragment.fragment_of(session(400000)));
  console.log(
    `a link of 3 MB set from the page: read in ${huge_link.whole.toFixed(1)} ms, ` +
      `${huge_link.page.toFixed(1)} ms of them the page's own`,
  );
} finally {
  await browser.close();
  await server.close();
}

let plain = 0;
let gzipped = 0;
let program = 0;
for (const file of readdirSync(site)) {
  const bytes = readFileSync(join(site, file));
  const size = gzipSync(bytes, { level: 9 }).length;
  plain += bytes.length;
  gzipped += size;
  if (file === "program.js") program = size;
}
const kib = (bytes) => (bytes / 1024).toFixed(1);
console.log(`page size: ${kib(plain)} KiB, ${kib(gzipped)} KiB gzipped (${gzipped} bytes)`);
console.log(`of which program.js: ${kib(program)} KiB gzipped (${program} bytes)`);
