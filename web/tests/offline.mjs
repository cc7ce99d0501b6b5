// The page as an installed app, in headless chromium through puppeteer-core: after one visit it
// opens and plays with no network, chromium finds nothing that keeps it from being installed, a
// new release replaces the files kept of the old one, and from file:// it plays without a
// service worker. The site is copied into a sub-folder of the host, as on any static host.
//
//   node offline.mjs SITE_FOLDER
// Exits with 77 (skipped) where puppeteer-core (npm ci in web/) or chromium is missing.
// DANKESHI_CMAKE names the cmake that rewrites the service worker for a new release.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launch, puppeteer_and_chromium_or_skip, serve } from "./chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, "../../build-web/site"));
const cmake = process.env.DANKESHI_CMAKE ?? "cmake";

const { puppeteer, chromium } = await puppeteer_and_chromium_or_skip();

// The README's first session and the screen it shows.
const readme = readFileSync(join(here, "../../README.md"), "utf8");
const readme_screen = readme.match(/```text\n([\s\S]*?)```/)[1];
const readme_answers = ["7", "y", "40", "2000", "1", ""];

let browser;
const servers = [];
const folders = [];
before(async () => {
  browser = await launch(puppeteer, chromium);
});
after(async () => {
  await browser?.close();
  for (const server of servers) await server.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

// A host of its own (a fresh origin, so no test sees another's service worker) serving a copy
// of the site in each of the sub-folders named; returns the host and the copies' folders.
async function host(...names) {
  const root = mkdtempSync(join(tmpdir(), "dankeshi-host-"));
  folders.push(root);
  for (const name of names) cpSync(site, join(root, name), { recursive: true });
  const server = await serve(root, { gzip: true });
  servers.push(server);
  return { server, folder: (name) => join(root, name) };
}

async function open(url) {
  const page = await browser.browser.newPage();
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  return page;
}

// Waits until the page's service worker has kept the files and serves the page.
async function until_kept(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return;
    await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
  });
}

async function type_answers(page, answers) {
  for (const answer of answers) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
}

const screen_of = (page) => page.$eval("#screen", (screen) => screen.textContent);
const cache_names = (page) => page.evaluate(() => caches.keys());

test("after one visit the page opens and plays with no network, by reload and anew", async () => {
  const { server } = await host("dankeshi");
  const address = server.root + "dankeshi/";
  const page = await open(address + "#7/y/");
  await until_kept(page);
  await server.close();
  await page.setOfflineMode(true);
  const network = [];
  page.on("response", (response) => {
    if (!response.url().startsWith("data:") && !response.fromServiceWorker()) network.push(response.url());
  });
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  await type_answers(page, readme_answers.slice(2));
  assert.equal(await screen_of(page), readme_screen);
  assert.deepEqual(network, [], "every file came from the service worker");
  await page.close();

  // Opened again at the address an installed app starts from, a new tab, still offline.
  const again = await browser.browser.newPage();
  await again.setOfflineMode(true);
  await again.goto(address);
  await again.waitForSelector("body[data-ready=true]");
  await type_answers(again, readme_answers);
  assert.equal(await screen_of(again), readme_screen);
  await again.close();
});

test("chromium finds nothing that keeps the page from being installed", async () => {
  const { server } = await host("dankeshi");
  const page = await open(server.root + "dankeshi/");
  await until_kept(page);
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { url, errors } = await session.send("Page.getAppManifest");
  assert.equal(url, server.root + "dankeshi/manifest.webmanifest");
  assert.deepEqual(errors, []);
  // The app starts in the page's own folder, wherever that is, and every icon is there at the
  // size it claims; one of them is for a launcher's mask.
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(new URL(manifest.start_url, url).href, server.root + "dankeshi/");
  assert.equal(manifest.display, "standalone");
  assert.ok(manifest.icons.some((icon) => icon.purpose === "maskable"));
  for (const icon of manifest.icons) {
    const bytes = readFileSync(join(site, icon.src));
    if (icon.type === "image/png") {
      const [width, height] = icon.sizes.split("x").map(Number);
      assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [width, height], icon.src);
    } else {
      assert.match(bytes.toString("utf8"), /^<svg [^>]*viewBox="0 0 100 100"/, icon.src);
    }
  }
  await session.detach();
  await page.close();
});

test("a new release replaces the files kept of the old one, and only in its own folder", async () => {
  const { server, folder } = await host("dankeshi", "other");
  const other = await open(server.root + "other/");
  await until_kept(other);
  await other.close();
  const page = await open(server.root + "dankeshi/");
  await until_kept(page);
  const before = await cache_names(page);
  assert.equal(before.length, 2, "one cache for each copy of the page");

  // The new release: a changed page, and its service worker written as the build writes it.
  const index = join(folder("dankeshi"), "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace("</main>", '<p id="new-release">新しい版</p></main>'));
  const worker = join(folder("dankeshi"), "service-worker.js");
  const old_worker = readFileSync(worker, "utf8");
  execFileSync(cmake, [
    `-DSITE=${folder("dankeshi")}`,
    `-DTEMPLATE=${join(here, "../service-worker.js")}`,
    "-P",
    join(here, "../service_worker.cmake"),
  ]);
  assert.notEqual(readFileSync(worker, "utf8"), old_worker, "the new release has a new service worker");

  // A visit while online finds the new release; it replaces the old one's cache and keeps the
  // other folder's.
  await page.reload();
  await page.waitForFunction(
    async (before) => {
      const names = await caches.keys();
      return names.length === 2 && names.filter((name) => !before.includes(name)).length === 1;
    },
    { polling: 100, timeout: 10_000 },
    before,
  );
  const after = await cache_names(page);
  const other_cache = before.find((name) => name.includes("/other/"));
  assert.ok(after.includes(other_cache), "the other folder's cache is kept");

  await server.close();
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await page.$eval("#new-release", (mark) => mark.textContent), "新しい版");
  await type_answers(page, readme_answers);
  assert.equal(await screen_of(page), readme_screen);
  await page.close();
});

test("opened from the disk (file://) it plays, with no service worker and no error", async () => {
  const page = await browser.browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(pathToFileURL(join(site, "index.html")).href);
  await page.waitForSelector("body[data-ready=true]");
  await type_answers(page, readme_answers);
  assert.equal(await screen_of(page), readme_screen);
  assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
  assert.deepEqual(errors, []);
  await page.close();
});
