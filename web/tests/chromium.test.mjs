// When chromium runs without its sandbox (chromium.mjs), as a table of situations; then a real
// start, in whatever situation this runs (root, nobody, nobody where no user namespace may be
// made: .ci/web runs it in each), which must come up and show a page. Skipped where
// puppeteer-core or chromium is missing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { find_chromium, launch, puppeteer_core, try_sandbox, without_sandbox } from "./chromium.mjs";

test("chromium goes without its sandbox only as root or where it has none", () => {
  const situations = [
    { root: true, sandbox: null, without: true },
    { root: true, sandbox: "usable", without: true },
    { root: false, sandbox: "usable", without: false },
    { root: false, sandbox: "unusable", without: true },
    { root: false, sandbox: "failed", without: false },
  ];
  for (const { without, ...situation } of situations) {
    assert.equal(without_sandbox(situation) !== null, without, JSON.stringify(situation));
  }
});

const puppeteer = await puppeteer_core();
const chromium = find_chromium();
const missing = puppeteer === null ? "no puppeteer-core" : chromium === null ? "no chromium" : false;

test("chromium starts here and shows a page", { skip: missing }, async () => {
  const root = process.getuid() === 0;
  const sandbox = root ? null : try_sandbox(chromium);
  console.log(`uid ${process.getuid()}, sandbox ${sandbox ?? "not tried"}`);
  const { browser, close } = await launch(puppeteer, chromium);
  try {
    const page = await browser.newPage();
    await page.setContent("<p>dankeshi</p>");
    assert.equal(await page.$eval("p", (p) => p.textContent), "dankeshi");
  } finally {
    await close();
  }
});
