// When chromium goes without its sandbox (chromium.mjs), as a table of situations; then one real
// start in the situation this runs in (.ci/run: as nobody, where the sandbox is kept if user
// namespaces can be made), which must come up and show a page. The start is skipped where
// puppeteer-core or chromium is missing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { find_chromium, launch, puppeteer_core, user_namespaces, without_sandbox } from "./chromium.mjs";

test("chromium goes without its sandbox only as root or where no user namespace can be made", () => {
  const situations = [
    { root: true, user_namespaces: true, without: true },
    { root: true, user_namespaces: false, without: true },
    { root: false, user_namespaces: true, without: false },
    { root: false, user_namespaces: false, without: true },
  ];
  for (const { without, ...situation } of situations) {
    assert.equal(without_sandbox(situation) !== null, without, JSON.stringify(situation));
  }
});

const puppeteer = await puppeteer_core();
const chromium = find_chromium();
const missing = puppeteer === null ? "no puppeteer-core" : chromium === null ? "no chromium" : false;

test("chromium starts here and shows a page", { skip: missing }, async () => {
  console.log(`uid ${process.getuid()}, user namespaces: ${user_namespaces()}`);
  const { browser, close } = await launch(puppeteer, chromium);
  try {
    const page = await browser.newPage();
    await page.setContent("<p>dankeshi</p>");
    assert.equal(await page.$eval("p", (p) => p.textContent), "dankeshi");
  } finally {
    await close();
  }
});
