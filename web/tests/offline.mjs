// The page as an installed app, in headless chromium through puppeteer-core: after one visit it
// opens and plays with no network, at any query; a first visit downloads each file once; an
// error from the host is never kept; chromium finds nothing that keeps it from being installed,
// and its icons are what they claim; a new release replaces the files kept of the old one at
// once and the page says so; and from file:// it plays without a service worker. The site is
// copied into a sub-folder of a host that lets the browser keep what it sends, as static hosts
// do.
//
//   node offline.mjs SITE_FOLDER
// Exits with 77 (skipped) where puppeteer-core (npm ci in web/) or chromium is missing.
// DANKESHI_CMAKE and DANKESHI_ESBUILD name the cmake and the esbuild that rewrite the service
// worker for a new release.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer, request as http_request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { crc32, gzipSync, inflateSync } from "node:zlib";
import { launch, puppeteer_and_chromium_or_skip, serve } from "./chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, "../../build-web/site"));
const cmake = process.env.DANKESHI_CMAKE ?? "cmake";
const esbuild = process.env.DANKESHI_ESBUILD ?? join(here, "../node_modules/.bin/esbuild");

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

// A static host as most are, in front of serve(), which reads the files and gzips them: every
// file goes out with an ETag and a Last-Modified, and the browser may keep it for ten minutes
// without asking again; asked whether a file has changed, the host answers 304, with no body,
// where it has not. Answers of other kinds (404) go out as they come, to be kept by nobody.
// fail(path, status) makes the host answer status at path from then on, fail(path) lets it
// serve the file again; log holds every answer: its path, status and the bytes of its body.
async function static_host(folder) {
  const files = await serve(folder, { gzip: true });
  const dates = new Map(); // when the host first sent each ETag: the file's Last-Modified
  const failing = new Map();
  const log = [];
  const server = createServer((request, response) => {
    const path = new URL(request.url, files.root).pathname;
    if (failing.has(path)) {
      log.push({ path, status: failing.get(path), bytes: 0 });
      response.writeHead(failing.get(path)).end();
      return;
    }
    const headers = { "accept-encoding": request.headers["accept-encoding"] ?? "" };
    const asked = http_request(new URL(request.url, files.root), { headers }, (file) => {
      const parts = [];
      file.on("data", (part) => parts.push(part));
      file.on("end", () => {
        const body = Buffer.concat(parts);
        if (file.statusCode !== 200) {
          log.push({ path, status: file.statusCode, bytes: body.length });
          response.writeHead(file.statusCode, file.headers).end(body);
          return;
        }
        const etag = `"${sha256(body).slice(0, 16)}"`;
        if (!dates.has(etag)) dates.set(etag, new Date().toUTCString());
        const caching = { etag, "last-modified": dates.get(etag), "cache-control": "max-age=600" };
        if (unchanged(request.headers, etag, dates.get(etag))) {
          log.push({ path, status: 304, bytes: 0 });
          const vary = file.headers.vary === undefined ? {} : { vary: file.headers.vary };
          response.writeHead(304, { ...caching, ...vary }).end();
          return;
        }
        log.push({ path, status: 200, bytes: body.length });
        response.writeHead(200, { ...file.headers, ...caching }).end(body);
      });
    });
    asked.end();
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    root: `http://127.0.0.1:${server.address().port}/`,
    log,
    fail(path, status) {
      if (status === undefined) failing.delete(path);
      else failing.set(path, status);
    },
    close: async () => {
      await new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      await files.close();
    },
  };
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// Whether a conditional request asks about what the host still has; the ETag is asked by first.
function unchanged(headers, etag, date) {
  const etags = headers["if-none-match"];
  if (etags !== undefined) return etags.split(/\s*,\s*/).includes(etag);
  const since = headers["if-modified-since"];
  return since !== undefined && Date.parse(since) >= Date.parse(date);
}

// A host of its own (a fresh origin, so no test sees another's service worker) serving a copy
// of the site in each of the sub-folders named; returns the host and the copies' folders.
async function host(...names) {
  const root = mkdtempSync(join(tmpdir(), "dankeshi-host-"));
  folders.push(root);
  for (const name of names) cpSync(site, join(root, name), { recursive: true });
  const server = await static_host(root);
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

// The responses that came over the network while it watches, to the page and to the service
// workers it starts: each one's address and status, and the bytes of its body as the host sent
// it (gzipped where the host gzips). Chromium reports a worker's requests only to a session of
// the worker's own, attached as the worker starts and holding it until it is watched.
async function watch_network(page) {
  const responses = [];
  async function watch(session) {
    const seen = new Map();
    session.on("Network.responseReceived", ({ requestId, response }) => {
      if (response.fromDiskCache || response.fromServiceWorker) return;
      if (!response.url.startsWith("data:")) seen.set(requestId, response);
    });
    session.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
      const response = seen.get(requestId);
      if (response === undefined) return;
      const body = encodedDataLength - response.encodedDataLength; // what came after the head
      responses.push({ url: response.url, status: response.status, body });
    });
    await session.send("Network.enable");
  }
  const workers = await browser.browser.target().createCDPSession();
  workers.on("Target.attachedToTarget", async ({ sessionId }) => {
    const worker = workers.connection().session(sessionId);
    await watch(worker);
    await worker.send("Runtime.runIfWaitingForDebugger");
  });
  const only_workers = [{ type: "service_worker" }];
  await workers.send("Target.setAutoAttach", {
    autoAttach: true,
    waitForDebuggerOnStart: true,
    flatten: true,
    filter: only_workers,
  });
  await watch(await page.createCDPSession());
  return { responses, stop: () => workers.detach() };
}

test("after one visit the page opens and plays with no network, by reload and anew, at any query", async () => {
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

  // Opened again in a new tab, still offline: at the address an installed app starts from, and
  // with a query after the page's name or its folder's, as a link from elsewhere may carry.
  for (const at of [address, address + "index.html?from=home-screen", address + "?ref=link"]) {
    const again = await browser.browser.newPage();
    await again.setOfflineMode(true);
    await again.goto(at);
    await again.waitForSelector("body[data-ready=true]");
    await type_answers(again, readme_answers);
    assert.equal(await screen_of(again), readme_screen, at);
    await again.close();
  }
});

test("a first visit downloads each file once: the worker hears that the page's are unchanged", async () => {
  const { server } = await host("dankeshi");
  const page = await browser.browser.newPage();
  const network = await watch_network(page);
  await page.goto(server.root + "dankeshi/");
  await page.waitForSelector("body[data-ready=true]");
  await until_kept(page);
  await network.stop();
  assert.equal(await page.$eval("#release", (note) => note.textContent), "", "nothing new to say");

  // The page's own address is its index.html.
  const file_of = (path) => path.replace(/^\/dankeshi\//, "") || "index.html";
  const downloads = new Map();
  for (const { url, body } of network.responses) {
    const file = file_of(new URL(url).pathname);
    if (body > 0) downloads.set(file, (downloads.get(file) ?? 0) + 1);
  }
  for (const [file, count] of downloads) assert.equal(count, 1, `${file} came ${count} times`);
  // As the host saw it, the worker's own script with the rest, and every file it keeps asked
  // for: those the page had loaded, answered "not modified".
  const sent = server.log.filter(({ status }) => status === 200).map(({ path }) => file_of(path));
  assert.deepEqual(sent, [...new Set(sent)], "the host sent each file once");
  const not_modified = server.log.filter(({ status }) => status === 304);
  assert.ok(not_modified.length > 0, "the worker asked with what the page had");

  // At most the site gzipped, and the manifest and the icons once more.
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  const beside = ["manifest.webmanifest", ...manifest.icons.map((icon) => icon.src)];
  const kept = readdirSync(site).filter((file) => !file.endsWith(".txt"));
  const sum = (list) => list.reduce((sum, size) => sum + size, 0);
  const gzipped = sum(
    kept.map((file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length),
  );
  const budget = gzipped + sum(beside.map((file) => readFileSync(join(site, file)).length));
  const total = sum(network.responses.map(({ body }) => body));
  console.log(
    `first visit: ${total} bytes of bodies in ${network.responses.length} responses; ` +
      `the site is ${gzipped} bytes gzipped, ${budget} with the manifest and icons once more`,
  );
  assert.ok(total <= budget, `${total} bytes, more than ${budget}`);
  await page.close();
});

test("the documents beside the page are kept once opened, not fetched with the page", async () => {
  const { server } = await host("dankeshi");
  const address = server.root + "dankeshi/";
  const page = await open(address);
  await until_kept(page);
  const kept = () =>
    page.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith("dankeshi "));
      const requests = await (await caches.open(names[0])).keys();
      return requests.map((request) => new URL(request.url).pathname.split("/").pop()).sort();
    });
  const documents = ["LICENSE.txt", "THIRD-PARTY-NOTICES.txt"];
  const first = await kept();
  assert.ok(first.includes("program.js") && first.includes("index.html"), first.join(" "));
  for (const name of documents) assert.ok(!first.includes(name), `${name} is not fetched with the page`);

  await page.goto(address + "THIRD-PARTY-NOTICES.txt");
  await page.goto(address);
  await page.waitForSelector("body[data-ready=true]");
  assert.ok((await kept()).includes("THIRD-PARTY-NOTICES.txt"), "kept once opened");
  await server.close();
  await page.setOfflineMode(true);
  const response = await page.goto(address + "THIRD-PARTY-NOTICES.txt");
  assert.ok(response.fromServiceWorker());
  const notices = readFileSync(join(site, "THIRD-PARTY-NOTICES.txt"), "utf8");
  assert.equal(await response.text(), notices);
  await page.close();
});

test("an error from the host is never kept: a missing document (404), a failing host (500)", async () => {
  const { server, folder } = await host("dankeshi");
  const address = server.root + "dankeshi/";
  const page = await open(address);
  await until_kept(page);
  const tab = await browser.browser.newPage();
  const licence = "/dankeshi/LICENSE.txt";
  const cases = [
    {
      file: "missing.txt",
      status: 404,
      mend: () => writeFileSync(join(folder("dankeshi"), "missing.txt"), "ここに\n"),
    },
    {
      file: "LICENSE.txt",
      status: 500,
      fail: () => server.fail(licence, 500),
      mend: () => server.fail(licence),
    },
  ];
  for (const { file, status, fail, mend } of cases) {
    fail?.();
    assert.equal((await tab.goto(address + file)).status(), status, file);
    const kept = await page.evaluate(
      async (url) => (await caches.match(url)) !== undefined,
      address + file,
    );
    assert.equal(kept, false, `${file}: the error is not kept`);
    // Once the host has it, the document opens.
    mend();
    const response = await tab.goto(address + file);
    assert.equal(response.status(), 200, file);
    assert.equal(await response.text(), readFileSync(join(folder("dankeshi"), file), "utf8"));
  }
  await tab.close();
  await page.close();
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

// Checks that bytes are a whole PNG of size by size pixels, as a decoder reads one: the
// signature, every chunk's CRC, the header first, a palette before the data where the pixels
// are indices, the data inflating to one filter byte and the pixels of each row, the end last.
function check_png(bytes, size, name) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  assert.deepEqual([...bytes.subarray(0, 8)], signature, `${name}: the signature`);
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const end = at + 8 + bytes.readUInt32BE(at);
    assert.ok(end + 4 <= bytes.length, `${name}: a chunk past the end`);
    const type = bytes.toString("latin1", at + 4, at + 8);
    assert.equal(
      bytes.readUInt32BE(end),
      crc32(bytes.subarray(at + 4, end)),
      `${name}: ${type}'s CRC`,
    );
    chunks.push({ type, data: bytes.subarray(at + 8, end) });
    at = end + 4;
  }
  const types = chunks.map(({ type }) => type);
  assert.equal(types[0], "IHDR", name);
  assert.equal(types.at(-1), "IEND", name);
  const header = chunks[0].data;
  assert.deepEqual(
    [header.readUInt32BE(0), header.readUInt32BE(4)],
    [size, size],
    `${name}: the size`,
  );
  const bytes_per_pixel = { 3: 1, 6: 4 }[header[9]]; // an index in the palette, or RGBA
  assert.ok(
    header[8] === 8 && bytes_per_pixel !== undefined && header[12] === 0,
    `${name}: the kind`,
  );
  if (header[9] === 3)
    assert.ok(types.indexOf("PLTE") > 0 && types.indexOf("PLTE") < types.indexOf("IDAT"), name);
  const data = inflateSync(
    Buffer.concat(chunks.filter(({ type }) => type === "IDAT").map(({ data }) => data)),
  );
  const row = 1 + size * bytes_per_pixel;
  assert.equal(data.length, size * row, `${name}: the data's length`);
  for (let at = 0; at < data.length; at += row) assert.ok(data[at] <= 4, `${name}: a row's filter`);
}

test("the PNG icons are whole, and their drawing: clear at the corners, or for a mask opaque", async () => {
  const { server } = await host("dankeshi");
  const page = await open(server.root + "dankeshi/");
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  for (const icon of manifest.icons.filter(({ type }) => type === "image/png")) {
    const size = Number(icon.sizes.split("x")[0]);
    check_png(readFileSync(join(site, icon.src)), size, icon.src);
    const drawing = manifest.icons.find(
      ({ type, purpose }) => type === "image/svg+xml" && purpose === icon.purpose,
    );
    // Both as chromium shows them, as RGBA rows of size by size.
    const [png, svg] = await page.evaluate(
      async (png, svg, size) => {
        async function pixels(image) {
          const context = new OffscreenCanvas(size, size).getContext("2d");
          context.drawImage(image, 0, 0, size, size);
          return Array.from(context.getImageData(0, 0, size, size).data);
        }
        const drawn = new Image();
        drawn.src = svg;
        await drawn.decode();
        const as_is = { premultiplyAlpha: "none", colorSpaceConversion: "none" };
        return [
          await pixels(await createImageBitmap(await (await fetch(png)).blob(), as_is)),
          await pixels(drawn),
        ];
      },
      icon.src,
      drawing.src,
      size,
    );
    const pixel = (x, y) => png.slice(4 * (y * size + x), 4 * (y * size + x) + 4);
    const corners = [
      pixel(0, 0),
      pixel(size - 1, 0),
      pixel(0, size - 1),
      pixel(size - 1, size - 1),
    ];
    if (icon.purpose === "maskable") {
      // Opaque to its corners, and nothing but its ground outside the middle 80 %, the circle
      // that every launcher's mask leaves whole.
      for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
          assert.equal(pixel(x, y)[3], 255, `${icon.src} at ${x}, ${y}`);
          if (Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size) {
            assert.deepEqual(pixel(x, y), corners[0], `${icon.src} at ${x}, ${y}`);
          }
        }
      }
    } else {
      for (const corner of corners) assert.equal(corner[3], 0, `${icon.src}: a corner`);
    }
    // Its drawing: each square of 4 by 4 pixels within an eighth of the drawing's, colours
    // weighted by their opacity, where the two differ only in how the edges are smoothed.
    let worst = 0;
    for (let y = 0; y < size; y += 4) {
      for (let x = 0; x < size; x += 4) {
        const sums = [0, 0, 0, 0, 0, 0, 0, 0];
        for (let at = 0; at < 16; ++at) {
          const i = 4 * ((y + (at >> 2)) * size + x + (at & 3));
          for (const [k, image] of [png, svg].entries()) {
            for (let c = 0; c < 3; ++c) sums[4 * k + c] += (image[i + c] * image[i + 3]) / 255 / 16;
            sums[4 * k + 3] += image[i + 3] / 16;
          }
        }
        for (let c = 0; c < 4; ++c) worst = Math.max(worst, Math.abs(sums[c] - sums[4 + c]));
      }
    }
    assert.ok(
      worst <= 32,
      `${icon.src} is ${worst.toFixed(1)} of 255 off its drawing ${drawing.src}`,
    );
  }
  await page.close();
});

// The SHA-256 of each file that the cache named keeps, by its name, as the page reads them.
const kept_files = (page, cache_name) =>
  page.evaluate(async (cache_name) => {
    const cache = await caches.open(cache_name);
    const sums = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const sum = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      const name = new URL(request.url).pathname.split("/").pop();
      sums[name] = Array.from(sum, (byte) => byte.toString(16).padStart(2, "0")).join("");
    }
    return sums;
  }, cache_name);

test("a new release replaces the old one's files at once, in its folder only; the page says so", async () => {
  const { server, folder } = await host("dankeshi", "other");
  const other = await open(server.root + "other/");
  await until_kept(other);
  await other.close();
  const page = await open(server.root + "dankeshi/#7/y/");
  await until_kept(page);
  // Chromium holds back a registration's first look for a new worker for a second or two after
  // it is installed; a player's next visit comes long after.
  await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  const before = await cache_names(page);
  assert.equal(before.length, 2, "one cache for each copy of the page");

  // The new release: a changed page and style, and its service worker written as the build
  // writes it. The browser's cache holds the old release's files, and may use them for ten
  // minutes without asking the host.
  const release = folder("dankeshi");
  const change = (file, from, to) => {
    writeFileSync(join(release, file), readFileSync(join(release, file), "utf8").replace(from, to));
  };
  change("index.html", "</main>", '<p id="new-release">新しい版</p></main>');
  change("style.css", /$/, "#new-release {\n  font-weight: bold;\n}\n");
  const worker = join(release, "service-worker.js");
  const old_worker = readFileSync(worker, "utf8");
  execFileSync(cmake, [
    `-DSITE=${release}`,
    `-DTEMPLATE=${join(here, "../service-worker.js")}`,
    `-DESBUILD=${esbuild}`,
    "-P",
    join(here, "../service_worker.cmake"),
  ]);
  assert.notEqual(readFileSync(worker, "utf8"), old_worker, "the new release has a new service worker");

  // A visit while online finds the new release and, a moment later, says that it is ready: its
  // worker has kept it, every file as the host now has it, and taken over. The old release's
  // cache goes as it starts, the other folder's stays.
  const reloaded = Date.now();
  await page.reload();
  await page.waitForSelector("#release button", { visible: true, timeout: 10_000 });
  const waited = Date.now() - reloaded;
  console.log(`the page says that the new release is ready ${waited} ms after the reload`);
  assert.ok(waited < 1000, `${waited} ms after the reload`);
  assert.equal(
    await page.$eval("#release", (note) => note.textContent),
    "新しい版があります。新しい版で開き直す",
  );
  const old_cache = before.find((name) => name.includes("/dankeshi/"));
  await page.waitForFunction(async (old_cache) => !(await caches.has(old_cache)), {}, old_cache);
  const after = await cache_names(page);
  assert.equal(after.length, 2, after.join(" | "));
  assert.ok(
    after.includes(before.find((name) => name !== old_cache)),
    "the other folder's cache is kept",
  );
  const new_cache = after.find((name) => !before.includes(name));
  const kept = await kept_files(page, new_cache);
  assert.ok("index.html" in kept && "style.css" in kept, Object.keys(kept).join(" "));
  for (const [file, sum] of Object.entries(kept)) {
    assert.equal(sum, sha256(readFileSync(join(release, file))), file);
  }

  // Its button opens the page again, as the new release, with the session where it was.
  await Promise.all([page.waitForNavigation(), page.click("#release button")]);
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await page.$eval("#new-release", (mark) => mark.textContent), "新しい版");
  await type_answers(page, readme_answers.slice(2));
  assert.equal(await screen_of(page), readme_screen);

  await server.close();
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await page.$eval("#new-release", (mark) => mark.textContent), "新しい版");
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
