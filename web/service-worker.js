// The page's service worker: keeps every file of the page in a cache of its own, and serves the
// page from there, so that after one visit it opens and plays with no network. The documents
// beside the page (the licence, the notices) are not fetched with it: each is kept the first
// time it is opened, and opens offline from then on. Each release has
// its own cache, named after a hash of its files (filled in at build time by
// service_worker.cmake): a new release's worker fills its cache from the server, takes over,
// and removes the caches of the releases before it in the same folder.
"use strict";

const files = [@DANKESHI_SITE_FILES@];
const release = "@DANKESHI_SITE_HASH@";
// Several copies of the page may live in different folders of one site: each keeps its own.
const prefix = "dankeshi " + self.registration.scope + " ";
const cache_name = prefix + release;
const folder = new URL(self.registration.scope).pathname;

// Each file as the host has it now, not as the browser's cache may hold it from the last
// release; but asked for with what the browser holds, so that a file the page has just loaded
// comes back as "not modified" rather than downloaded a second time.
const from_host = (address) => new Request(address, { cache: "no-cache" });

// The page is kept as index.html, but mostly opened at its folder's address or with a query,
// under which the browser keeps what it loaded: where a tab shows the page so, it is asked for
// at that address.
async function address_of_page() {
  const tabs = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  for (const tab of tabs) {
    const url = new URL(tab.url);
    url.hash = "";
    const path = url.pathname;
    if (url.origin === location.origin && (path === folder || path === folder + "index.html")) {
      return url.href;
    }
  }
  return "index.html";
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cache_name);
      const [page] = await Promise.all([
        fetch(from_host(await address_of_page())),
        cache.addAll(files.filter((file) => file !== "index.html").map(from_host)),
      ]);
      if (!page.ok) throw new Error(`index.html: ${page.status}`);
      await cache.put("index.html", page);
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(prefix) && name !== cache_name) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  // The page itself, under its folder's address (where an installed app starts) or its own,
  // whatever the query.
  const page = request.mode === "navigate" && url.pathname === folder ? "index.html" : null;
  event.respondWith(
    (async () => {
      const cache = await caches.open(cache_name);
      const kept = await cache.match(page ?? request, { ignoreSearch: true });
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok && url.href.startsWith(self.registration.scope)) {
        await cache.put(request, response.clone());
      }
      return response;
    })(),
  );
});
