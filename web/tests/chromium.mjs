// Debian's chromium for the page's browser test and benchmark, driven through puppeteer-core
// (no browser is downloaded), and a small static server for the site.
//
// The browser is DANKESHI_CHROMIUM, else chromium or chromium-browser on PATH.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, readFileSync, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { delimiter, extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

// Returns puppeteer-core from web/node_modules (npm ci in web/), or null where it is missing.
export async function puppeteer_core() {
  try {
    return (await import("puppeteer-core")).default;
  } catch {
    return null;
  }
}

// Returns puppeteer-core and the chromium to run; where either is missing, says so and ends the
// process with 77, which CTest counts as skipped.
export async function puppeteer_and_chromium_or_skip() {
  const puppeteer = await puppeteer_core();
  if (puppeteer === null) {
    console.log("skipped: no puppeteer-core (run npm ci in web/)");
    process.exit(77);
  }
  const chromium = find_chromium();
  if (chromium === null) {
    console.log("skipped: no chromium on PATH (or DANKESHI_CHROMIUM)");
    process.exit(77);
  }
  return { puppeteer, chromium };
}

// Returns the chromium to run, or null.
export function find_chromium() {
  if (process.env.DANKESHI_CHROMIUM) return process.env.DANKESHI_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const path = join(folder, name);
      if (folder !== "" && existsSync(path)) return path;
    }
  }
  return null;
}

// Why chromium must go without its sandbox, or null where it keeps it: as root chromium refuses
// to start with it; and the sandbox is a user namespace, which some hosts forbid (a container
// under Docker's default seccomp profile, an Ubuntu 24.04 runner's AppArmor policy).
export function without_sandbox({ root, user_namespaces }) {
  if (root) return "it runs as root";
  if (!user_namespaces) return "no user namespace can be made here";
  return null;
}

// Whether this process can make a user namespace and map itself into it, as chromium's sandbox
// does, without starting chromium.
export function user_namespaces() {
  return spawnSync("unshare", ["--user", "--map-root-user", "true"]).status === 0;
}

// Starts headless chromium with a fresh profile; close() ends it and removes the profile. It
// runs without its sandbox only where without_sandbox() says so, and says why.
export async function launch(puppeteer, executable) {
  const root = process.getuid?.() === 0;
  const reason = without_sandbox({ root, user_namespaces: !root && user_namespaces() });
  const profile = mkdtempSync(join(tmpdir(), "dankeshi-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  if (reason !== null) {
    console.log(`chromium runs without its sandbox: ${reason}`);
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({
    executablePath: executable,
    headless: true,
    args,
    userDataDir: profile,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
  ".ico": "image/x-icon",
};

// Serves the files of folder on a free port of 127.0.0.1, as any static host would; returns the
// address of its root and close(). With gzip, text files go out gzipped to a browser that takes
// them so, as most hosts send them.
export async function serve(folder, { gzip = false } = {}) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    let file = normalize(join(folder, path));
    if (file.startsWith(folder) && existsSync(file) && statSync(file).isDirectory()) {
      file = join(file, "index.html");
    }
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const headers = { "content-type": types[extname(file)] ?? "application/octet-stream" };
    let body = readFileSync(file);
    if (gzip && extname(file) !== ".png" && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      body = gzipSync(body, { level: 9 });
      headers["content-encoding"] = "gzip";
      headers.vary = "accept-encoding";
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    root: `http://127.0.0.1:${server.address().port}/`,
    // Ends the connections the browser keeps open too: the host is gone at once.
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}
